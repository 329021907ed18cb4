// kill -9 at any moment: a saver process writes the settings, an account record, the slide
// cache and a card picture over and over through the program's own save code, each round with
// new values, and is killed with SIGKILL at a random moment, 200 times. After every kill each
// file reads back whole and holds one round's values (the round before or the round in
// progress), never a cut or mixed file; the next saver starts from those files.
// The match history too: killed while it records games or imports a log, the store opens, holds
// every game it said it recorded, each whole, and a second import completes the first.
// The updater too: killed at a random point while it unpacks or moves a release into place, the
// next start finds every file of the old release or every file of the new one, and no staging
// folder left behind.

#include "AccountStore.h"
#include "AppPaths.h"
#include "HistoryGames.h"
#include "HistoryImport.h"
#include "HistoryStore.h"
#include "HsConfig.h"
#include "IniFile.h"
#include "PasswordProtection.h"
#include "PictureFetch.h"
#include "SlideCache.h"
#include "SqlStatement.h"
#include "TestZip.h"
#include "UpdateExtractor.h"
#include "UpdateJournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

#include <csignal>
#include <cstdio>

namespace {

constexpr int CardId = 101;
const char* const SaverEnv = "MIRVAHS_KILLSAVE_DIR";

// A picture's bytes for a round: big enough that writing it takes a while, and every byte tells
// the round, so a cut or mixed file shows.
QByteArray pictureBytes(qint64 round)
{
    const QByteArray unit = QByteArray::number(round) + ';';
    return unit.repeated(256 * 1024 / unit.size());
}

QJsonObject slideAnswer(qint64 round)
{
    QJsonArray data;
    for (int i = 1; i <= 5; ++i)
        data.append(QJsonObject{{QStringLiteral("slide_id"), QString::number(i)},
                                {QStringLiteral("subject"), QStringLiteral("round %1").arg(round)},
                                {QStringLiteral("link"), QStringLiteral("http://127.0.0.1/%1").arg(round)},
                                {QStringLiteral("img"), QStringLiteral("http://127.0.0.1/%1.jpg").arg(i)}});
    return QJsonObject{{QStringLiteral("total_rows"), 5}, {QStringLiteral("data"), data}};
}

// The saver: rounds from 'first' on, for ever; says "saving" once before the first write.
int runSaver(const QString& dir, qint64 first)
{
    const TAppPaths paths = TAppPaths::Portable(dir);
    paths.ForceSlideDir();
    paths.ForceCardDir();
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    for (qint64 round = first;; ++round) {
        THsConfig config(paths.ConfigFile());
        config.LoadConfig();
        config.Set(&THSConfigVar::HS_GamePath, QStringLiteral("/games/round-%1").arg(round));
        config.Set(&THSConfigVar::HS_HotKey, quint32(round));
        config.SaveConfig();
        TAccountStore(paths).WriteLoginRecord(1024, QStringLiteral("user%1").arg(round), QString(), false,
                                              round % 2 == 1);
        TSlideCache(paths).Write(slideAnswer(round));
        TPictureFetch::SaveFile(paths.CardImageFile(CardId), pictureBytes(round));
    }
}

// The updater's part: an installation of OldFiles files, a release that replaces them and adds
// as many again in new folders.
const char* const UpdaterEnv = "MIRVAHS_KILLUPDATE_DIR";
constexpr int OldFiles = 300;
constexpr int NewFiles = 2 * OldFiles;

QString releaseFile(int i)
{
    return i < OldFiles ? QStringLiteral("res/card/%1.png").arg(i)
                        : QStringLiteral("res/new%1/%2.txt").arg(i % 7).arg(i);
}

QByteArray releaseZip()
{
    QList<TTestZipEntry> entries;
    for (int i = 0; i < NewFiles; ++i)
        entries.append({releaseFile(i), "new " + QByteArray::number(i)});
    return buildTestZip(entries);
}

// Kills its own process with SIGKILL at the n-th entry unpacked or file moved.
class TKillingExtractor : public TUpdateExtractor
{
public:
    explicit TKillingExtractor(int killAt) : FLeft(killAt)
    {
        connect(this, &TUpdateExtractor::FileStarted, this, [this] { countDown(); });
    }

protected:
    bool RenamePath(const QString& from, const QString& to) override
    {
        countDown();
        return TUpdateExtractor::RenamePath(from, to);
    }

private:
    int FLeft;
    void countDown()
    {
        if (--FLeft == 0)
            std::raise(SIGKILL);
    }
};

// The history's part: a recorder adding games from 'first' on, saying each one's number once it
// is stored; or an import of a log.
const char* const HistoryEnv = "MIRVAHS_KILLHISTORY_FILE";
constexpr int LogGames = 400;

int runHistory(const QString& file, qint64 first, const QString& log)
{
    THistoryStore store(file);
    if (!log.isEmpty()) {
        store.SetDurable(false);
        std::fputs("saving\n", stdout);
        std::fflush(stdout);
        THistoryImport::Run(store, {log});
        return 0;
    }
    for (qint64 n = first;; ++n) {
        if (store.Add(HistoryGames::Game(int(n))) != THistoryStore::TAdded::Added)
            return 1;
        std::printf("%lld\n", n);
        std::fflush(stdout);
    }
}

// A log of LogGames short finished games, each against another opponent.
QByteArray historyLog()
{
    const QByteArray game = R"(D 10:00:00.0000000 GameState.DebugPrintPower() - CREATE_GAME
D 10:00:00.0000000 GameState.DebugPrintPower() -     GameEntity EntityID=1
D 10:00:00.0000000 GameState.DebugPrintPower() -     Player EntityID=2 PlayerID=1 GameAccountId=[hi=1 lo=2]
D 10:00:00.0000000 GameState.DebugPrintPower() -     Player EntityID=3 PlayerID=2 GameAccountId=[hi=0 lo=0]
D 10:00:00.0000000 GameState.DebugPrintGame() - PlayerID=1, PlayerName=Me
D 10:00:00.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=1 tag=TURN value=OPPONENT
D 10:00:01.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=Me tag=PLAYSTATE value=WON
)";
    QByteArray log;
    for (int i = 0; i < LogGames; ++i) {
        // A game every two seconds: each its own start.
        const QByteArray start = QTime(10, 0).addSecs(2 * i).toString(QStringLiteral("HH:mm:ss")).toLatin1();
        const QByteArray end = QTime(10, 0).addSecs(2 * i + 1).toString(QStringLiteral("HH:mm:ss")).toLatin1();
        log += QByteArray(game)
                   .replace("10:00:00", start)
                   .replace("10:00:01", end)
                   .replace("value=OPPONENT", QByteArray::number(i + 1).prepend("value="));
    }
    return log;
}

