#include "CloseDecision.h"

TCloseDecision::TAction TCloseDecision::Action(bool asked, int promptResult, bool miniTray)
{
    // Only "确定" goes on: every other end of the prompt (0 from a close by the desktop, too)
    // counts as cancelled.
    if (asked && promptResult != PromptOk)
        return Nothing;
    return miniTray ? ToTray : Exit;
}

TCloseDecision::TTrayOutcome TCloseDecision::ToTrayOutcome(bool trayHost, bool hotKeyRegistered)
{
    if (trayHost)
        return HideToTray;
    return hotKeyRegistered ? HideToHotKey : ExitInstead;
}
