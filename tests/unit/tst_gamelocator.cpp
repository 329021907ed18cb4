// Finding the game and its settings folder in Wine prefixes laid out as the prefix managers
// leave them: the registry's entries first, the usual folders after, nothing from a prefix
// without the game or a registry that points outside the prefix.
#include "GameLocator.h"
#include "GameProcess.h"
#include "GameSearch.h"
#include "TimeLimit.h"
#include "WineRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates any missing parent folders first, so callers can write deep inside a fresh prefix in one
// call.
void write(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// system.reg in Wine's text form, with backslashes doubled inside key and value and a \x00e9
// escape that the registry test expects to read back as é.
const QByteArray SystemReg =
    "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n"
    "[Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Hearthstone] "
    "1700000000\n#time=1d9\n\"DisplayName\"=\"Hearthstone\"\n"
    "\"InstallLocation\"=\"C:\\\\Games\\\\Hearth\\x00e9 stone\"\n";
// user.reg with CRLF line ends, whose Local AppData entry is where the prefixes test expects the
// settings folder to be derived from.
const QByteArray UserReg =
    "WINE REGISTRY Version 2\n\n"
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1700000000\r\n"
    "\"Cache\"=\"C:\\\\users\\\\steamuser\\\\AppData\\\\Local\\\\Microsoft\"\r\n"
    "\"Local AppData\"=\"C:\\\\users\\\\steamuser\\\\AppData\\\\Local\"\r\n";

// Opens the FIFO's writing end once, which lets a reader blocked in open go on.
void releaseFifo(const QString& path)
{
    // O_NONBLOCK keeps this from blocking when no reader has the FIFO open; open then fails and
    // the negative descriptor is ignored.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0)
        ::close(fd);
}

} // namespace

class TestGameLocator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Key and value name match regardless of case, as the "escaped, any case" row asks in lower
    // case. A missing key, a value that is not a string, or a quoted value cut off at the end of
    // the data all give an empty QString.
    void registry_data()
    {
        QTest::addColumn<QByteArray>("reg");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        const QString uninstall =
            QStringLiteral("software\\wow6432node\\microsoft\\windows\\currentversion\\uninstall\\hearthstone");
        QTest::newRow("escaped, any case")
            << SystemReg << uninstall << "installlocation" << QStringLiteral("C:\\Games\\Hearthé stone");
        QTest::newRow("CRLF") << UserReg << "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"
                              << "Local AppData"
                              << "C:\\users\\steamuser\\AppData\\Local";
        QTest::newRow("other key") << SystemReg << "Software\\Other"
                                   << "InstallLocation" << QString();
        // A str(2) value comes back as written, with %ProgramFiles% left unexpanded and its
        // doubled backslash undone.
        QTest::newRow("expandable string") << QByteArray("[K]\n\"V\"=str(2):\"%ProgramFiles%\\\\x\"\n") << "K"
                                           << "V"
                                           << "%ProgramFiles%\\x";
        QTest::newRow("not a string") << QByteArray("[K]\n\"V\"=dword:00000001\n") << "K"
                                      << "V" << QString();
        QTest::newRow("cut value") << QByteArray("[K]\n\"V\"=\"C:\\\\abc") << "K"
                                   << "V" << QString();
    }

    void registry()
    {
        QFETCH(QByteArray, reg);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QCOMPARE(TWineRegistry::Value(reg, key, name), value);
    }

    // Every row maps into the prefix "/p": drive C lands in drive_c, and other drives go through
    // dosdevices with the letter kept as given.
    void unixPath_data()
    {
        QTest::addColumn<QString>("windows");
        QTest::addColumn<QString>("unix");
        QTest::newRow("drive C") << "C:\\Program Files (x86)\\Hearthstone"
                                 << "/p/drive_c/Program Files (x86)/Hearthstone";
        QTest::newRow("other drive") << "d:\\Games"
                                     << "/p/dosdevices/d:/Games";
        // Three ".." steps rise above the drive root and so leave the prefix, which must give no
        // path; a relative or empty path gives none either.
        QTest::newRow("climbing out") << "C:\\x\\..\\..\\..\\etc" << QString();
        QTest::newRow("relative") << "Games\\x" << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void unixPath()
    {
        QFETCH(QString, windows);
        QFETCH(QString, unix);
        QCOMPARE(TWineRegistry::UnixPath(QStringLiteral("/p"), windows), unix);
    }

    void hostileRegistry_data();
    void hostileRegistry();
    void searchOffTheCallersThread();
    void gameOfAnotherUser();

    // Find goes through the prefixes in the order given. "empty" has a drive_c but no game,
    // "registry" is found through its InstallLocation entry, and "known" only through a usual
    // install folder.
    void prefixes()
    {
        QTemporaryDir dir;
        const QString empty = dir.filePath(QStringLiteral("empty"));
        const QString byRegistry = dir.filePath(QStringLiteral("registry"));
        const QString known = dir.filePath(QStringLiteral("known"));
        QVERIFY(QDir().mkpath(empty + QStringLiteral("/drive_c")));
        write(byRegistry + QStringLiteral("/system.reg"), SystemReg);
        write(byRegistry + QStringLiteral("/user.reg"), UserReg);
        QVERIFY(QDir().mkpath(byRegistry + QStringLiteral("/drive_c/Games/Hearthé stone/Logs")));
        QVERIFY(QDir().mkpath(known + QStringLiteral("/drive_c/Program Files/Hearthstone")));
        QVERIFY(QDir().mkpath(
            known + QStringLiteral("/drive_c/users/me/Local Settings/Application Data/Blizzard/Hearthstone")));

        QVERIFY(TGameLocator::InPrefix(empty).gameFolder.isEmpty());
        const TGameLocator::TGame first = TGameLocator::Find({empty, byRegistry, known});
        QCOMPARE(first.prefix, byRegistry);
        // The game folder comes from InstallLocation mapped by UnixPath. The settings folder is
        // Local AppData from user.reg followed by Blizzard/Hearthstone.
        QCOMPARE(first.gameFolder, byRegistry + QStringLiteral("/drive_c/Games/Hearthé stone"));
        QCOMPARE(first.settingsFolder,
                 byRegistry + QStringLiteral("/drive_c/users/steamuser/AppData/Local/Blizzard/Hearthstone"));
        // Without a registry the game is found under Program Files, and the settings under the
        // older Local Settings/Application Data layout.
        const TGameLocator::TGame older = TGameLocator::Find({empty, known});
        QCOMPARE(older.gameFolder, known + QStringLiteral("/drive_c/Program Files/Hearthstone"));
        QCOMPARE(older.settingsFolder,
                 known + QStringLiteral("/drive_c/users/me/Local Settings/Application Data/Blizzard/Hearthstone"));
        QCOMPARE(TGameLocator::SettingsFolderFor(older.gameFolder), older.settingsFolder);
        // A list with no prefix holding the game yields an empty result rather than a guess.
        QVERIFY(TGameLocator::Find({empty}).gameFolder.isEmpty());
    }
};

