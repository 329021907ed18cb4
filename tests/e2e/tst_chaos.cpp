// The real program against a demo site that answers 30 % of the requests with a random fault
// (delays up to 10 s, 404/500, garbage, cut bodies, closed connections), driven through 300
// random clicks over every page. It must never crash, its UI thread must answer a window
// manager ping within a second after every action, and it must end normally leaving settings
// and account records that read back. The seed is printed; MIRVAHS_CHAOS_SEED replays a run.

#include "AccountStore.h"
#include "AppPaths.h"
#include "DemoSite.h"
#include "HsConfig.h"
#include "HsFuncs.h"
#include "IniFile.h"
#include "ProgramEnvironment.h"
#include "XDoTool.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <X11/Xlib.h>

#include <csignal>
#include <poll.h>

namespace {

// A window manager's liveness check (_NET_WM_PING): the toolkit answers it from the UI thread's
// event loop, so an answer proves that thread is not stuck.
class TPing
{
public:
    TPing() : FDisplay(XOpenDisplay(nullptr))
    {
        if (!FDisplay)
            return;
        FRoot = DefaultRootWindow(FDisplay);
        FProtocols = XInternAtom(FDisplay, "WM_PROTOCOLS", False);
        FPing = XInternAtom(FDisplay, "_NET_WM_PING", False);
        // A window may be destroyed between listing it and asking it: that is no reason to end.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        // The toolkit sends its answer to the root window with the structure-notify mask.
        XSelectInput(FDisplay, FRoot, StructureNotifyMask);
        XFlush(FDisplay);
    }
    ~TPing()
    {
        if (FDisplay)
            XCloseDisplay(FDisplay);
    }
    bool isOpen() const { return FDisplay != nullptr; }

    // True when the window's owner answered within 'ms'.
    bool Ask(unsigned long window, int ms)
    {
        const long stamp = ++FStamp;
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = window;
        ev.xclient.message_type = FProtocols;
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = long(FPing);
        ev.xclient.data.l[1] = stamp;
        ev.xclient.data.l[2] = long(window);
        XSendEvent(FDisplay, window, False, NoEventMask, &ev);
        XFlush(FDisplay);
        const qint64 until = QDateTime::currentMSecsSinceEpoch() + ms;
        for (;;) {
            while (XPending(FDisplay)) {
                XEvent reply;
                XNextEvent(FDisplay, &reply);
                if (reply.type == ClientMessage && reply.xclient.message_type == FProtocols &&
                    Atom(reply.xclient.data.l[0]) == FPing && reply.xclient.data.l[1] == stamp)
                    return true;
            }
            const qint64 left = until - QDateTime::currentMSecsSinceEpoch();
            if (left <= 0)
                return false;
            pollfd fd{ConnectionNumber(FDisplay), POLLIN, 0};
            poll(&fd, 1, int(left));
        }
    }

private:
    Display* FDisplay;
    Window FRoot = 0;
    Atom FProtocols = 0;
    Atom FPing = 0;
    long FStamp = 1000;
};

QStringList windowsOf(qint64 pid, bool visibleOnly)
{
    QStringList args{QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"), QString::number(pid)};
    if (visibleOnly)
        args << QStringLiteral("--onlyvisible");
    args << QStringLiteral("--name") << QStringLiteral(".*");
    return TXDoTool::Run(args).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QSize sizeOf(const QString& window)
{
    const QString out = TXDoTool::Run({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    int w = 0, h = 0;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("WIDTH=")))
            w = line.mid(6).toInt();
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            h = line.mid(7).toInt();
    }
    return QSize(w, h);
}

// Asks one of the program's windows, a shown one first: the toolkit answers pings for its own
// windows. A window the program destroyed meanwhile (a window is made anew when its flags
// change) cannot answer; then another is asked.
bool UiThreadAnswers(TPing& ping, qint64 pid)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        QStringList windows = windowsOf(pid, true);
        if (windows.isEmpty())
            windows = windowsOf(pid, false);
        if (windows.isEmpty())
            return false;
        const QString window = windows.first();
        if (ping.Ask(window.toULong(), 1000))
            return true;
        if (windowsOf(pid, false).contains(window))
            return false;
    }
    return false;
}

QString windowOfSize(qint64 pid, const QSize& size, bool widthOnly = false)
{
    for (const QString& window : windowsOf(pid, true)) {
        const QSize s = sizeOf(window);
        if (widthOnly ? s.width() == size.width() : s == size)
            return window;
    }
    return {};
}

