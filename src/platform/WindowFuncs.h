#pragma once

#include <QRect>
#include <QString>

class QWidget;

// Shell and window helpers that need the GUI: opening web pages, the desktop work area, and the
// placement and style of windows.
class TWindowFuncs
{
public:
    TWindowFuncs() = delete;

    // Opens a web page in the user's browser. Only http and https URLs with a host are opened;
    // anything else (a file, a program, another scheme) is ignored, so text from outside never
    // becomes a command. Whether it was handed to the desktop; failures are not reported further.
    static bool OpenURL(const QString& url);

    // The desktop work area: the primary screen without its panels (empty without a screen).
    static QRect GetWorkArea();

    // Moves the window to the centre of the work area's size (the work area's own left and top
    // are not added).
    static void CenterOnWorkArea(QWidget* window);

    // Makes the window a tool window (no taskbar button) if it is not one yet.
    static void SetToolWindow(QWidget* window);

    // Puts the window above others (true) or back among them (false); its position and size stay,
    // and a visible window stays visible.
    static void SetTopMost(QWidget* window, bool topMost);
};
