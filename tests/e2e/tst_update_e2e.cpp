// The updater as a real process: against a small HTTP server of this test, with a stand-in main
// program (this test program run again with --stand-in-window) that shows a window, ends on
// message 1321 and writes its settings on the way out. With the real main program built, the
// whole round trip runs against the demo site too.
#include "CrossProcessMessageFilter.h"
#include "DemoSite.h"
#include "TestFiles.h"
#include "TestZip.h"
#include "UpdateSignature.h"
#include "XDoTool.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <sodium.h>

#include <csignal>
#include <cstdio>

namespace {

// ---------------------------------------------------------------------------------------------
// The stand-in main program.

int runStandIn(int argc, char** argv)
{
    QApplication app(argc, argv);
    // main routes here only when argc is at least 3, so argv[2] exists; startStandIn passes the
    // installation folder there.
    const QString installDir = QString::fromLocal8Bit(argv[2]);
    const bool ignoreQuit = argc > 3 && qstrcmp(argv[3], "--ignore-quit") == 0;
    QWidget window;
    window.setWindowTitle(QStringLiteral("stand-in main program"));
    window.resize(200, 100);
    window.show();
    // The filter must live while app.exec runs, since its QuitRequested signal is what ends the
    // event loop below.
    TCrossProcessMessageFilter filter;
    int received = 0;
    QObject::connect(&filter, &TCrossProcessMessageFilter::QuitRequested, &app, [&] {
        // Counted even when ignored, so the value written as received= in mirvahs.ini tells how
        // many quit requests arrived; updaterRun expects exactly 1.
        ++received;
        if (!ignoreQuit)
            QCoreApplication::quit();
    });
    // Flushed at once because stdout is a pipe here and would otherwise stay buffered;
    // startStandIn waits for this whole line and hands the id to the updater as its fifth
    // argument.
    std::printf("WINDOW %llu\n", static_cast<unsigned long long>(window.winId()));
    std::fflush(stdout);
    app.exec();
    // A slow shutdown, then the settings are written: the updater must not have touched a file
    // yet.
    QThread::msleep(600);
    // Read only after the delay: if the updater had already replaced the files, seen would be new
    // instead of old. A file that cannot be opened records seen=?.
    QFile version(installDir + QStringLiteral("/version.txt"));
    const QByteArray seen = version.open(QIODevice::ReadOnly) ? version.readAll() : QByteArray("?");
    // WriteOnly truncates, so the file holds only this one section afterwards and updaterRun can
    // compare it byte for byte.
    QFile ini(installDir + QStringLiteral("/mirvahs.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Update]\nseen=" + seen + "\nreceived=" + QByteArray::number(received) + "\n");
    return 0;
}

// ---------------------------------------------------------------------------------------------
// A download host of a few lines.

struct TRoute {
    // The payload served for one path; an empty body with the defaults answers with Content-Length
    // 0.
    QByteArray body;
    // Example: announce = body size - 40 promises fewer bytes than are then written, as in the
    // "larger than announced" row.
    qint64 announce = -1; // Content-Length sent; -1: the body's size
    // Example: send = body size / 2 closes the connection halfway while the header still announces
    // the full size, as in the "truncated download" row.
    qint64 send = -1;     // bytes actually sent before closing; -1: all
};

// Answers exactly one GET per connection from routes, always with Connection: close, and counts
// every requested path in hits, unknown ones included.
class TTinyServer : public QObject
{
public:
    TTinyServer()
    {
        // Port 0 by default, so the system picks a free port; Url reads it back, and nothing in
        // the test depends on a fixed number.
        FServer.listen(QHostAddress::LocalHost);
        connect(&FServer, &QTcpServer::newConnection, this, [this] {
            // Drained in a loop because one newConnection signal can stand for several queued
            // connections.
            while (QTcpSocket* socket = FServer.nextPendingConnection())
                serve(socket);
        });
    }
    // Url(QString()) yields just the scheme, host and port, which installUpdater writes as
    // DownloadHost.
    QString Url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(FServer.serverPort()).arg(path);
    }
    // Filled by each test after construction; a route set later still applies to requests that
    // arrive afterwards, since serve looks it up per request.
    QMap<QByteArray, TRoute> routes;
    // Keyed by path without the query string; tests use it to prove that a download did or did not
    // happen.
    QMap<QByteArray, int> hits;

private:
    QTcpServer FServer;

    void serve(QTcpSocket* socket)
    {
        // Parented to the server so sockets still open are freed with it when cleanup resets
        // FServer; on disconnect deleteLater frees them earlier.
        socket->setParent(this);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // Bytes are gathered per socket until the blank line that ends the headers has
            // arrived, since readyRead may deliver a request in pieces; any request body is
            // ignored.
            QByteArray& request = FPending[socket];
            request += socket->readAll();
            if (!request.contains("\r\n\r\n"))
                return;
            // Only the request line is parsed: split on spaces it gives method, path and protocol.
            const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
            FPending.remove(socket);
            // A request line without a path counts under the empty path, which has no route and so
            // gets the 404.
            const QByteArray path = line.size() > 1 ? line.at(1).split('?').first() : QByteArray();
            // Counted before the route check, so a 404 also shows up in hits.
            hits[path] += 1;
            if (!routes.contains(path)) {
                socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
                return;
            }
            const TRoute& route = routes[path];
            // The announced length is independent of what is written, which lets rows announce
            // more or fewer bytes than are sent.
            const qint64 announce = route.announce < 0 ? route.body.size() : route.announce;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                          QByteArray::number(announce) + "\r\nConnection: close\r\n\r\n");
            // disconnectFromHost after writing still sends the buffered bytes before closing, so
            // the short or overlong body does reach the client.
            socket->write(route.send < 0 ? route.body : route.body.left(route.send));
            socket->disconnectFromHost();
        });
    }
    QMap<QTcpSocket*, QByteArray> FPending;
};

