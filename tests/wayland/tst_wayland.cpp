// The program in a Wayland session (run by run-in-kwin.sh: kwin's compositor with XWayland and
// the desktop portal with KDE's back end). The hotkey goes through the portal's global
// shortcuts: the desktop binds the preferred trigger, the settings show it, and the desktop's
// shortcut toggles the panel. KDE keeps the shortcuts in kwin's kglobalaccel, one group per
// portal session named after its token; a press there is what kwin does when the member presses
// the keys. The panel, an X11 client under XWayland, sits at the right edge, stays above other
// windows when the member asks for it and slides away at the edge.

#include "AutoHideGeometry.h"
#include "BitmapStateButton.h"
#include "DesktopIntegration.h"
#include "EdgeAutoHide.h"
#include "ExpectNothing.h"
#include "HsConfig.h"
#include "MainPanelPlacement.h"
#include "MainPanelTestEnv.h"
#include "MainPanelTestSite.h"
#include "MirvahsApp.h"
#include "PanelHotKey.h"
#include "PortalGlobalShortcut.h"
#include "WindowFuncs.h"
#include "XDoTool.h"
#include "uMain.h"
#include "uSetting.h"
#include "uStart.h"

#include <QCheckBox>
#include <QCursor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QString BackendService = QStringLiteral("org.freedesktop.impl.portal.desktop.mirvahstest");

// The session runs our own global shortcuts back end (run-in-kwin.sh with
// MIRVAHS_SHORTCUTS_BACKEND) instead of KDE's.
bool OwnBackend()
{
    return !qEnvironmentVariableIsEmpty("MIRVAHS_SHORTCUTS_BACKEND");
}

// Presses the shortcut of the portal session named sessionName as the desktop does when its keys
// are pressed: the back end sends Activated through the portal.
bool PressShortcut(const QString& sessionName)
{
    const QString id = QString::fromLatin1(TPortalGlobalShortcut::ShortcutId);
    QDBusMessage call =
        OwnBackend() ? QDBusMessage::createMethodCall(BackendService, QStringLiteral("/org/freedesktop/portal/desktop"),
                                                      QStringLiteral("cn.mirva.test"), QStringLiteral("Press"))
                     : QDBusMessage::createMethodCall(
                           QStringLiteral("org.kde.kglobalaccel"), QStringLiteral("/component/") + sessionName,
                           QStringLiteral("org.kde.kglobalaccel.Component"), QStringLiteral("invokeShortcut"));
    call << id;
    QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(call, 10000);
    QDBusPendingCallWatcher watcher(pending);
    if (!QTest::qWaitFor([&watcher] { return watcher.isFinished(); }, 15000))
        return false;
    return !pending.isError();
}

// "xprop ARGUMENTS" on XWayland; its output, or "" when it failed.
QString XProp(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xprop"), arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// kwin's stacking order of its X11 clients, bottom to top.
QList<quint64> Stacking()
{
    QList<quint64> ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    const QString text = XProp({QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    for (auto match = hex.globalMatch(text); match.hasNext();)
        ids << match.next().captured().toULongLong(nullptr, 16);
    return ids;
}

// Whether kwin stacks the window `upper` above `lower` (both managed by it). The native windows:
// a widget's own id may be one its window had before.
bool StackedAbove(QWidget* upper, QWidget* lower)
{
    const QList<quint64> order = Stacking();
    const qsizetype up = order.indexOf(TWindowFuncs::NativeWindow(upper));
    const qsizetype low = order.indexOf(TWindowFuncs::NativeWindow(lower));
    return up >= 0 && low >= 0 && up > low;
}

} // namespace

class TestWayland : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void portalClientBindsAndActivates();
    void hotKeyThroughThePortal();
    void panelAtTheRightEdge();
    void staysOnTop();
    void autoHide();
    void cleanupTestCase();

private:
    TMainPanelTestEnv FEnv;
    TMainPanelTestSite FSite;
    std::unique_ptr<TMirvahsApp> FApp;
};

void TestWayland::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        QSKIP("not in a Wayland session (tests/wayland/run-in-kwin.sh makes one)");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(FEnv.Setup());
    QVERIFY(FSite.Start(FEnv.AppDir()));
}

