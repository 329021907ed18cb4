// The updater's flow on its own, against the demo site's download host with each of its faults:
// what the user is told, in which order, and that a failure replaces nothing.
#include "DemoSite.h"
#include "ExpectNothing.h"
#include "NetAccess.h"
#include "TestFiles.h"
#include "UpdateArgs.h"
#include "UpdateFlow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Drives TUpdateFlow against the demo site, which is started once per run, with one fault at a
// time set on either the version check or the archive path. Each test then checks the statuses
// recorded, the order of progress, whether the archive was requested and that the install folder
// keeps its old files when the flow fails. init builds a fresh temporary root whose install folder
// holds oldProgram and version "old", and shortens the stall limit. makeFlow wires the flow's
// signals into FStatuses, FProgress and FFiles, and runToEnd starts the flow and waits for exactly
// one Finished. The release served holds newProgram, which writes restarted.txt beside itself when
// run, so that file proves the new program was launched.
const QByteArray oldProgram = "#!/bin/sh\nexit 0\n";
const QByteArray newProgram = "#!/bin/sh\necho started > \"$(dirname \"$0\")/restarted.txt\"\n";

} // namespace

class TestUpdateFlow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void hostFaults_data();
    void hostFaults();
    void question_data();
    void question();
    void packageManaged_data();
    void packageManaged();
    void newestSeenVersionKept();
    void downloadHasADeadline();

private:
    // Folder the site serves as the 1.14 release; it lives for the whole run because the site is
    // started only once, in initTestCase.
    QTemporaryDir FRelease;
    std::unique_ptr<DemoSite> FSite;
    // Recreated in init so each test starts from an empty root; hostFaults checks that it holds
    // nothing but install afterwards.
    std::unique_ptr<QTemporaryDir> FRoot;
    QString FInstall;
    QStringList FStatuses; // "kind text", and "installed"
    // Each Progress signal as (percent, kind), in the order it arrived.
    QList<QPair<int, int>> FProgress;
    // Counts FileStarted signals; hostFaults expects at least one per release file.
    int FFiles = 0;
    // Length of the site's log when the current test began, so zipRequested only looks at requests
    // made since then.
    qsizetype FLogStart = 0;

    std::unique_ptr<TUpdateFlow> makeFlow(int mode);
    bool runToEnd(TUpdateFlow* flow, int ms = 30000);
    // Since this test function began (the site's log runs on across them).
    bool zipRequested() const
    {
        return FSite->logLines().mid(FLogStart).contains(QStringLiteral("/down/hs/mirvahs.zip"));
    }
    void verifyUntouched();
};

void TestUpdateFlow::initTestCase()
{
    // Skips the whole class when the demo site binary is missing, instead of failing every test.
    if (!QFileInfo(QStringLiteral(MIRVAHS_BIN_DIR "/mirvahs-demo-site")).isExecutable())
        QSKIP("the demo site is not built");
    // The release is three files: the script, its version marker and a nested picture, so an
    // install has to create res/pf.
    QVERIFY(writeFile(FRelease.filePath(QStringLiteral("mirvahs")), newProgram, true));
    QVERIFY(writeFile(FRelease.filePath(QStringLiteral("version.txt")), "new"));
    QVERIFY(writeFile(FRelease.filePath(QStringLiteral("res/pf/1.png")), "class picture"));
    // The site offers 1.14, newer than the 1.13 that makeFlow passes as the running version, so
    // every flow finds an update.
    FSite = std::make_unique<DemoSite>(QStringList{QStringLiteral("--release"), FRelease.path(),
                                                   QStringLiteral("--release-version"), QStringLiteral("1.14")});
    QVERIFY2(FSite->isRunning(), qPrintable(FSite->errorText()));
}

void TestUpdateFlow::init()
{
    // Clears any fault left by the previous row; the log is not cleared, hence FLogStart.
    QVERIFY(FSite->reset());
    FLogStart = FSite->logLines().size();
    FRoot = std::make_unique<QTemporaryDir>();
    FInstall = FRoot->filePath(QStringLiteral("install"));
    QVERIFY(writeFile(FInstall + QStringLiteral("/version.txt"), "old"));
    QVERIFY(writeFile(FInstall + QStringLiteral("/mirvahs"), oldProgram, true));
    FStatuses.clear();
    FProgress.clear();
    FFiles = 0;
    // A stalled answer ends soon.
    TNetAccess::SetLimits(1500, TNetAccess::DefaultTotalTimeoutMs, TNetAccess::DefaultMaxTextBytes,
                          TNetAccess::DefaultMaxPictureBytes);
}

void TestUpdateFlow::cleanup()
{
    // Restores the default limits so later tests are not left with the 1500 ms stall limit;
    // dropping FRoot deletes the temporary install.
    TNetAccess::ResetLimits();
    FRoot.reset();
}

