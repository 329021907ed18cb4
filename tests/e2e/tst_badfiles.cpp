// Bad files at start: each file the program reads when it starts, replaced by something
// unusable, must neither stop it nor keep the start window from showing, and what it ignored is
// said on stderr.

#include "AccountStore.h"
#include "AppPaths.h"
#include "DemoSite.h"
#include "HsConfig.h"
#include "HsFuncs.h"
#include "LogUrl.h"
#include "ProgramEnvironment.h"
#include "SlideCache.h"
#include "TestKeyring.h"
#include "XDoTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/stat.h>

namespace {

// The int column of the data table is cast back to this enum, so a row's kind depends on the order
// of these values.
enum class Kind { Empty, Cut, Random, Directory, Huge, WrongEncoding };

// Width and height in pixels by which RunUntilStartShows recognises the start window among the
// program's visible windows with its title.
constexpr QSize StartSize(782, 369);

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates an existing file; the parent folder must already exist.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Replaces the file by the bad kind of it.
bool spoil(const QString& path, Kind kind)
{
    // A missing or empty file cannot be spoiled, so the caller's QVERIFY2 fails and names the
    // path. Removing the file first also lets Directory put a folder in its place.
    const QByteArray good = readFile(path);
    if (good.isEmpty() || !QFile::remove(path))
        return false;
    switch (kind) {
    case Kind::Empty:
        return writeFile(path, QByteArray());
    case Kind::Cut:
        // Keeps the first half: a 1000-byte file becomes its first 500 bytes.
        return writeFile(path, good.left(good.size() / 2));
    case Kind::Random: {
        QByteArray noise(4096, '\0');
        // The fixed seed gives the same 4096 noise bytes on every run, so a failure repeats.
        QRandomGenerator random(42);
        for (char& c : noise)
            c = char(random.bounded(256));
        return writeFile(path, noise);
    }
    case Kind::Directory:
        return QDir().mkpath(path + QStringLiteral("/inner"));
    case Kind::Huge: {
        QFile f(path);
        // The good content comes first, then resize stretches the file to 64 MiB; the added bytes
        // are zeros.
        return f.open(QIODevice::WriteOnly) && f.write(good) == good.size() && f.resize(64 * 1024 * 1024);
    }
    case Kind::WrongEncoding: {
        // Text files as UTF-16; a picture as the base64 text of it.
        if (path.endsWith(QLatin1String(".jpg")))
            return writeFile(path, good.toBase64());
        // With a byte-order mark; ASCII settings text doubles in length, with a zero byte after
        // each character.
        QStringEncoder utf16(QStringEncoder::Utf16, QStringEncoder::Flag::WriteBom);
        return writeFile(path, utf16(QString::fromUtf8(good)));
    }
    }
    // Only reached for an int outside the enum's values.
    return false;
}

// Five slides with ids 1 to 5, matching the five pictures Install saves into the cache.
QJsonObject slideAnswer()
{
    QJsonArray data;
    for (int i = 1; i <= 5; ++i)
        data.append(QJsonObject{{QStringLiteral("slide_id"), QString::number(i)},
                                {QStringLiteral("subject"), QStringLiteral("幻灯 %1").arg(i)},
                                {QStringLiteral("link"), QStringLiteral("http://127.0.0.1/%1").arg(i)},
                                {QStringLiteral("img"), QStringLiteral("http://127.0.0.1/%1.jpg").arg(i)}});
    return QJsonObject{{QStringLiteral("total_rows"), 6}, {QStringLiteral("data"), data}};
}

} // namespace

// Each row installs a portable copy of the program into its own temporary folder, spoils or plants
// one file and starts it; the demo site is shared by every row.
class TestBadFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startsWithBadFile_data();
    void startsWithBadFile();
    void startsWithHostilePrefix_data();
    void startsWithHostilePrefix();

private:
    bool Install(const QString& dir, bool* autoLogin);
    void RunUntilStartShows(const QTemporaryDir& root, const QString& install, int lingerMs, QString* err);

    // Started once in initTestCase; each row's deploy.ini points at it.
    std::unique_ptr<DemoSite> FSite;
    QString FBin;
};

void TestBadFiles::initTestCase()
{
    // Skips instead of failing where windows cannot be found: the checks need an X display,
    // xdotool and the built main program.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display (run under Xvfb)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed");
    FBin = QStringLiteral(MIRVAHS_BIN_DIR);
    if (!QFileInfo(FBin + QStringLiteral("/mirvahs")).isExecutable())
        QSKIP("the main program is not built");
    FSite = std::make_unique<DemoSite>();
    QVERIFY2(FSite->isRunning(), qPrintable(FSite->errorText()));
}