struct TKeys {
    // Sized for the key pair of libsodium's crypto_sign functions, which write into these buffers
    // in place.
    QByteArray publicKey{crypto_sign_PUBLICKEYBYTES, '\0'};
    QByteArray secretKey{crypto_sign_SECRETKEYBYTES, '\0'};
    // Needs sodium_init to have run, which initTestCase does before generating both pairs.
    void generate()
    {
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(secretKey.data()));
    }
};

// Shell script that writes restarted.txt beside itself; the appearance of that file proves the
// updater started the newly installed program.
const QByteArray newProgram = "#!/bin/sh\necho started > \"$(dirname \"$0\")/restarted.txt\"\n";

// Entries in extra are appended after the three standard ones, so any extra entry makes an archive
// with different bytes and a different signature.
QByteArray releaseZip(const QList<TTestZipEntry>& extra = {})
{
    // The main program entry carries a regular-file mode with execute bits so it can be run once
    // unpacked.
    QList<TTestZipEntry> entries{{QStringLiteral("mirvahs"), newProgram, AE_IFREG | 0755},
                                 {QStringLiteral("version.txt"), "new"},
                                 {QStringLiteral("res/pf/1.png"), "class picture"}};
    entries += extra;
    return buildTestZip(entries);
}

} // namespace

// ---------------------------------------------------------------------------------------------

class TestUpdateE2E : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void updaterRun_data();
    void updaterRun();
    void wrongArgumentCountEndsAtOnce_data();
    void wrongArgumentCountEndsAtOnce();
    void secondUpdaterEndsAtOnce();
    void versionPrintsAndEnds();
    // The error box first: run after the question test it was seen to miss its box now and then.
    void errorBoxInModeTwo();
    void questionCancelledDownloadsNothing();
    void upToDateInModeTwoEndsAtOnce();
    void mainProgramThatDoesNotEnd();
    void plantedArchiveNameIsNotUsed_data();
    void plantedArchiveNameIsNotUsed();
    void realProgramUpdates();

private:
    // Signs the archives the updater should accept; its public key goes into deploy.ini.
    TKeys FKeys;
    // Signs with a key the updater is never given, for the "wrong key" row.
    TKeys FOtherKeys;
    // Recreated by init for every test function and data row; resetting it in cleanup deletes the
    // whole tree.
    std::unique_ptr<QTemporaryDir> FRoot;
    std::unique_ptr<TTinyServer> FServer;
    QString FInstall;
    QString FTemp;
    QString FRun;
    // Owned here, not parented; cleanup kills and deletes it, even when startStandIn failed
    // halfway.
    QProcess* FStandIn = nullptr;
    quint64 FWindow = 0;

    void installUpdater(const QByteArray& publicKey);
    bool startStandIn(bool ignoreQuit = false);
    QProcess* startUpdater(const QStringList& arguments);
    QStringList arguments(int mode, const QString& show = QStringLiteral("0")) const;
    static bool waitFinished(QProcess* process, int ms);
};

// Runs before any _data function, so the keys exist when updaterRun_data signs archives with them.
void TestUpdateE2E::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display (run under Xvfb)");
    if (!QFileInfo(QStringLiteral(MIRVAHS_BIN_DIR "/update")).isExecutable())
        QSKIP("the update program is not built");
    QVERIFY(sodium_init() >= 0);
    FKeys.generate();
    FOtherKeys.generate();
}

