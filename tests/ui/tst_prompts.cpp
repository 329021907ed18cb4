#include "AppLifetime.h"
#include "BitmapStateButton.h"
#include "DesktopIntegration.h"
#include "MainPanelTestEnv.h"
#include "MainPanelTestSite.h"
#include "MirvahsApp.h"
#include "PanelHotKey.h"
#include "SingleInstance.h"
#include "TextLabel.h"
#include "XDoTool.h"
#include "uAbout.h"
#include "uExitTips.h"
#include "uHotkeyTips.h"
#include "uLogin.h"
#include "uLoginTips.h"
#include "uMain.h"
#include "uMatchTips.h"
#include "uSetting.h"
#include "uStart.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// "xprop ARGUMENTS" on the test display; its output, or "" when it failed.
QString XProp(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xprop"), arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QList<quint64> WindowIds(const QString& text)
{
    QList<quint64> ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto match = hex.globalMatch(text); match.hasNext();)
        ids << match.next().captured().toULongLong(nullptr, 16);
    return ids;
}

// The window manager's stacking order of its clients, bottom to top.
QList<quint64> Stacking()
{
    return WindowIds(XProp({QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}));
}

// The real stacking order of the root window's children (the window manager's frames), top to
// bottom, each frame listed with the client it holds.
QList<quint64> RootChildrenTopFirst()
{
    QProcess process;
    process.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    if (!process.waitForFinished(10000))
        return {};
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    return WindowIds(text.mid(text.indexOf(QStringLiteral("children:"))));
}

// The frame (a child of the root window) that holds the client window.
quint64 FrameOf(quint64 client)
{
    QProcess process;
    process.start(QStringLiteral("xwininfo"),
                  {QStringLiteral("-id"), QString::number(client), QStringLiteral("-tree")});
    if (!process.waitForFinished(10000))
        return 0;
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression parent(QStringLiteral("Parent window id: (0x[0-9a-fA-F]+)"));
    const auto match = parent.match(text);
    const quint64 root = WindowIds(text.mid(text.indexOf(QStringLiteral("Root window id:")))).value(0);
    const quint64 up = match.hasMatch() ? match.captured(1).toULongLong(nullptr, 16) : 0;
    if (up == 0 || up == root)
        return client;
    return FrameOf(up);
}

quint64 TransientFor(quint64 window)
{
    return WindowIds(XProp({QStringLiteral("-id"), QString::number(window), QStringLiteral("WM_TRANSIENT_FOR")}))
        .value(0);
}

} // namespace

// Prompts and windows that a window opens stay above it, also above a top-most main panel,
// under openbox on the test display; the About window's frame and text.
class TestPrompts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void stayAboveTopMostPanel_data();
    void stayAboveTopMostPanel();
    void loginPromptTakesEscape();
    void matchPromptOverSettings();
    void aboutWindow();
    void avatarOpensLogin();
    void secondStartShowsThePanel();
    void cleanupTestCase();

private:
    // What was seen of a window while it was up.
    struct TSeen {
        bool up = false;
        int panelIndex = -1;
        int windowIndex = -1;
        int panelFrame = -1;
        int windowFrame = -1;
        quint64 transientFor = 0;
    };
    // Runs open (which may run a modal loop); while the window is up, looks at the stacking and
    // then closes it with close.
    TSeen WhileUp(QWidget* window, const std::function<void()>& open, const std::function<void()>& close);
    void MakePanelTopMost();

    TMainPanelTestEnv FEnv;
    TMainPanelTestSite FSite;
    std::unique_ptr<TMirvahsApp> FApp;
};

void TestPrompts::initTestCase()
{
    TAppLifetime::ConfigureApplication();
    QVERIFY(FEnv.Setup());
    QVERIFY(FSite.Start(FEnv.AppDir()));
    FApp = std::make_unique<TMirvahsApp>(FSite.Paths(), FSite.Deploy());
    FApp->Start();
    QTRY_VERIFY_WITH_TIMEOUT(FApp->StartWindow()->isVisible(), 20000);
    FApp->EnterMainPanel();
    FApp->MainPanel()->ShowMainPanel();
    QVERIFY(QTest::qWaitForWindowExposed(FApp->MainPanel()));
    MakePanelTopMost();
}

