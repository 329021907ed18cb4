// Our temporary and lock files live where only the player can write: another local user who
// plants a folder, a link or a lock first neither redirects our writes nor stops the program.
// The other user is played by "nobody" through setpriv (tests run as root in CI); without root
// those cases are skipped.
#include "AccountStore.h"
#include "AppPaths.h"
#include "PrivateDir.h"
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The uid and gid handed to setpriv and chown to play the other user.
constexpr uid_t Nobody = 65534;

// lstat describes a link itself rather than its target, so a planted link never reports its
// target's mode; a missing path gives 0.
mode_t modeOf(const QString& path)
{
    struct stat st {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// Runs a shell command as the other user; false when that is not possible here.
bool asOtherUser(const QString& command)
{
    // Switching users needs both root and the setpriv tool; without them the callers skip their
    // case instead of failing.
    if (::getuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return false;
    QProcess p;
    // setpriv sets the real and effective uid and gid to Nobody and clears the supplementary
    // groups, so the shell keeps none of root's rights.
    p.start(QStringLiteral("setpriv"),
            {QStringLiteral("--reuid=%1").arg(Nobody), QStringLiteral("--regid=%1").arg(Nobody),
             QStringLiteral("--clear-groups"), QStringLiteral("sh"), QStringLiteral("-c"), command});
    // Returns true only when the command ends within 10 seconds with exit code 0, so a command
    // that fails also makes the caller skip.
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

class TestPrivateDir : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void runtimeBase_data();
    void runtimeBase();
    void ensureCreatesOwnerOnly();
    void ensureRefuses_data();
    void ensureRefuses();
    void planted();
    void lockPlantedByOtherUserDoesNotStopUs();
    void looseFoldersOfOlderVersionsTightened();

private:
    // Replaced by init() before every test function, so each test starts in an empty folder, and
    // the previous QTemporaryDir is destroyed with its folder.
    std::unique_ptr<QTemporaryDir> FRoot;
};

void TestPrivateDir::init()
{
    FRoot = std::make_unique<QTemporaryDir>();
    QVERIFY(FRoot->isValid());
}

void TestPrivateDir::runtimeBase_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("used");
    QTest::newRow("own 0700 folder") << "own" << true;
    QTest::newRow("unset") << "unset" << false;
    QTest::newRow("relative") << "relative" << false;
    QTest::newRow("writable by all") << "shared" << false;
    QTest::newRow("link to an own folder") << "link" << false;
    QTest::newRow("another user's folder") << "other" << false;
}

void TestPrivateDir::runtimeBase()
{
    QFETCH(QString, kind);
    QFETCH(bool, used);
    // run starts as a 0700 folder of the current user, the one case that must be accepted; each
    // other kind changes the value or the folder from there.
    const QString run = FRoot->filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(run));
    QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QString value = run;
    if (kind == QLatin1String("unset")) {
        value.clear();
    } else if (kind == QLatin1String("relative")) {
        value = QStringLiteral("run");
    } else if (kind == QLatin1String("shared")) {
        // 01777 makes the folder writable by everyone with the sticky bit set, as a shared temp
        // folder is.
        QVERIFY(::chmod(QFile::encodeName(run).constData(), 01777) == 0);
    } else if (kind == QLatin1String("link")) {
        value = FRoot->filePath(QStringLiteral("link"));
        // value now names a link whose target is the valid run folder, and RuntimeBase must still
        // refuse it.
        QVERIFY(QFile::link(run, value));
    } else if (kind == QLatin1String("other")) {
        if (::getuid() != 0)
            QSKIP("needs root to give a folder to another user");
        QVERIFY(::chown(QFile::encodeName(run).constData(), Nobody, Nobody) == 0);
    }
    const QString cache = FRoot->filePath(QStringLiteral("cache"));
    // When the runtime value is refused, the cache folder is used instead; either answer ends with
    // a slash.
    QCOMPARE(TPrivateDir::RuntimeBase(value, cache, QStringLiteral("/home/ann")),
             (used ? value : cache) + QLatin1Char('/'));
    // With no cache folder the base falls back to .cache below the home folder, for example
    // "/home/ann/.cache/".
    QCOMPARE(TPrivateDir::RuntimeBase(value, QString(), QStringLiteral("/home/ann")),
             used ? value + QLatin1Char('/') : QStringLiteral("/home/ann/.cache/"));
}

void TestPrivateDir::ensureCreatesOwnerOnly()
{
    const QString dir = FRoot->filePath(QStringLiteral("cache/mirvahs/tmp"));
    // Under umask 0 a plainly created folder would come out 0777, so a 0700 result proves that
    // Ensure sets the mode itself; the old mask is restored right after the call.
    const mode_t saved = ::umask(0);
    const bool ok = TPrivateDir::Ensure(dir);
    ::umask(saved);
    QVERIFY(ok);
    QCOMPARE(modeOf(dir) & 07777, mode_t(0700));
    // Missing parents are created owner-only too, checked on the first folder Ensure had to make.
    QCOMPARE(modeOf(FRoot->filePath(QStringLiteral("cache"))) & 07777, mode_t(0700));
    // A second call on the folder it already made must succeed.
    QVERIFY(TPrivateDir::Ensure(dir)); // again: already there
}

void TestPrivateDir::ensureRefuses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("link") << "link"
                          << "链接";
    QTest::newRow("file") << "file"
                          << "不是文件夹";
    QTest::newRow("writable by all") << "shared"
                                     << "其他用户写入";
    QTest::newRow("another user's") << "other"
                                    << "属于其他用户";
}

