// The real program against the demo site, driven from outside as a player drives it (xdotool
// on the test display): the start window, the main panel at the right edge, a deck and a card
// picture; then a login from the start window with automatic login asked for, and the next start
// logging in by itself.

#include "AccountStore.h"
#include "AppPaths.h"
#include "DemoSite.h"
#include "ExpectNothing.h"
#include "HsFuncs.h"
#include "MainPanelPlacement.h"
#include "ProgramEnvironment.h"
#include "XDoTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// The visible top-level windows of a process whose title matches the pattern.
QStringList windowsOf(qint64 pid, const QString& titlePattern)
{
    const QString out =
        TXDoTool::Run({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                       QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), titlePattern});
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QRect geometryOf(const QString& window)
{
    const QString out = TXDoTool::Run({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    QHash<QString, int> values;
    for (const QString& line : out.split(QLatin1Char('\n')))
        values.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1).toInt());
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

// The visible window of the process with this title and size, or "".
QString findWindow(qint64 pid, const QString& titlePattern, const QSize& size)
{
    for (const QString& window : windowsOf(pid, titlePattern))
        if (!size.isValid() || geometryOf(window).size() == size)
            return window;
    return {};
}

QString waitWindow(qint64 pid, const QString& titlePattern, const QSize& size, int ms = 20000)
{
    QString window;
    (void)QTest::qWaitFor([&] { return !(window = findWindow(pid, titlePattern, size)).isEmpty(); }, ms);
    return window;
}

// The main panel, when it shows: the program's window as wide as the panel.
QString panelWindow(qint64 pid)
{
    for (const QString& window : windowsOf(pid, QStringLiteral("^岚鹿卡匣$")))
        if (geometryOf(window).width() == 280)
            return window;
    return {};
}

void click(const QString& window, const QPoint& at)
{
    // No "--sync": it waits for the pointer to move, for ever when it is there already.
    TXDoTool::Run({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
                   QString::number(at.y()), QStringLiteral("sleep"), QStringLiteral("0.1"), QStringLiteral("click"),
                   QStringLiteral("1")});
}

// Clicks until the condition holds (a click may land before the window is ready for it).
bool clickUntil(const QString& window, const QPoint& at, const std::function<bool()>& done, int tries = 6)
{
    for (int i = 0; i < tries; ++i) {
        click(window, at);
        if (QTest::qWaitFor(done, 2500))
            return true;
    }
    return false;
}

constexpr QSize StartSize(782, 369);
const QString ProgramTitle = QStringLiteral("^岚鹿卡匣$");
// Places a player clicks, inside their windows.
constexpr QPoint OpenMainButton(601, 71);   // start window: "打开主界面"
constexpr QPoint LoginLink(114, 70);        // start window: "登录"
constexpr QPoint FirstDeckButton(188, 436); // main panel: the first deck's "查看卡组"
constexpr QPoint LowCardRow(150, 515);      // main panel, deck on show: a card row above the total
constexpr QPoint UserNameBox(138, 118);     // login window
constexpr QPoint PasswordBox(138, 159);
constexpr QPoint AutoLoginBox(228, 208);

} // namespace

class TestMirvahsE2E : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void startPanelDeckCard();
    void loginThenAutomaticLoginAtRestart();

private:
    bool StartProgram();
    bool StopProgram();
    int LogCount(const QString& prefix) const;

    QString FBin;
    std::unique_ptr<QTemporaryDir> FRoot;
    std::unique_ptr<DemoSite> FSite;
    std::unique_ptr<QProcess> FProgram;
    QString FInstall;
};

void TestMirvahsE2E::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display (run under Xvfb)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed");
    FBin = QStringLiteral(MIRVAHS_BIN_DIR);
    if (!QFileInfo(FBin + QStringLiteral("/mirvahs")).isExecutable())
        QSKIP("the main program is not built");
}

void TestMirvahsE2E::init()
{
    FRoot = std::make_unique<QTemporaryDir>();
    QVERIFY(FRoot->isValid());
    FInstall = FRoot->filePath(QStringLiteral("install"));
    for (const char* dir : {"install", "tmp", "home/Desktop", "config"})
        QVERIFY(QDir().mkpath(FRoot->filePath(QLatin1String(dir))));
    QVERIFY(QFile::copy(FBin + QStringLiteral("/mirvahs"), FInstall + QStringLiteral("/mirvahs")));
    FSite = std::make_unique<DemoSite>();
    QVERIFY2(FSite->isRunning(), qPrintable(FSite->errorText()));
    QVERIFY(!FSite->writeDeploy(FInstall).isEmpty());
}

void TestMirvahsE2E::cleanup()
{
    if (FProgram && FProgram->state() != QProcess::NotRunning) {
        FProgram->kill();
        FProgram->waitForFinished(5000);
    }
    FProgram.reset();
    FSite.reset();
    FRoot.reset();
}

bool TestMirvahsE2E::StartProgram()
{
    FProgram = std::make_unique<QProcess>();
    QProcessEnvironment env = programEnvironment(*FRoot);
    FProgram->setProcessEnvironment(env);
    FProgram->setProcessChannelMode(QProcess::ForwardedChannels);
    FProgram->start(FInstall + QStringLiteral("/mirvahs"), QStringList());
    return FProgram->waitForStarted(10000);
}

// Ends the program as the desktop does at log-out; true when it ended normally.
bool TestMirvahsE2E::StopProgram()
{
    ::kill(pid_t(FProgram->processId()), SIGTERM);
    return FProgram->waitForFinished(15000) && FProgram->exitStatus() == QProcess::NormalExit;
}

