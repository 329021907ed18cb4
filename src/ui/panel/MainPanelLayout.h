#pragma once

#include "LayoutTable.h"

#include <array>

// The main panel's controls in their parents' coordinates, parents before children. The body
// fills what the header, the search strip, the page switches and the navigation bar leave.
namespace MainPanelLayout {
inline const std::array<TLayoutEntry, 30> Controls = {{
    {"lytHeadTop", 0, 0, 280, 131},
    {"img_UserPic", 8, 12, 118, 97},
    {"lbl_UserName", 6, 112, 163, 17},
    {"btn_MyCollect", 174, 33, 94, 87},
    {"lbl_MyCollectionCount", 237, 50, 16, 15},
    {"btn_backmain", 198, 0, 20, 18},
    {"btn_Setting", 218, 0, 20, 18},
    {"btn_Mini", 238, 0, 20, 18},
    {"btn_close", 258, 0, 20, 18},
    {"lyt_Search", 0, 131, 280, 28},
    {"SearchBox", 0, 0, 280, 28},
    {"lyt_TabSwitch", 0, 159, 280, 56},
    {"btn_ViewCardGroup", 0, 0, 140, 55},
    {"btn_Viewrecominfo", 140, 0, 140, 55},
    {"rb_ViewCardGroup", 0, 0, 140, 55},
    {"rb_Viewrecominfo", 140, 0, 140, 55},
    {"lyt_Body", 0, 215, 280, -36},
    {"tbc_Main", 0, 0, 280, 0},
    {"pnl_Loadtips", 64, 260, 161, 25},
    {"AniIndicator1", 0, 2, 21, 21},
    {"Text_LoadTips", 25, 0, 136, 25},
    {"pnl_LoadErrorTips", 48, 260, 185, 25},
    {"img_LoadError", 0, 3, 18, 18},
    {"Text_LoadErrorTips", 21, 0, 164, 25},
    {"lyt_Navigation", 0, -36, 280, 36},
    {"btn_backHome", 33, 6, 26, 26},
    {"btn_GotoMirvahsPage", 126, 6, 26, 26},
    {"btn_DeckBuilder", 80, 6, 26, 26},
    {"btn_Match", 171, 6, 26, 26},
    {"btn_DownloadiPadApp", 216, 6, 26, 26},
}};
} // namespace MainPanelLayout
