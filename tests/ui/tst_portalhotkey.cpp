// The hotkey's portal client where no portal offers global shortcuts (the test session's bus:
// the desktop portal, if the bus starts it, has no back end for them): the client says so, and a
// Wayland session's desktop side tells the settings that the desktop lets no program have global
// keys. The preferred trigger in the portal's shortcut format.

#include "AppPaths.h"
#include "DesktopIntegration.h"
#include "HotKeyCodec.h"
#include "HsConfig.h"
#include "PanelHotKey.h"
#include "PortalGlobalShortcut.h"
#include "SiteUrls.h"
#include "uSetting.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

class TestPortalHotKey : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void preferredTrigger_data();
    void preferredTrigger();
    void noPortal();
    void waylandSessionWithoutPortal();
};

void TestPortalHotKey::preferredTrigger_data()
{
    QTest::addColumn<quint32>("hotKey");
    QTest::addColumn<QString>("trigger");
    const quint32 ctrlShift = THotKeyCodec::HotKeyCtrl | THotKeyCodec::HotKeyShift;
    QTest::newRow("Ctrl+Shift+X") << quint32(ctrlShift | 'X') << "CTRL+SHIFT+x";
    QTest::newRow("Alt+F5") << quint32(THotKeyCodec::HotKeyAlt | 0x74) << "ALT+F5";
    QTest::newRow("Win+Ctrl+1") << quint32(THotKeyCodec::HotKeyWin | THotKeyCodec::HotKeyCtrl | '1') << "CTRL+LOGO+1";
    QTest::newRow("none") << quint32(0) << "";
    QTest::newRow("excluded key") << quint32(ctrlShift | 0x0D) << "";
}

void TestPortalHotKey::preferredTrigger()
{
    QFETCH(quint32, hotKey);
    QFETCH(QString, trigger);
    QCOMPARE(TPortalGlobalShortcut::PreferredTrigger(hotKey), trigger);
}

void TestPortalHotKey::noPortal()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("no session bus");
    TPortalGlobalShortcut client(QDBusConnection::sessionBus(), QStringLiteral("测试"));
    QSignalSpy bound(&client, &TPortalGlobalShortcut::bound);
    QSignalSpy unavailable(&client, &TPortalGlobalShortcut::unavailable);
    client.Bind(QStringLiteral("CTRL+SHIFT+x"));
    QTRY_COMPARE_WITH_TIMEOUT(unavailable.size(), 1, 40000);
    QCOMPARE(bound.size(), 0);
    QCOMPARE(client.BoundTrigger(), QString());
}

void TestPortalHotKey::waylandSessionWithoutPortal()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("no session bus");
    qputenv("WAYLAND_DISPLAY", "mirvahs-test-no-compositor");
    QWidget window;
    const QTemporaryDir dir;
    const TAppPaths paths = TAppPaths::Portable(dir.path());
    THsConfig config(paths.ConfigFile());
    config.Set(&THSConfigVar::HS_HotKey, THotKeyCodec::HotKeyCtrl | THotKeyCodec::HotKeyShift | 'X');
    TPanelHotKey hotKey(config, &window);
    qunsetenv("WAYLAND_DISPLAY");
    QSignalSpy status(&hotKey, &TPanelHotKey::statusChanged);
    hotKey.Register();
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty(), 40000);
    QCOMPARE(status.constLast().constFirst().toString(), QString::fromUtf16(TPanelHotKey::NoGlobalKeysText));
}

QTEST_MAIN(TestPortalHotKey)
#include "tst_portalhotkey.moc"
