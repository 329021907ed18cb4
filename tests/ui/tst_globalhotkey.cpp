// The global hotkey on a real X server: grabs, key presses made with XTEST, a second X client
// holding the same combination, and the raw key procedure of a window.
//
// The program doubles as that second client: started with "--grab-helper <hotkey> <all|plain>"
// it grabs the combination on its own connection, answers "held" or "busy" on stdout and keeps
// the grab until its standard input closes.
#include "ExpectNothing.h"
#include "GlobalHotKey.h"
#include "WindowKeyHook.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

const QString AtomName = QStringLiteral("MirvaHsGHotKey");
// Combinations no window manager binds by default, so a parallel test run cannot collide with
// the program's own default Ctrl+Shift+X.
constexpr quint32 HotKeyA = 0xE078; // Ctrl+Shift+Alt+F9
constexpr quint32 HotKeyB = 0xE079; // Ctrl+Shift+Alt+F10

int GrabErrors = 0;
int CountError(Display*, XErrorEvent*)
{
    ++GrabErrors;
    return 0;
}

unsigned int X11Modifiers(quint32 hotKey)
{
    unsigned int mask = 0;
    if (hotKey & THotKeyCodec::HotKeyShift)
        mask |= ShiftMask;
    if (hotKey & THotKeyCodec::HotKeyCtrl)
        mask |= ControlMask;
    if (hotKey & THotKeyCodec::HotKeyAlt)
        mask |= Mod1Mask;
    if (hotKey & THotKeyCodec::HotKeyWin)
        mask |= Mod4Mask;
    return mask;
}

// The second X client: a plain Xlib program that knows nothing of the code under test but the
// key table.
int RunGrabHelper(const char* hotKeyText, const char* which)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::puts("nodisplay");
        return 1;
    }
    const quint32 hotKey = static_cast<quint32>(std::strtoul(hotKeyText, nullptr, 0));
    const KeyCode keycode = XKeysymToKeycode(
        display, THotKeyCodec::VirtualKeyToKeysym(static_cast<quint16>(hotKey & THotKeyCodec::HotKeyKeyMask)));
    const unsigned int mods = X11Modifiers(hotKey);
    const bool plainOnly = std::strcmp(which, "plain") == 0;
    const unsigned int locks[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

    XSetErrorHandler(CountError);
    for (unsigned int lock : locks) {
        XGrabKey(display, keycode, mods | lock, DefaultRootWindow(display), True, GrabModeAsync, GrabModeAsync);
        if (plainOnly)
            break;
    }
    XSync(display, False);
    std::puts(GrabErrors == 0 ? "held" : "busy");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    XCloseDisplay(display);
    return 0;
}

// A started helper; its grab lasts as long as this object.
class TGrabHelper
{
public:
    TGrabHelper(quint32 hotKey, const char* which)
    {
        FProcess.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--grab-helper"), QString::number(hotKey), QString::fromLatin1(which)});
        if (FProcess.waitForStarted(10000) && FProcess.waitForReadyRead(10000))
            FAnswer = QString::fromLatin1(FProcess.readLine()).trimmed();
    }
    ~TGrabHelper()
    {
        FProcess.closeWriteChannel();
        if (!FProcess.waitForFinished(10000)) {
            FProcess.kill();
            FProcess.waitForFinished(5000);
        }
    }
    QString Answer() const { return FAnswer; }

private:
    QProcess FProcess;
    QString FAnswer;
};

// Whether another client can take every lock combination of the hotkey right now.
QString ProbeFromOtherClient(quint32 hotKey)
{
    TGrabHelper probe(hotKey, "all");
    return probe.Answer();
}

} // namespace

class TestGlobalHotKey : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void refusesBadInput_data();
    void refusesBadInput();
    void pressDeliversToTheRegisteringWindow();
    void pressWorksWithLockKeysOn();
    void unregisterReleasesOnce();
    void combinationHeldElsewhereRegistersNothing_data();
    void combinationHeldElsewhereRegistersNothing();
    void nameAndCombinationAreRegisteredOnce();
    void windowProcSeesRawKeys();
    void windowProcNeedsALiveWindow();

