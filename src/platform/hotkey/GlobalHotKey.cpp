#include "GlobalHotKey.h"

#include "HotKeyCodec.h"
#include "LogCategories.h"
#include "X11Keyboard.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

// Xlib last: its macros (None, Bool, KeyPress, ...) clash with Qt's headers.
#include <X11/Xlib.h>

namespace {

// The modifiers that make a combination; lock keys and pointer buttons do not.
constexpr unsigned int RelevantModifiers = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;

Display* X11Display()
{
    return static_cast<Display*>(X11Keyboard::Display());
}

unsigned int ToX11Modifiers(quint32 systemModifiers)
{
    unsigned int mask = 0;
    if (systemModifiers & THotKeyCodec::ModAlt)
        mask |= Mod1Mask;
    if (systemModifiers & THotKeyCodec::ModControl)
        mask |= ControlMask;
    if (systemModifiers & THotKeyCodec::ModShift)
        mask |= ShiftMask;
    if (systemModifiers & THotKeyCodec::ModWin)
        mask |= Mod4Mask;
    return mask;
}

// The four lock-key states a combination must be grabbed in.
QList<unsigned int> LockCombinations(Display* display)
{
    const unsigned int numLock = X11Keyboard::NumLockMask(display);
    return {0u, static_cast<unsigned int>(LockMask), numLock, static_cast<unsigned int>(LockMask) | numLock};
}

// The first error a request of ours caused while the handler below was installed. Xlib's error
// handler is a plain function, so the flag cannot live in an object.
int FirstError = 0;

int RecordError(Display*, XErrorEvent* event)
{
    if (FirstError == 0)
        FirstError = event->error_code;
    return 0;
}

// Runs the requests with our error handler, waits until the server has answered all of them
// and returns the first error code (0 when all went through). Without the XSync a BadAccess
// would arrive after the handler is gone.
template <typename Requests> int WithErrorsChecked(Display* display, Requests requests)
{
    FirstError = 0;
    XErrorHandler previous = XSetErrorHandler(RecordError);
    requests();
    XSync(display, False);
    XSetErrorHandler(previous);
    return FirstError;
}

void UngrabAll(Display* display, unsigned int keycode, unsigned int modifiers)
{
    const Window root = DefaultRootWindow(display);
    for (unsigned int lock : LockCombinations(display))
        XUngrabKey(display, static_cast<int>(keycode), modifiers | lock, root);
}

} // namespace

TGlobalHotKey::TGlobalHotKey(QObject* parent) : QObject(parent)
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

TGlobalHotKey::~TGlobalHotKey()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    Display* display = X11Display();
    if (!display)
        return;
    for (const TGrab& grab : std::as_const(FGrabs))
        WithErrorsChecked(display, [&] { UngrabAll(display, grab.keycode, grab.modifiers); });
}

bool TGlobalHotKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    Q_UNUSED(result);
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    // A grabbed combination: only typed keys count, never one sent by another client.
    const bool synthetic = (event->response_type & 0x80) != 0;
    if (synthetic || key->event != key->root)
        return false;
    for (const TGrab& grab : std::as_const(FGrabs)) {
        if (grab.keycode != key->detail || (key->state & RelevantModifiers) != grab.modifiers)
            continue;
        if (type == XCB_KEY_PRESS) {
            const WId window = grab.window;
            const quint32 id = grab.id;
            QMetaObject::invokeMethod(
                this, [this, window, id] { Q_EMIT HotKeyPressed(window, id); }, Qt::QueuedConnection);
        }
        return true;
    }
    return false;
}

bool TGlobalHotKey::HasName(const QString& atomName) const
{
    for (const TGrab& grab : FGrabs) {
        if (grab.name == atomName)
            return true;
    }
    return false;
}

bool TGlobalHotKey::HasCombination(unsigned int keycode, unsigned int modifiers) const
{
    for (const TGrab& grab : FGrabs) {
        if (grab.keycode == keycode && grab.modifiers == modifiers)
            return true;
    }
    return false;
}

quint32 TGlobalHotKey::Grab(WId window, const QString& atomName, quint32 hotKey)
{
    // Bits above the low 16 are no part of a hotkey value: such a value is refused, not cut.
    if (window == 0 || atomName.isEmpty() || hotKey == 0 || hotKey > 0xFFFF)
        return 0;
    Display* display = X11Display();
    if (!display || !X11Keyboard::IsOurWindow(window) || HasName(atomName))
        return 0;

    THotKeyCodec::TShiftState shift;
    quint16 key = 0;
    THotKeyCodec::DecodeHotKey(hotKey, shift, key);
    // Key 0 would grab every key of the keyboard with these modifiers.
    if (key == 0)
        return 0;
    const KeySym keysym = THotKeyCodec::VirtualKeyToKeysym(key);
    const KeyCode keycode = keysym ? XKeysymToKeycode(display, keysym) : 0;
    if (keycode == 0)
        return 0;
    const unsigned int modifiers = ToX11Modifiers(THotKeyCodec::ShiftStateToModifiers(shift));
    if (HasCombination(keycode, modifiers))
        return 0;
    const Atom atom = XInternAtom(display, atomName.toUtf8().constData(), False);
    if (atom == None)
        return 0;

    const Window root = DefaultRootWindow(display);
    const QList<unsigned int> locks = LockCombinations(display);
    const int error = WithErrorsChecked(display, [&] {
        for (unsigned int lock : locks)
            XGrabKey(display, static_cast<int>(keycode), modifiers | lock, root, True, GrabModeAsync, GrabModeAsync);
    });
    if (error != 0) {
        // Another client holds at least one of the combinations (BadAccess): release the ones we
        // did get, so that nothing of a failed registration stays behind.
        WithErrorsChecked(display, [&] { UngrabAll(display, keycode, modifiers); });
        return 0;
    }
    FGrabs.append(TGrab{window, atomName, static_cast<quint32>(atom), keycode, modifiers});
    return static_cast<quint32>(atom);
}

quint32 TGlobalHotKey::RegisterGlobalHotKey(WId window, const QString& atomName, quint32 hotKey)
{
    const quint32 id = Grab(window, atomName, hotKey);
    qCDebug(lcPlatform) << "hotkey" << atomName << "registered as" << id;
    return id;
}

bool TGlobalHotKey::UnregisterGlobalHotKey(WId window, const QString& atomName)
{
    for (qsizetype i = 0; i < FGrabs.size(); ++i) {
        if (FGrabs.at(i).name != atomName)
            continue;
        if (FGrabs.at(i).window != window)
            return false;
        const TGrab grab = FGrabs.takeAt(i);
        Display* display = X11Display();
        if (!display)
            return false;
        return WithErrorsChecked(display, [&] { UngrabAll(display, grab.keycode, grab.modifiers); }) == 0;
    }
    return false;
}