// Every test starts from the same old installation: version.txt reading old and a mirvahs script
// that only exits, both compared later to prove nothing changed.
void TestUpdateE2E::init()
{
    FRoot = std::make_unique<QTemporaryDir>();
    QVERIFY(FRoot->isValid());
    FInstall = FRoot->filePath(QStringLiteral("install"));
    FTemp = FRoot->filePath(QStringLiteral("tmp"));
    FRun = FRoot->filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(FInstall) && QDir().mkpath(FTemp) && QDir().mkpath(FRun));
    // Owner-only permissions, as expected of an XDG runtime folder; the updater keeps its
    // single-instance lock there.
    QVERIFY(QFile::setPermissions(FRun, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(writeFile(FInstall + QStringLiteral("/version.txt"), "old"));
    QVERIFY(writeFile(FInstall + QStringLiteral("/mirvahs"), "#!/bin/sh\nexit 0\n", true));
    // A new server per test, so routes and hits start empty and the port differs from run to run.
    FServer = std::make_unique<TTinyServer>();
}

void TestUpdateE2E::cleanup()
{
    if (FStandIn) {
        FStandIn->kill();
        FStandIn->waitForFinished(5000);
        delete FStandIn;
        FStandIn = nullptr;
    }
    // The server goes before the folder tree, so no socket is still serving while its files are
    // deleted.
    FServer.reset();
    FRoot.reset();
}

// Copies the built updater into the installation and writes deploy.ini pointing at the test
// server; an empty key leaves out the UpdatePublicKey line, as the "no key" row needs.
void TestUpdateE2E::installUpdater(const QByteArray& publicKey)
{
    QVERIFY(QFile::copy(QStringLiteral(MIRVAHS_BIN_DIR "/update"), FInstall + QStringLiteral("/update")));
    QByteArray deploy = "[Deploy]\nDownloadHost=" + FServer->Url(QString()).toUtf8() + "\n";
    if (!publicKey.isEmpty())
        deploy += "UpdatePublicKey=" + publicKey.toBase64() + "\n";
    QVERIFY(writeFile(FInstall + QStringLiteral("/deploy.ini"), deploy));
}

bool TestUpdateE2E::startStandIn(bool ignoreQuit)
{
    FStandIn = new QProcess;
    QStringList args{QStringLiteral("--stand-in-window"), FInstall};
    if (ignoreQuit)
        args << QStringLiteral("--ignore-quit");
    FStandIn->start(QCoreApplication::applicationFilePath(), args);
    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    while (clock.elapsed() < 15000) {
        FStandIn->waitForReadyRead(100);
        out += FStandIn->readAllStandardOutput();
        const qsizetype at = out.indexOf("WINDOW ");
        // Requires the newline after the marker, so an id that arrived in two pieces is not parsed
        // half-read.
        if (at >= 0 && out.indexOf('\n', at) > at) {
            // 7 is the length of the marker. Example: out = "WINDOW 4194305\n" gives at = 0, the
            // newline at 14, and mid(7, 7) = "4194305".
            FWindow = out.mid(at + 7, out.indexOf('\n', at) - at - 7).toULongLong();
            // Give the window time to be mapped with its process id.
            QTest::qWait(300);
            return FWindow != 0;
        }
    }
    return false;
}

// The seven arguments in order: the running version 1.13, the version query URL, the archive URL,
// the mode, the window id, the show flag and the main program path. The "same version" row shows
// that 1.13 counts as up to date.
QStringList TestUpdateE2E::arguments(int mode, const QString& show) const
{
    return {QStringLiteral("1.13"),
            FServer->Url(QStringLiteral("/down/hs/getver.php")),
            FServer->Url(QStringLiteral("/down/hs/mirvahs.zip")),
            QString::number(mode),
            QString::number(FWindow),
            show,
            FInstall + QStringLiteral("/mirvahs")};
}

// TMPDIR points into the test root, so the downloaded archive lands in FTemp, where tests check
// that it is gone afterwards.
QProcess* TestUpdateE2E::startUpdater(const QStringList& args)
{
    auto* process = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), FTemp);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRun); // its own single-instance lock
    // The messages and states it shows, read back below, are its debug output.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("mirvahs.update.debug=true"));
    process->setProcessEnvironment(env);
    // Merged, so readAll returns the debug lines whichever channel they were written to.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(FInstall + QStringLiteral("/update"), args);
    return process;
}

// Returns false on timeout and leaves the process running; callers that hold it in a
// QScopedPointer delete it at the end of the test.
bool TestUpdateE2E::waitFinished(QProcess* process, int ms)
{
    // Keep serving HTTP while waiting.
    return QTest::qWaitFor([process] { return process->state() == QProcess::NotRunning; }, ms);
}