// A working installation: settings with a fresh slide download, the slide cache and its
// pictures, an account that logs in by itself with its picture kept.
bool TestBadFiles::Install(const QString& dir, bool* autoLogin)
{
    // writeDeploy copies the running site's deploy.ini, so this needs the site.
    if (!QFile::copy(FBin + QStringLiteral("/mirvahs"), dir + QStringLiteral("/mirvahs")) ||
        FSite->writeDeploy(dir).isEmpty())
        return false;
    const TAppPaths paths = TAppPaths::Portable(dir);
    THsConfig config(paths.ConfigFile());
    config.Set(&THSConfigVar::HS_SlideUpdate, QDateTime::currentDateTime());
    // The && chain skips every later step after the first failure, and the whole install then
    // reports false.
    bool ok = config.SaveConfig() && paths.ForceSlideDir() && TSlideCache(paths).Write(slideAnswer());
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    for (int i = 1; i <= 5; ++i)
        ok = ok && picture.save(TSlideCache(paths).PictureFileForSlideId(QString::number(i)), "JPG");
    ok = ok && TAccountStore(paths).WriteLoginRecord(1024, QStringLiteral("demo"),
                                                     TestPasswords().Protect(QStringLiteral("demo123")), true, true);
    ok = ok && picture.save(TAccountStore(paths).AvatarFile(1024), "JPG");
    TAccountStore::TAccount account;
    // Read back because storing the password depends on the keyring: without one nothing is stored
    // and autoLogin is false.
    TAccountStore(paths).ReadAccount(QStringLiteral("1024"), &account);
    *autoLogin = !account.storedPassword.isEmpty();
    return ok;
}

void TestBadFiles::startsWithBadFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("warns");
    const QStringList files = {QStringLiteral("mirvahs.ini"),          QStringLiteral("deploy.ini"),
                               QStringLiteral("User/1024/Config.ini"), QStringLiteral("Data/Slide/Slide.z"),
                               QStringLiteral("Data/Slide/1.jpg"),     QStringLiteral("User/1024/1024_big.jpg")};
    const QList<QPair<const char*, Kind>> kinds = {{"empty", Kind::Empty},   {"cut", Kind::Cut},
                                                   {"random", Kind::Random}, {"directory", Kind::Directory},
                                                   {"huge", Kind::Huge},     {"encoding", Kind::WrongEncoding}};
    for (const QString& file : files) {
        // Only mirvahs.ini, deploy.ini and the account's Config.ini count as settings files.
        const bool settings = file.endsWith(QLatin1String(".ini"));
        for (const auto& [name, kind] : kinds) {
            // An empty or cut settings file is still a settings file: its missing keys take
            // their defaults without a word.
            const bool warns = !(settings && (kind == Kind::Empty || kind == Kind::Cut));
            // Six files times six kinds give 36 rows, named like "deploy.ini cut".
            QTest::addRow("%s %s", qPrintable(file), name) << file << int(kind) << warns;
        }
    }
}

void TestBadFiles::startsWithBadFile()
{
    QFETCH(QString, file);
    QFETCH(int, kind);
    QFETCH(bool, warns);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString install = root.filePath(QStringLiteral("install"));
    // tmp, home and config are the folders programEnvironment points TMPDIR, XDG_RUNTIME_DIR, HOME
    // and XDG_CONFIG_HOME at.
    for (const char* dir : {"install", "tmp", "home/Desktop", "config"})
        QVERIFY(QDir().mkpath(root.filePath(QLatin1String(dir))));
    bool autoLogin = false;
    QVERIFY(Install(install, &autoLogin));
    // Without an automatic login the member's picture is not read at start, so this row would test
    // nothing.
    if (file.endsWith(QLatin1String("_big.jpg")) && !autoLogin)
        QSKIP("no keyring: no automatic login, so the member's picture is not read at start");
    const QString path = install + QLatin1Char('/') + file;
    QVERIFY2(spoil(path, Kind(kind)), qPrintable(path));

    QString err;
    // The member's picture gets 2 more seconds so the automatic login has time to read it before
    // SIGTERM.
    RunUntilStartShows(root, install, file.endsWith(QLatin1String("_big.jpg")) ? 2000 : 0, &err);
    // A QVERIFY in the helper only returns from the helper, so its failure has to be checked here
    // before err is used.
    if (QTest::currentTestFailed())
        return;
    // Paths below an account's folder are said without the member id.
    const QString said = QFileInfo(TLogUrl::SafePath(file)).fileName();
    if (warns)
        QVERIFY2(err.contains(said), qPrintable(QStringLiteral("nothing said; stderr:\n") + err));
    // Whether or not it warned, stderr must name neither the member's folder nor the picture file
    // that carries the member id.
    QVERIFY2(!err.contains(QStringLiteral("User/1024")) && !err.contains(QStringLiteral("1024_big")), qPrintable(err));
}

