/*
 * Turns the X key events that Qt's xcb platform passes to native event filters into TRawKeyEvent
 * values, and hands each one to the procedure registered for the event's window. The procedure's
 * result decides whether Qt still sees the event. ReplaceWindowProc fills the window-to-procedure
 * table, and filtering returns at once while that table is empty.
 */
#include "WindowKeyHook.h"

#include "X11Keyboard.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

// Xlib last: its macros (None, Bool, KeyPress, ...) clash with Qt's headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Mod1 is read as Alt and Mod4 as the Win key; Lock, Num Lock and the other modifier bits are
// dropped.
THotKeyCodec::TShiftState ShiftFromX11(unsigned int state)
{
    THotKeyCodec::TShiftState shift;
    if (state & ShiftMask)
        shift |= THotKeyCodec::ssShift;
    if (state & ControlMask)
        shift |= THotKeyCodec::ssCtrl;
    if (state & Mod1Mask)
        shift |= THotKeyCodec::ssAlt;
    if (state & Mod4Mask)
        shift |= THotKeyCodec::ssCommand;
    return shift;
}

THotKeyCodec::TShiftState ModifierOfKey(quint16 virtualKey)
{
    switch (virtualKey) {
    case 0x10:
        return THotKeyCodec::ssShift;
    case 0x11:
        return THotKeyCodec::ssCtrl;
    case 0x12:
        return THotKeyCodec::ssAlt;
    case 0x5B:
    case 0x5C:
        return THotKeyCodec::ssCommand;
    default:
        return {};
    }
}

// X reports modifiers as they were just before the event, so a modifier key's own bit is added on
// press and removed on release: pressing Ctrl with nothing held turns state 0 into ssCtrl. The
// keysym is taken at group 0, level 0; a keypad key with Num Lock on takes level 1 instead, unless
// that level is empty.
TRawKeyEvent MakeRawKeyEvent(Display* display, const xcb_key_press_event_t* key, bool press)
{
    TRawKeyEvent raw;
    raw.window = key->event;
    raw.press = press;
    // The high bit of response_type marks an event sent with SendEvent rather than generated by
    // the server.
    raw.synthetic = (key->response_type & 0x80) != 0;
    raw.keycode = key->detail;
    KeySym sym = XkbKeycodeToKeysym(display, key->detail, 0, 0);
    if (IsKeypadKey(sym) && (key->state & X11Keyboard::NumLockMask(display))) {
        const KeySym numeric = XkbKeycodeToKeysym(display, key->detail, 0, 1);
        if (numeric != NoSymbol)
            sym = numeric;
    }
    raw.keysym = static_cast<quint32>(sym);
    raw.virtualKey = THotKeyCodec::KeysymToVirtualKey(raw.keysym);
    raw.shift = ShiftFromX11(key->state);
    const THotKeyCodec::TShiftState own = ModifierOfKey(raw.virtualKey);
    if (press)
        raw.shift |= own;
    else
        raw.shift &= ~own;
    return raw;
}

} // namespace

TWindowKeyHook::TWindowKeyHook(QObject* parent) : QObject(parent)
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

TWindowKeyHook::~TWindowKeyHook()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TWindowKeyHook::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    Q_UNUSED(result);
    if (eventType != "xcb_generic_event_t" || !message || FProcs.isEmpty())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Masking off the sent bit lets synthetic key events through as well; they are only flagged in
    // the raw event.
    const uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    const auto proc = FProcs.constFind(key->event);
    if (proc == FProcs.cend() || !*proc)
        return false;
    auto* display = static_cast<Display*>(X11Keyboard::Display());
    if (!display)
        return false;
    // A copy: the procedure may replace itself while it runs.
    const TKeyProc run = *proc;
    return run(MakeRawKeyEvent(display, key, type == XCB_KEY_PRESS));
}

TWindowKeyHook::TKeyProc TWindowKeyHook::ReplaceWindowProc(WId window, TKeyProc proc, bool* ok)
{
    if (ok)
        *ok = false;
    // Removing is always possible, also for a native window that is gone.
    if (!proc) {
        if (ok)
            *ok = true;
        return FProcs.take(window);
    }
    // A procedure can only be added for a window Qt knows; otherwise ok stays false and the table
    // is untouched.
    if (!X11Keyboard::IsOurWindow(window))
        return {};
    TKeyProc previous = FProcs.take(window);
    if (proc)
        FProcs.insert(window, std::move(proc));
    if (ok)
        *ok = true;
    return previous;
}