void TestPrompts::cleanupTestCase()
{
    FApp.reset();
}

void TestPrompts::MakePanelTopMost()
{
    // As the player does: "始终保持在其它窗口前端" ticked in the settings.
    Tfrm_HsMain* panel = FApp->MainPanel();
    Tfrm_Setting* setting = FApp->SettingWindow();
    panel->btn_SettingClick();
    QTRY_VERIFY_WITH_TIMEOUT(setting->isVisible(), 10000);
    if (!setting->TopMostBox()->isChecked())
        setting->TopMostBox()->click();
    setting->CloseSpot()->Click();
    QVERIFY(FApp->Config().Config.HS_TopMost);
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    QTRY_VERIFY_WITH_TIMEOUT(
        XProp({QStringLiteral("-id"), QString::number(panel->winId()), QStringLiteral("_NET_WM_STATE")})
            .contains(QLatin1String("_NET_WM_STATE_ABOVE")),
        10000);
}

TestPrompts::TSeen TestPrompts::WhileUp(QWidget* window, const std::function<void()>& open,
                                        const std::function<void()>& close)
{
    TSeen seen;
    // A prompt that deletes itself on close is gone by the time the last wait looks at it.
    const QPointer<QWidget> alive(window);
    const quint64 panel = FApp->MainPanel()->winId();
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    poll.setInterval(100);
    connect(&poll, &QTimer::timeout, this, [&] {
        const bool mapped = window->isVisible() && Stacking().contains(window->winId());
        if (!mapped && clock.elapsed() < 15000)
            return;
        poll.stop();
        // The window manager has settled the new window's place.
        QTest::qWait(300);
        seen.up = mapped;
        const QList<quint64> stacking = Stacking();
        seen.panelIndex = int(stacking.indexOf(panel));
        seen.windowIndex = int(stacking.indexOf(window->winId()));
        const QList<quint64> children = RootChildrenTopFirst();
        seen.panelFrame = int(children.indexOf(FrameOf(panel)));
        seen.windowFrame = int(children.indexOf(FrameOf(window->winId())));
        seen.transientFor = TransientFor(window->winId());
        close();
    });
    poll.start();
    open();
    if (!QTest::qWaitFor([&] { return !poll.isActive(); }, 20000) ||
        !QTest::qWaitFor([&] { return !alive || !alive->isVisible(); }, 10000))
        seen.up = false;
    return seen;
}

void TestPrompts::stayAboveTopMostPanel_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("login prompt") << "loginTips";
    QTest::newRow("login window") << "login";
    QTest::newRow("exit prompt") << "exitTips";
    QTest::newRow("settings") << "settings";
    QTest::newRow("about") << "about";
    QTest::newRow("hotkey prompt") << "hotkeyTips";
}

void TestPrompts::stayAboveTopMostPanel()
{
    QFETCH(QString, which);
    Tfrm_HsMain* panel = FApp->MainPanel();
    QVERIFY(!FApp->Session().IsLoggedIn());
    QWidget* window = nullptr;
    std::function<void()> open;
    std::function<void()> close;
    if (which == QLatin1String("loginTips")) {
        window = FApp->LoginTipsWindow();
        open = [panel] { panel->btn_MyCollectClick(); };
        close = [this] { FApp->LoginTipsWindow()->done(Tfrm_LoginTips::ResultIgnore); };
    } else if (which == QLatin1String("login")) {
        // "登录" in the login prompt opens the login window over the panel.
        window = FApp->LoginWindow();
        open = [this, panel] {
            QTimer::singleShot(500, this, [this] { FApp->LoginTipsWindow()->done(Tfrm_LoginTips::ResultLogin); });
            panel->btn_MyCollectClick();
        };
        close = [this] { FApp->LoginWindow()->reject(); };
    } else if (which == QLatin1String("exitTips")) {
        FApp->Config().Set(&THSConfigVar::HS_RememberMe, false);
        window = FApp->ExitTipsWindow();
        open = [panel] { panel->btn_closeClick(); };
        close = [this] { FApp->ExitTipsWindow()->done(0); };
    } else if (which == QLatin1String("settings")) {
        window = FApp->SettingWindow();
        open = [panel] { panel->btn_SettingClick(); };
        close = [this] { FApp->SettingWindow()->close(); };
    } else if (which == QLatin1String("about")) {
        window = FApp->AboutWindow();
        open = [this] { FApp->Desktop()->Command(TDesktopIntegration::CmdAbout); };
        close = [this] { FApp->AboutWindow()->close(); };
    } else {
        Q_EMIT FApp->HotKey()->conflict();
        QTRY_VERIFY_WITH_TIMEOUT(FApp->HotkeyTipsWindow(), 10000);
        window = FApp->HotkeyTipsWindow();
        open = [] {};
        close = [this] { FApp->HotkeyTipsWindow()->done(0); };
    }
    const TSeen seen = WhileUp(window, open, close);
    QVERIFY(seen.up);
    QVERIFY(seen.panelIndex >= 0);
    QVERIFY2(seen.windowIndex > seen.panelIndex, "below the top-most panel in the window manager's order");
    QVERIFY(seen.panelFrame >= 0 && seen.windowFrame >= 0);
    QVERIFY2(seen.windowFrame < seen.panelFrame, "below the top-most panel on the display");
    QCOMPARE(seen.transientFor, quint64(panel->winId()));
    QTRY_VERIFY_WITH_TIMEOUT(!FApp->HotkeyTipsWindow(), 10000);
}