std::unique_ptr<TUpdateFlow> TestUpdateFlow::makeFlow(int mode)
{
    const QString base = FSite->baseUrl();
    // Arguments in order: running version, check URL, archive URL, mode, two further arguments set
    // to 0, and the path of the installed program.
    const std::optional<TUpdateArgs> args =
        TUpdateArgs::Parse({QStringLiteral("1.13"), base + QStringLiteral("/down/hs/getver.php"),
                            base + QStringLiteral("/down/hs/mirvahs.zip"), QString::number(mode), QStringLiteral("0"),
                            QStringLiteral("0"), FInstall + QStringLiteral("/mirvahs")});
    // The public key is the site's deployment value, decoded from base64 text to bytes, so
    // archives the site signs will verify.
    const QByteArray key = QByteArray::fromBase64(FSite->deployValue(QStringLiteral("UpdatePublicKey")).toLatin1());
    auto flow = std::make_unique<TUpdateFlow>(*args, key, FInstall);
    // Each message is stored as kind, a space, then the text, which is the form the expected
    // statuses in the tests use.
    connect(flow.get(), &TUpdateFlow::Message, this,
            [this](const QString& text, int kind) { FStatuses << QStringLiteral("%1 %2").arg(kind).arg(text); });
    connect(flow.get(), &TUpdateFlow::Progress, this, [this](int percent, int kind) {
        FProgress.append({percent, kind});
    });
    connect(flow.get(), &TUpdateFlow::FileStarted, this, [this] { ++FFiles; });
    connect(flow.get(), &TUpdateFlow::Installed, this, [this] { FStatuses << QStringLiteral("installed"); });
    return flow;
}

bool TestUpdateFlow::runToEnd(TUpdateFlow* flow, int ms)
{
    QSignalSpy finished(flow, &TUpdateFlow::Finished);
    flow->Start();
    // True only if Finished arrives within ms, fires exactly once and the flow reports the
    // Finished state; a timeout or a second emission makes it false.
    return finished.wait(ms) && finished.count() == 1 && flow->CurrentState() == TUpdateFlow::State::Finished;
}

// Checks that the install is as init left it: old version and program, no res folder from the
// release, and no sign that the new program ran.
void TestUpdateFlow::verifyUntouched()
{
    QCOMPARE(readFile(FInstall + QStringLiteral("/version.txt")), QByteArray("old"));
    QCOMPARE(readFile(FInstall + QStringLiteral("/mirvahs")), oldProgram);
    QVERIFY(!QFile::exists(FInstall + QStringLiteral("/res")));
    QVERIFY(!QFile::exists(FInstall + QStringLiteral("/restarted.txt")));
}

void TestUpdateFlow::hostFaults_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("downloaded"); // the archive was requested
    QTest::addColumn<QString>("last");    // the last status, or "installed"

    const QString ver = QStringLiteral("/down/hs/getver.php");
    const QString zip = QStringLiteral("/down/hs/mirvahs.zip");
    const QString installed = QStringLiteral("installed");
    // Expected when the archive body is garbage: the signature check stops the flow, whereas the
    // other faults give a connection error text.
    const QString refused = QStringLiteral("3 更新包签名校验失败，已停止更新！");
    QTest::newRow("no fault") << QString() << QString() << true << installed;
    // 400 ms stays under the 1500 ms stall limit set in init, so the update still installs; 4000
    // ms goes past it and ends with the time-out text.
    QTest::newRow("check slow") << ver << "delay=400" << true << installed;
    QTest::newRow("check stalls") << ver << "delay=4000" << false
                                  << "3 连接服务器异常，消息=time-out: the server stopped sending for 1500 ms!";
    QTest::newRow("check 500") << ver << "status=500" << false << "3 连接服务器异常，消息=HTTP status 500!";
    QTest::newRow("check 404 without body")
        << ver << "status=404,body=0" << false << "3 连接服务器异常，消息=HTTP status 404!";
    QTest::newRow("check garbled") << ver << "garbage" << false << "3 连接服务器异常，消息=版本信息格式错误!";
    QTest::newRow("check cut") << ver << "truncate" << false
                               << "3 连接服务器异常，消息=connection closed by the server!";
    QTest::newRow("check closed") << ver << "close" << false
                                  << "3 连接服务器异常，消息=connection closed by the server!";
    QTest::newRow("archive slow") << zip << "delay=400" << true << installed;
    QTest::newRow("archive stalls") << zip << "delay=4000" << true
                                    << "3 连接服务器异常，消息=time-out: the server stopped sending for 1500 ms!";
    QTest::newRow("archive 500") << zip << "status=500" << true << "3 连接服务器异常，消息=HTTP status 500!";
    QTest::newRow("archive 404 without body")
        << zip << "status=404,body=0" << true << "3 连接服务器异常，消息=HTTP status 404!";
    QTest::newRow("archive garbled") << zip << "garbage" << true << refused;
    QTest::newRow("archive cut") << zip << "truncate" << true
                                 << "3 连接服务器异常，消息=connection closed by the server!";
    QTest::newRow("archive closed") << zip << "close" << true
                                    << "3 连接服务器异常，消息=connection closed by the server!";
}

