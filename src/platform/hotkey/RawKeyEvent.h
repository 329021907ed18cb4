#pragma once

#include "HotKeyCodec.h"

#include <qwindowdefs.h>

// A key press or release as the window system delivered it, before the toolkit sees it.
struct TRawKeyEvent {
    WId window = 0;         // the X window the key went to
    bool press = false;     // true for a press, false for a release
    bool synthetic = false; // sent by another client, not typed
    quint32 keycode = 0;    // X11 key code
    quint32 keysym = 0;     // the key's unshifted symbol (keypad digits while Num Lock is on)
    quint16 virtualKey = 0; // Windows virtual-key code of the key, 0 when it has none
    // Shift, Ctrl, Alt and Win held at that moment. A modifier key counts itself: pressing Ctrl
    // gives ssCtrl, releasing it takes ssCtrl away.
    THotKeyCodec::TShiftState shift;
};