void TestPrompts::loginPromptTakesEscape()
{
    // The prompt over the top-most panel has the keyboard: Esc typed by the player answers it.
    Tfrm_LoginTips* tips = FApp->LoginTipsWindow();
    bool escaped = false;
    const TSeen seen = WhileUp(
        tips, [this] { FApp->MainPanel()->btn_MyCollectClick(); },
        [&] {
            const QString id = QString::number(tips->winId());
            // (Not activated by the test: the prompt must have the keyboard of its own.)
            const bool active = QTest::qWaitFor([&] { return TXDoTool::ActiveWindow() == id; }, 5000);
            Q_UNUSED(active);
            TXDoTool::Run({QStringLiteral("key"), QStringLiteral("Escape")});
            escaped = QTest::qWaitFor([&] { return !tips->isVisible(); }, 5000);
            if (!escaped)
                tips->done(Tfrm_LoginTips::ResultIgnore);
        });
    QVERIFY(seen.up);
    QVERIFY(escaped);
}

void TestPrompts::matchPromptOverSettings()
{
    // The first "对局记牌" asks over the settings window (opened from the top-most panel): kept
    // above it as its own, with the keyboard; Esc typed by the player declines.
    Tfrm_HsMain* panel = FApp->MainPanel();
    Tfrm_Setting* setting = FApp->SettingWindow();
    FApp->Config().Set(&THSConfigVar::HS_MatchConsented, false);
    FApp->Config().Set(&THSConfigVar::HS_MatchTrack, false);
    panel->btn_SettingClick();
    QTRY_VERIFY_WITH_TIMEOUT(setting->isVisible(), 10000);
    QVERIFY(QTest::qWaitForWindowExposed(setting));
    setting->MatchTrackBox()->setChecked(true);
    QPointer<Tfrm_MatchTips> tips;
    QTRY_VERIFY_WITH_TIMEOUT((tips = setting->findChild<Tfrm_MatchTips*>()) != nullptr, 10000);
    const quint64 settingId = setting->winId();
    int settingIndex = -1;
    bool escaped = false;
    const TSeen seen = WhileUp(
        tips, [] {},
        [&] {
            settingIndex = int(Stacking().indexOf(settingId));
            const QString id = QString::number(tips->winId());
            const bool active = QTest::qWaitFor([&] { return TXDoTool::ActiveWindow() == id; }, 5000);
            Q_UNUSED(active);
            TXDoTool::Run({QStringLiteral("key"), QStringLiteral("Escape")});
            escaped = QTest::qWaitFor([&] { return !tips || !tips->isVisible(); }, 5000);
            if (!escaped)
                tips->done(Tfrm_MatchTips::ResultCancel);
        });
    QVERIFY(seen.up);
    QCOMPARE(seen.transientFor, settingId);
    QVERIFY(settingIndex >= 0);
    QVERIFY2(seen.windowIndex > settingIndex, "below the settings window in the window manager's order");
    QVERIFY2(seen.windowIndex > seen.panelIndex, "below the top-most panel in the window manager's order");
    QVERIFY2(seen.windowFrame < seen.panelFrame, "below the top-most panel on the display");
    QVERIFY(escaped);
    QVERIFY(!setting->MatchTrackBox()->isChecked());
    QVERIFY(!FApp->Config().Config.HS_MatchConsented);
    setting->close();
}