void TestUpdateE2E::updaterRun_data()
{
    QTest::addColumn<QByteArray>("answerBody");
    QTest::addColumn<QByteArray>("zip");
    // With 1 installUpdater gets an empty key and writes no UpdatePublicKey line.
    QTest::addColumn<int>("keyChoice"); // 0 the signing key, 1 none in deploy.ini
    QTest::addColumn<qint64>("announce");
    QTest::addColumn<qint64>("send");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("told"); // the main program was told to close
    QTest::addColumn<bool>("downloaded");
    QTest::addColumn<QString>("message");

    const QByteArray zip = releaseZip();
    auto body = [](const QByteArray& ver, const QString& sig) -> QByteArray {
        QByteArray b = "{\"ver\":" + ver;
        if (!sig.isNull())
            b += ",\"sig\":\"" + sig.toLatin1() + "\"";
        return b + "}";
    };
    // Binds the archive to version 1.14; rows that reuse it with another announced version or
    // another archive must be refused.
    const QString good = TUpdateSignature::Sign(zip, "1.14", FKeys.secretKey);

    QTest::newRow("installs") << body("1.14", good) << zip << 0 << qint64(-1) << qint64(-1) << true << true << true
                              << QStringLiteral("更新完成!");
    QTest::newRow("version as a string") << body("\"1.14\"", good) << zip << 0 << qint64(-1) << qint64(-1) << true
                                         << true << true << QStringLiteral("更新完成!");
    QTest::newRow("same version") << body("1.13", TUpdateSignature::Sign(zip, "1.13", FKeys.secretKey)) << zip << 0
                                  << qint64(-1) << qint64(-1) << false << false << false
                                  << QStringLiteral("当前已是最新版本！");
    QTest::newRow("empty answer") << QByteArray() << zip << 0 << qint64(-1) << qint64(-1) << false << false << false
                                  << QStringLiteral("连接服务器失败！");
    QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << zip << 0 << qint64(-1) << qint64(-1) << false
                              << false << false << QStringLiteral("连接服务器异常，消息=版本信息格式错误!");
    QTest::newRow("no ver") << QByteArray("{\"version\":1.14}") << zip << 0 << qint64(-1) << qint64(-1) << false
                            << false << false << QStringLiteral("连接服务器异常，消息=版本信息缺少ver!");
    QTest::newRow("no signature") << body("1.14", QString()) << zip << 0 << qint64(-1) << qint64(-1) << false << false
                                  << false << QStringLiteral("服务器未提供签名");
    QTest::newRow("no key") << body("1.14", good) << zip << 1 << qint64(-1) << qint64(-1) << false << false << false
                            << QStringLiteral("未配置更新公钥");
    // downloaded is true here and in the other signature-failure rows: the signature can only be
    // checked after the archive has arrived.
    QTest::newRow("wrong key") << body("1.14", TUpdateSignature::Sign(zip, "1.14", FOtherKeys.secretKey)) << zip << 0
                               << qint64(-1) << qint64(-1) << false << false << true << QStringLiteral("签名校验失败");
    const QByteArray oldZip = buildTestZip({{QStringLiteral("version.txt"), "older"}});
    QTest::newRow("old archive, higher version")
        << body("1.14", TUpdateSignature::Sign(oldZip, "1.12", FKeys.secretKey)) << oldZip << 0 << qint64(-1)
        << qint64(-1) << false << false << true << QStringLiteral("签名校验失败");
    // Flips one bit in the eighth byte of the decoded signature, so it stays valid base64 of the
    // same length but no longer verifies.
    QByteArray badSig = QByteArray::fromBase64(good.toLatin1());
    badSig[7] = char(badSig[7] ^ 0x10);
    QTest::newRow("bad signature") << body("1.14", QString::fromLatin1(badSig.toBase64())) << zip << 0 << qint64(-1)
                                   << qint64(-1) << false << false << true << QStringLiteral("签名校验失败");
    // Refused before any download (downloaded false), unlike a well-formed signature that fails to
    // verify.
    QTest::newRow("signature not base64") << body("1.14", QStringLiteral("%%not base64%%")) << zip << 0 << qint64(-1)
                                          << qint64(-1) << false << false << false << QStringLiteral("签名格式错误");
    const QByteArray otherZip = releaseZip({{QStringLiteral("other.txt"), "other"}});
    QTest::newRow("signature of another archive")
        << body("1.14", TUpdateSignature::Sign(otherZip, "1.14", FKeys.secretKey)) << zip << 0 << qint64(-1)
        << qint64(-1) << false << false << true << QStringLiteral("签名校验失败");
    // A signature made for 1.14 offered with version 1.15 must fail, since the version is part of
    // what was signed.
    QTest::newRow("replayed under a newer version") << body("1.15", good) << zip << 0 << qint64(-1) << qint64(-1)
                                                    << false << false << true << QStringLiteral("签名校验失败");
    // The served archive is itself cut to two thirds, with a matching Content-Length, so the
    // transfer looks complete and only the signature catches it.
    QTest::newRow("cut archive, served whole")
        << body("1.14", good) << zip.left(zip.size() * 2 / 3) << 0 << qint64(-1) << qint64(-1) << false << false << true
        << QStringLiteral("签名校验失败");
    // Half the bytes arrive under a full-size Content-Length; the expected message is a connection
    // error, not a signature failure.
    QTest::newRow("truncated download") << body("1.14", good) << zip << 0 << qint64(-1) << qint64(zip.size() / 2)
                                        << false << false << true << QStringLiteral("连接服务器异常");
    // Forty bytes more than announced arrive; the check still ends in a signature failure.
    QTest::newRow("larger than announced") << body("1.14", good) << zip << 0 << qint64(zip.size() - 40) << qint64(-1)
                                           << false << false << true << QStringLiteral("签名校验失败");
    // Signed, so the main program is told, but refused when unpacked: nothing changes.
    const QByteArray traversal = releaseZip({{QStringLiteral("../evil.txt"), "x"}});
    QTest::newRow("traversal entry") << body("1.14", TUpdateSignature::Sign(traversal, "1.14", FKeys.secretKey))
                                     << traversal << 0 << qint64(-1) << qint64(-1) << false << true << true
                                     << QStringLiteral("更新失败，原有程序未改动");
    const QByteArray link = releaseZip({{QStringLiteral("res/link"), {}, AE_IFLNK | 0777, "/etc"}});
    QTest::newRow("symlink entry") << body("1.14", TUpdateSignature::Sign(link, "1.14", FKeys.secretKey)) << link << 0
                                   << qint64(-1) << qint64(-1) << false << true << true
                                   << QStringLiteral("更新失败，原有程序未改动");
}

