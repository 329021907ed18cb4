#include "AppLifetime.h"
#include "BitmapStateButton.h"
#include "DesktopIntegration.h"
#include "ExpectNothing.h"
#include "HotKeyCodec.h"
#include "MainPanelTestEnv.h"
#include "MainPanelTestSite.h"
#include "MirvahsApp.h"
#include "PanelHotKey.h"
#include "WindowFuncs.h"
#include "XDoTool.h"
#include "uHotkeyTips.h"
#include "uMain.h"
#include "uSetting.h"
#include "uStart.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

// Xlib last: its macros clash with Qt's headers.
#include <X11/Xlib.h>

namespace {

// Combinations no window manager binds by default.
constexpr quint32 KeyF9 = 0xE078;  // Ctrl+Shift+Alt+F9
constexpr quint32 KeyF10 = 0xE079; // Ctrl+Shift+Alt+F10
constexpr quint32 KeyF11 = 0xE07A; // Ctrl+Shift+Alt+F11
constexpr quint32 KeyF12 = 0xE07B; // Ctrl+Shift+Alt+F12

QString XDoKeys(quint32 hotKey)
{
    const int f = int(hotKey & THotKeyCodec::HotKeyKeyMask) - 0x70 + 1;
    return QStringLiteral("ctrl+shift+alt+F%1").arg(f);
}

// Messages the program writes outside its logging categories.
QStringList StrayMessages;
QtMessageHandler PreviousHandler = nullptr;

void CatchStray(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!context.category || qstrcmp(context.category, "default") == 0)
        StrayMessages << text;
    if (PreviousHandler)
        PreviousHandler(type, context, text);
}

} // namespace

// The settings' hotkey field as the player uses it, with real key presses on the test display
// under openbox: it listens at every opening, the current hotkey typed into it goes to it, a
// change after the panel became top-most registers, a key held by another program is not
// saved over the working one, and a bare key is refused with a word why.
class TestHotKeyField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fieldListensAtEveryOpening();
    void currentKeyGoesToTheField();
    void changeAfterTopMost();
    void keyHeldElsewhereKeepsTheOldOne();
    void bareKeyRefused();
    void nothingPrintedOutsideTheLog();
    void cleanupTestCase();

private:
    // Opens the settings as the given way does, and clicks into the hotkey field.
    void OpenField(const QString& way);
    // Presses keys with xdotool into whatever window has the keyboard.
    void Type(const QString& keys);
    bool PanelToggledBy(quint32 hotKey);

    TMainPanelTestEnv FEnv;
    TMainPanelTestSite FSite;
    std::unique_ptr<TMirvahsApp> FApp;
};

void TestHotKeyField::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X11 display");
    PreviousHandler = qInstallMessageHandler(CatchStray);
    TAppLifetime::ConfigureApplication();
    QVERIFY(FEnv.Setup());
    QVERIFY(FSite.Start(FEnv.AppDir()));
    FApp = std::make_unique<TMirvahsApp>(FSite.Paths(), FSite.Deploy());
    FApp->Config().Set(&THSConfigVar::HS_HotKey, KeyF9);
    FApp->Config().Set(&THSConfigVar::HS_HotKeyTips, false);
    FApp->Start();
    QTRY_VERIFY_WITH_TIMEOUT(FApp->StartWindow()->isVisible(), 20000);
    QVERIFY(FApp->HotKey()->Id() != 0);
    FApp->EnterMainPanel();
    FApp->MainPanel()->ShowMainPanel();
    QVERIFY(QTest::qWaitForWindowExposed(FApp->MainPanel()));
}

void TestHotKeyField::cleanupTestCase()
{
    FApp.reset();
    qInstallMessageHandler(PreviousHandler);
}

void TestHotKeyField::Type(const QString& keys)
{
    // Into the settings, as the player's keys go: another test's window on the shared display
    // may have taken the keyboard meanwhile.
    if (FApp && FApp->SettingWindow()->isVisible())
        TXDoTool::Activate(QString::number(TWindowFuncs::NativeWindow(FApp->SettingWindow())));
    TXDoTool::Run({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), keys});
}