void TestPrompts::aboutWindow()
{
    Tfrm_About* about = FApp->AboutWindow();
    bool noMaximise = false;
    QString allowed;
    WhileUp(
        about, [this] { FApp->Desktop()->Command(TDesktopIntegration::CmdAbout); },
        [&] {
            // What the window manager lets the player do with it: move, minimise and close, never
            // maximise or resize (a fixed window with a minimise button only).
            allowed = XProp(
                {QStringLiteral("-id"), QString::number(about->winId()), QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
            const QString dir = qEnvironmentVariable("MIRVAHS_SCREENSHOT_DIR");
            if (!dir.isEmpty()) {
                QTest::qWait(300);
                const QRect frame = about->frameGeometry();
                QGuiApplication::primaryScreen()
                    ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                    .save(dir + QStringLiteral("/about.png"));
            }
            noMaximise = !allowed.contains(QLatin1String("MAXIMIZE")) &&
                         !allowed.contains(QLatin1String("_NET_WM_ACTION_RESIZE"));
            about->close();
        });
    QVERIFY2(noMaximise, qPrintable(allowed));
    QVERIFY(allowed.contains(QLatin1String("_NET_WM_ACTION_MINIMIZE")));
    // The program's version under the maker's name.
    QCOMPARE(about->VersionText(), QStringLiteral("版本 %1").arg(QCoreApplication::applicationVersion()));
    QVERIFY(!QCoreApplication::applicationVersion().isEmpty());
}

void TestPrompts::avatarOpensLogin()
{
    // Logged out, a click on the member picture or on the empty name strip opens the login
    // window over the panel.
    Tfrm_HsMain* panel = FApp->MainPanel();
    Tfrm_Login* login = FApp->LoginWindow();
    QVERIFY(!FApp->Session().IsLoggedIn());
    for (QWidget* spot : {static_cast<QWidget*>(panel->UserPicture()), static_cast<QWidget*>(panel->UserNameLabel())}) {
        const QPoint centre = spot->mapToGlobal(spot->rect().center());
        const TSeen seen = WhileUp(
            login,
            [&] {
                TXDoTool::Run({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
                               QStringLiteral("click"), QStringLiteral("1")});
            },
            [login] { login->reject(); });
        QVERIFY(seen.up);
        QVERIFY(seen.windowIndex > seen.panelIndex);
    }
}

void TestPrompts::secondStartShowsThePanel()
{
    // This program holds the name, as a real start does; then the program is started again.
    QVERIFY(TSingleInstance::Acquire(QString::fromLatin1(TAppLifetime::InstanceName)));
    Tfrm_HsMain* panel = FApp->MainPanel();
    panel->hide();
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible(), 5000);
    QProcess second;
    second.start(QStringLiteral(MIRVAHS_BIN_DIR "/mirvahs"));
    QVERIFY(second.waitForStarted(10000));
    // The running program shows its panel; the second start's box says so, its caption whole.
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), 40000);
    QString box;
    const bool boxShown = QTest::qWaitFor(
        [&] {
            box = TXDoTool::Run({QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^运行提示$")});
            return !box.isEmpty();
        },
        40000);
    QVERIFY(boxShown);
    const QString geometry = TXDoTool::Run({QStringLiteral("getwindowgeometry"), box.section(QLatin1Char('\n'), 0, 0)});
    static const QRegularExpression size(QStringLiteral("Geometry: (\\d+)x(\\d+)"));
    const auto match = size.match(geometry);
    QVERIFY2(match.hasMatch(), qPrintable(geometry));
    qInfo() << "box" << geometry;
    QVERIFY2(match.captured(1).toInt() >= 200, qPrintable(geometry));
    second.kill();
    QVERIFY(second.waitForFinished(10000));
}

QTEST_MAIN(TestPrompts)
#include "tst_prompts.moc"