// A prefix is outside input: registry files that are FIFOs nobody writes or links to
// /dev/zero neither hold the search nor stop it from finding the game in the usual folder.
void TestGameLocator::hostileRegistry_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFOs") << "fifo";
    QTest::newRow("links to /dev/zero") << "zero";
}

// Both registry files are replaced by the same kind of special file. Find runs under endsWithin's
// 5000 ms limit, and the second callable opens each file for writing four times over.
void TestGameLocator::hostileRegistry()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("pfx"));
    QVERIFY(QDir().mkpath(prefix + QStringLiteral("/drive_c/Program Files/Hearthstone")));
    QVERIFY(QDir().mkpath(prefix + QStringLiteral("/drive_c/users/me/AppData/Local/Blizzard/Hearthstone")));
    const QStringList registry{prefix + QStringLiteral("/system.reg"), prefix + QStringLiteral("/user.reg")};
    for (const QString& file : registry) {
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
    }
    TGameLocator::TGame game;
    const bool ended = endsWithin(
        5000, [&] { game = TGameLocator::Find({prefix}); },
        [&] {
            for (int i = 0; i < 4; ++i)
                for (const QString& file : registry)
                    releaseFifo(file);
        });
    QVERIFY2(ended, "the registry files held the search");
    // With both registry files useless, the usual Program Files and AppData/Local folders must
    // still be found.
    QCOMPARE(game.gameFolder, prefix + QStringLiteral("/drive_c/Program Files/Hearthstone"));
    QCOMPARE(game.settingsFolder, prefix + QStringLiteral("/drive_c/users/me/AppData/Local/Blizzard/Hearthstone"));
}