void TestUpdateFlow::hostFaults()
{
    QFETCH(QString, path);
    QFETCH(QString, fault);
    QFETCH(bool, downloaded);
    QFETCH(QString, last);
    // An empty path is the no-fault row.
    if (!path.isEmpty())
        QVERIFY(FSite->setFault(path, fault));

    // Mode 3 gets no question, unlike mode 1 in question(), so runToEnd can wait without giving an
    // answer.
    std::unique_ptr<TUpdateFlow> flow = makeFlow(3);
    QVERIFY2(runToEnd(flow.get()), qPrintable(FStatuses.join(QLatin1Char('|'))));
    QCOMPARE(FStatuses.last(), last);
    QCOMPARE(zipRequested(), downloaded);
    // No downloaded archive or other leftover may remain in the root whatever the outcome: only
    // install is listed, hidden entries included.
    QVERIFY(!QFile::exists(FRoot->filePath(QStringLiteral("mirvahs.zip"))));
    QCOMPARE(QDir(FRoot->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("install")});

    // On failure no install may have begun, and the old files must remain.
    if (last != QLatin1String("installed")) {
        QVERIFY(!FStatuses.contains(QStringLiteral("4 开始安装")));
        verifyUntouched();
        return;
    }
    // The statuses in the window's order; the signature is checked before the install begins.
    QCOMPARE(FStatuses, (QStringList{QStringLiteral("1 正在下载中..."), QStringLiteral("1 下载完成"),
                                     QStringLiteral("4 开始安装"), QStringLiteral("1 准备更新中..."), last}));
    // At least one FileStarted per release file, which makes three here.
    QVERIFY(FFiles >= 3);
    // Progress starts at 0 with kind 0, ends at 100 with kind 2, and never goes down in between.
    QCOMPARE(FProgress.first(), qMakePair(0, 0));
    QCOMPARE(FProgress.last(), qMakePair(100, 2));
    for (qsizetype i = 1; i < FProgress.size(); ++i)
        QVERIFY(FProgress.at(i).first >= FProgress.at(i - 1).first);
    QCOMPARE(readFile(FInstall + QStringLiteral("/version.txt")), QByteArray("new"));
    QCOMPARE(readFile(FInstall + QStringLiteral("/res/pf/1.png")), QByteArray("class picture"));
    // The restart can come after Finished, so this polls for the new program's file for up to 20
    // s.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(FInstall + QStringLiteral("/restarted.txt")), 20000);
}

void TestUpdateFlow::question_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestUpdateFlow::question()
{
    QFETCH(bool, confirm);
    std::unique_ptr<TUpdateFlow> flow = makeFlow(1);
    QSignalSpy finished(flow.get(), &TUpdateFlow::Finished);
    // Started directly rather than through runToEnd, because the flow has to stop in Asking and
    // wait for an answer.
    flow->Start();
    // The flow waits for the answer, whatever the time, and downloads nothing meanwhile.
    QTRY_COMPARE_WITH_TIMEOUT(flow->CurrentState(), TUpdateFlow::State::Asking, 20000);
    // Checks over a span of time that no archive request appears while the question is open.
    QVERIFY(ExpectStill([this] { return !zipRequested(); }));
    QCOMPARE(FStatuses, QStringList{QStringLiteral("2 服务器上已有新版本，是否更新")});
    flow->Answer(confirm);
    // Finished may already have arrived during Answer, and waiting then would time out, so it
    // waits only if the spy is still empty.
    if (finished.isEmpty())
        QVERIFY(finished.wait(30000));
    // The archive is fetched only after OK.
    QCOMPARE(zipRequested(), confirm);
    if (confirm) {
        QCOMPARE(FStatuses.last(), QStringLiteral("installed"));
    } else {
        QCOMPARE(FStatuses.last(), QStringLiteral("3 取消下载"));
        verifyUntouched();
    }
}

void TestUpdateFlow::packageManaged_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("asking") << 1;
    QTest::newRow("automatic") << 2;
}

// Installed by the system: a newer version is announced once, nothing is downloaded or replaced.
void TestUpdateFlow::packageManaged()
{
    QFETCH(int, mode);
    std::unique_ptr<TUpdateFlow> flow = makeFlow(mode);
    flow->SetPackageManaged(true);
    QVERIFY(runToEnd(flow.get()));
    QCOMPARE(FStatuses, QStringList{QStringLiteral("5 发现新版本 1.14，请用系统的软件包管理器更新。")});
    QVERIFY(!zipRequested());
    verifyUntouched();
}