int runUpdater(const QString& installDir, int killAt)
{
    TKillingExtractor extractor(killAt);
    return extractor.Extract(releaseZip(), installDir) ? 0 : 1;
}

} // namespace

class TestKillSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killAtRandomMoments();
    void killWhileUpdating();
    void killWhileRecordingHistory();

private:
    // The round each file holds (-1 when the file is not there yet); fails on a cut or mixed file.
    static qint64 SettingsRound(const TAppPaths& paths);
    static qint64 AccountRound(const TAppPaths& paths);
    static qint64 SlideRound(const TAppPaths& paths);
    static qint64 PictureRound(const TAppPaths& paths);
};

qint64 TestKillSave::SettingsRound(const TAppPaths& paths)
{
    if (!QFile::exists(paths.ProgramDir() + QStringLiteral("mirvahs.ini")))
        return -1;
    THsConfig config(paths.ConfigFile());
    config.LoadConfig();
    const QString path = config.Config.HS_GamePath;
    const qint64 round = path.section(QLatin1Char('-'), -1).toLongLong();
    if (path != QStringLiteral("/games/round-%1").arg(round) || config.Config.HS_HotKey != quint32(round))
        return -2;
    return round;
}

qint64 TestKillSave::AccountRound(const TAppPaths& paths)
{
    TAccountStore::TAccount account;
    if (!TAccountStore(paths).ReadAccount(QStringLiteral("1024"), &account))
        return -1;
    if (!QFile::exists(TAccountStore(paths).AccountDir(1024) + QStringLiteral("Config.ini")))
        return -1;
    const qint64 round = account.userName.mid(4).toLongLong();
    if (account.userName != QStringLiteral("user%1").arg(round) || account.autoLogin != (round % 2 == 1) ||
        account.savePwd)
        return -2;
    return round;
}