void TestWayland::cleanupTestCase()
{
    FApp.reset();
}

void TestWayland::portalClientBindsAndActivates()
{
    const QString sessionName = QStringLiteral("mirvahs_test");
    TPortalGlobalShortcut client(QDBusConnection::sessionBus(), QStringLiteral("测试"), sessionName);
    QSignalSpy bound(&client, &TPortalGlobalShortcut::bound);
    QSignalSpy unavailable(&client, &TPortalGlobalShortcut::unavailable);
    QSignalSpy activated(&client, &TPortalGlobalShortcut::activated);
    client.Bind(QStringLiteral("CTRL+ALT+k"));
    QTRY_VERIFY_WITH_TIMEOUT(bound.size() + unavailable.size() > 0, 30000);
    QCOMPARE(unavailable.size(), 0);
    QCOMPARE(bound.size(), 1);
    const QString trigger = bound.constFirst().constFirst().toString();
    QCOMPARE(client.BoundTrigger(), trigger);
    // KDE names the keys its own way.
    QCOMPARE(trigger, OwnBackend() ? QStringLiteral("CTRL+ALT+k") : QStringLiteral("Ctrl+Alt+K"));
    // The same trigger again keeps the session and its keys.
    client.Bind(QStringLiteral("CTRL+ALT+k"));
    QCOMPARE(bound.size(), 2);
    QCOMPARE(client.BoundTrigger(), trigger);
    QVERIFY(PressShortcut(sessionName));
    QTRY_COMPARE_WITH_TIMEOUT(activated.size(), 1, 20000);
    client.Release();
    // Pressed after the session closed: nobody listens any more.
    PressShortcut(sessionName);
    QVERIFY(ExpectNoSignal(activated));
    QCOMPARE(activated.size(), 1);
}

void TestWayland::hotKeyThroughThePortal()
{
    FApp = std::make_unique<TMirvahsApp>(FSite.Paths(), FSite.Deploy());
    FApp->Start();
    Tfrm_Setting* setting = FApp->SettingWindow();
    QVERIFY(setting);
    QTRY_VERIFY_WITH_TIMEOUT(FApp->StartWindow()->isVisible(), 20000);
    // The settings show what the desktop made of Ctrl+Shift+X: the trigger it bound, or that the
    // member assigns the keys in the desktop's settings.
    const QString boundText = QString::fromUtf16(TPanelHotKey::BoundTriggerText);
    const QString noTrigger = QString::fromUtf16(TPanelHotKey::NoTriggerText);
    QTRY_VERIFY_WITH_TIMEOUT(
        setting->HotKeyStatus()->text().startsWith(boundText) || setting->HotKeyStatus()->text() == noTrigger, 30000);
    const QString shown = setting->HotKeyStatus()->text();
    qInfo() << "settings say:" << shown;
    QCOMPARE(shown, boundText + (OwnBackend() ? QStringLiteral("CTRL+SHIFT+x") : QStringLiteral("Ctrl+Shift+X")));
    QVERIFY(!setting->HotKeyStatus()->isHidden());

    // The desktop's shortcut shows the panel and hides it again.
    Tfrm_HsMain* main = FApp->MainPanel();
    main->hide();
    const QString sessionName = QString::fromLatin1(TPortalGlobalShortcut::SessionName);
    QVERIFY(PressShortcut(sessionName));
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), 20000);
    QVERIFY(PressShortcut(sessionName));
    QTRY_VERIFY_WITH_TIMEOUT(!main->isVisible(), 20000);
}