// Starts the installed program, waits for the start window (the usual 20 seconds at most), lets
// it run lingerMs more, ends it by SIGTERM (15 seconds at most) and hands back its stderr.
void TestBadFiles::RunUntilStartShows(const QTemporaryDir& root, const QString& install, int lingerMs, QString* err)
{
    QProcess program;
    // Each run gets its own tmp, home and config under root, so locks and settings never mix
    // between rows.
    program.setProcessEnvironment(programEnvironment(root));
    program.start(install + QStringLiteral("/mirvahs"), QStringList());
    QVERIFY(program.waitForStarted(10000));
    // Windows are searched by this process id, so a window of another copy cannot satisfy the
    // check.
    const QString pid = QString::number(program.processId());
    auto startShows = [&] {
        const QStringList windows =
            TXDoTool::Run({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                           QStringLiteral("--pid"), pid, QStringLiteral("--name"), QStringLiteral("^岚鹿卡匣$")})
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& w : windows) {
            // The newline after the width keeps a longer width such as 7820 from matching.
            const QString g = TXDoTool::Run({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), w});
            if (g.contains(QStringLiteral("WIDTH=%1\n").arg(StartSize.width())) &&
                g.contains(QStringLiteral("HEIGHT=%1").arg(StartSize.height())))
                return true;
        }
        return false;
    };
    // qWaitFor runs the event loop and polls until the window shows or 20 s pass.
    QVERIFY2(QTest::qWaitFor(startShows, 20000), "the start window did not show");
    if (lingerMs > 0)
        QTest::qWait(lingerMs);
    ::kill(pid_t(program.processId()), SIGTERM);
    // After SIGTERM the program must end within 15 s with a normal exit, so a hang or a crash
    // while stopping fails the row.
    QVERIFY(program.waitForFinished(15000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    *err = QString::fromUtf8(program.readAllStandardError());
}

// The game's Wine prefix is outside input: with match tracking on, a log.config or a registry
// file that is a FIFO nobody writes, a link to /dev/zero or a link to one of the player's files
// neither keeps the start window from showing in its usual time nor the program from ending,
// and a linked file is never written through.
void TestBadFiles::startsWithHostilePrefix_data()
{
    QTest::addColumn<QString>("file"); // below the prefix
    QTest::addColumn<QString>("kind");
    const QString logConfig = QStringLiteral("drive_c/users/me/AppData/Local/Blizzard/Hearthstone/log.config");
    // Each row plants one file below the prefix: a FIFO ("fifo"), a link to /dev/zero ("zero") or
    // a link to the player's precious.txt ("precious").
    QTest::newRow("log.config a FIFO") << logConfig << "fifo";
    QTest::newRow("log.config linked to /dev/zero") << logConfig << "zero";
    QTest::newRow("log.config linked to the player's file") << logConfig << "precious";
    QTest::newRow("system.reg a FIFO") << QStringLiteral("system.reg") << "fifo";
    QTest::newRow("user.reg linked to /dev/zero") << QStringLiteral("user.reg") << "zero";
}

void TestBadFiles::startsWithHostilePrefix()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString install = root.filePath(QStringLiteral("install"));
    for (const char* dir : {"install", "tmp", "home/Desktop", "config"})
        QVERIFY(QDir().mkpath(root.filePath(QLatin1String(dir))));
    bool autoLogin = false;
    QVERIFY(Install(install, &autoLogin));
    // Match tracking, with consent given, is switched on in the installed settings, so the prefix
    // files are in play at this start.
    THsConfig config(TAppPaths::Portable(install).ConfigFile());
    config.LoadConfig();
    config.Set(&THSConfigVar::HS_MatchTrack, true);
    config.Set(&THSConfigVar::HS_MatchConsented, true);
    QVERIFY(config.SaveConfig());

    // The prefix lies in the program's HOME, and both game folders exist so the planted file sits
    // where the game keeps it.
    const QString prefix = root.filePath(QStringLiteral("home/.wine"));
    QVERIFY(QDir().mkpath(prefix + QStringLiteral("/drive_c/Program Files/Hearthstone/Logs")));
    QVERIFY(QDir().mkpath(prefix + QStringLiteral("/drive_c/users/me/AppData/Local/Blizzard/Hearthstone")));
    const QString path = prefix + QLatin1Char('/') + file;
    const QString precious = root.filePath(QStringLiteral("home/precious.txt"));
    const QByteArray preciousText = "the player's own text\n";
    QVERIFY(writeFile(precious, preciousText));
    // Opening a FIFO for reading blocks until a writer appears, and here no writer ever does.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(kind == QLatin1String("zero") ? QStringLiteral("/dev/zero") : precious, path));

    QString err;
    // One more second after the start window gives the prefix reads time to happen before SIGTERM.
    RunUntilStartShows(root, install, 1000, &err);
    if (QTest::currentTestFailed())
        return;
    // An unchanged text proves nothing was written through the link.
    QCOMPARE(readFile(precious), preciousText);
    // A link must still be a link and not a regular file put in its place; a FIFO has no link to
    // keep.
    QVERIFY(QFileInfo(path).isSymLink() || kind == QLatin1String("fifo"));
}

QTEST_MAIN(TestBadFiles)
#include "tst_badfiles.moc"