private:
    void Press(const QList<KeySym>& keys);
    void ReleaseLocks();
    quint32 Keycode(KeySym sym) const { return XKeysymToKeycode(FDisplay, sym); }
    void SendKey(WId window, KeySym sym, unsigned int state, bool press);

    Display* FDisplay = nullptr; // our own connection for XTEST, apart from the toolkit's
    QWidget* FWindow = nullptr;
    QWidget* FOtherWindow = nullptr;
    TGlobalHotKey* FHotKey = nullptr;
    TWindowKeyHook* FKeyHook = nullptr;
};

void TestGlobalHotKey::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X11 display");
    FDisplay = XOpenDisplay(nullptr);
    QVERIFY(FDisplay);
    int event = 0, error = 0, major = 0, minor = 0;
    QVERIFY2(XTestQueryExtension(FDisplay, &event, &error, &major, &minor), "XTEST missing");

    FHotKey = new TGlobalHotKey(this);
    FKeyHook = new TWindowKeyHook(this);
    FWindow = new QWidget;
    FWindow->setWindowTitle(QStringLiteral("hotkey owner"));
    FWindow->resize(200, 100);
    FWindow->show();
    FOtherWindow = new QWidget;
    FOtherWindow->resize(200, 100);
    FOtherWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow));
    QVERIFY(QTest::qWaitForWindowExposed(FOtherWindow));
}

void TestGlobalHotKey::init()
{
    QVERIFY(FHotKey);
    ReleaseLocks();
}

void TestGlobalHotKey::cleanup()
{
    ReleaseLocks();
    // Leave nothing registered for the next test.
    FHotKey->UnregisterGlobalHotKey(FWindow->winId(), AtomName);
    FHotKey->UnregisterGlobalHotKey(FWindow->winId(), QStringLiteral("SecondName"));
    FHotKey->UnregisterGlobalHotKey(FOtherWindow->winId(), AtomName);
}

void TestGlobalHotKey::cleanupTestCase()
{
    delete FWindow;
    delete FOtherWindow;
    if (FDisplay)
        XCloseDisplay(FDisplay);
}

void TestGlobalHotKey::Press(const QList<KeySym>& keys)
{
    for (KeySym sym : keys)
        XTestFakeKeyEvent(FDisplay, Keycode(sym), True, CurrentTime);
    for (auto it = keys.crbegin(); it != keys.crend(); ++it)
        XTestFakeKeyEvent(FDisplay, Keycode(*it), False, CurrentTime);
    XSync(FDisplay, False);
}

// Turns Caps Lock and Num Lock off again, whatever a failed test left on.
void TestGlobalHotKey::ReleaseLocks()
{
    XkbStateRec state{};
    XkbGetState(FDisplay, XkbUseCoreKbd, &state);
    if (state.locked_mods & LockMask)
        Press({XK_Caps_Lock});
    if (state.locked_mods & Mod2Mask)
        Press({XK_Num_Lock});
}

void TestGlobalHotKey::SendKey(WId window, KeySym sym, unsigned int state, bool press)
{
    XEvent event{};
    event.xkey.type = press ? KeyPress : KeyRelease;
    event.xkey.display = FDisplay;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(FDisplay);
    event.xkey.subwindow = 0;
    event.xkey.time = CurrentTime;
    event.xkey.x = event.xkey.y = event.xkey.x_root = event.xkey.y_root = 1;
    event.xkey.state = state;
    event.xkey.keycode = Keycode(sym);
    event.xkey.same_screen = True;
    XSendEvent(FDisplay, window, True, press ? KeyPressMask : KeyReleaseMask, &event);
    XSync(FDisplay, False);
}

