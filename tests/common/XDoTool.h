#pragma once

#include <QString>
#include <QStringList>

// xdotool on the test display, for tests that drive windows from outside as a player does.
class TXDoTool
{
public:
    TXDoTool() = delete;

    // Runs "xdotool ARGUMENTS"; its trimmed output, or "" when it failed or took too long.
    static QString Run(const QStringList& arguments, int timeoutMs = 10000);
    // The window that has the focus.
    static QString ActiveWindow();
    // Has the window manager make the window the active one (keys typed go there) and waits
    // until it is; false when it did not happen in time.
    static bool Activate(const QString& window, int timeoutMs = 5000);
};
