// A setting changed in the settings window reaches the disk while the program runs: the program
// (this test run as a child, with the real application object) changes "停靠在桌面边缘时自动
// 隐藏" by a click, and is killed with SIGKILL three seconds later; the file holds the change.
#include "AppLifetime.h"
#include "DeploySettings.h"
#include "HsConfig.h"
#include "MainPanelTestEnv.h"
#include "MainPanelTestSite.h"
#include "MirvahsApp.h"
#include "uMain.h"
#include "uSetting.h"
#include "uStart.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <cstdio>

namespace {

const char* const ChildEnv = "MIRVAHS_SETTINGSKILL_DIR";

} // namespace

class TestSettingsKill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void changeSurvivesKill();
    // The program side, run by changeSurvivesKill in a process of its own.
    void child();
};

void TestSettingsKill::changeSurvivesKill()
{
    if (qEnvironmentVariableIsSet(ChildEnv))
        QSKIP("the child's run");
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X11 display");
    TMainPanelTestEnv env;
    QVERIFY(env.Setup());
    TMainPanelTestSite site;
    QVERIFY(site.Start(env.AppDir()));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(ChildEnv), env.AppDir());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child")});
    QVERIFY(program.waitForStarted(10000));
    QByteArray output;
    const bool changed = QTest::qWaitFor(
        [&] {
            output += program.readAllStandardOutput();
            return output.contains("changed\n") || program.state() == QProcess::NotRunning;
        },
        60000);
    QVERIFY2(changed && output.contains("changed\n"), output.constData());
    QTest::qWait(3000);
    program.kill();
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);

    THsConfig saved(site.Paths().ConfigFile());
    saved.LoadConfig();
    QVERIFY(saved.Config.HS_AutoHide);
}

void TestSettingsKill::child()
{
    const QString dir = qEnvironmentVariable(ChildEnv);
    if (dir.isEmpty())
        QSKIP("run by changeSurvivesKill");
    TAppLifetime::ConfigureApplication();
    const QString appDir = dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
    const TDeploySettings deploy = TDeploySettings::LoadFile(appDir + QStringLiteral("deploy.ini"));
    TMirvahsApp app(TAppPaths::Portable(appDir), deploy);
    QVERIFY(!app.Config().Config.HS_AutoHide);
    // No hotkey: another test's program may hold it, and its prompt would stand in the way.
    app.Config().Set(&THSConfigVar::HS_HotKey, 0u);
    app.Start();
    QTRY_VERIFY_WITH_TIMEOUT(app.StartWindow()->isVisible(), 20000);
    app.EnterMainPanel();
    app.MainPanel()->ShowMainPanel();
    app.MainPanel()->btn_SettingClick();
    Tfrm_Setting* setting = app.SettingWindow();
    QTRY_VERIFY_WITH_TIMEOUT(setting->isVisible(), 10000);
    QVERIFY(QTest::qWaitForWindowExposed(setting));
    auto* autoHide = setting->findChild<QAbstractButton*>(QStringLiteral("chk_AutoHide"));
    QVERIFY(autoHide && autoHide->isVisible());
    QTest::mouseClick(autoHide, Qt::LeftButton, {}, QPoint(8, autoHide->height() / 2));
    QVERIFY(autoHide->isChecked());
    std::printf("changed\n");
    std::fflush(stdout);
    // Until the parent kills it.
    QTest::qWait(120000);
}

QTEST_MAIN(TestSettingsKill)
#include "tst_settingskill.moc"