void TestGlobalHotKey::refusesBadInput_data()
{
    QTest::addColumn<int>("windowKind"); // 0 none, 1 ours, 2 not a window of ours
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("hotKey");
    QTest::addColumn<quint32>("probe"); // a combination the failed call must not have taken

    QTest::newRow("no window") << 0 << AtomName << HotKeyA << HotKeyA;
    QTest::newRow("foreign window") << 2 << AtomName << HotKeyA << HotKeyA;
    QTest::newRow("empty name") << 1 << QString() << HotKeyA << HotKeyA;
    QTest::newRow("no hotkey") << 1 << AtomName << 0u << HotKeyA;
    QTest::newRow("stray high bits") << 1 << AtomName << (HotKeyA | 0x10000u) << HotKeyA;
    QTest::newRow("all bits set") << 1 << AtomName << 0xFFFFFFFFu << 0xF041u;
    // Ctrl alone decodes to key 0; grabbing key 0 would take every key with Ctrl held.
    QTest::newRow("modifier alone") << 1 << AtomName << 0x4011u << 0x4041u;
    QTest::newRow("Enter") << 1 << AtomName << 0x400Du << 0x400Du;
    QTest::newRow("code without a key") << 1 << AtomName << 0x4007u << 0x4041u;
}

void TestGlobalHotKey::refusesBadInput()
{
    QFETCH(int, windowKind);
    QFETCH(QString, name);
    QFETCH(quint32, hotKey);
    QFETCH(quint32, probe);

    const WId window = windowKind == 0 ? 0 : windowKind == 1 ? FWindow->winId() : WId(DefaultRootWindow(FDisplay));
    QCOMPARE(FHotKey->RegisterGlobalHotKey(window, name, hotKey), 0u);
    QVERIFY(!FHotKey->UnregisterGlobalHotKey(window, name));
    QCOMPARE(ProbeFromOtherClient(probe), QStringLiteral("held"));
}

void TestGlobalHotKey::pressDeliversToTheRegisteringWindow()
{
    QSignalSpy spy(FHotKey, &TGlobalHotKey::HotKeyPressed);
    const quint32 id = FHotKey->RegisterGlobalHotKey(FWindow->winId(), AtomName, HotKeyA);
    QVERIFY(id != 0);
    QCOMPARE(ProbeFromOtherClient(HotKeyA), QStringLiteral("busy"));

    // Another key with the same modifiers and the key without them are not the hotkey.
    Press({XK_Control_L, XK_Shift_L, XK_Alt_L, XK_F10});
    Press({XK_F9});
    Press({XK_Control_L, XK_Shift_L, XK_Alt_L, XK_F9});
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 20000);
    QCOMPARE(spy.at(0).at(0).value<WId>(), FWindow->winId());
    QCOMPARE(spy.at(0).at(1).value<quint32>(), id);

    Press({XK_Control_L, XK_Shift_L, XK_Alt_L, XK_F9});
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 20000);
    QVERIFY(ExpectNoSignal(spy, 100)); // one signal per press, none for the release
}

void TestGlobalHotKey::pressWorksWithLockKeysOn()
{
    QSignalSpy spy(FHotKey, &TGlobalHotKey::HotKeyPressed);
    QVERIFY(FHotKey->RegisterGlobalHotKey(FWindow->winId(), AtomName, HotKeyA) != 0);

    Press({XK_Num_Lock});
    Press({XK_Control_L, XK_Shift_L, XK_Alt_L, XK_F9});
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 20000);
    Press({XK_Caps_Lock});
    Press({XK_Control_L, XK_Shift_L, XK_Alt_L, XK_F9});
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 20000);
    Press({XK_Num_Lock});
    Press({XK_Control_L, XK_Shift_L, XK_Alt_L, XK_F9});
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 3, 20000);
}