void TestWayland::panelAtTheRightEdge()
{
    QVERIFY(FApp);
    Tfrm_HsMain* main = FApp->MainPanel();
    FApp->Config().Set(&THSConfigVar::HS_AutoHide, false);
    FApp->Config().Set(&THSConfigVar::HS_TopMost, true);
    TWindowFuncs::SetTopMost(main, true);
    main->ShowMainPanel();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    main->PlaceOnWorkArea();
    const QRect area = TWindowFuncs::GetWorkArea();
    QVERIFY(area.isValid());
    const QRect placed = TMainPanelPlacement::Place(area);
    QCOMPARE(placed.x() + placed.width(), area.x() + area.width() - TMainPanelPlacement::RightGap);
    QTRY_COMPARE_WITH_TIMEOUT(main->frameGeometry().topLeft(), placed.topLeft(), 20000);
    qInfo() << "panel as the X server has it:"
            << TXDoTool::Run({QStringLiteral("getwindowgeometry"), QString::number(TWindowFuncs::NativeWindow(main))});
}

void TestWayland::staysOnTop()
{
    QVERIFY(FApp);
    Tfrm_HsMain* panel = FApp->MainPanel();
    Tfrm_Setting* setting = FApp->SettingWindow();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    // Another program's window over the panel, brought to the front as the member does.
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.setGeometry(panel->frameGeometry().adjusted(-200, 40, 0, 0));
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    const auto setTopMost = [&](bool on) {
        // As the member does: "始终保持在其它窗口前端" in the settings.
        panel->btn_SettingClick();
        QTRY_VERIFY_WITH_TIMEOUT(setting->isVisible(), 10000);
        if (setting->TopMostBox()->isChecked() != on)
            setting->TopMostBox()->click();
        setting->CloseSpot()->Click();
        QCOMPARE(FApp->Config().Config.HS_TopMost, on);
        QTRY_COMPARE_WITH_TIMEOUT(XProp({QStringLiteral("-id"), QString::number(TWindowFuncs::NativeWindow(panel)),
                                         QStringLiteral("_NET_WM_STATE")})
                                      .contains(QLatin1String("_NET_WM_STATE_ABOVE")),
                                  on, 10000);
    };
    // Not ticked: the window brought to the front covers the panel (kwin's list is read right).
    setTopMost(false);
    QVERIFY(TXDoTool::Activate(QString::number(TWindowFuncs::NativeWindow(&other))));
    QTRY_VERIFY_WITH_TIMEOUT(StackedAbove(&other, panel), 10000);
    // Ticked: the panel stays above it, also when it is brought to the front again.
    setTopMost(true);
    QTRY_VERIFY_WITH_TIMEOUT(StackedAbove(panel, &other), 10000);
    QVERIFY(TXDoTool::Activate(QString::number(TWindowFuncs::NativeWindow(&other))));
    QVERIFY(ExpectStill([&] { return StackedAbove(panel, &other); }));
    qInfo() << "kwin's stacking, bottom to top:" << Stacking() << "panel" << TWindowFuncs::NativeWindow(panel)
            << "other" << TWindowFuncs::NativeWindow(&other);
}

void TestWayland::autoHide()
{
    QVERIFY(FApp);
    THsConfig& config = FApp->Config();
    Tfrm_HsMain* main = FApp->MainPanel();
    TEdgeAutoHide* autoHide = FApp->Desktop()->AutoHide();
    const QRect area = TWindowFuncs::GetWorkArea();
    QCursor::setPos(area.topLeft() + QPoint(10, area.height() - 10));
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    main->move(area.x() + area.width() - main->width(), 40);
    QTRY_COMPARE_WITH_TIMEOUT(main->frameGeometry().topLeft(), QPoint(area.x() + area.width() - main->width(), 40),
                              20000);
    config.Set(&THSConfigVar::HS_AutoHide, true);
    const QList<QPoint> out = TAutoHideGeometry::SlideOut(main->frameGeometry(), area.x() + area.width());
    QVERIFY(!out.isEmpty());
    autoHide->SlideOut();
    QVERIFY(autoHide->IsMarginsHide());
    QTRY_VERIFY_WITH_TIMEOUT(!autoHide->Sliding(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(main->frameGeometry().topLeft(), out.last(), 20000);
    // The tray's or hotkey's call brings it back.
    Q_EMIT FApp->Desktop()->activationRequested();
    QTRY_VERIFY_WITH_TIMEOUT(!autoHide->Sliding(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(main->frameGeometry().right() > area.right() - main->width() / 2, 20000);
    config.Set(&THSConfigVar::HS_AutoHide, false);
}

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
