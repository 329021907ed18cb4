#include "VexoHotKey.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWindow>

#include <xcb/xcb.h>

// Xlib last: its macros (None, Bool, KeyPress, ...) clash with Qt's headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

// One registration: the grab of one key with one modifier set on the root window.
struct TGrab
{
    WId window = 0;
    QString name;
    quint32 id = 0;
    unsigned int keycode = 0;
    unsigned int modifiers = 0; // X11 modifier mask without the lock keys
};

QList<TGrab>& Grabs()
{
    static QList<TGrab> grabs;
    return grabs;
}

QHash<WId, TVexoHotKey::TKeyProc>& WindowProcs()
{
    static QHash<WId, TVexoHotKey::TKeyProc> procs;
    return procs;
}

// The modifiers that make a combination; lock keys and pointer buttons do not.
constexpr unsigned int RelevantModifiers = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;

Display* X11Display()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

bool IsOurWindow(WId window)
{
    if (window == 0 || !qGuiApp)
        return false;
    const QList<QWindow*> windows = QGuiApplication::allWindows();
    for (QWindow* w : windows) {
        if (w->handle() && w->winId() == window)
            return true;
    }
    return false;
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

// The modifier bit that Num Lock sets on this server (Mod2 on nearly every keyboard map).
unsigned int NumLockMask(Display* display)
{
    unsigned int mask = 0;
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    XModifierKeymap* map = XGetModifierMapping(display);
    if (map && numLock) {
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

// The four lock-key states a combination must be grabbed in.
QList<unsigned int> LockCombinations(Display* display)
{
    const unsigned int numLock = NumLockMask(display);
    return {0u, static_cast<unsigned int>(LockMask), numLock, static_cast<unsigned int>(LockMask) | numLock};
}

// The first error a request of ours caused while the handler below was installed.
int FirstError = 0;

int RecordError(Display*, XErrorEvent* event)
{
    if (FirstError == 0)
        FirstError = event->error_code;
    return 0;
}

// Runs the requests with our error handler, waits until the server has answered all of them
// and returns the first error code (0 when all went through).
template <typename Requests>
int WithErrorsChecked(Display* display, Requests requests)
{
    FirstError = 0;
    XErrorHandler previous = XSetErrorHandler(RecordError);
    requests();
    XSync(display, False);
    XSetErrorHandler(previous);
    return FirstError;
}

void UngrabAll(Display* display, const TGrab& grab)
{
    const Window root = DefaultRootWindow(display);
    for (unsigned int lock : LockCombinations(display))
        XUngrabKey(display, static_cast<int>(grab.keycode), grab.modifiers | lock, root);
}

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

TRawKeyEvent MakeRawKeyEvent(Display* display, const xcb_key_press_event_t* key, bool press)
{
    TRawKeyEvent raw;
    raw.window = key->event;
    raw.press = press;
    raw.synthetic = (key->response_type & 0x80) != 0;
    raw.keycode = key->detail;
    KeySym sym = XkbKeycodeToKeysym(display, key->detail, 0, 0);
    if (IsKeypadKey(sym) && (key->state & NumLockMask(display))) {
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

// Sees the key events of the X connection before the toolkit dispatches them.
class TVexoHotKey::TFilter : public QAbstractNativeEventFilter
{
public:
    explicit TFilter(TVexoHotKey* owner) : FOwner(owner) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override
    {
        Q_UNUSED(result);
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t type = event->response_type & 0x7f;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return false;
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        const bool press = type == XCB_KEY_PRESS;
        const bool synthetic = (event->response_type & 0x80) != 0;

        // A grabbed combination: only typed keys count, never one sent by another client.
        if (!synthetic && key->event == key->root) {
            for (const TGrab& grab : std::as_const(Grabs())) {
                if (grab.keycode == key->detail && (key->state & RelevantModifiers) == grab.modifiers) {
                    if (press) {
                        const WId window = grab.window;
                        const quint32 id = grab.id;
                        QMetaObject::invokeMethod(
                            FOwner, [owner = FOwner, window, id] { Q_EMIT owner->HotKeyPressed(window, id); },
                            Qt::QueuedConnection);
                    }
                    return true;
                }
            }
        }

        const auto proc = WindowProcs().constFind(key->event);
        if (proc == WindowProcs().cend() || !*proc)
            return false;
        Display* display = X11Display();
        if (!display)
            return false;
        // A copy: the procedure may replace itself while it runs.
        const TKeyProc run = *proc;
        return run(MakeRawKeyEvent(display, key, press));
    }

private:
    TVexoHotKey* FOwner;
};

TVexoHotKey::TVexoHotKey(QObject* parent) : QObject(parent), FFilter(new TFilter(this))
{
    QCoreApplication::instance()->installNativeEventFilter(FFilter);
}

TVexoHotKey::~TVexoHotKey()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(FFilter);
    delete FFilter;
}

TVexoHotKey* TVexoHotKey::Instance()
{
    static QPointer<TVexoHotKey> instance;
    if (!instance && QCoreApplication::instance())
        instance = new TVexoHotKey(QCoreApplication::instance());
    return instance;
}

namespace {

quint32 RegisterGrab(WId window, const QString& atomName, quint32 hotKey)
{
    // Bits above the low 16 are no part of a hotkey value: such a value is refused, not cut.
    if (window == 0 || atomName.isEmpty() || hotKey == 0 || hotKey > 0xFFFF)
        return 0;
    Display* display = X11Display();
    if (!display || !IsOurWindow(window) || !TVexoHotKey::Instance())
        return 0;
    for (const TGrab& grab : std::as_const(Grabs())) {
        if (grab.name == atomName)
            return 0;
    }

    const Atom atom = XInternAtom(display, atomName.toUtf8().constData(), False);
    if (atom == None)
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

    TGrab grab;
    grab.window = window;
    grab.name = atomName;
    grab.id = static_cast<quint32>(atom);
    grab.keycode = keycode;
    grab.modifiers = ToX11Modifiers(THotKeyCodec::ShiftStateToModifiers(shift));
    for (const TGrab& other : std::as_const(Grabs())) {
        if (other.keycode == grab.keycode && other.modifiers == grab.modifiers)
            return 0;
    }

    const Window root = DefaultRootWindow(display);
    const QList<unsigned int> locks = LockCombinations(display);
    const int error = WithErrorsChecked(display, [&] {
        for (unsigned int lock : locks)
            XGrabKey(display, static_cast<int>(keycode), grab.modifiers | lock, root, True, GrabModeAsync,
                     GrabModeAsync);
    });
    if (error != 0) {
        // Another client holds at least one of the combinations (BadAccess): release the ones we
        // did get, so that nothing of a failed registration stays behind.
        WithErrorsChecked(display, [&] { UngrabAll(display, grab); });
        return 0;
    }
    Grabs().append(grab);
    return grab.id;
}

} // namespace

quint32 TVexoHotKey::RegisterGlobalHotKey(WId window, const QString& atomName, quint32 hotKey)
{
    const quint32 id = RegisterGrab(window, atomName, hotKey);
    qDebug().noquote() << QString::number(id);
    return id;
}

bool TVexoHotKey::UnregisterGlobalHotKey(WId window, const QString& atomName)
{
    QList<TGrab>& grabs = Grabs();
    for (qsizetype i = 0; i < grabs.size(); ++i) {
        if (grabs.at(i).name != atomName)
            continue;
        if (grabs.at(i).window != window)
            return false;
        const TGrab grab = grabs.takeAt(i);
        Display* display = X11Display();
        if (!display)
            return false;
        return WithErrorsChecked(display, [&] { UngrabAll(display, grab); }) == 0;
    }
    return false;
}

TVexoHotKey::TKeyProc TVexoHotKey::ReplaceWindowProc(WId window, TKeyProc proc, bool* ok)
{
    if (ok)
        *ok = false;
    if (!IsOurWindow(window) || !Instance())
        return {};
    TKeyProc previous = WindowProcs().take(window);
    if (proc)
        WindowProcs().insert(window, std::move(proc));
    if (ok)
        *ok = true;
    return previous;
}