void TestPrivateDir::ensureRefuses()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    const QString dir = FRoot->filePath(QStringLiteral("tmp"));
    // elsewhere is the link's target, which is checked at the end.
    const QString elsewhere = FRoot->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(elsewhere, dir));
    } else if (kind == QLatin1String("file")) {
        // Opening for writing leaves an empty regular file where the folder should be.
        QFile f(dir);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("shared")) {
        // 0777 without the sticky bit lets any user write.
        QVERIFY(QDir().mkpath(dir) && ::chmod(QFile::encodeName(dir).constData(), 0777) == 0);
    } else {
        const QString shared = FRoot->filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(shared) && ::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
        // The temporary root starts 0700; 0755 lets the other user reach the shared folder below
        // it.
        QVERIFY(::chmod(QFile::encodeName(FRoot->path()).constData(), 0755) == 0);
        if (!asOtherUser(QStringLiteral("mkdir -m 700 '%1/tmp'").arg(shared)))
            QSKIP("needs root and setpriv to play another user");
        QString error;
        QVERIFY(!TPrivateDir::Ensure(shared + QStringLiteral("/tmp"), &error));
        // This case returns early because its folder is not dir, so only the reason is checked.
        QVERIFY2(error.contains(why), qPrintable(error));
        return;
    }
    QString error;
    QVERIFY(!TPrivateDir::Ensure(dir, &error));
    QVERIFY2(error.contains(why), qPrintable(error));
    // The message must also name the refused path.
    QVERIFY2(error.contains(dir), qPrintable(error));
    // Nothing may appear in the link's target, which shows that Ensure did not follow the link.
    QVERIFY(QDir(elsewhere).isEmpty());
}

void TestPrivateDir::planted()
{
    // The program's temporary folder is no longer below the shared temp folder: whatever another
    // user made there is never used.
    const QString shared = FRoot->filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(shared) && ::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
    QVERIFY(::chmod(QFile::encodeName(FRoot->path()).constData(), 0755) == 0);
    const QByteArray savedTmp = qgetenv("TMPDIR");
    // TMPDIR points at the shared folder only while the paths are computed. It is restored before
    // any check, because a failing QVERIFY returns at once and would leave it changed for later
    // tests.
    qputenv("TMPDIR", QFile::encodeName(shared));
    // If planting works, the other user's folder is 0777 under the name the program could have
    // used. If it fails, the checks below still run.
    const bool planted = asOtherUser(QStringLiteral("mkdir -m 777 '%1/mirvatemp'").arg(shared));
    const TAppPaths paths = TAppPaths::ForProcess();
    const QString temp = paths.TempDir();
    const bool forced = paths.ForceTempDir();
    qputenv("TMPDIR", savedTmp);
    QVERIFY2(!temp.startsWith(shared), qPrintable(temp));
    // ForceTempDir must succeed for the private folder chosen instead.
    QVERIFY(forced);
    QVERIFY(TPrivateDir::IsPrivate(temp));
    // The skip comes after the checks, so they run even when no folder could be planted.
    if (!planted)
        QSKIP("the temporary folder is private; needs root and setpriv to plant another user's folder");
}