void TestHotKeyField::OpenField(const QString& way)
{
    Tfrm_Setting* setting = FApp->SettingWindow();
    if (way == QLatin1String("gear")) {
        FApp->MainPanel()->btn_SettingClick();
    } else if (way == QLatin1String("tray")) {
        FApp->Desktop()->Command(TDesktopIntegration::CmdSetting);
    } else {
        Q_EMIT FApp->HotKey()->conflict();
        QTRY_VERIFY_WITH_TIMEOUT(FApp->HotkeyTipsWindow() && FApp->HotkeyTipsWindow()->isVisible(), 10000);
        FApp->HotkeyTipsWindow()->Link()->Click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(setting->isVisible(), 10000);
    QVERIFY(QTest::qWaitForWindowExposed(setting));
    setting->ListBoxItemClick(Tfrm_Setting::SectionHotKey);
    QVERIFY(TXDoTool::Activate(QString::number(setting->winId())));
    QLineEdit* field = setting->HotKeyEdit();
    const QPoint centre = field->mapToGlobal(field->rect().center());
    TXDoTool::Run({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
                   QStringLiteral("click"), QStringLiteral("1")});
    QTRY_COMPARE_WITH_TIMEOUT(setting->focusWidget(), static_cast<QWidget*>(field), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(setting->isActiveWindow(), 5000);
    // (A player's first key comes a moment after the click.)
    QTest::qWait(300);
}

bool TestHotKeyField::PanelToggledBy(quint32 hotKey)
{
    Tfrm_HsMain* panel = FApp->MainPanel();
    const bool visible = panel->isVisible();
    Type(XDoKeys(hotKey));
    if (!QTest::qWaitFor([&] { return panel->isVisible() != visible; }, 5000))
        return false;
    // And back as it was.
    Type(XDoKeys(hotKey));
    return QTest::qWaitFor([&] { return panel->isVisible() == visible; }, 5000);
}

void TestHotKeyField::fieldListensAtEveryOpening()
{
    // Opened again and again (the gear, the tray's "设置", the hotkey prompt's link), the field
    // takes the keys every time.
    Tfrm_Setting* setting = FApp->SettingWindow();
    const QList<QPair<QString, quint32>> rounds = {{QStringLiteral("gear"), KeyF10},
                                                   {QStringLiteral("tray"), KeyF11},
                                                   {QStringLiteral("link"), KeyF10},
                                                   {QStringLiteral("gear"), KeyF9}};
    for (const auto& [way, key] : rounds) {
        OpenField(way);
        Type(XDoKeys(key));
        QTRY_COMPARE_WITH_TIMEOUT(setting->HotKeyText(), THotKeyCodec::HotKeyToText(key), 5000);
        setting->CloseSpot()->Click();
        QCOMPARE(FApp->Config().Config.HS_HotKey, key);
        QVERIFY(FApp->HotKey()->Id() != 0);
    }
    QVERIFY(PanelToggledBy(KeyF9));
}

void TestHotKeyField::currentKeyGoesToTheField()
{
    // The key in use, typed into the field, is the field's: the panel stays, the field shows
    // it, and nothing is lost when the settings close.
    Tfrm_Setting* setting = FApp->SettingWindow();
    Tfrm_HsMain* panel = FApp->MainPanel();
    QCOMPARE(FApp->Config().Config.HS_HotKey, KeyF9);
    OpenField(QStringLiteral("gear"));
    Type(XDoKeys(KeyF9));
    QVERIFY(ExpectStill([panel] { return panel->isVisible(); }, 500));
    QCOMPARE(setting->HotKeyText(), THotKeyCodec::HotKeyToText(KeyF9));
    QCOMPARE(setting->EditedHotKey(), KeyF9);
    setting->CloseSpot()->Click();
    QCOMPARE(FApp->Config().Config.HS_HotKey, KeyF9);
    // Listening over, the hotkey works again.
    QVERIFY(FApp->HotKey()->Id() != 0);
    QVERIFY(PanelToggledBy(KeyF9));
}

void TestHotKeyField::changeAfterTopMost()
{
    Tfrm_Setting* setting = FApp->SettingWindow();
    for (int round = 0; round < 2; ++round) {
        // "始终保持在其它窗口前端" toggled, then a new key in the same opening.
        OpenField(QStringLiteral("gear"));
        setting->TopMostBox()->click();
        QTRY_VERIFY_WITH_TIMEOUT(FApp->MainPanel()->isVisible(), 5000);
        // The window manager restacks the panel, and may hand it the focus, a moment later: the
        // player's next click in the field comes after that.
        QTest::qWait(1000);
        OpenField(QStringLiteral("gear"));
        const quint32 key = round == 0 ? KeyF11 : KeyF9;
        Type(XDoKeys(key));
        QTRY_COMPARE_WITH_TIMEOUT(setting->HotKeyText(), THotKeyCodec::HotKeyToText(key), 5000);
        setting->CloseSpot()->Click();
        QCOMPARE(FApp->Config().Config.HS_HotKey, key);
        QVERIFY(FApp->HotKey()->Id() != 0);
        QVERIFY(!FApp->HotkeyTipsWindow());
        QVERIFY(PanelToggledBy(key));
    }
}

void TestHotKeyField::keyHeldElsewhereKeepsTheOldOne()
{
    Tfrm_Setting* setting = FApp->SettingWindow();
    const quint32 old = FApp->Config().Config.HS_HotKey;
    OpenField(QStringLiteral("gear"));
    Type(XDoKeys(KeyF12));
    QTRY_COMPARE_WITH_TIMEOUT(setting->HotKeyText(), THotKeyCodec::HotKeyToText(KeyF12), 5000);

    // Meanwhile another program takes Ctrl+Shift+Alt+F12.
    Display* other = XOpenDisplay(nullptr);
    QVERIFY(other);
    const KeyCode keycode = XKeysymToKeycode(other, THotKeyCodec::VirtualKeyToKeysym(0x7B));
    const unsigned int mods = ControlMask | ShiftMask | Mod1Mask;
    for (unsigned int lock : {0u, unsigned(LockMask), unsigned(Mod2Mask), unsigned(LockMask | Mod2Mask)})
        XGrabKey(other, keycode, mods | lock, DefaultRootWindow(other), True, GrabModeAsync, GrabModeAsync);
    XSync(other, False);

    setting->CloseSpot()->Click();
    // Not saved over the working key, which stays registered; the member is told at once
    // (although the start-up warning is off).
    QCOMPARE(FApp->Config().Config.HS_HotKey, old);
    QVERIFY(FApp->HotKey()->Id() != 0);
    QTRY_VERIFY_WITH_TIMEOUT(FApp->HotkeyTipsWindow() && FApp->HotkeyTipsWindow()->isVisible(), 5000);
    FApp->HotkeyTipsWindow()->done(0);
    QTRY_VERIFY_WITH_TIMEOUT(!FApp->HotkeyTipsWindow(), 5000);
    XCloseDisplay(other);
    QVERIFY(PanelToggledBy(old));
}

void TestHotKeyField::bareKeyRefused()
{
    Tfrm_Setting* setting = FApp->SettingWindow();
    const quint32 old = FApp->Config().Config.HS_HotKey;
    OpenField(QStringLiteral("gear"));
    QVERIFY(setting->HotKeyHintText().isEmpty());
    Type(QStringLiteral("a"));
    QTRY_VERIFY_WITH_TIMEOUT(!setting->HotKeyHintText().isEmpty(), 5000);
    QVERIFY(setting->HotKeyHintText().contains(QLatin1String("Ctrl")));
    QCOMPARE(setting->HotKeyText(), THotKeyCodec::HotKeyToText(old));
    QCOMPARE(setting->EditedHotKey(), old);
    // A function key alone is a hotkey.
    Type(QStringLiteral("F7"));
    QTRY_COMPARE_WITH_TIMEOUT(setting->HotKeyText(), QStringLiteral("F7"), 5000);
    QVERIFY(setting->HotKeyHintText().isEmpty());
    Type(QStringLiteral("b"));
    QTRY_VERIFY_WITH_TIMEOUT(!setting->HotKeyHintText().isEmpty(), 5000);
    QCOMPARE(setting->HotKeyText(), QStringLiteral("F7"));
    // Closed by other means: nothing applied.
    setting->close();
    QCOMPARE(FApp->Config().Config.HS_HotKey, old);

    // A bare key kept in the settings file from before is not registered either.
    FApp->Config().Set(&THSConfigVar::HS_HotKey, 0);
    FApp->HotKey()->Reset();
    FApp->Config().Set(&THSConfigVar::HS_HotKey, 0x41);
    FApp->HotKey()->Reset();
    QCOMPARE(FApp->HotKey()->Id(), quint32(0));
    FApp->Config().Set(&THSConfigVar::HS_HotKey, old);
    FApp->HotKey()->Reset();
    QVERIFY(FApp->HotKey()->Id() != 0);
}

void TestHotKeyField::nothingPrintedOutsideTheLog()
{
    // Registering, the key presses and the settings above printed nothing but through the
    // logging categories.
    QVERIFY2(StrayMessages.isEmpty(), qPrintable(StrayMessages.join(QLatin1Char('|'))));
}

QTEST_MAIN(TestHotKeyField)
#include "tst_hotkeyfield.moc"
