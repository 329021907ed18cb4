/*
 * Drives the whole running program through its desktop parts on a real display: initTestCase
 * builds a single TMirvahsApp from the test environment and site, and every slot then works on
 * that app's windows, config and session, which carry over from one slot to the next. For that
 * reason most slots put back the settings they change and hide or close the windows they show.
 * Input that must pass through the window manager, such as window names, global keys and pointer
 * moves, goes through TXDoTool. TNoTrayHost stands in for the tray backend wherever a desktop
 * without a tray is needed.
 */
#include "AccountStore.h"
#include "AppLifetime.h"
#include "AutoHideGeometry.h"
#include "AutoStart.h"
#include "BitmapStateButton.h"
#include "CloseDecision.h"
#include "DesktopIntegration.h"
#include "EdgeAutoHide.h"
#include "ExpectNothing.h"
#include "HsConfig.h"
#include "HsUserConfig.h"
#include "MainPanelTestEnv.h"
#include "MainPanelTestSite.h"
#include "MirvahsApp.h"
#include "PanelHotKey.h"
#include "ProgramIcon.h"
#include "TestKeyring.h"
#include "TextLabel.h"
#include "TrayIcons.h"
#include "WindowFuncs.h"
#include "XDoTool.h"
#include "uAbout.h"
#include "uExitTips.h"
#include "uHotkeyTips.h"
#include "uMain.h"
#include "uMatchTips.h"
#include "uSetting.h"
#include "uStart.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

// A notification area that refuses the icon: a desktop without any tray host.
class TNoTrayHost : public TTrayIconBackend
{
public:
    // Add returning false is how this backend refuses the icon. balloons counts ShowMessage calls,
    // so noTrayHost can check that no balloon was asked for.
    bool Add() override { return false; }
    void Remove() override {}
    void SetIcon(const QIcon&) override {}
    void SetToolTip(const QString&) override {}
    void ShowMessage(const QString&, const QString&, int) override { ++balloons; }
    int balloons = 0;
};

// The program's desktop side as a whole, on the test display under openbox with its tray: the
// tray menu's commands, the hotkey, the close decision, the edge hiding, the settings window
// and the prompts.
class TestDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void captions();
    void menuCommands();
    void logout();
    void hotKeyTogglesMainPanel();
    void closeDecision();
    void autoHide();
    void noTrayHost();
    void settingsEffects();
    void nothingWrittenWhileFilling();
    void autoLoginRecord();
    void hotKeyCapture_data();
    void hotKeyCapture();
    void closeSpotAppliesHotKey();
    void sectionNavigation();
    void matchTrackingConsent();
    void matchStatusFollowsTracking();
    void hotKeyTipsLink();
    void quickClickAndDrag();
    void screenshots();
    void hotKeyStatusWhole();
    void settingsBuiltWhenFirstNeeded();
    void exitPromptBuiltWhenFirstNeeded();
    void cleanupTestCase();

private:
    // Saves a grab of the window under the given file name, but only when a screenshot folder is
    // set in the environment.
    void Shot(QWidget* window, const QString& name);
    // Reads the raw bytes of account 1024's record file.
    QByteArray MemberRecord() const;

    TMainPanelTestEnv FEnv;
    TMainPanelTestSite FSite;
    // Held by pointer because it can only be built after FEnv and FSite are ready; cleanupTestCase
    // resets it so the program is torn down inside the test run.
    std::unique_ptr<TMirvahsApp> FApp;
};

void TestDesktop::initTestCase()
{
    // The application-wide configuration is done before the environment or the program is made.
    TAppLifetime::ConfigureApplication();
    QVERIFY(FEnv.Setup());
    QVERIFY(FSite.Start(FEnv.AppDir()));
    FApp = std::make_unique<TMirvahsApp>(FSite.Paths(), FSite.Deploy());
    FApp->Start();
    // The start window becoming visible marks the end of start-up; the wait allows up to 20
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(FApp->StartWindow()->isVisible(), 20000);
}

void TestDesktop::cleanupTestCase()
{
    FApp.reset();
}