void TestGlobalHotKey::unregisterReleasesOnce()
{
    QSignalSpy spy(FHotKey, &TGlobalHotKey::HotKeyPressed);
    QVERIFY(!FHotKey->UnregisterGlobalHotKey(FWindow->winId(), AtomName)); // nothing yet

    QVERIFY(FHotKey->RegisterGlobalHotKey(FWindow->winId(), AtomName, HotKeyA) != 0);
    QVERIFY(!FHotKey->UnregisterGlobalHotKey(FOtherWindow->winId(), AtomName)); // not its hotkey
    QVERIFY(FHotKey->UnregisterGlobalHotKey(FWindow->winId(), AtomName));
    QVERIFY(!FHotKey->UnregisterGlobalHotKey(FWindow->winId(), AtomName));
    QCOMPARE(ProbeFromOtherClient(HotKeyA), QStringLiteral("held"));

    Press({XK_Control_L, XK_Shift_L, XK_Alt_L, XK_F9});
    QVERIFY(ExpectNoSignal(spy, 200));
    QCOMPARE(spy.count(), 0);

    // The name can be registered again afterwards.
    QVERIFY(FHotKey->RegisterGlobalHotKey(FWindow->winId(), AtomName, HotKeyB) != 0);
    QVERIFY(FHotKey->UnregisterGlobalHotKey(FWindow->winId(), AtomName));
}

void TestGlobalHotKey::combinationHeldElsewhereRegistersNothing_data()
{
    QTest::addColumn<QString>("held");
    // Holding only the combination without lock keys makes our other three grabs succeed: they
    // must be given back.
    QTest::newRow("every lock combination") << QStringLiteral("all");
    QTest::newRow("without lock keys only") << QStringLiteral("plain");
}

void TestGlobalHotKey::combinationHeldElsewhereRegistersNothing()
{
    QFETCH(QString, held);
    {
        TGrabHelper other(HotKeyA, held.toLatin1().constData());
        QCOMPARE(other.Answer(), QStringLiteral("held"));
        QCOMPARE(FHotKey->RegisterGlobalHotKey(FWindow->winId(), AtomName, HotKeyA), 0u);
        QVERIFY(!FHotKey->UnregisterGlobalHotKey(FWindow->winId(), AtomName));
        // A free combination still registers under the same name.
        QVERIFY(FHotKey->RegisterGlobalHotKey(FWindow->winId(), AtomName, HotKeyB) != 0);
        QVERIFY(FHotKey->UnregisterGlobalHotKey(FWindow->winId(), AtomName));
    }
    // Once the other program has let go, no grab of ours is left on any lock combination.
    QCOMPARE(ProbeFromOtherClient(HotKeyA), QStringLiteral("held"));
    QVERIFY(FHotKey->RegisterGlobalHotKey(FWindow->winId(), AtomName, HotKeyA) != 0);
}

void TestGlobalHotKey::nameAndCombinationAreRegisteredOnce()
{
    const quint32 id = FHotKey->RegisterGlobalHotKey(FWindow->winId(), AtomName, HotKeyA);
    QVERIFY(id != 0);
    QCOMPARE(FHotKey->RegisterGlobalHotKey(FWindow->winId(), AtomName, HotKeyB), 0u);
    QCOMPARE(FHotKey->RegisterGlobalHotKey(FOtherWindow->winId(), AtomName, HotKeyB), 0u);
    QCOMPARE(FHotKey->RegisterGlobalHotKey(FWindow->winId(), QStringLiteral("SecondName"), HotKeyA), 0u);

    // The failed attempts left the first registration working.
    QSignalSpy spy(FHotKey, &TGlobalHotKey::HotKeyPressed);
    Press({XK_Control_L, XK_Shift_L, XK_Alt_L, XK_F9});
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 20000);
    QCOMPARE(spy.at(0).at(1).value<quint32>(), id);
    Press({XK_Control_L, XK_Shift_L, XK_Alt_L, XK_F10});
    QVERIFY(ExpectNoSignal(spy, 100));
    QCOMPARE(spy.count(), 1);

    // Two names, two combinations, two windows: each press reaches its own window.
    const quint32 second = FHotKey->RegisterGlobalHotKey(FOtherWindow->winId(), QStringLiteral("SecondName"), HotKeyB);
    QVERIFY(second != 0);
    QVERIFY(second != id);
    Press({XK_Control_L, XK_Shift_L, XK_Alt_L, XK_F10});
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 20000);
    QCOMPARE(spy.at(1).at(0).value<WId>(), FOtherWindow->winId());
    QCOMPARE(spy.at(1).at(1).value<quint32>(), second);
    QVERIFY(FHotKey->UnregisterGlobalHotKey(FOtherWindow->winId(), QStringLiteral("SecondName")));
}