int TestMirvahsE2E::LogCount(const QString& prefix) const
{
    int n = 0;
    for (const QString& line : FSite->logLines())
        n += line.startsWith(prefix) ? 1 : 0;
    return n;
}

void TestMirvahsE2E::startPanelDeckCard()
{
    QVERIFY(StartProgram());
    const qint64 pid = FProgram->processId();
    const QString start = waitWindow(pid, ProgramTitle, StartSize);
    QVERIFY2(!start.isEmpty(), "the start window did not show");
    QVERIFY(panelWindow(pid).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(LogCount(QStringLiteral("/hs/api/slide/data")) == 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(LogCount(QStringLiteral("/hs/api/posts/data")) >= 1, 20000);

    // The main panel, at the right edge of the screen, lists the decks.
    QString panel;
    QVERIFY2(clickUntil(start, OpenMainButton, [&] { return !(panel = panelWindow(pid)).isEmpty(); }),
             "the main panel did not open");
    const QRect placed = geometryOf(panel);
    const QRect screen(0, 0, 1366, 768);
    QCOMPARE(placed, TMainPanelPlacement::Place(screen, 280));
    QTRY_VERIFY_WITH_TIMEOUT(LogCount(QStringLiteral("/hs/api/group/data?group_id=&")) >= 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(findWindow(pid, ProgramTitle, StartSize).isEmpty(), 20000);

    // A deck (it opens from its list record: its card pictures are what it asks the site for),
    // then a card's picture beside the panel.
    const QString pictures = QStringLiteral("/assets/hs/img/card/");
    QVERIFY2(clickUntil(panel, FirstDeckButton, [&] { return LogCount(pictures) > 0; }), "the deck did not open");
    QString preview;
    QVERIFY2(
        clickUntil(panel, LowCardRow,
                   [&] { return !(preview = findWindow(pid, QStringLiteral("^frm_CardPrview$"), QSize())).isEmpty(); }),
        "no card picture showed");
    const QRect popup = geometryOf(preview);
    QVERIFY2(popup.right() < placed.left() + 1, "the card picture covers the panel");
    QVERIFY(screen.contains(popup));

    // Ended from outside, it still writes its settings.
    QVERIFY(StopProgram());
    QCOMPARE(FProgram->exitCode(), 0);
    QVERIFY(QFileInfo(FInstall + QStringLiteral("/mirvahs.ini")).isFile());
}

void TestMirvahsE2E::loginThenAutomaticLoginAtRestart()
{
    QVERIFY(StartProgram());
    qint64 pid = FProgram->processId();
    const QString start = waitWindow(pid, ProgramTitle, StartSize);
    QVERIFY2(!start.isEmpty(), "the start window did not show");
    QTRY_VERIFY_WITH_TIMEOUT(LogCount(QStringLiteral("/hs/api/posts/data")) >= 1, 20000);

    QString login;
    QVERIFY2(
        clickUntil(start, LoginLink,
                   [&] { return !(login = findWindow(pid, QStringLiteral("^登录$"), QSize(381, 295))).isEmpty(); }),
        "the login window did not open");
    // Typing goes to the focused window: wait until the login window has the focus.
    QVERIFY(TXDoTool::Activate(login));
    QTest::qWait(200);
    click(login, UserNameBox);
    TXDoTool::Run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("demo")});
    click(login, PasswordBox);
    TXDoTool::Run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("demo123")});
    click(login, AutoLoginBox);
    TXDoTool::Run({QStringLiteral("key"), QStringLiteral("Return")});
    QTRY_VERIFY_WITH_TIMEOUT(LogCount(QStringLiteral("/plugin.php")) == 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(findWindow(pid, QStringLiteral("^登录$"), QSize()).isEmpty(), 20000);
    QVERIFY(FSite->logLines().filter(QStringLiteral("/plugin.php")).first().contains(QStringLiteral("username=demo&")));

    const TAppPaths paths = TAppPaths::Portable(FInstall);
    TAccountStore::TAccount account;
    QVERIFY(TAccountStore(paths).ReadAccount(QStringLiteral("1024"), &account));
    QCOMPARE(account.userName, QStringLiteral("demo"));
    QVERIFY(account.autoLogin);
    QVERIFY(account.savePwd);
    // The member's picture is fetched after the login, on its own time.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(FInstall + QStringLiteral("/User/1024/1024_big.jpg")).isFile(), 20000);
    QVERIFY(StopProgram());
    if (account.storedPassword.isEmpty())
        QSKIP("no keyring in this session: the password was not remembered, so no automatic login");

    // The next start logs in by itself, with the picture kept from the first login.
    const int avatars = LogCount(QStringLiteral("/uc_server/"));
    QVERIFY(StartProgram());
    pid = FProgram->processId();
    QVERIFY(!waitWindow(pid, ProgramTitle, StartSize).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(LogCount(QStringLiteral("/plugin.php")) == 2, 20000);
    QVERIFY(FSite->logLines().filter(QStringLiteral("/plugin.php")).last().contains(QStringLiteral("username=demo&")));
    QVERIFY(ExpectStill([&] { return LogCount(QStringLiteral("/uc_server/")) == avatars; }, 500));
    QVERIFY(findWindow(pid, QStringLiteral("^登录$"), QSize()).isEmpty());
    QVERIFY(StopProgram());
}

QTEST_MAIN(TestMirvahsE2E)
#include "tst_mirvahs_e2e.moc"