qint64 TestKillSave::SlideRound(const TAppPaths& paths)
{
    QFile file(paths.SlideListFile());
    if (!file.exists())
        return -1;
    const TSlideCache::TCached cached = TSlideCache(paths).Read();
    if (!cached.ok || cached.totalRows != 5 || cached.records.size() != 5)
        return -2;
    const qint64 round = cached.records.first().m_subject.mid(6).toLongLong();
    for (qsizetype i = 0; i < cached.records.size(); ++i)
        if (!cached.valid.at(i) || cached.records.at(i).m_subject != QStringLiteral("round %1").arg(round))
            return -2;
    return round;
}

qint64 TestKillSave::PictureRound(const TAppPaths& paths)
{
    QFile file(paths.CardImageFile(CardId));
    if (!file.exists())
        return -1;
    if (!file.open(QIODevice::ReadOnly))
        return -2;
    const QByteArray bytes = file.readAll();
    const qint64 round = bytes.left(bytes.indexOf(';')).toLongLong();
    return bytes == pictureBytes(round) ? round : -2;
}

void TestKillSave::killAtRandomMoments()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const quint32 seed = QRandomGenerator::system()->generate();
    qInfo("kill seed %u", seed);
    QRandomGenerator random(seed);
    constexpr int Kills = 200;
    qint64 last[4] = {-1, -1, -1, -1};
    for (int kill = 0; kill < Kills; ++kill) {
        const qint64 first = qint64(kill + 1) * 1000000;
        QProcess saver;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(SaverEnv), dir.path());
        env.insert(QStringLiteral("MIRVAHS_KILLSAVE_FIRST"), QString::number(first));
        saver.setProcessEnvironment(env);
        saver.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(saver.waitForStarted(10000));
        QVERIFY(saver.waitForReadyRead(10000));
        QTest::qSleep(int(random.bounded(1, 60)));
        saver.kill();
        QVERIFY(saver.waitForFinished(10000));

        const TAppPaths paths = TAppPaths::Portable(dir.path());
        const qint64 now[4] = {SettingsRound(paths), AccountRound(paths), SlideRound(paths), PictureRound(paths)};
        for (int f = 0; f < 4; ++f) {
            const char* names[] = {"mirvahs.ini", "Config.ini", "Slide.z", "card picture"};
            QVERIFY2(
                now[f] != -2,
                qPrintable(QStringLiteral("%1 cut or mixed after kill %2").arg(QLatin1String(names[f])).arg(kill)));
            // The round before this run's, or one of this run's.
            QVERIFY2(now[f] == last[f] || now[f] >= first,
                     qPrintable(QStringLiteral("%1 went back after kill %2").arg(QLatin1String(names[f])).arg(kill)));
            last[f] = now[f];
        }
    }
    // After the last kill every file is there and whole.
    const TAppPaths paths = TAppPaths::Portable(dir.path());
    QVERIFY(SettingsRound(paths) >= 0 && AccountRound(paths) >= 0 && SlideRound(paths) >= 0 &&
            PictureRound(paths) >= 0);
}

void TestKillSave::killWhileUpdating()
{
    const quint32 seed = QRandomGenerator::system()->generate();
    qInfo("update kill seed %u", seed);
    QRandomGenerator random(seed);
    // Every entry unpacked, then a move per new file and two per replaced one.
    const int steps = NewFiles + NewFiles + OldFiles;
    constexpr int Kills = 12;
    for (int kill = 0; kill < Kills; ++kill) {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString install = root.filePath(QStringLiteral("install"));
        for (int i = 0; i < OldFiles; ++i) {
            const QString path = install + QLatin1Char('/') + releaseFile(i);
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("old " + QByteArray::number(i)) > 0);
        }
        // Half of the kills while moving files into place, where a cut leaves a mixed release.
        const int killAt =
            kill % 2 == 0 ? int(random.bounded(NewFiles + 1, steps + 1)) : int(random.bounded(1, steps + 1));
        QProcess updater;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(UpdaterEnv), install);
        env.insert(QStringLiteral("MIRVAHS_KILLUPDATE_AT"), QString::number(killAt));
        updater.setProcessEnvironment(env);
        updater.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(updater.waitForFinished(60000));
        QCOMPARE(updater.exitStatus(), QProcess::CrashExit);

        // The next start of the program or the updater.
        TUpdateJournal::Recover(install);
        int fresh = 0;
        int old = 0;
        for (int i = 0; i < NewFiles; ++i) {
            QFile file(install + QLatin1Char('/') + releaseFile(i));
            const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            fresh += bytes == "new " + QByteArray::number(i);
            old += bytes == "old " + QByteArray::number(i);
        }
        const QString where = QStringLiteral("killed at step %1 of %2").arg(killAt).arg(steps);
        QVERIFY2((fresh == NewFiles && old == 0) || (old == OldFiles && fresh == 0),
                 qPrintable(where + QStringLiteral(": %1 new and %2 old files").arg(fresh).arg(old)));
        QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("install")});
        QVERIFY(TUpdateJournal::StagingDirs(install).isEmpty());
    }
}

