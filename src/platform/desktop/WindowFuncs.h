#pragma once

#include <QRect>
#include <QString>
#include <qwindowdefs.h>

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
    // a visible window stays visible, and a native window keeps its id.
    static void SetTopMost(QWidget* window, bool topMost);

    // The window's native window as it is now. The desktop side may make it anew (a change of
    // the top-most state, a new showing), and the widget's own id can then name one that is
    // gone: whatever is handed to the window system is asked for here, never kept.
    static WId NativeWindow(QWidget* window);

    // Makes the window transient for the window that opens it (the owner's top-level window, when
    // that is on screen), so that the window manager keeps it above its owner, in the owner's
    // layer: a prompt opened by a top-most panel never hides behind it. Call before showing.
    static void SetOwner(QWidget* window, QWidget* owner);

    // Lets a hidden window's backing store go (its pixels, shared with the X server, as large as
    // the window). The toolkit sizes it to the window again, and paints it whole, when the
    // window next shows. Call from the window's hideEvent.
    static void ReleaseBackingStore(QWidget* window);
};
