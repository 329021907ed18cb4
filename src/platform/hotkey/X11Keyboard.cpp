/*
 * Small helpers over the toolkit's own X connection: its display, window ownership and Num Lock's
 * modifier bit.
 */
#include "X11Keyboard.h"

#include <QGuiApplication>
#include <QList>
#include <QWindow>

// Xlib last: its macros (None, Bool, KeyPress, ...) clash with Qt's headers.
#include <X11/Xlib.h>
#include <X11/keysym.h>

void* X11Keyboard::Display()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

bool X11Keyboard::IsOurWindow(WId window)
{
    if (window == 0 || !qGuiApp)
        return false;
    const QList<QWindow*> windows = QGuiApplication::allWindows();
    for (QWindow* w : windows) {
        // Windows without a platform handle are skipped before winId(), which would create a
        // native window for them.
        if (w->handle() && w->winId() == window)
            return true;
    }
    return false;
}

unsigned int X11Keyboard::NumLockMask(void* x11Display)
{
    auto* display = static_cast<::Display*>(x11Display);
    unsigned int mask = 0;
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    XModifierKeymap* map = XGetModifierMapping(display);
    if (map && numLock) {
        // The map has eight rows (Shift, Lock, Control, Mod1 to Mod5) of max_keypermod key codes;
        // Num Lock found in row 4 gives 1 << 4, which is Mod2Mask.
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int k = 0; k < map->max_keypermod; ++k) {
                if (map->modifiermap[modifier * map->max_keypermod + k] == numLock)
                    mask |= 1u << modifier;
            }
        }
    }
    if (map)
        XFreeModifiermap(map);
    return mask ? mask : Mod2Mask;
}