void TestUpdateE2E::updaterRun()
{
    QFETCH(QByteArray, answerBody);
    QFETCH(QByteArray, zip);
    QFETCH(int, keyChoice);
    QFETCH(qint64, announce);
    QFETCH(qint64, send);
    QFETCH(bool, installed);
    QFETCH(bool, told);
    QFETCH(bool, downloaded);
    QFETCH(QString, message);

    installUpdater(keyChoice == 0 ? FKeys.publicKey : QByteArray());
    FServer->routes["/down/hs/getver.php"] = TRoute{answerBody};
    FServer->routes["/down/hs/mirvahs.zip"] = TRoute{zip, announce, send};
    QVERIFY(startStandIn());

    // Mode 3 with show 1; upToDateInModeTwoEndsAtOnce notes that this mode counts down before
    // ending.
    QScopedPointer<QProcess> updater(startUpdater(arguments(3, QStringLiteral("1"))));
    QVERIFY(waitFinished(updater.data(), 60000));
    const QString output = QString::fromUtf8(updater->readAll());
    QVERIFY2(output.contains(message), qPrintable(output));
    QCOMPARE(updater->exitCode(), 0);
    // Compared as a yes/no: some rows end after the version query, others only after the archive
    // was fetched.
    QCOMPARE(FServer->hits.value("/down/hs/mirvahs.zip") > 0, downloaded);

    // Told: the stand-in ended by itself and wrote its settings while the old files were there.
    if (told) {
        QVERIFY(waitFinished(FStandIn, 5000));
        QCOMPARE(readFile(FInstall + QStringLiteral("/mirvahs.ini")), QByteArray("[Update]\nseen=old\nreceived=1\n"));
    } else {
        QCOMPARE(FStandIn->state(), QProcess::Running);
    }
    QCOMPARE(readFile(FInstall + QStringLiteral("/version.txt")), installed ? QByteArray("new") : QByteArray("old"));
    if (installed) {
        QCOMPARE(readFile(FInstall + QStringLiteral("/res/pf/1.png")), QByteArray("class picture"));
        // Polled because the new program is started after the updater's own work and may run a
        // little later.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(FInstall + QStringLiteral("/restarted.txt")), 20000);
    } else {
        // Byte-for-byte the script init wrote, so a partly unpacked release would fail here.
        QCOMPARE(readFile(FInstall + QStringLiteral("/mirvahs")), QByteArray("#!/bin/sh\nexit 0\n"));
        QVERIFY(!QFile::exists(FInstall + QStringLiteral("/res")));
        QVERIFY(!QFile::exists(FInstall + QStringLiteral("/restarted.txt")));
    }
    // Nothing outside the installation, no staging left beside it, and no archive left behind.
    QVERIFY(!QFile::exists(FRoot->filePath(QStringLiteral("evil.txt"))));
    // Exactly the three folders init made: no evil.txt, staging or backup folder may appear beside
    // the installation.
    QCOMPARE(QDir(FRoot->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("install"), QStringLiteral("run"), QStringLiteral("tmp")}));
    QVERIFY(!QFile::exists(FTemp + QStringLiteral("/mirvahs.zip")));
}

void TestUpdateE2E::wrongArgumentCountEndsAtOnce_data()
{
    // The updater takes seven arguments; 0, 6 and 8 are the counts around it.
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("six") << 6;
    QTest::newRow("eight") << 8;
}