void click(const QString& window, const QPoint& at, int button = 1)
{
    TXDoTool::Run({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
                   QString::number(at.y()), QStringLiteral("click"), QString::number(button)});
}

void clickScreen(const QPoint& at, int button)
{
    TXDoTool::Run({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                   QStringLiteral("click"), QString::number(button)});
}

void keys(const QStringList& names)
{
    TXDoTool::Run(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + names);
}

void type(const QString& text)
{
    TXDoTool::Run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), text});
}

constexpr QSize StartSize(782, 369);
constexpr QSize LoginSize(381, 295);
constexpr int PanelWidth = 280;

// Places in the main panel (the panel spans the screen's height: 768 on the test display).
const QList<QPoint> PanelSpots = {
    {70, 187},  {210, 187},                                     // tabs: decks, articles
    {28, 245},  {83, 245},  {138, 245}, {193, 245}, {248, 245}, // class buttons
    {28, 300},  {83, 300},  {138, 300}, {193, 300}, {188, 436},
    {188, 490}, {188, 380}, {150, 515}, // deck rows ("查看卡组"), card rows
    {70, 674},  {210, 674},             // deck pages
    {221, 76},  {64, 676},  {208, 676}, // collection, its pages
    {47, 256},  {140, 256}, {233, 256}, // news, guides, videos
    {140, 351}, {140, 420},             // article rows
    {234, 231},                         // collect the deck on show
    {46, 751},  {208, 9},               // home, back to the start window
};
// Places in the start window.
const QList<QPoint> StartSpots = {
    {601, 71}, {627, 241}, {295, 343}, {313, 343}, {330, 343}, {347, 343}, {363, 343}, {200, 200},
};
constexpr QPoint LoginLink(114, 70);
constexpr QPoint UserNameBox(138, 118);
constexpr QPoint PasswordBox(138, 159);
constexpr QPoint TrayIcon(12, 756);

} // namespace

class TestChaos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void randomActionsUnderFaults();

private:
    bool StartProgram();
    QString Act(QRandomGenerator& random);
    void Login();

    std::unique_ptr<QTemporaryDir> FRoot;
    std::unique_ptr<DemoSite> FSite;
    std::unique_ptr<QProcess> FProgram;
    QString FInstall;
    quint64 FSeed = 0;
};

void TestChaos::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display (run under Xvfb)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed");
    const QString bin = QStringLiteral(MIRVAHS_BIN_DIR);
    if (!QFileInfo(bin + QStringLiteral("/mirvahs")).isExecutable())
        QSKIP("the main program is not built");

    bool given = false;
    FSeed = qEnvironmentVariable("MIRVAHS_CHAOS_SEED").toULongLong(&given);
    if (!given)
        FSeed = QRandomGenerator::system()->generate();
    qInfo("chaos seed %llu (replay with MIRVAHS_CHAOS_SEED=%llu)", FSeed, FSeed);

    FRoot = std::make_unique<QTemporaryDir>();
    QVERIFY(FRoot->isValid());
    FInstall = FRoot->filePath(QStringLiteral("install"));
    for (const char* dir : {"install", "tmp", "home/Desktop", "config", "fakebin"})
        QVERIFY(QDir().mkpath(FRoot->filePath(QLatin1String(dir))));
    QVERIFY(QFile::copy(bin + QStringLiteral("/mirvahs"), FInstall + QStringLiteral("/mirvahs")));
    // Links the program opens go nowhere: no browser starts on the test display.
    QFile opener(FRoot->filePath(QStringLiteral("fakebin/xdg-open")));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nexit 0\n");
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    FSite = std::make_unique<DemoSite>(QStringList{QStringLiteral("--chaos"), QStringLiteral("30:%1").arg(FSeed)});
    QVERIFY2(FSite->isRunning(), qPrintable(FSite->errorText()));
    QVERIFY(!FSite->writeDeploy(FInstall).isEmpty());
}

void TestChaos::cleanupTestCase()
{
    if (FProgram && FProgram->state() != QProcess::NotRunning) {
        FProgram->kill();
        FProgram->waitForFinished(5000);
    }
    FProgram.reset();
    FSite.reset();
    FRoot.reset();
}

