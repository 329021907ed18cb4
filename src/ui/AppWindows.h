#pragma once

// The program's windows, created once at start in this order and living for the whole run.
// A window that another one reaches for is found here; an entry is null until its window
// exists (later windows join as they are built).
class Tfrm_HsMain;
class Tfrm_Start;
class Tfrm_Login;
class Tfrm_LoginTips;
class Tfrm_CardPrview;
class Tfrm_ExitTips;
class Tfrm_Search;
class Tfrm_CardAndInfoPreview;
class Tfrm_About;
class Tfrm_Setting;

struct TAppWindows
{
    Tfrm_HsMain* frm_HsMain = nullptr;
    Tfrm_Start* frm_Start = nullptr;
    Tfrm_Login* frm_Login = nullptr;
    Tfrm_LoginTips* frm_LoginTips = nullptr;
    Tfrm_CardPrview* frm_CardPrview = nullptr;
    Tfrm_ExitTips* frm_ExitTips = nullptr;
    Tfrm_Search* frm_Search = nullptr;
    Tfrm_CardAndInfoPreview* frm_CardAndInfoPreview = nullptr;
    Tfrm_About* frm_About = nullptr;
    Tfrm_Setting* frm_Setting = nullptr;
};

// Filled by the program's entry as it creates the windows.
TAppWindows& AppWindows();

// Set once the user has gone on from the start window to the main panel; never cleared.
extern bool MainPanelEntered;