void TestUpdateE2E::wrongArgumentCountEndsAtOnce()
{
    QFETCH(int, count);
    installUpdater(FKeys.publicKey);
    QStringList args = arguments(2);
    // Trims or pads the seven arguments from arguments(2) to the wanted count.
    while (args.size() > count)
        args.removeLast();
    while (args.size() < count)
        args << QStringLiteral("extra");
    QScopedPointer<QProcess> updater(startUpdater(args));
    QVERIFY(waitFinished(updater.data(), 5000));
    QCOMPARE(updater->exitCode(), 0);
    // An empty hits map proves the updater ended before any network request.
    QVERIFY(FServer->hits.isEmpty());
}

void TestUpdateE2E::secondUpdaterEndsAtOnce()
{
    // The first waits at its question; a second one with the same lock ends at once.
    const QByteArray zip = releaseZip();
    installUpdater(FKeys.publicKey);
    FServer->routes["/down/hs/getver.php"] =
        TRoute{"{\"ver\":1.14,\"sig\":\"" + TUpdateSignature::Sign(zip, "1.14", FKeys.secretKey).toLatin1() + "\"}"};
    // Mode 1 with no archive route: the first updater stops at its question and holds the lock.
    QScopedPointer<QProcess> first(startUpdater(arguments(1)));
    // Waiting for its version query makes sure the first process got far enough to hold the lock
    // before the second starts.
    QTRY_VERIFY_WITH_TIMEOUT(FServer->hits.value("/down/hs/getver.php") == 1, 20000);
    QScopedPointer<QProcess> second(startUpdater(arguments(1)));
    QVERIFY(waitFinished(second.data(), 5000));
    QCOMPARE(second->exitCode(), 0);
    // Still one query: the second updater ended without asking the server.
    QCOMPARE(FServer->hits.value("/down/hs/getver.php"), 1);
    QCOMPARE(first->state(), QProcess::Running);
    first->kill();
    first->waitForFinished(5000);
}

void TestUpdateE2E::versionPrintsAndEnds()
{
    // No display at all: the answer needs neither a window nor the single-instance lock.
    installUpdater(FKeys.publicKey);
    QProcess updater;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), FTemp);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRun);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    updater.setProcessEnvironment(env);
    updater.start(FInstall + QStringLiteral("/update"), {QStringLiteral("--version")});
    QVERIFY(updater.waitForFinished(10000));
    QCOMPARE(updater.exitStatus(), QProcess::NormalExit);
    QCOMPARE(updater.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(updater.readAllStandardOutput()),
             QStringLiteral("update " MIRVAHS_PROJECT_VERSION "\n"));
    // Empty folders show that --version created no temporary or lock file.
    QCOMPARE(QDir(FTemp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QDir(FRun).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(FServer->hits.isEmpty());
}

// Takes the first line of the search output as the window id; an empty result means no window has
// that title yet.
static bool findWindowOnce(const QString& title, QString* id)
{
    *id = TXDoTool::Run({QStringLiteral("search"), QStringLiteral("--name"), title}, 5000)
              .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
              .value(0);
    return !id->isEmpty();
}

// Waits up to `ms` for a window with that title to appear.
static bool findWindow(const QString& title, QString* id, int ms = 15000)
{
    // qWaitFor keeps the event loop running, so the test server answers while the window is
    // awaited.
    return QTest::qWaitFor([&] { return findWindowOnce(title, id); }, ms);
}

// Types the key into the window as a player would: the window manager makes it the active
// window first (a key sent while another window has the focus would be lost).
static void pressKey(const QString& window, const QString& key)
{
    // A failed activation only warns; the key is sent anyway and the test's later checks decide.
    if (!TXDoTool::Activate(window))
        qWarning("the window %s did not become active", qPrintable(window));
    // Sent without a window argument, so it goes to whichever window has the focus after the
    // activation.
    TXDoTool::Run({QStringLiteral("key"), key});
}

void TestUpdateE2E::questionCancelledDownloadsNothing()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed");
    const QByteArray zip = releaseZip();
    installUpdater(FKeys.publicKey);
    FServer->routes["/down/hs/getver.php"] =
        TRoute{"{\"ver\":1.14,\"sig\":\"" + TUpdateSignature::Sign(zip, "1.14", FKeys.secretKey).toLatin1() + "\"}"};
    FServer->routes["/down/hs/mirvahs.zip"] = TRoute{zip};
    QVERIFY(startStandIn());
    // Hidden updater (show 0): the question is shown all the same.
    QScopedPointer<QProcess> updater(startUpdater(arguments(1, QStringLiteral("0"))));
    QString box;
    if (!findWindow(QStringLiteral("新版本提示"), &box))
        QFAIL(qPrintable(QStringLiteral("state %1, exit %2: ").arg(updater->state()).arg(updater->exitCode()) +
                         QString::fromUtf8(updater->readAll())));
    // Escape dismisses the question without accepting it; the checks below require that nothing
    // was downloaded or changed.
    pressKey(box, QStringLiteral("Escape"));
    QVERIFY(waitFinished(updater.data(), 10000));
    QCOMPARE(FServer->hits.value("/down/hs/mirvahs.zip"), 0);
    QCOMPARE(FStandIn->state(), QProcess::Running);
    QCOMPARE(readFile(FInstall + QStringLiteral("/version.txt")), QByteArray("old"));
}