void TestKillSave::killWhileRecordingHistory()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Data/history.sqlite"));
    const QString log = dir.filePath(QStringLiteral("Power.log"));
    QFile logFile(log);
    QVERIFY(logFile.open(QIODevice::WriteOnly) && logFile.write(historyLog()) > 0);
    logFile.close();
    const quint32 seed = QRandomGenerator::system()->generate();
    qInfo("kill seed %u", seed);
    QRandomGenerator random(seed);
    qint64 said = 0; // games the recorders said were stored
    for (int kill = 0; kill < 40; ++kill) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(HistoryEnv), file);
        env.insert(QStringLiteral("MIRVAHS_KILLHISTORY_FIRST"), QString::number(qint64(kill) * 100000));
        if (kill % 2 == 1)
            env.insert(QStringLiteral("MIRVAHS_KILLHISTORY_LOG"), log);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted(10000));
        QVERIFY(child.waitForReadyRead(10000));
        QTest::qSleep(int(random.bounded(1, 80)));
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        if (kill % 2 == 0)
            said += child.readAllStandardOutput().count('\n');

        THistoryStore store(file);
        QVERIFY2(store.Open(), qPrintable(store.LastError()));
        QVERIFY(store.BrokenMovedTo().isEmpty());
        TSqlStatement check(store.Db(), "PRAGMA integrity_check");
        QVERIFY(check.Row());
        QCOMPARE(check.Text(0), QStringLiteral("ok"));
        const qint64 recorded = TSqlStatement::Scalar(store.Db(), "SELECT count(*) FROM games WHERE o_lo != 0");
        QVERIFY2(recorded >= said,
                 qPrintable(QStringLiteral("%1 of %2 games after kill %3").arg(recorded).arg(said).arg(kill)));
        // Each game whole: all its cards or none of it.
        TSqlStatement games(store.Db(), "SELECT o_lo, (SELECT count(*) FROM cards WHERE game = g.id) FROM games g "
                                        "WHERE o_lo != 0");
        while (games.Row())
            QCOMPARE(games.Int(1), qint64(HistoryGames::Game(int(games.Int(0) - 100000)).cards.size()));
    }
    // A second import completes whatever import was cut.
    THistoryStore store(file);
    THistoryImport::Run(store, {log});
    QCOMPARE(TSqlStatement::Scalar(store.Db(), "SELECT count(*) FROM games WHERE o_lo = 0"), qint64(LogGames));
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(HistoryEnv)) {
        QCoreApplication app(argc, argv);
        return runHistory(qEnvironmentVariable(HistoryEnv),
                          qEnvironmentVariable("MIRVAHS_KILLHISTORY_FIRST").toLongLong(),
                          qEnvironmentVariable("MIRVAHS_KILLHISTORY_LOG"));
    }
    if (qEnvironmentVariableIsSet(UpdaterEnv)) {
        QCoreApplication app(argc, argv);
        return runUpdater(qEnvironmentVariable(UpdaterEnv), qEnvironmentVariable("MIRVAHS_KILLUPDATE_AT").toInt());
    }
    if (qEnvironmentVariableIsSet(SaverEnv)) {
        QCoreApplication app(argc, argv);
        return runSaver(qEnvironmentVariable(SaverEnv), qEnvironmentVariable("MIRVAHS_KILLSAVE_FIRST").toLongLong());
    }
    QCoreApplication app(argc, argv);
    TestKillSave test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killsave.moc"