void TestGlobalHotKey::windowProcSeesRawKeys()
{
    QList<TRawKeyEvent> seen;
    bool ok = false;
    const TWindowKeyHook::TKeyProc previous = FKeyHook->ReplaceWindowProc(
        FWindow->winId(),
        [&seen](const TRawKeyEvent& key) {
            seen.append(key);
            return !key.press; // releases are consumed
        },
        &ok);
    QVERIFY(ok);
    QVERIFY(!previous);

    const WId window = FWindow->winId();
    SendKey(window, XK_Control_L, 0, true); // Ctrl goes down: counts itself
    SendKey(window, XK_Shift_L, ControlMask, true);
    SendKey(window, XK_x, ControlMask | ShiftMask, true); // the unshifted key, whatever is held
    SendKey(window, XK_x, ControlMask | ShiftMask, false);
    SendKey(window, XK_Control_L, ControlMask | ShiftMask, false); // Ctrl goes up: no longer held
    SendKey(window, XK_F1, Mod1Mask | Mod4Mask | LockMask, true);
    SendKey(FOtherWindow->winId(), XK_a, 0, true); // another window: not seen
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 6, 20000);
    QVERIFY(ExpectStill([&seen] { return seen.size() == 6; }, 100));

    using S = THotKeyCodec;
    const struct {
        bool press;
        int vk;
        THotKeyCodec::TShiftState shift;
    } expected[] = {
        {true, 0x11, S::ssCtrl},
        {true, 0x10, S::ssCtrl | S::ssShift},
        {true, 0x58, S::ssCtrl | S::ssShift},
        {false, 0x58, S::ssCtrl | S::ssShift},
        {false, 0x11, S::ssShift},
        {true, 0x70, S::ssAlt | S::ssCommand},
    };
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(seen.at(i).window, window);
        QCOMPARE(seen.at(i).press, expected[i].press);
        QCOMPARE(int(seen.at(i).virtualKey), expected[i].vk);
        QCOMPARE(seen.at(i).shift, expected[i].shift);
        QVERIFY(seen.at(i).synthetic);
    }
    // The text the hotkey field builds from the third press.
    QCOMPARE(THotKeyCodec::HotKeyToText(seen.at(2).virtualKey | THotKeyCodec::ShiftStateToHotKey(seen.at(2).shift)),
             QStringLiteral("Ctrl+Shift+X"));

    // Putting the old procedure back hands ours out and stops the calls.
    ok = false;
    const TWindowKeyHook::TKeyProc ours = FKeyHook->ReplaceWindowProc(window, previous, &ok);
    QVERIFY(ok);
    QVERIFY(bool(ours));
    SendKey(window, XK_a, 0, true);
    QVERIFY(ExpectStill([&seen] { return seen.size() == 6; }, 100));
}

void TestGlobalHotKey::windowProcNeedsALiveWindow()
{
    bool called = false;
    const TWindowKeyHook::TKeyProc proc = [&called](const TRawKeyEvent&) { return called = true; };
    bool ok = true;
    QVERIFY(!FKeyHook->ReplaceWindowProc(0, proc, &ok));
    QVERIFY(!ok);
    ok = true;
    QVERIFY(!FKeyHook->ReplaceWindowProc(WId(DefaultRootWindow(FDisplay)), proc, &ok));
    QVERIFY(!ok);

    // A window that is gone is no longer live.
    auto* gone = new QWidget;
    gone->show();
    QVERIFY(QTest::qWaitForWindowExposed(gone));
    const WId id = gone->winId();
    delete gone;
    ok = true;
    QVERIFY(!FKeyHook->ReplaceWindowProc(id, proc, &ok));
    QVERIFY(!ok);
    QVERIFY(!called);
}

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--grab-helper") == 0)
        return RunGrabHelper(argv[2], argv[3]);
    QApplication app(argc, argv);
    TestGlobalHotKey test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_globalhotkey.moc"