void TestUpdateE2E::errorBoxInModeTwo()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed");
    installUpdater(FKeys.publicKey);
    // An empty version answer, which in updaterRun gives the connection failure message, here
    // shown in a box.
    FServer->routes["/down/hs/getver.php"] = TRoute{QByteArray()};
    QScopedPointer<QProcess> updater(startUpdater(arguments(2)));
    QString box;
    if (!findWindow(QStringLiteral("更新错误！"), &box))
        QFAIL(qPrintable(QStringLiteral("state %1, exit %2: ").arg(updater->state()).arg(updater->exitCode()) +
                         QString::fromUtf8(updater->readAll())));
    // Checked before the key is pressed: the process must still be waiting for the box to be
    // dismissed.
    QCOMPARE(updater->state(), QProcess::Running); // the box holds it
    pressKey(box, QStringLiteral("Return"));
    QVERIFY(waitFinished(updater.data(), 5000));
    QVERIFY(QString::fromUtf8(updater->readAll()).contains(QStringLiteral("连接服务器失败！")));
}

void TestUpdateE2E::upToDateInModeTwoEndsAtOnce()
{
    installUpdater(FKeys.publicKey);
    // No signature is needed, since an up-to-date answer leads to no download.
    FServer->routes["/down/hs/getver.php"] = TRoute{"{\"ver\":1.13}"};
    QScopedPointer<QProcess> updater(startUpdater(arguments(2)));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(waitFinished(updater.data(), 10000));
    // No three-second countdown in mode 2 (mode 3 counts down, see updaterRun).
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(QString::fromUtf8(updater->readAll()).contains(QStringLiteral("当前已是最新版本！")));
}

void TestUpdateE2E::mainProgramThatDoesNotEnd()
{
    const QByteArray zip = releaseZip();
    installUpdater(FKeys.publicKey);
    FServer->routes["/down/hs/getver.php"] =
        TRoute{"{\"ver\":1.14,\"sig\":\"" + TUpdateSignature::Sign(zip, "1.14", FKeys.secretKey).toLatin1() + "\"}"};
    FServer->routes["/down/hs/mirvahs.zip"] = TRoute{zip};
    QVERIFY(startStandIn(true));
    QScopedPointer<QProcess> updater(startUpdater(arguments(3)));
    QVERIFY(waitFinished(updater.data(), 60000));
    const QString output = QString::fromUtf8(updater->readAll());
    QVERIFY2(output.contains(QStringLiteral("主程序没有退出，更新未安装！")), qPrintable(output));
    QCOMPARE(FStandIn->state(), QProcess::Running);
    QCOMPARE(readFile(FInstall + QStringLiteral("/version.txt")), QByteArray("old"));
    // The archive is removed even though nothing was installed.
    QVERIFY(!QFile::exists(FTemp + QStringLiteral("/mirvahs.zip")));
}

void TestUpdateE2E::plantedArchiveNameIsNotUsed_data()
{
    QTest::addColumn<QString>("planted");
    QTest::newRow("link to a file of the player's") << QStringLiteral("link");
    QTest::newRow("folder in the way") << QStringLiteral("folder");
}

void TestUpdateE2E::plantedArchiveNameIsNotUsed()
{
    // Another user of the machine plants something at the archive's old fixed name in the shared
    // temporary folder: the update neither writes through it nor is stopped by it.
    QFETCH(QString, planted);
    // A file outside the installation whose content must survive the update untouched.
    const QString victim = FRoot->filePath(QStringLiteral("victim.txt"));
    QVERIFY(writeFile(victim, "the player's own file"));
    // The archive's fixed name inside the updater's TMPDIR.
    const QString trap = FTemp + QStringLiteral("/mirvahs.zip");
    // Either a symbolic link at that name pointing at the victim file, or a folder with a
    // subfolder in it occupying the name.
    if (planted == QLatin1String("link"))
        QVERIFY(QFile::link(victim, trap));
    else
        QVERIFY(QDir().mkpath(trap + QStringLiteral("/x")));

    const QByteArray zip = releaseZip();
    installUpdater(FKeys.publicKey);
    FServer->routes["/down/hs/getver.php"] =
        TRoute{"{\"ver\":1.14,\"sig\":\"" + TUpdateSignature::Sign(zip, "1.14", FKeys.secretKey).toLatin1() + "\"}"};
    FServer->routes["/down/hs/mirvahs.zip"] = TRoute{zip};
    QVERIFY(startStandIn());
    QScopedPointer<QProcess> updater(startUpdater(arguments(3)));
    QVERIFY(waitFinished(updater.data(), 60000));
    const QString output = QString::fromUtf8(updater->readAll());
    // The update must still finish: the planted name neither stopped it nor was written through.
    QVERIFY2(output.contains(QStringLiteral("更新完成!")), qPrintable(output));
    QCOMPARE(readFile(FInstall + QStringLiteral("/version.txt")), QByteArray("new"));
    QCOMPARE(readFile(victim), QByteArray("the player's own file"));
}