// The search away from the UI thread: its answer comes back on the caller's thread; a search
// started while another runs supersedes it, and a cancelled one answers nothing.
void TestGameLocator::searchOffTheCallersThread()
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("pfx"));
    const QString game = prefix + QStringLiteral("/drive_c/Program Files/Hearthstone");
    QVERIFY(QDir().mkpath(game));
    QVERIFY(QDir().mkpath(prefix + QStringLiteral("/drive_c/users/me/AppData/Local/Blizzard/Hearthstone")));
    // The registry a FIFO: a search on the calling thread would hang this test.
    QCOMPARE(::mkfifo(QFile::encodeName(prefix + QStringLiteral("/user.reg")).constData(), 0600), 0);

    TGameSearch search;
    int answers = 0;
    TGameLocator::TGame answer;
    QThread* answeredOn = nullptr;
    // Giving this as the connection's context makes Qt deliver a signal emitted from another
    // thread through this thread's event loop; answeredOn records which thread ran the slot.
    connect(&search, &TGameSearch::Found, this, [&](const TGameLocator::TGame& game) {
        ++answers;
        answer = game;
        answeredOn = QThread::currentThread();
    });
    // The first search, for a path that does not exist, is at once superseded by the second, so
    // exactly one answer is expected.
    search.Start(dir.filePath(QStringLiteral("elsewhere")));
    search.Start(game);
    QVERIFY(search.Searching());
    // QTRY_COMPARE_WITH_TIMEOUT runs the event loop while it waits, which the queued Found signal
    // needs in order to arrive.
    QTRY_COMPARE_WITH_TIMEOUT(answers, 1, 10000);
    // The extra wait leaves time for any late answer from the superseded search to show up as a
    // second count.
    QTest::qWait(200);
    QCOMPARE(answers, 1);
    QCOMPARE(answeredOn, QThread::currentThread());
    QCOMPARE(answer.gameFolder, game);
    QCOMPARE(answer.settingsFolder, prefix + QStringLiteral("/drive_c/users/me/AppData/Local/Blizzard/Hearthstone"));
    QVERIFY(!search.Searching());

    // A search cancelled straight after starting must add no answer within half a second.
    search.Start(game);
    search.Cancel();
    QTest::qWait(500);
    QCOMPARE(answers, 1);
}

// Only the player's own processes tell that the game runs: another user's process of the
// game's name does not. The other user is played by "nobody" through setpriv (tests run as
// root in CI).
void TestGameLocator::gameOfAnotherUser()
{
    if (::getuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("needs root and setpriv to play another user");
    // A process of this user with the game's name would make IsRunning true whatever the other
    // user does, so the test could prove nothing.
    if (TGameProcess::IsRunning())
        QSKIP("a process of the game's name of this user runs already");
    // The program where the other user can run it: /bin/sleep under the game's name.
    QTemporaryDir dir;
    // Read and execute for others on the directory let uid 65534 reach the copied program.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
    const QString game = dir.filePath(QStringLiteral("Hearthstone.exe"));
    // The kernel's process name keeps at most 15 characters, and "Hearthstone.exe" is exactly 15,
    // so the copied sleep shows the full game name.
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), game));
    QVERIFY(QFile::setPermissions(game, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));

    QProcess others;
    // Runs the copy as uid and gid 65534 with no extra groups, sleeping 60 seconds so it outlives
    // the checks.
    others.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                             QStringLiteral("--clear-groups"), game, QStringLiteral("60")});
    QVERIFY(others.waitForStarted(10000));
    // setpriv runs the program in its own process: wait until it bears the game's name.
    auto commIsGame = [&] {
        // setpriv execs the program in place, so the process ID stays the same, and comm changes
        // from setpriv to the game's name only after that exec.
        QFile comm(QStringLiteral("/proc/%1/comm").arg(others.processId()));
        return comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "Hearthstone.exe";
    };
    QTRY_VERIFY_WITH_TIMEOUT(commIsGame(), 10000);
    QVERIFY(!TGameProcess::IsRunning());

    QProcess own;
    // The same program started as this user must now be counted.
    own.start(game, {QStringLiteral("60")});
    QVERIFY(own.waitForStarted(10000));
    QVERIFY(TGameProcess::IsRunning());
    // Both sleeps are killed and reaped so neither outlives the test for the remainder of its 60
    // seconds.
    own.kill();
    others.kill();
    own.waitForFinished(10000);
    others.waitForFinished(10000);
}

QTEST_GUILESS_MAIN(TestGameLocator)
#include "tst_gamelocator.moc"
