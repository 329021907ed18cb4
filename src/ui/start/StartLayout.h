#pragma once

#include <QRect>
#include <QRgb>
#include <QSize>

#include "SlideSequence.h"

// The start window's layout as designed: positions in pixels from the top left of the window or
// of the parent panel named in the comment; fonts and colours of its texts.
namespace StartLayout {
constexpr QSize Window(782, 369);
constexpr QRect rect_mainbackground(0, 0, 782, 369);
constexpr qreal BackgroundRadius = 2;
constexpr QRect text_caption(15, 11, 165, 25);
constexpr QRect btn_close(746, 8, 27, 24);
constexpr QRect Rectangle2(8, 42, 766, 57);
constexpr QRect img_UserSmallHead(6, 5, 48, 48);    // in Rectangle2
constexpr QRect lbl_UserName(61, 14, 257, 30);      // in Rectangle2
constexpr QRect btn_RunGame(416, 11, 112, 37);      // in Rectangle2
constexpr QRect btn_OpenMain(542, 13, 103, 33);     // in Rectangle2
constexpr QRect btn_NewCardGroup(652, 13, 103, 33); // in Rectangle2
constexpr QRect lbl_LinkLogin(94, 62, 40, 17);
constexpr QRect lbl_mirvaidhint(122, 64, 177, 15);
constexpr QRect Rectangle3(4, 114, 395, 254);
constexpr QRect img_Slide(16, 0, 370, 250); // in Rectangle3
constexpr QSize AniIndicator2(50, 50);      // centred on img_Slide
constexpr int SwitchX[TSlideSequence::SlotCount] = {288, 306, 323, 340, 356};
constexpr int SwitchY = 337;
constexpr int SwitchSize = 8;
constexpr QRect Rectangle1(405, 118, 372, 248);
constexpr QRect lbl_news_big_caption(26, 14, 317, 27); // in Rectangle1
constexpr QRect lst_news(22, 59, 323, 157);            // in Rectangle1
constexpr int NewsItemHeight = 25;
constexpr int NewsColumns = 2;
constexpr QSize AniIndicator1(49, 50); // centred on lst_news
constexpr QRect btn_reflist(611, 232, 32, 18);
constexpr QRect lbl_loadfail(525, 234, 93, 15);
constexpr QRect lbl_OfflineMark(646, 234, 124, 15); // right of the failure line

constexpr int FadeInMs = 680;
constexpr int CaptionSize = 15;
constexpr QRgb CaptionColor = 0xFFF6DFBA;
constexpr int UserNameSize = 14;
constexpr QRgb UserNameColor = 0xFF340000;
constexpr int ButtonTextSize = 14;
constexpr QRgb RunGameTextColor = 0xFFF6DCB5;
constexpr QRgb LightButtonTextColor = 0xFF471D1C;
constexpr int LinkLoginSize = 14;
constexpr QRgb LinkColor = 0xFF0000FF;
constexpr int HintSize = 14;
constexpr QRgb HintColor = 0xFF340000;
constexpr int BigCaptionSize = 16;
constexpr QRgb BigCaptionColor = 0xFFD80000;
constexpr int FailLineSize = 12;
constexpr QRgb FailLineColor = 0xFF340000;
} // namespace StartLayout