// The process ids whose program file is `path`.
static QList<qint64> processesOf(const QString& path)
{
    QList<qint64> pids;
    // Canonical, because /proc/pid/exe links to the resolved program path; a path through a link
    // would never match.
    const QString wanted = QFileInfo(path).canonicalFilePath();
    // Linux-only: one numeric folder per running process.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        // Non-numeric entries are skipped; an exe link that cannot be read gives an empty target
        // and so never matches.
        if (ok && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() == wanted)
            pids << pid;
    }
    return pids;
}

void TestUpdateE2E::realProgramUpdates()
{
    const QString bin = QStringLiteral(MIRVAHS_BIN_DIR);
    if (!QFileInfo(bin + QStringLiteral("/mirvahs")).isExecutable())
        QSKIP("the main program is not built");
    if (!QFileInfo(bin + QStringLiteral("/mirvahs-demo-site")).isExecutable())
        QSKIP("the demo site is not built");

    // Release 1.14: a marker file and a "mirvahs" that only notes that it was started (the real
    // program would check again and, still calling itself 1.13, update for ever).
    const QString release = FRoot->filePath(QStringLiteral("release"));
    QVERIFY(writeFile(release + QStringLiteral("/mirvahs"), newProgram, true));
    QVERIFY(writeFile(release + QStringLiteral("/release.txt"), "1.14"));
    // The demo site offers the release folder as version 1.14.
    DemoSite site({QStringLiteral("--release"), release, QStringLiteral("--release-version"), QStringLiteral("1.14")});
    QVERIFY2(site.isRunning(), qPrintable(site.errorText()));

    QFile::remove(FInstall + QStringLiteral("/mirvahs"));
    QVERIFY(QFile::copy(bin + QStringLiteral("/mirvahs"), FInstall + QStringLiteral("/mirvahs")));
    QVERIFY(QFile::copy(bin + QStringLiteral("/update"), FInstall + QStringLiteral("/update")));
    // The demo site writes the deploy.ini of this installation; an empty result fails the test.
    QVERIFY(!site.writeDeploy(FInstall).isEmpty());
    // Automatic installation: the updater started at launch asks nothing (mode 2).
    QVERIFY(writeFile(FInstall + QStringLiteral("/mirvahs.ini"), "[Update]\nHS_AutoInstallUpdate=1\n"));

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), FTemp);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRun);
    // HOME points inside the test root, so the real program's per-user files land in the temporary
    // tree.
    env.insert(QStringLiteral("HOME"), FRoot->filePath(QStringLiteral("home")));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(FInstall + QStringLiteral("/mirvahs"), QStringList());
    QVERIFY(program.waitForStarted(10000));

    // Message 1321 ends it normally: exit code 0 and its settings written.
    QVERIFY2(waitFinished(&program, 90000), "the main program was not told to end");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QByteArray ini = readFile(FInstall + QStringLiteral("/mirvahs.ini"));
    // The real program rewrote mirvahs.ini on exit: a [Config] section and the flag in its own
    // spaced format.
    QVERIFY2(ini.contains("[Config]") && ini.contains("HS_AutoInstallUpdate = 1"), ini.constData());

    // Then the files are replaced, the new program is started and the archive is gone.
    QTRY_COMPARE_WITH_TIMEOUT(readFile(FInstall + QStringLiteral("/release.txt")), QByteArray("1.14"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(FInstall + QStringLiteral("/restarted.txt")), 20000);
    // Waits until no process runs the installed updater, so the archive check below comes after it
    // has finished.
    QTRY_VERIFY_WITH_TIMEOUT(processesOf(FInstall + QStringLiteral("/update")).isEmpty(), 20000);
    QVERIFY(!QFile::exists(FTemp + QStringLiteral("/mirvahs.zip")));
    // The demo site's log confirms the archive was fetched from it.
    QVERIFY(site.logLines().contains(QStringLiteral("/down/hs/mirvahs.zip")));
}

int main(int argc, char** argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--stand-in-window") == 0)
        return runStandIn(argc, argv);
    // QApplication rather than a core application, since QTest::qWait and the window search need a
    // GUI event loop.
    QApplication app(argc, argv);
    TestUpdateE2E test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_update_e2e.moc"
