/*
 * Defines the single window registry, made on first use, and the flag.
 */
#include "AppWindows.h"

bool MainPanelEntered = false;

TAppWindows& AppWindows()
{
    static TAppWindows windows;
    return windows;
}