QByteArray TestDesktop::MemberRecord() const
{
    // Returns an empty array when the file cannot be opened, so comparing a value read before with
    // one read after also catches a record that gets created.
    QFile file(TAccountStore(FSite.Paths()).AccountDir(1024) + QStringLiteral("Config.ini"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestDesktop::Shot(QWidget* window, const QString& name)
{
    // With MIRVAHS_SCREENSHOT_DIR unset, Shot does nothing, so no slot depends on screenshots
    // being taken.
    const QString dir = qEnvironmentVariable("MIRVAHS_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(window->grab().save(dir + QLatin1Char('/') + name));
}

void TestDesktop::captions()
{
    // The title the window manager gets is the window's own, with nothing appended.
    Tfrm_Setting* setting = FApp->SettingWindow();
    setting->ShowSettings();
    QVERIFY(QTest::qWaitForWindowExposed(setting));
    // getwindowname reads the title the way the window manager holds it. The comparison is retried
    // because the name can arrive after the window is exposed.
    QTRY_COMPARE_WITH_TIMEOUT(TXDoTool::Run({QStringLiteral("getwindowname"), QString::number(setting->winId())}),
                              QStringLiteral("设置"), 20000);
    setting->close();
    // A plain QMessageBox carrying the running-prompt title checks that the titles of ordinary
    // dialogs also reach the window manager unchanged.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("运行提示"), QStringLiteral(" 卡匣已经运行中！"),
                    QMessageBox::Ok);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTRY_COMPARE_WITH_TIMEOUT(TXDoTool::Run({QStringLiteral("getwindowname"), QString::number(box.winId())}),
                              QStringLiteral("运行提示"), 20000);
    box.close();
    // The exit prompt and the about window are checked only through their own title property.
    QCOMPARE(FApp->ExitTipsWindow()->windowTitle(), QStringLiteral("退出提示"));
    QCOMPARE(FApp->AboutWindow()->windowTitle(), QStringLiteral("关于"));
}

void TestDesktop::menuCommands()
{
    TDesktopIntegration* desktop = FApp->Desktop();
    // Command runs a tray-menu entry by its id; CmdSetting shows the settings window at once.
    desktop->Command(TDesktopIntegration::CmdSetting);
    QVERIFY(FApp->SettingWindow()->isVisible());
    FApp->SettingWindow()->close();

    desktop->Command(TDesktopIntegration::CmdAbout);
    Tfrm_About* about = FApp->AboutWindow();
    QVERIFY(about->isVisible());
    QVERIFY(!about->MakerText().isEmpty());
    QVERIFY(about->AddressText().startsWith(QStringLiteral("http")));
    QVERIFY(QTest::qWaitForWindowExposed(about));
    // A press anywhere closes it.
    QTest::mousePress(about, Qt::LeftButton, {}, QPoint(20, 150));
    QTRY_VERIFY_WITH_TIMEOUT(!about->isVisible(), 20000);

    QSignalSpy quit(desktop, &TDesktopIntegration::quitRequested);
    // CmdExit does not quit by itself. It emits quitRequested exactly once, as the spy count
    // shows.
    desktop->Command(TDesktopIntegration::CmdExit);
    QCOMPARE(quit.size(), 1);
    // Unknown commands do nothing.
    desktop->Command(4242);
    QCOMPARE(quit.size(), 1);
}

void TestDesktop::logout()
{
    Tfrm_HsMain* main = FApp->MainPanel();
    // Nobody logged in: nothing happens.
    FApp->Desktop()->Command(TDesktopIntegration::CmdLogout);
    QVERIFY(!FApp->Session().IsLoggedIn());

    // Builds a logged-in state on the session, the main panel, the start window, the collection
    // badge and the collection page, so the logout has each of these to undo.
    FApp->Session().SetMember(QStringLiteral("demo"), 1024);
    main->ShowLoggedIn();
    FApp->StartWindow()->ShowLoggedIn();
    main->CollectionCountBadge()->show();
    main->GotoPage(PageCollection);
    FApp->Desktop()->Command(TDesktopIntegration::CmdLogout);
    QVERIFY(!FApp->Session().IsLoggedIn());
    QVERIFY(main->CollectionCountBadge()->isHidden());
    QVERIFY(main->UserNameLabel()->Text().isEmpty());
    // The logout puts the panel back on the deck browser page, whichever page was showing.
    QCOMPARE(main->CurrentPage(), PageDeckBrowser);
    auto* link = FApp->StartWindow()->findChild<QLabel*>(QStringLiteral("lbl_LinkLogin"));
    QVERIFY(link && !link->isHidden());
    auto* name = FApp->StartWindow()->findChild<QLabel*>(QStringLiteral("lbl_UserName"));
    // The start window returns to its logged-out form: the login link is shown, and the name label
    // holds the "还未" text.
    QVERIFY(name && name->text().contains(QStringLiteral("还未")));
}

void TestDesktop::hotKeyTogglesMainPanel()
{
    // An id of 0 means registering Ctrl+Shift+X failed at start-up, so the key cannot be tested on
    // this display.
    if (FApp->HotKey()->Id() == 0)
        QSKIP("another client holds Ctrl+Shift+X on this display");
    Tfrm_HsMain* main = FApp->MainPanel();
    main->hide();
    // The key goes through xdotool so it reaches the program by way of the X server's key grab
    // rather than as a Qt event.
    TXDoTool::Run({QStringLiteral("key"), QStringLiteral("ctrl+shift+x")});
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), 20000);
    // Showing the panel by hotkey also marks it as entered and makes the tray icon visible.
    QVERIFY(FApp->MainPanelEntered());
    QVERIFY(FApp->Desktop()->TrayIcon()->Visible());
    TXDoTool::Run({QStringLiteral("key"), QStringLiteral("ctrl+shift+x")});
    QTRY_VERIFY_WITH_TIMEOUT(!main->isVisible(), 20000);
}

void TestDesktop::closeDecision()
{
    THsConfig& config = FApp->Config();
    Tfrm_HsMain* main = FApp->MainPanel();
    QSignalSpy quit(FApp->Desktop(), &TDesktopIntegration::quitRequested);

    // Remembered "to the tray": hidden at once; the balloon only the first time.
    config.Set(&THSConfigVar::HS_RememberMe, true);
    config.Set(&THSConfigVar::HS_MiniTray, true);
    config.Set(&THSConfigVar::HS_NotFirstTips, false);
    main->show();
    main->btn_closeClick();
    QVERIFY(!main->isVisible());
    // The close sets HS_NotFirstTips, so later closes to the tray skip the balloon.
    QVERIFY(config.Config.HS_NotFirstTips);
    QCOMPARE(quit.size(), 0);

    // Asked: "取消" changes nothing even after the choices were changed.
    config.Set(&THSConfigVar::HS_RememberMe, false);
    main->show();
    Tfrm_ExitTips* tips = FApp->ExitTipsWindow();
    // The timer is set before the close click because the prompt has to be answered while
    // btn_closeClick is still waiting on it; the lambda fires inside that wait.
    QTimer::singleShot(200, tips, [tips] {
        tips->ExitButton()->setChecked(true);
        tips->RememberBox()->setChecked(true);
        tips->CancelButton()->Click();
    });
    main->btn_closeClick();
    QVERIFY(main->isVisible());
    // Cancel discards the radio button and check box changes made in the prompt, so the config
    // keeps MiniTray on and RememberMe off.
    QVERIFY(config.Config.HS_MiniTray);
    QVERIFY(!config.Config.HS_RememberMe);
    QCOMPARE(quit.size(), 0);

    // The close mark the same.
    QTimer::singleShot(200, tips, [tips] { tips->CloseMark()->Click(); });
    main->btn_closeClick();
    QVERIFY(main->isVisible());

    // "直接退出", remembered, "确定": quits, and from then on without asking.
    QPoint shownAt;
    QTimer::singleShot(200, tips, [tips, &shownAt] {
        // The position is captured while the prompt is still shown, before the answer closes it.
        shownAt = tips->pos();
        tips->ExitButton()->setChecked(true);
        tips->RememberBox()->setChecked(true);
        tips->OkButton()->Click();
    });
    main->btn_closeClick();
    QCOMPARE(quit.size(), 1);
    // Centred on the panel.
    QCOMPARE(shownAt, main->frameGeometry().topLeft() +
                          QPoint(main->width() / 2 - tips->width() / 2, main->height() / 2 - tips->height() / 2));
    // Exit with Remember writes both choices: MiniTray off and RememberMe on.
    QVERIFY(!config.Config.HS_MiniTray);
    QVERIFY(config.Config.HS_RememberMe);
    // With the choice remembered, a second close quits straight away, so the count reaches 2 and
    // the prompt stays hidden.
    main->btn_closeClick();
    QCOMPARE(quit.size(), 2);
    QVERIFY(!tips->isVisible());
    // MiniTray goes back on, so the slots that follow start from closing to the tray.
    config.Set(&THSConfigVar::HS_MiniTray, true);
    main->hide();
}

void TestDesktop::autoHide()
{
    THsConfig& config = FApp->Config();
    Tfrm_HsMain* main = FApp->MainPanel();
    TEdgeAutoHide* autoHide = FApp->Desktop()->AutoHide();
    const QRect area = TWindowFuncs::GetWorkArea();
    // The pointer, wherever an earlier test left it, must not lie in the panel's path: a panel
    // sliding under it gets an enter and comes back.
    QCursor::setPos(area.topLeft() + QPoint(10, area.height() - 10));
    QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), area.topLeft() + QPoint(10, area.height() - 10), 20000);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    // The panel is placed flush with the right edge of the work area, 40 pixels down, which is the
    // start of the slide path.
    main->move(area.x() + area.width() - main->width(), 40);
    QTRY_COMPARE_WITH_TIMEOUT(main->frameGeometry().topLeft(), QPoint(area.x() + area.width() - main->width(), 40),
                              20000);

    // Off: a leave moves nothing and marks nothing.
    config.Set(&THSConfigVar::HS_AutoHide, false);
    autoHide->SlideOut();
    QVERIFY(!autoHide->IsMarginsHide());
    QVERIFY(!autoHide->Sliding());

    config.Set(&THSConfigVar::HS_AutoHide, true);
    // The expected path of top-left points is computed from the same frame geometry and right
    // edge. Its last point is where the panel must come to rest once tucked.
    const QList<QPoint> out = TAutoHideGeometry::SlideOut(main->frameGeometry(), area.x() + area.width());
    QVERIFY(!out.isEmpty());
    autoHide->SlideOut();
    // The hidden mark is set at once, while the slide finishes later; the slot therefore waits for
    // Sliding to turn false before checking the position.
    QVERIFY(autoHide->IsMarginsHide());
    QTRY_VERIFY_WITH_TIMEOUT(!autoHide->Sliding(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(main->frameGeometry().topLeft(), out.last(), 20000);

    // A starting game reveals the tucked panel: it ends flush with the edge, its close mark on
    // the screen. Revealing a panel in view moves nothing.
    autoHide->Reveal();
    QVERIFY(!autoHide->IsMarginsHide());
    QTRY_VERIFY_WITH_TIMEOUT(!autoHide->Sliding(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(main->frameGeometry().topLeft(), QPoint(area.x() + area.width() - main->width(), 40),
                              20000);
    // A second Reveal on a panel that is already in view starts no slide at all.
    autoHide->Reveal();
    QVERIFY(!autoHide->Sliding());
    const QWidget* close = main->findChild<QWidget*>(QStringLiteral("btn_close"));
    QVERIFY(close);
    // Being flush means the whole close button lies inside the work area.
    QVERIFY(area.contains(QRect(close->mapToGlobal(QPoint(0, 0)), close->size())));

    // Slid away with the setting turned off since: the hotkey's or tray's call still brings it back.
    autoHide->SlideOut();
    QTRY_COMPARE_WITH_TIMEOUT(main->frameGeometry().topLeft(), out.last(), 20000);
    config.Set(&THSConfigVar::HS_AutoHide, false);
    // activationRequested, which the hotkey and tray raise, brings the panel back even after
    // auto-hide was switched off while it was tucked.
    Q_EMIT FApp->Desktop()->activationRequested();
    QVERIFY(!autoHide->IsMarginsHide());
    QTRY_VERIFY_WITH_TIMEOUT(!autoHide->Sliding(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(main->frameGeometry().x(), area.x() + area.width() - main->width(), 20000);
    main->hide();
}

void TestDesktop::noTrayHost()
{
    // A bare QWidget stands in for the panel. It has its own config read from the site's config
    // file and its own desktop integration, so the app's tray is left alone.
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    THsConfig config(FSite.Paths().ConfigFile());
    // Hotkey 0 means none is set, so the first close has neither a tray nor a key to bring the
    // window back.
    config.Set(&THSConfigVar::HS_HotKey, 0);
    TPanelHotKey hotKey(config, &window);
    TDesktopIntegration desktop(config, FSite.Paths(), &window, &hotKey);
    auto backend = std::make_unique<TNoTrayHost>();
    TNoTrayHost* host = backend.get();
    // The desktop takes ownership of the backend; host keeps a raw pointer so the balloon count
    // can be read afterwards.
    desktop.CreateTrayIcon(TProgramIcon::Icon(), std::move(backend));
    QSignalSpy quit(&desktop, &TDesktopIntegration::quitRequested);
    QSignalSpy told(&desktop, &TDesktopIntegration::hiddenToHotKey);

    // No tray and no hotkey: hiding would lose the program, so "to the tray" ends it.
    desktop.CloseDecision(TCloseDecision::ToTray);
    QCOMPARE(quit.size(), 1);
    QVERIFY(window.isVisible());

    // With a hotkey: hidden, and the keys are named once.
    config.Set(&THSConfigVar::HS_HotKey, 0x607B); // Ctrl+Shift+F12
    QVERIFY(!hotKey.Register() || hotKey.Id() == 0);
    // An id of 0 after registering means the key is already taken on this display.
    if (hotKey.Id() == 0)
        QSKIP("another client holds Ctrl+Shift+F12 on this display");
    desktop.CloseDecision(TCloseDecision::ToTray);
    QVERIFY(!window.isVisible());
    // The window hides, and hiddenToHotKey carries the key's text so the user is told how to bring
    // it back.
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().first().toString(), QStringLiteral("Ctrl+Shift+F12"));
    window.show();
    desktop.CloseDecision(TCloseDecision::ToTray);
    QVERIFY(!window.isVisible());
    // The second hide does not name the keys again. Because there is no tray, no balloon was
    // shown, and there is still just the one quit request from earlier.
    QCOMPARE(told.size(), 1);
    QCOMPARE(host->balloons, 0);
    QCOMPARE(quit.size(), 1);
    // Cancelled: nothing.
    window.show();
    // Nothing, the cancelled answer, leaves the window as it was.
    desktop.CloseDecision(TCloseDecision::Nothing);
    QVERIFY(window.isVisible());
}

void TestDesktop::settingsEffects()
{
    THsConfig& config = FApp->Config();
    Tfrm_Setting* setting = FApp->SettingWindow();
    setting->ShowSettings();
    QVERIFY(QTest::qWaitForWindowExposed(setting));

    // The box is clicked from whatever the current value is and then clicked back, so the slot
    // leaves HS_TopMost unchanged.
    const bool topMost = config.Config.HS_TopMost;
    setting->TopMostBox()->click();
    QCOMPARE(config.Config.HS_TopMost, !topMost);
    // The stay-on-top flag is applied to the main panel as soon as the box changes, not when the
    // window closes.
    QCOMPARE(bool(FApp->MainPanel()->windowFlags() & Qt::WindowStaysOnTopHint), !topMost);
    setting->TopMostBox()->click();
    QCOMPARE(bool(FApp->MainPanel()->windowFlags() & Qt::WindowStaysOnTopHint), topMost);

    setting->AutoHideBox()->setChecked(true);
    QVERIFY(config.Config.HS_AutoHide);
    // The exit and mini-tray buttons both write HS_MiniTray, off and on in turn.
    setting->ExitButton()->click();
    QVERIFY(!config.Config.HS_MiniTray);
    setting->MiniTrayButton()->click();
    QVERIFY(config.Config.HS_MiniTray);
    setting->RememberBox()->setChecked(!config.Config.HS_RememberMe);
    QCOMPARE(config.Config.HS_RememberMe, setting->RememberBox()->isChecked());
    // The auto-install and call-me buttons both write HS_AutoInstallUpdate, on and off in turn.
    setting->AutoInstallButton()->click();
    QVERIFY(config.Config.HS_AutoInstallUpdate);
    setting->CallMeButton()->click();
    QVERIFY(!config.Config.HS_AutoInstallUpdate);
    setting->HotKeyTipsBox()->setChecked(false);
    QVERIFY(!config.Config.HS_HotKeyTips);
    // Hotkey tips are switched back on for the slots that follow.
    setting->HotKeyTipsBox()->setChecked(true);

    // The autostart entry written and removed at once.
    setting->AutoStartBox()->setChecked(true);
    QVERIFY(config.Config.HS_AutoStart);
    QVERIFY(QFile::exists(TAutoStart::EntryFile(FApp->Paths().ProgramFile())));
    setting->AutoStartBox()->setChecked(false);
    QVERIFY(!QFile::exists(TAutoStart::EntryFile(FApp->Paths().ProgramFile())));

    // An autostart folder that cannot be written: the box goes back, the setting stays off.
    const QString folder = QFileInfo(TAutoStart::EntryFile(FApp->Paths().ProgramFile())).absolutePath();
    // A plain file is put where the autostart folder should be, so writing the entry inside it has
    // to fail.
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setting->AutoStartBox()->setChecked(true);
    // After the failed write the box is unchecked again and HS_AutoStart stays off; the blocking
    // file is then removed.
    QVERIFY(!setting->AutoStartBox()->isChecked());
    QVERIFY(!config.Config.HS_AutoStart);
    QFile::remove(folder);
    setting->close();
}

void TestDesktop::nothingWrittenWhileFilling()
{
    THsConfig& config = FApp->Config();
    // Writes a record for account 1024 whose flags make the auto-login box come up enabled and
    // checked.
    QVERIFY(TAccountStore(FSite.Paths()).WriteLoginRecord(1024, QStringLiteral("demo"), QString(), false, true));
    const QByteArray before = MemberRecord();
    FApp->Session().SetMember(QStringLiteral("demo"), 1024);
    // HS_TopMost is set opposite to the panel's real flag, so a form that applied its value while
    // filling would emit topMostChanged.
    config.Set(&THSConfigVar::HS_TopMost, !bool(FApp->MainPanel()->windowFlags() & Qt::WindowStaysOnTopHint));
    // The config claims autostart, but no entry file exists; filling has to show the box unchecked
    // and clear the setting without creating the entry.
    config.Set(&THSConfigVar::HS_AutoStart, true); // the entry decides, and it is not there

    Tfrm_Setting* setting = FApp->SettingWindow();
    QSignalSpy topMost(setting, &Tfrm_Setting::topMostChanged);
    setting->ShowSettings();
    QVERIFY(setting->AutoLoginBox()->isEnabled());
    QVERIFY(setting->AutoLoginBox()->isChecked());
    QVERIFY(!setting->AutoStartBox()->isChecked());
    QVERIFY(!config.Config.HS_AutoStart);
    // The record bytes must be identical, so showing the settings wrote nothing to the account's
    // file.
    QCOMPARE(MemberRecord(), before);
    QVERIFY(!QFile::exists(TAutoStart::EntryFile(FApp->Paths().ProgramFile())));
    QCOMPARE(topMost.size(), 0);
    QCOMPARE(setting->TopMostBox()->isChecked(), config.Config.HS_TopMost);
    setting->close();
    // HS_TopMost is set to match the panel's actual flag again.
    config.Set(&THSConfigVar::HS_TopMost, bool(FApp->MainPanel()->windowFlags() & Qt::WindowStaysOnTopHint));
}

void TestDesktop::autoLoginRecord()
{
    // As a login leaves it: the password sealed with the program's key.
    const QString sealed = TestPasswords().Protect(QStringLiteral("demo123"));
    QVERIFY(TPasswordProtection::IsProtected(sealed));
    FApp->Session().SetMember(QStringLiteral("demo"), 1024, sealed);
    Tfrm_Setting* setting = FApp->SettingWindow();
    setting->ShowSettings();
    // The record as it is on disk now.
    const auto readBool = [this](const char* key) {
        return THsUserConfig(TAccountStore(FSite.Paths()).AccountDir(1024)).ReadBool(QLatin1String(key), false);
    };
    const auto password = [this] {
        // The default "x" tells a missing PassWord key apart from one that was written empty.
        return THsUserConfig(TAccountStore(FSite.Paths()).AccountDir(1024))
            .ReadString(QStringLiteral("PassWord"), QStringLiteral("x"));
    };

    // Unchecking auto-login writes both flags off and blanks the stored password.
    setting->AutoLoginBox()->setChecked(false);
    QVERIFY(!readBool("chk_SavePwd"));
    QVERIFY(!readBool("chk_AutoLogin"));
    QCOMPARE(password(), QString());

    setting->AutoLoginBox()->setChecked(true);
    // Written once the keyring's key is in (asked for without waiting).
    QTRY_VERIFY_WITH_TIMEOUT(readBool("chk_SavePwd"), 20000);
    QVERIFY(readBool("chk_AutoLogin"));
    // Never the password itself: the form sealed at the login.
    QVERIFY(!password().contains(QStringLiteral("demo123")));
    QCOMPARE(password(), sealed);

    // Deleting the password also unchecks auto-login and writes it off.
    setting->DeletePasswordButton()->click();
    QVERIFY(!setting->AutoLoginBox()->isChecked());
    QVERIFY(!readBool("chk_AutoLogin"));
    QCOMPARE(password(), QString());

    // A record that cannot be written: the box shows what the file says.
    const QString file = TAccountStore(FSite.Paths()).AccountDir(1024) + QStringLiteral("Config.ini");
    // The account folder and its file are made read-only, so the next write is refused.
    QFile::setPermissions(TAccountStore(FSite.Paths()).AccountDir(1024),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    setting->AutoLoginBox()->setChecked(true);
    // An account that ignores file modes, such as root, can still write; in that case there is
    // only a warning.
    if (QFileInfo(file).isWritable())
        qWarning("running with rights that ignore file modes: the refused write is not seen");
    else
        QVERIFY(!setting->AutoLoginBox()->isChecked());
    // The write permissions are restored before closing, so later slots can write the record
    // again.
    QFile::setPermissions(TAccountStore(FSite.Paths()).AccountDir(1024),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    setting->close();
    FApp->Session().Logout();
}

void TestDesktop::hotKeyCapture_data()
{
    // Events: "+VK" press, "-VK" release, with the modifiers held at that moment (S, C, A, W).
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("value");
    // Value layout: the low byte is the key and the upper bits are the modifiers. 24664 = 0x6058
    // is 0x58 with 0x6000 for Ctrl+Shift; compare 0x4011 for Ctrl, 0x8070 for Alt+F1 and 0x74 for
    // a bare F5.
    QTest::newRow("ctrl shift x") << QStringList{"+11C", "+10CS", "+58CS", "-58CS", "-11S", "-10"}
                                  << QStringLiteral("Ctrl+Shift+X") << quint32(24664);
    QTest::newRow("ctrl shift x, held") << QStringList{"+11C", "+10CS", "+58CS"} << QStringLiteral("Ctrl+Shift+X")
                                        << quint32(24664);
    // While Ctrl alone is held, the field shows "Ctrl+" and the value carries the Ctrl key itself,
    // 0x11, under the Ctrl bit.
    QTest::newRow("ctrl prefix") << QStringList{"+11C"} << QStringLiteral("Ctrl+") << quint32(0x4011);
    // These keys clear the hotkey to "无" and 0, unlike the refused rows below, which keep the
    // earlier 24664.
    QTest::newRow("ctrl alone") << QStringList{"+11C", "-11"} << QStringLiteral("无") << quint32(0);
    QTest::newRow("enter") << QStringList{"+0D", "-0D"} << QStringLiteral("无") << quint32(0);
    QTest::newRow("backspace") << QStringList{"+08", "-08"} << QStringLiteral("无") << quint32(0);
    QTest::newRow("pause") << QStringList{"+13", "-13"} << QStringLiteral("无") << quint32(0);
    QTest::newRow("menu key") << QStringList{"+5D", "-5D"} << QStringLiteral("无") << quint32(0);
    QTest::newRow("alt f1") << QStringList{"+12A", "+70A", "-70A", "-12"} << QStringLiteral("Alt+F1")
                            << quint32(0x8070);
    // Super is never part of it: neither as the key nor as a modifier (so Super+X is a bare X,
    // refused: the field keeps what it showed).
    QTest::newRow("super x") << QStringList{"+5BW", "+58W", "-58W", "-5B"} << QStringLiteral("Ctrl+Shift+X")
                             << quint32(24664);
    // A bare key is refused; a function key alone is a hotkey.
    QTest::newRow("bare a") << QStringList{"+41", "-41"} << QStringLiteral("Ctrl+Shift+X") << quint32(24664);
    QTest::newRow("bare f5") << QStringList{"+74", "-74"} << QStringLiteral("F5") << quint32(0x74);
    QTest::newRow("super alone") << QStringList{"+5BW", "-5B"} << QStringLiteral("Ctrl+Shift+X") << quint32(24664);
}

void TestDesktop::hotKeyCapture()
{
    QFETCH(QStringList, events);
    QFETCH(QString, text);
    QFETCH(quint32, value);
    // Starting from 24664 makes a refused key visible: it leaves this value in place.
    FApp->Config().Set(&THSConfigVar::HS_HotKey, 24664);
    Tfrm_Setting* setting = FApp->SettingWindow();
    setting->ShowSettings();
    setting->HotKeyEdit()->setFocus();
    // The raw events are fed only after the edit is confirmed to have focus.
    QCOMPARE(setting->focusWidget(), setting->HotKeyEdit());
    for (const QString& e : events) {
        TRawKeyEvent raw;
        raw.press = e.startsWith(QLatin1Char('+'));
        raw.virtualKey = quint16(e.mid(1, 2).toUInt(nullptr, 16));
        // Everything after the two hex digits is read as modifier letters, in any order.
        const QString mods = e.mid(3);
        if (mods.contains(QLatin1Char('S')))
            raw.shift |= THotKeyCodec::ssShift;
        if (mods.contains(QLatin1Char('C')))
            raw.shift |= THotKeyCodec::ssCtrl;
        if (mods.contains(QLatin1Char('A')))
            raw.shift |= THotKeyCodec::ssAlt;
        if (mods.contains(QLatin1Char('W')))
            raw.shift |= THotKeyCodec::ssCommand;
        // Releases are consumed; presses go on.
        QCOMPARE(setting->HotKeyProc(raw), !raw.press);
    }
    QCOMPARE(setting->HotKeyText(), text);
    QCOMPARE(setting->EditedHotKey(), value);
    // Closed by other means: nothing applied.
    setting->close();
    // EditedHotKey holds the captured value only while editing; closing the window this way leaves
    // the config at 24664.
    QCOMPARE(FApp->Config().Config.HS_HotKey, quint32(24664));
}

void TestDesktop::closeSpotAppliesHotKey()
{
    Tfrm_Setting* setting = FApp->SettingWindow();
    THsConfig& config = FApp->Config();
    config.Set(&THSConfigVar::HS_HotKey, 24664);
    setting->ShowSettings();
    QSignalSpy changed(setting, &Tfrm_Setting::hotKeyChanged);
    // Unchanged: nothing registered anew.
    setting->CloseSpot()->Click();
    QVERIFY(!setting->isVisible());
    QCOMPARE(changed.size(), 0);

    // Ctrl alone gives none: the close spot stores 0 and the hotkey is released.
    setting->ShowSettings();
    setting->HotKeyEdit()->setFocus();
    // This is the "ctrl alone" capture: a Ctrl press with Ctrl held, then its release with no
    // modifiers, which leaves 0.
    TRawKeyEvent raw;
    raw.press = true;
    raw.virtualKey = 0x11;
    raw.shift = THotKeyCodec::ssCtrl;
    setting->HotKeyProc(raw);
    raw.press = false;
    raw.shift = {};
    setting->HotKeyProc(raw);
    setting->CloseSpot()->Click();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(config.Config.HS_HotKey, quint32(0));
    // Storing 0 releases the registration, so the app's hotkey id drops to 0.
    QCOMPARE(FApp->HotKey()->Id(), quint32(0));

    // And back: registered again (unless another client holds it).
    config.Set(&THSConfigVar::HS_HotKey, 24664);
    // Reset registers the restored value again for the slots that follow.
    FApp->HotKey()->Reset();
}

void TestDesktop::sectionNavigation()
{
    Tfrm_Setting* setting = FApp->SettingWindow();
    setting->ShowSettings();
    QScrollBar* bar = setting->ScrollBox()->verticalScrollBar();
    // The content is taller than the view, so jumping to a section really scrolls.
    QVERIFY(bar->maximum() > 0);
    for (int section :
         {int(Tfrm_Setting::SectionMain), int(Tfrm_Setting::SectionHotKey), int(Tfrm_Setting::SectionUpdate),
          int(Tfrm_Setting::SectionPassword), int(Tfrm_Setting::SectionMatch)}) {
        setting->ListBoxItemClick(section);
        // The scroll position is the section's y capped at the bar's maximum; for example, a
        // section at y = 900 with a maximum of 700 gives 700.
        QCOMPARE(bar->value(), qMin(setting->SectionWidget(section)->y(), bar->maximum()));
        QCOMPARE(setting->SelectedItem(), section);
        for (int i = 0; i < Tfrm_Setting::SectionCount; ++i)
            QCOMPARE(setting->Item(i)->property("fill").value<QRgb>(), i == section ? 0xFFFFFFFF : 0xFFCFCFCF);
    }
    setting->ListBoxItemClick(Tfrm_Setting::SectionLogin);
    // The login section sits at the top, so selecting it scrolls back to 0.
    QCOMPARE(bar->value(), 0);
    setting->close();
}

// "对局记牌" turned on the first time asks first, in the skin, over the settings window: declined
// (by its button, the close mark, Esc or Enter), nothing is on; agreed, it is on and the program
// looks for the game (here there is none, and the section says so). While the game runs (a
// process of the game's name), the prompt also says that the game must be started again.
void TestDesktop::matchTrackingConsent()
{
    Tfrm_Setting* setting = FApp->SettingWindow();
    THsConfig& config = FApp->Config();
    // Consent is reset, so turning tracking on has to ask first.
    config.Set(&THSConfigVar::HS_MatchConsented, false);
    config.Set(&THSConfigVar::HS_MatchTrack, false);
    setting->ShowSettings();
    QVERIFY(QTest::qWaitForWindowExposed(setting));
    QSignalSpy changed(setting, &Tfrm_Setting::matchSettingsChanged);
    QTemporaryDir gameDir;
    QVERIFY(gameDir.isValid());
    const QString gameFile = gameDir.filePath(QStringLiteral("Hearthstone.exe"));
    // A copy of sleep under the game's file name gives a process of that name that runs for 60
    // seconds when started.
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), gameFile));
    QProcess game;
    enum TAnswer { CancelButton, CloseMark, Escape, Enter, Agree };
    for (const TAnswer answer : {CancelButton, CloseMark, Escape, Enter, Agree}) {
        // Escape and Agree run with the game process alive and the other answers without it, so
        // both forms of the prompt are seen.
        const bool running = answer == Escape || answer == Agree;
        if (running && game.state() == QProcess::NotRunning) {
            game.start(gameFile, {QStringLiteral("60")});
            QVERIFY(game.waitForStarted(10000));
        } else if (!running && game.state() != QProcess::NotRunning) {
            game.kill();
            QVERIFY(game.waitForFinished(10000));
        }
        setting->MatchTrackBox()->setChecked(true);
        Tfrm_MatchTips* ask = nullptr;
        // The prompt is looked up as a child of the settings window, and the retry waits for it to
        // be created and shown.
        QTRY_VERIFY((ask = setting->findChild<Tfrm_MatchTips*>()) != nullptr && ask->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(ask));
        QCOMPARE(ask->windowHandle()->transientParent(), setting->windowHandle());
        QVERIFY(ask->Text()->text().contains(QStringLiteral("log.config")));
        for (const char* section : {"[Power]", "[LoadingScreen]", "[Decks]"})
            QVERIFY(ask->Text()->text().contains(QLatin1String(section)));
        QCOMPARE(ask->RestartText()->isVisible(), running);
        if (running)
            QVERIFY(ask->RestartText()->text().contains(QStringLiteral("重新启动游戏")));
        // Centred on the settings window.
        QVERIFY((ask->frameGeometry().center() - setting->frameGeometry().center()).manhattanLength() <= 4);
        Shot(ask, running ? QStringLiteral("match-prompt-running.png") : QStringLiteral("match-prompt.png"));
        switch (answer) {
        case CancelButton:
            ask->CancelButton()->Click();
            break;
        case CloseMark:
            ask->CloseMark()->Click();
            break;
        case Escape:
            QTest::keyClick(ask, Qt::Key_Escape);
            break;
        case Enter:
            QTest::keyClick(ask, Qt::Key_Return);
            break;
        case Agree:
            ask->OkButton()->Click();
            break;
        }
        // Whatever the answer, the prompt is deleted afterwards, not just hidden.
        QTRY_VERIFY(!setting->findChild<Tfrm_MatchTips*>());
        const bool agree = answer == Agree;
        QCOMPARE(setting->MatchTrackBox()->isChecked(), agree);
        QCOMPARE(config.Config.HS_MatchTrack, agree);
        QCOMPARE(config.Config.HS_MatchConsented, agree);
        // matchSettingsChanged fires for an agreed answer only; a declined one leaves the box, the
        // setting and consent all off.
        QCOMPARE(changed.size(), agree ? 1 : 0);
    }
    game.kill();
    game.waitForFinished(10000);
    // The prefixes are looked through away from the UI thread.
    QTRY_VERIFY_WITH_TIMEOUT(setting->MatchStatusLabel()->text().contains(QStringLiteral("找不到游戏")), 20000);
    // Off, and on again: no second question.
    setting->MatchTrackBox()->setChecked(false);
    setting->MatchTrackBox()->setChecked(true);
    QVERIFY(!setting->findChild<Tfrm_MatchTips*>());
    QVERIFY(config.Config.HS_MatchTrack);
    setting->MatchTrackBox()->setChecked(false);
    setting->close();
}

// The section says which game folder was found by itself (in place of "自动查找") and what became
// of the logs; turned off, it says so instead of what it said while on.
void TestDesktop::matchStatusFollowsTracking()
{
    Tfrm_Setting* setting = FApp->SettingWindow();
    THsConfig& config = FApp->Config();
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    // A fake Wine prefix with the game folder, its Logs folder and the local AppData folder lets
    // the program find a game there by itself.
    const QString game = prefix.filePath(QStringLiteral("drive_c/Program Files/Hearthstone"));
    QVERIFY(QDir().mkpath(game + QStringLiteral("/Logs")));
    QVERIFY(QDir().mkpath(prefix.filePath(QStringLiteral("drive_c/users/me/AppData/Local/Blizzard/Hearthstone"))));
    const QByteArray oldPrefix = qgetenv("WINEPREFIX");
    // WINEPREFIX points at the temporary prefix for this slot; the old value is restored, or the
    // variable is unset, at the end.
    qputenv("WINEPREFIX", QFile::encodeName(prefix.path()));
    config.Set(&THSConfigVar::HS_MatchConsented, true);
    config.Set(&THSConfigVar::HS_MatchTrack, false);
    // An empty folder setting leaves finding the game to the program, which is what the
    // placeholder then reports.
    config.Set(&THSConfigVar::HS_MatchGameFolder, QString());
    setting->ShowSettings();
    QVERIFY(QTest::qWaitForWindowExposed(setting));

    setting->MatchTrackBox()->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(setting->MatchStatusLabel()->text().contains(QStringLiteral("已打开游戏日志")), 20000);
    // The found folder shows only as the placeholder and tooltip; the edit's own text stays empty.
    QVERIFY(setting->MatchFolderEdit()->text().isEmpty());
    QVERIFY2(setting->MatchFolderEdit()->placeholderText().startsWith(QStringLiteral("自动找到")),
             qPrintable(setting->MatchFolderEdit()->placeholderText()));
    QVERIFY(setting->MatchFolderEdit()->toolTip().contains(game));
    setting->ListBoxItemClick(Tfrm_Setting::SectionMatch);
    Shot(setting, QStringLiteral("settings-match-found.png"));

    setting->MatchTrackBox()->setChecked(false);
    // Turning tracking off replaces the status, placeholder and tooltip instead of leaving what
    // they showed while on.
    QCOMPARE(setting->MatchStatusLabel()->text(), QStringLiteral("对局记牌已关闭"));
    QCOMPARE(setting->MatchFolderEdit()->placeholderText(), QStringLiteral("自动查找"));
    QVERIFY(setting->MatchFolderEdit()->toolTip().isEmpty());
    Shot(setting, QStringLiteral("settings-match-off.png"));
    setting->close();
    if (oldPrefix.isEmpty())
        qunsetenv("WINEPREFIX");
    else
        qputenv("WINEPREFIX", oldPrefix);
}

void TestDesktop::hotKeyTipsLink()
{
    // The conflict signal is emitted directly, as if registering the key had clashed, so the tips
    // window opens.
    Q_EMIT FApp->HotKey()->conflict();
    QTRY_VERIFY_WITH_TIMEOUT(FApp->HotkeyTipsWindow() && FApp->HotkeyTipsWindow()->isVisible(), 20000);
    Tfrm_HotkeyTips* tips = FApp->HotkeyTipsWindow();
    QVERIFY(QTest::qWaitForWindowExposed(tips));
    Shot(tips, QStringLiteral("hotkey-prompt.png"));
    tips->Link()->Click();
    // Following the link destroys the tips window, so the app's pointer to it becomes null.
    QTRY_VERIFY_WITH_TIMEOUT(!FApp->HotkeyTipsWindow(), 20000);
    Tfrm_Setting* setting = FApp->SettingWindow();
    QVERIFY(setting->isVisible());
    // The link opens the settings window at the hotkey section.
    QCOMPARE(setting->SelectedItem(), int(Tfrm_Setting::SectionHotKey));
    setting->close();
}

void TestDesktop::quickClickAndDrag()
{
    Tfrm_HsMain* main = FApp->MainPanel();
    main->show();
    main->move(300, 50);
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QTRY_COMPARE_WITH_TIMEOUT(main->frameGeometry().topLeft(), QPoint(300, 50), 20000);
    QTest::qWait(200);
    // The header between the picture and the collection button: no control there.
    const QPoint background = main->mapToGlobal(QPoint(150, 60));
    const auto mouse = [](const QStringList& args) { return TXDoTool::Run(args); };
    mouse({QStringLiteral("mousemove"), QString::number(background.x()), QString::number(background.y())});
    mouse({QStringLiteral("click"), QStringLiteral("1")});
    QTest::qWait(300);
    mouse({QStringLiteral("mousemove"), QString::number(background.x() + 120), QString::number(background.y() + 90)});
    // A click followed by a move with the button up must not drag: the panel has to stay at (300,
    // 50) for the whole 500 ms.
    QVERIFY(ExpectStill([main] { return main->frameGeometry().topLeft() == QPoint(300, 50); }, 500));

    // A real drag moves it.
    mouse({QStringLiteral("mousemove"), QString::number(background.x()), QString::number(background.y())});
    mouse({QStringLiteral("mousedown"), QStringLiteral("1")});
    // Ten steps of (10, 5) carry the pointer (100, 50) with the button held.
    for (int i = 1; i <= 10; ++i) {
        mouse({QStringLiteral("mousemove"), QString::number(background.x() + 10 * i),
               QString::number(background.y() + 5 * i)});
        QTest::qWait(30);
    }
    mouse({QStringLiteral("mouseup"), QStringLiteral("1")});
    // The checks of x at least 360 and y at least 70 ask for a move of 60 and 20 out of the 100
    // and 50, which leaves room for a drag threshold.
    QTRY_VERIFY_WITH_TIMEOUT(main->frameGeometry().x() >= 360, 20000);
    QVERIFY(main->frameGeometry().y() >= 70);
    main->hide();
}

void TestDesktop::screenshots()
{
    // The windows are opened as a user would see them and grabbed, and each is closed or hidden
    // again.
    Tfrm_Setting* setting = FApp->SettingWindow();
    setting->ShowSettings();
    QVERIFY(QTest::qWaitForWindowExposed(setting));
    setting->ListBoxItemClick(Tfrm_Setting::SectionLogin);
    Shot(setting, QStringLiteral("settings-top.png"));
    setting->ListBoxItemClick(Tfrm_Setting::SectionHotKey);
    Shot(setting, QStringLiteral("settings-hotkey.png"));
    setting->close();

    Tfrm_ExitTips* tips = FApp->ExitTipsWindow();
    tips->show();
    QVERIFY(QTest::qWaitForWindowExposed(tips));
    Shot(tips, QStringLiteral("exit-prompt.png"));
    tips->hide();

    Tfrm_About* about = FApp->AboutWindow();
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    Shot(about, QStringLiteral("about.png"));
    about->hide();
}

void TestDesktop::hotKeyStatusWhole()
{
    // The longest thing a Wayland desktop can make the settings say: all of it on the screen,
    // inside its section.
    Tfrm_Setting* setting = FApp->SettingWindow();
    setting->ShowSettings();
    QVERIFY(QTest::qWaitForWindowExposed(setting));
    // The program's no-global-keys text is shown as the status message.
    const QString text = QString::fromUtf16(TPanelHotKey::NoGlobalKeysText);
    setting->ShowHotKeyStatus(text);
    setting->ListBoxItemClick(Tfrm_Setting::SectionHotKey);
    QLabel* status = setting->HotKeyStatus();
    QVERIFY(status->isVisibleTo(setting));
    Shot(setting, QStringLiteral("settings-hotkey-status.png"));
    // The bounding rectangle at the label's width, with 1000 pixels of height to spare, gives the
    // height the wrapped text needs.
    const QRect needed =
        status->fontMetrics().boundingRect(QRect(0, 0, status->width(), 1000), Qt::TextWordWrap | Qt::AlignLeft, text);
    QVERIFY2(needed.width() <= status->width() && needed.height() <= status->height(),
             qPrintable(QStringLiteral("%1x%2 needed, %3x%4 given")
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(status->width())
                            .arg(status->height())));
    // The label must also fit inside the hotkey section widget.
    QVERIFY(setting->SectionWidget(Tfrm_Setting::SectionHotKey)->rect().contains(status->geometry()));
    // An empty status clears the message before the window closes.
    setting->ShowHotKeyStatus(QString());
    setting->close();
}

void TestDesktop::settingsBuiltWhenFirstNeeded()
{
    // Made: the window alone, not even its native window; the first part asked for makes every
    // control, and showing it later makes none anew.
    Tfrm_Setting setting(FApp->Config(), FApp->Session(), FApp->Paths());
    QCOMPARE(setting.windowTitle(), QStringLiteral("设置"));
    QVERIFY(setting.findChildren<QWidget*>().isEmpty());
    QVERIFY(!setting.testAttribute(Qt::WA_WState_Created));
    // The first accessor builds every control at once, the scroll box and the hotkey edit
    // included, not just the one asked for.
    QCheckBox* autoStart = setting.AutoStartBox();
    QVERIFY(autoStart);
    const QList<QWidget*> parts = setting.findChildren<QWidget*>();
    QVERIFY(parts.contains(setting.ScrollBox()) && parts.contains(setting.HotKeyEdit()));
    setting.ShowSettings();
    QVERIFY(QTest::qWaitForWindowExposed(&setting));
    QCOMPARE(setting.AutoStartBox(), autoStart);
    // Showing the window afterwards returns the same box and the same child list, so no control is
    // made anew.
    QCOMPARE(setting.findChildren<QWidget*>(), parts);
    setting.close();
}

void TestDesktop::exitPromptBuiltWhenFirstNeeded()
{
    // Made: no control; the first show makes them, the next shows and parts asked for reuse them.
    Tfrm_ExitTips tips(FApp->Config());
    QCOMPARE(tips.windowTitle(), QStringLiteral("退出提示"));
    QVERIFY(tips.findChildren<QWidget*>().isEmpty());
    tips.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tips));
    const QList<QWidget*> parts = tips.findChildren<QWidget*>();
    QVERIFY(parts.contains(tips.OkButton()) && parts.contains(tips.RememberBox()));
    tips.hide();
    tips.show();
    // Showing the prompt a second time reuses the controls made on the first show.
    QCOMPARE(tips.findChildren<QWidget*>(), parts);
    tips.hide();
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