bool TestChaos::StartProgram()
{
    FProgram = std::make_unique<QProcess>();
    QProcessEnvironment env = programEnvironment(*FRoot);
    env.insert(QStringLiteral("BROWSER"), QStringLiteral("true"));
    env.insert(QStringLiteral("PATH"),
               FRoot->filePath(QStringLiteral("fakebin")) + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    FProgram->setProcessEnvironment(env);
    FProgram->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProgram->start(FInstall + QStringLiteral("/mirvahs"), QStringList());
    return FProgram->waitForStarted(10000);
}

void TestChaos::Login()
{
    const QString login = windowOfSize(FProgram->processId(), LoginSize);
    if (login.isEmpty())
        return;
    TXDoTool::Activate(login, 2000);
    click(login, UserNameBox);
    type(QStringLiteral("demo"));
    click(login, PasswordBox);
    type(QStringLiteral("demo123"));
    keys({QStringLiteral("Return")});
}

// One random action on whatever the program shows; says what it did.
QString TestChaos::Act(QRandomGenerator& random)
{
    const qint64 pid = FProgram->processId();
    const int kind = int(random.bounded(100));
    const QString panel = windowOfSize(pid, QSize(PanelWidth, 0), true);
    const QString start = windowOfSize(pid, StartSize);
    const auto at = [](const char* where, QPoint spot) {
        return QStringLiteral("%1 (%2,%3)").arg(QLatin1String(where)).arg(spot.x()).arg(spot.y());
    };
    if (kind < 55 && !panel.isEmpty()) {
        const QPoint spot = PanelSpots.at(int(random.bounded(PanelSpots.size())));
        click(panel, spot);
        return at("panel", spot);
    }
    if (kind < 75 && !start.isEmpty()) {
        const QPoint spot = StartSpots.at(int(random.bounded(StartSpots.size())));
        click(start, spot);
        return at("start", spot);
    }
    if (kind < 82 && !start.isEmpty()) {
        click(start, LoginLink);
        QTest::qWait(300);
        Login();
        return QStringLiteral("login");
    }
    if (kind < 87) {
        // The tray menu's first entry logs out.
        clickScreen(TrayIcon, 3);
        QTest::qWait(200);
        keys({QStringLiteral("Down"), QStringLiteral("Return")});
        return QStringLiteral("tray logout");
    }
    if (kind < 92) {
        keys({QStringLiteral("Escape")});
        return QStringLiteral("escape");
    }
    if (!panel.isEmpty()) {
        // Scroll a list.
        const int button = random.bounded(2) ? 4 : 5;
        click(panel, QPoint(140, 450), button);
        return QStringLiteral("scroll %1").arg(button == 4 ? QStringLiteral("up") : QStringLiteral("down"));
    }
    return QStringLiteral("nothing");
}

void TestChaos::randomActionsUnderFaults()
{
    QVERIFY(StartProgram());
    const qint64 pid = FProgram->processId();
    QTRY_VERIFY_WITH_TIMEOUT(!windowOfSize(pid, StartSize).isEmpty(), 20000);
    TPing ping;
    QVERIFY(ping.isOpen());

    QRandomGenerator random(quint32(FSeed ^ (FSeed >> 32)));
    constexpr int Actions = 300;
    QStringList recent; // the last few actions, for a failure's message
    for (int step = 0; step < Actions; ++step) {
        recent.append(Act(random));
        if (recent.size() > 4)
            recent.removeFirst();
        QTest::qWait(int(random.bounded(50, 300)));
        const QString where = QStringLiteral("at step %1 (seed %2) after: %3")
                                  .arg(step)
                                  .arg(FSeed)
                                  .arg(recent.join(QStringLiteral("; ")));
        QVERIFY2(FProgram->state() == QProcess::Running, qPrintable(QStringLiteral("the program ended ") + where));
        QVERIFY2(UiThreadAnswers(ping, pid),
                 qPrintable(QStringLiteral("the UI thread did not answer within 1 s ") + where));
    }

    // The end: faults off, the program ended as the desktop ends it, its files read back.
    QVERIFY(FSite->reset());
    ::kill(pid_t(pid), SIGTERM);
    QVERIFY(FProgram->waitForFinished(20000));
    QCOMPARE(FProgram->exitStatus(), QProcess::NormalExit);
    QCOMPARE(FProgram->exitCode(), 0);

    const QString settings = FInstall + QStringLiteral("/mirvahs.ini");
    QVERIFY(QFileInfo(settings).isFile());
    TIniFile ini(settings);
    QVERIFY(ini.HasKey(QStringLiteral("Config"), QStringLiteral("HS_HotKey")));
    const TAppPaths paths = TAppPaths::Portable(FInstall);
    for (const QString& folder : TAccountStore(paths).ListFolders()) {
        TAccountStore::TAccount account;
        QVERIFY(TAccountStore(paths).ReadAccount(folder, &account));
        QVERIFY2(!account.userName.isEmpty(), qPrintable(folder));
    }
}

QTEST_MAIN(TestChaos)
#include "tst_chaos.moc"