void TestPrivateDir::lockPlantedByOtherUserDoesNotStopUs()
{
    // Another user creates the lock file first at the name a shared temp folder would give it:
    // a lock held by a process that runs (pid 1).
    const QString name = QStringLiteral("MirvaHsTest_%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    const QString shared = FRoot->filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(shared) && ::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
    QVERIFY(::chmod(QFile::encodeName(FRoot->path()).constData(), 0755) == 0);
    // The name the lock would have in the shared folder: the test name, a dash, the current uid
    // and ".lock".
    const QString oldName = shared + QStringLiteral("/%1-%2.lock").arg(name).arg(::getuid());
    // The planted file holds three lines (pid 1, a program tag and this machine's host name), so
    // it reads as a lock held by a running process here.
    if (!asOtherUser(QStringLiteral("printf '1\\nmirvahs\\n%1\\n' > '%2'").arg(QSysInfo::machineHostName(), oldName)))
        QSKIP("needs root and setpriv to play another user");
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(shared));
    QString error;
    // Acquire must succeed despite that file, and LockFileName shows where the lock actually went;
    // both are read before TMPDIR is restored.
    const bool held = TSingleInstance::Acquire(name, &error);
    const QString lockFile = TSingleInstance::LockFileName(name);
    qputenv("TMPDIR", savedTmp);
    QVERIFY2(held, qPrintable(error));
    QVERIFY2(!lockFile.startsWith(shared), qPrintable(lockFile));
    // The lock's folder must pass the same private check as the temp folder.
    QVERIFY(TPrivateDir::IsPrivate(QFileInfo(lockFile).path()));
}

// Folders an older version made readable by others (User/, User/<id>/, Data/) are made 0700 when
// the program opens them; a link in their place is left alone and not followed.
void TestPrivateDir::looseFoldersOfOlderVersionsTightened()
{
    const QString program = FRoot->filePath(QStringLiteral("program"));
    // A portable layout puts every folder below program, inside the temporary root.
    const TAppPaths paths = TAppPaths::Portable(program);
    const QString account = paths.UserDir(QStringLiteral("1024"));
    const QString other = FRoot->filePath(QStringLiteral("elsewhere"));
    for (const QString& dir : {account, paths.DataDir(), other})
        QVERIFY(QDir().mkpath(dir));
    // UserRootDir/77 is a link to a folder the program does not own, standing where an account
    // folder would be.
    const QString linked = paths.UserRootDir() + QStringLiteral("/77");
    QVERIFY(QFile::link(other, linked));
    // 0755 makes all four folders readable by others; elsewhere is changed through its own path,
    // not through the link.
    for (const QString& dir : {paths.UserRootDir(), account, paths.DataDir(), other})
        QCOMPARE(::chmod(QFile::encodeName(dir).constData(), 0755), 0);

    QVERIFY(paths.ForceDataDirs());
    TAccountStore::TAccount read;
    QVERIFY(TAccountStore(paths).ReadAccount(QStringLiteral("1024"), &read));
    // The result is ignored: the call only makes the store open the linked account folder, whose
    // target must not be tightened.
    TAccountStore(paths).ReadAccount(QStringLiteral("77"), &read);
    for (const QString& dir : {paths.UserRootDir(), account, paths.DataDir()})
        QVERIFY2((modeOf(dir) & 07777) == 0700, qPrintable(dir));
    // elsewhere keeps 0755, so the link was neither followed nor changed.
    QCOMPARE(modeOf(other) & 07777, mode_t(0755));
}

QTEST_GUILESS_MAIN(TestPrivateDir)
#include "tst_privatedir.moc"
