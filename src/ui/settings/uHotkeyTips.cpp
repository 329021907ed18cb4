/*
 * Builds the frameless, always-on-top hotkey-conflict prompt over a tiled background picture. It
 * holds a close button, a sentence, a red link button set into the sentence's gap, and the closing
 * word after the link. The link's position is measured from the sentence's first part at run time,
 * and the closing word is placed after the link, so the parts line up in any font. The close and
 * link buttons are given modal results 2 and 1, and the link's click also emits settingsRequested.
 */
#include "uHotkeyTips.h"

#include "BitmapStateButton.h"
#include "OptionWidgets.h"
#include "PictureFile.h"
#include "TextLabel.h"
#include "WindowDragger.h"
#include "WindowFuncs.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>

namespace {

// Designed 280 x 105, set to 286 x 91.
constexpr QSize WindowSize(286, 91);
constexpr QRect CloseRect(245, 11, 27, 24);
constexpr QRect Text1Rect(19, 40, 240, 25);
constexpr QRect LinkRect(176, 5, 30, 16); // inside Text1
// Only the part before the link is shown by Text1; the whole sentence with Gap and the closing
// word becomes its accessible name.
const QString Prefix = QStringLiteral("热键与其它软件部冲突，点击");
const QString Gap = QStringLiteral("        ");

} // namespace

Tfrm_HotkeyTips::Tfrm_HotkeyTips(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FBackground(TPictureFile::Pixmap(QStringLiteral(":/skin/tips/hotkey_bg.png")))
{
    setObjectName(QStringLiteral("frm_HotkeyTips"));
    setWindowTitle(QStringLiteral("热键提示"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(WindowSize);

    BitmapStateButton1 = new TBitmapStateButton(this);
    BitmapStateButton1->setObjectName(QStringLiteral("BitmapStateButton1"));
    BitmapStateButton1->SetStripFile(QStringLiteral(":/skin/common/btn_close27.png"), 3);
    BitmapStateButton1->setGeometry(CloseRect);
    BitmapStateButton1->SetModalResult(2);
    BitmapStateButton1->setFocusPolicy(Qt::NoFocus);

    // "热键与其它软件部冲突，点击        修改": the link "这里" fills the gap, so the text is laid out
    // in two parts around it, whatever the font's width of a space.
    Text1 = OptionWidgets::Text(this, Text1Rect, Prefix, 13);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(Prefix + Gap + QStringLiteral("修改"));
    // Worked example: if Prefix measures 172.6 pixels, int truncates it to 172 and the link starts
    // at 174 inside Text1. After translation by Text1Rect's top-left (19, 40), that is x 193, y 45
    // in the window.
    const int linkLeft = int(QFontMetricsF(Text1->font()).horizontalAdvance(Prefix)) + 2;
    // The link sits in the text's gap; the text itself lets the mouse through.
    BitmapStateButton2 = new TBitmapStateButton(this);
    BitmapStateButton2->setObjectName(QStringLiteral("BitmapStateButton2"));
    BitmapStateButton2->setGeometry(
        QRect(QPoint(linkLeft, LinkRect.y()), LinkRect.size()).translated(Text1Rect.topLeft()));
    BitmapStateButton2->SetText(QStringLiteral("这里"));
    BitmapStateButton2->SetShowText(true);
    BitmapStateButton2->SetDownCaptionColor(Qt::red);
    BitmapStateButton2->setFont(TTextLabel::YaHei(13));
    BitmapStateButton2->SetFontColor(Qt::red);
    BitmapStateButton2->SetLinkStyle(true);
    BitmapStateButton2->setCursor(Qt::PointingHandCursor);
    BitmapStateButton2->SetModalResult(1);
    BitmapStateButton2->setFocusPolicy(Qt::NoFocus);
    connect(BitmapStateButton2, &TBitmapStateButton::clicked, this, &Tfrm_HotkeyTips::settingsRequested);
    // QRect::right() is left + width - 1, so with the link at 193 and 30 wide, right() is 222 and
    // the closing word starts at 225.
    OptionWidgets::Text(this, QRect(BitmapStateButton2->geometry().right() + 3, Text1Rect.y(), 40, Text1Rect.height()),
                        QStringLiteral("修改"), 13);

    TWindowFuncs::CenterOnWorkArea(this);
    new TWindowDragger(this);
}

Tfrm_HotkeyTips::~Tfrm_HotkeyTips() = default;

void Tfrm_HotkeyTips::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // If the skin picture failed to load, the prompt is painted plain white instead.
    if (!FBackground.isNull())
        painter.drawTiledPixmap(rect(), FBackground);
    else
        painter.fillRect(rect(), Qt::white);
}