void TestUpdateFlow::newestSeenVersionKept()
{
    // A verified release is remembered; an older one offered later (an old release replayed,
    // signed all the same) is refused before anything is downloaded.
    const QString seen = FRoot->filePath(QStringLiteral("update-seen.txt"));
    {
        // First pass: a normal install with a seen-version file writes the verified 1.14 into it.
        std::unique_ptr<TUpdateFlow> flow = makeFlow(3);
        flow->SetSeenVersionFile(seen);
        QVERIFY2(runToEnd(flow.get()), qPrintable(FStatuses.join(QLatin1Char('|'))));
        QCOMPARE(FStatuses.last(), QStringLiteral("installed"));
        QCOMPARE(readFile(seen), QByteArray("1.14\n"));
    }
    // Puts back the old version marker and records 1.20 as seen, which is newer than the 1.14 the
    // site still offers.
    QVERIFY(writeFile(FInstall + QStringLiteral("/version.txt"), "old"));
    QVERIFY(writeFile(seen, "1.20\n"));
    FStatuses.clear();
    // Moves the log window forward so zipRequested ignores the first pass's download.
    FLogStart = FSite->logLines().size();
    std::unique_ptr<TUpdateFlow> flow = makeFlow(3);
    flow->SetSeenVersionFile(seen);
    QVERIFY2(runToEnd(flow.get()), qPrintable(FStatuses.join(QLatin1Char('|'))));
    // The refusal must name the seen version 1.20, and the file must keep it unchanged.
    QVERIFY2(FStatuses.last().startsWith(QStringLiteral("3 ")) && FStatuses.last().contains(QStringLiteral("1.20")),
             qPrintable(FStatuses.last()));
    QVERIFY(!zipRequested());
    QCOMPARE(readFile(FInstall + QStringLiteral("/version.txt")), QByteArray("old"));
    QCOMPARE(readFile(seen), QByteArray("1.20\n"));
}

void TestUpdateFlow::downloadHasADeadline()
{
    // A byte now and then keeps a transfer from stalling, but not from ending: the whole
    // download has a deadline.
    QTcpServer trickle;
    // A bare local server that answers each connection with headers promising 100000 bytes and
    // then sends one byte every 300 ms.
    QVERIFY(trickle.listen(QHostAddress::LocalHost));
    QTimer drip;
    QList<QTcpSocket*> sockets;
    connect(&trickle, &QTcpServer::newConnection, this, [&] {
        // Takes every pending connection in a loop, since several can queue up before the slot
        // runs.
        while (QTcpSocket* socket = trickle.nextPendingConnection()) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: 100000\r\n\r\n");
            sockets.append(socket);
        }
    });
    connect(&drip, &QTimer::timeout, this, [&] {
        // One byte per 300 ms keeps each gap under the 1500 ms stall limit, and 100000 bytes at
        // that rate would take hours, so only the deadline can end the download.
        for (QTcpSocket* socket : std::as_const(sockets))
            socket->write("P");
    });
    drip.start(300);
    const QString base = FSite->baseUrl();
    // The version check still goes to the demo site; only the archive URL points at the trickle
    // server.
    const std::optional<TUpdateArgs> args = TUpdateArgs::Parse(
        {QStringLiteral("1.13"), base + QStringLiteral("/down/hs/getver.php"),
         QStringLiteral("http://127.0.0.1:%1/down/hs/mirvahs.zip").arg(trickle.serverPort()), QStringLiteral("3"),
         QStringLiteral("0"), QStringLiteral("0"), FInstall + QStringLiteral("/mirvahs")});
    QVERIFY(args);
    const QByteArray key = QByteArray::fromBase64(FSite->deployValue(QStringLiteral("UpdatePublicKey")).toLatin1());
    TUpdateFlow flow(*args, key, FInstall);
    connect(&flow, &TUpdateFlow::Message, this,
            [this](const QString& text, int kind) { FStatuses << QStringLiteral("%1 %2").arg(kind).arg(text); });
    // A 3000 ms total deadline, well inside runToEnd's 20000 ms wait, so a flow that ignored it
    // would fail the wait.
    flow.SetDownloadDeadlineMs(3000);
    QVERIFY2(runToEnd(&flow, 20000), qPrintable(FStatuses.join(QLatin1Char('|'))));
    QVERIFY2(FStatuses.last().startsWith(QStringLiteral("3 连接服务器异常")), qPrintable(FStatuses.last()));
    verifyUntouched();
}

// Builds the test runner without a GUI application.
QTEST_GUILESS_MAIN(TestUpdateFlow)
#include "tst_updateflow.moc"
