// The match history: the record made of a game read from its log, the SQLite store (identity,
// the schema's migration, a broken or unwritable file), the import of old logs and the history's
// command line.
#include "GameRecord.h"
#include "HistoryExport.h"
#include "HistoryGames.h"
#include "HistoryImport.h"
#include "HistoryImportJob.h"
#include "HistoryQuery.h"
#include "HistorySchema.h"
#include "HistoryStats.h"
#include "HistoryStore.h"
#include "LineSplitter.h"
#include "MatchTracker.h"
#include "SqlStatement.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <sys/stat.h>

namespace {

const QString LogDir = QStringLiteral(MIRVAHS_SHARED_DATA_DIR "/logs");
using TKind = TGameRecord::TCard::TKind;

// A game just before midnight: the mulligan sends one card back, both sides play, the opponent's
// card shows only inside its play, and the friendly player (named by the mulligan's choice)
// concedes after midnight.
const char* const ConcededGame = R"(D 23:58:00.0000000 GameState.DebugPrintPower() - CREATE_GAME
D 23:58:00.0000000 GameState.DebugPrintPower() -     GameEntity EntityID=1
D 23:58:00.0000000 GameState.DebugPrintPower() -         tag=ZONE value=PLAY
D 23:58:00.0000000 GameState.DebugPrintPower() -     Player EntityID=2 PlayerID=1 GameAccountId=[hi=7 lo=11]
D 23:58:00.0000000 GameState.DebugPrintPower() -         tag=HERO_ENTITY value=4
D 23:58:00.0000000 GameState.DebugPrintPower() -     Player EntityID=3 PlayerID=2 GameAccountId=[hi=7 lo=22]
D 23:58:00.0000000 GameState.DebugPrintPower() -         tag=HERO_ENTITY value=5
D 23:58:00.0000000 GameState.DebugPrintPower() -     FULL_ENTITY - Creating ID=4 CardID=HERO_08
D 23:58:00.0000000 GameState.DebugPrintPower() -         tag=CONTROLLER value=1
D 23:58:00.0000000 GameState.DebugPrintPower() -     FULL_ENTITY - Creating ID=5 CardID=HERO_01
D 23:58:00.0000000 GameState.DebugPrintPower() -         tag=CONTROLLER value=2
D 23:58:00.0000000 GameState.DebugPrintPower() -     FULL_ENTITY - Creating ID=6 CardID=
D 23:58:00.0000000 GameState.DebugPrintPower() -         tag=ZONE value=DECK
D 23:58:00.0000000 GameState.DebugPrintPower() -         tag=CONTROLLER value=1
D 23:58:00.0000000 GameState.DebugPrintPower() -     FULL_ENTITY - Creating ID=7 CardID=
D 23:58:00.0000000 GameState.DebugPrintPower() -         tag=ZONE value=DECK
D 23:58:00.0000000 GameState.DebugPrintPower() -         tag=CONTROLLER value=1
D 23:58:00.0000000 GameState.DebugPrintPower() -     FULL_ENTITY - Creating ID=8 CardID=
D 23:58:00.0000000 GameState.DebugPrintPower() -         tag=ZONE value=DECK
D 23:58:00.0000000 GameState.DebugPrintPower() -         tag=CONTROLLER value=1
D 23:58:00.0000000 GameState.DebugPrintPower() -     FULL_ENTITY - Creating ID=9 CardID=
D 23:58:00.0000000 GameState.DebugPrintPower() -         tag=ZONE value=DECK
D 23:58:00.0000000 GameState.DebugPrintPower() -         tag=CONTROLLER value=2
D 23:58:00.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=1 tag=TURN value=1
D 23:58:00.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=3 tag=FIRST_PLAYER value=1
D 23:58:00.0000000 GameState.DebugPrintPower() - SHOW_ENTITY - Updating Entity=6 CardID=CS2_029
D 23:58:00.0000000 GameState.DebugPrintPower() -     tag=ZONE value=HAND
D 23:58:00.0000000 GameState.DebugPrintPower() - SHOW_ENTITY - Updating Entity=7 CardID=CS2_023
D 23:58:00.0000000 GameState.DebugPrintPower() -     tag=ZONE value=HAND
D 23:58:00.0000000 GameState.DebugPrintGame() - GameType=GT_RANKED
D 23:58:00.0000000 GameState.DebugPrintGame() - FormatType=FT_STANDARD
D 23:58:00.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=GameEntity tag=STEP value=BEGIN_MULLIGAN
D 23:58:01.0000000 GameState.DebugPrintEntityChoices() - id=1 Player=<b>Me</b>\x07 TaskList=4 ChoiceType=MULLIGAN CountMin=0 CountMax=3
D 23:58:01.0000000 GameState.DebugPrintEntityChoices() -   Source=GameEntity
D 23:58:01.0000000 GameState.DebugPrintEntityChoices() -   Entities[0]=[entityName=UNKNOWN ENTITY [cardType=INVALID] id=6 zone=HAND zonePos=1 cardId= player=1]
D 23:58:10.0000000 GameState.DebugPrintPower() - SHOW_ENTITY - Updating Entity=8 CardID=EX1_277
D 23:58:10.0000000 GameState.DebugPrintPower() -     tag=ZONE value=HAND
D 23:58:10.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=7 tag=ZONE value=DECK
D 23:58:20.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=GameEntity tag=STEP value=MAIN_READY
D 23:59:00.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=9 tag=ZONE value=HAND
D 23:59:01.0000000 GameState.DebugPrintPower() - BLOCK_START BlockType=PLAY Entity=9 EffectCardId= EffectIndex=0 Target=0 SubOption=-1
D 23:59:01.0000000 GameState.DebugPrintPower() -     SHOW_ENTITY - Updating Entity=9 CardID=CS2_032
D 23:59:01.0000000 GameState.DebugPrintPower() -         tag=ZONE value=PLAY
D 23:59:01.0000000 GameState.DebugPrintPower() - BLOCK_END
D 23:59:30.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=GameEntity tag=TURN value=2
D 23:59:40.0000000 GameState.DebugPrintPower() - BLOCK_START BlockType=PLAY Entity=6 EffectCardId= EffectIndex=0 Target=5 SubOption=-1
D 23:59:40.0000000 GameState.DebugPrintPower() - BLOCK_END
D 00:00:30.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=Opponent tag=PLAYSTATE value=WON
D 00:01:00.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=<b>Me</b>\x07 tag=PLAYSTATE value=CONCEDED
D 00:01:00.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=<b>Me</b>\x07 tag=PLAYSTATE value=LOST
)";

// The raw string keeps "\x07" as four plain characters, so this swaps each for the real control
// byte; the friendly name "<b>Me</b>" then ends in one control character, ten characters in all,
// which the record is expected to strip.
QByteArray concededGame()
{
    QByteArray log = ConcededGame;
    return log.replace("\\x07", "\x07");
}

// The games of bytes, each as it was left.
QList<TGameRecord> records(const QByteArray& bytes, const TGameRecordContext& context,
                           QList<bool>* recordable = nullptr)
{
    // Each game the tracker reports as left is turned into a record with the shared context, and
    // when asked, its recordable flag is appended in the same callback, so recordable[i] always
    // belongs to games[i].
    QList<TGameRecord> games;
    TMatchTracker tracker;
    tracker.SetGameLeft([&](const TMatchGame& game) {
        games.append(TGameRecord::Of(game, context));
        if (recordable)
            recordable->append(TGameRecord::Recordable(game));
    });
    // Lines reach the tracker only through the splitter, which cuts the raw bytes at line ends and
    // hands each line to feed.
    TLineSplitter splitter;
    const auto feed = [&tracker](QByteArrayView line) { tracker.ReadLine(line); };
    splitter.Feed(bytes, feed);
    // The splitter is finished before the tracker so that whatever bytes it still holds reach the
    // tracker before the tracker closes its last game.
    splitter.Finish(feed);
    tracker.Finish();
    return games;
}

// With no SQL given it counts the games table; other checks pass their own single-value query.
qint64 count(const THistoryStore& store, const char* sql = "SELECT count(*) FROM games")
{
    return TSqlStatement::Scalar(store.Db(), sql);
}

// True only if the file opened and every byte went out; a short write counts as failure.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A store whose schema reads but one of whose tables' pages is overwritten: only the full check
// sees it.
QByteArray damagedStore()
{
    // The store lives only inside the inner block, so it is closed before the file is read back.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    {
        THistoryStore store(file);
        // Durability is turned off only to make the 200 inserts quick.
        store.SetDurable(false);
        for (int i = 0; i < 200; ++i)
            store.Add(HistoryGames::Game(i));
        // The checkpoint moves everything from the write-ahead log into the main file and the
        // switch to DELETE mode drops the log, so the single file read below holds all 200 games.
        TSqlStatement::Exec(store.Db(), "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE");
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = in.readAll();
    // SQLite's header keeps the page size as a big-endian 16-bit value at byte offsets 16 and 17.
    const int pageSize = (uchar(bytes.at(16)) << 8) | uchar(bytes.at(17));
    // A page in the middle of the file, well past the schema's.
    const qsizetype at = (bytes.size() / pageSize / 2) * pageSize;
    // For example, a 40-page file of 4096-byte pages gives at = (163840 / 4096 / 2) * 4096 =
    // 81920, the start of page index 20; that page alone is filled with one repeated byte, and the
    // loop also stops at the file's end.
    for (qsizetype i = at; i < at + pageSize && i < bytes.size(); ++i)
        bytes[i] = char(0x33);
    return bytes;
}

} // namespace

// Each private slot is one QtTest case, run in declaration order; the _data slots feed rows to the
// case of the same name.
class TestHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What the record keeps of a game: midnight rolls the clock over, the concede is a loss, the
    // name is cleaned of control characters but keeps its markup as text.
    void recordOfGame()
    {
        // The date is that of the log's first line; every clock time in the log is read against
        // it.
        TGameRecordContext context;
        context.firstLineDate = QDate(2026, 3, 9);
        context.deckName = QStringLiteral("快攻法");
        QList<bool> recordable;
        const QList<TGameRecord> games = records(concededGame(), context, &recordable);
        QCOMPARE(games.size(), 1);
        QCOMPARE(recordable, QList<bool>{true});
        const TGameRecord& r = games.first();
        // The start is the 23:58:00 of the first line on the context's date.
        QCOMPARE(r.start, QDateTime(QDate(2026, 3, 9), QTime(23, 58)));
        // From 23:58:00 to the 00:01:00 of the loss is 180 seconds, which holds only if the
        // clock's wrap past midnight is read as the next day.
        QCOMPARE(r.durationSec, 180);
        QCOMPARE(r.gameType, QStringLiteral("GT_RANKED"));
        QCOMPARE(r.formatType, QStringLiteral("FT_STANDARD"));
        // The friendly side is player 1, the mulligan chooser: account hi 7, lo 11, and the hero
        // of entity 4.
        QCOMPARE(r.friendly, (TGameRecord::TSide{QStringLiteral("<b>Me</b>"), 7, 11, QStringLiteral("HERO_08")}));
        // The opponent's name comes only from its PLAYSTATE line, and its hero is entity 5's.
        QCOMPARE(r.opponent, (TGameRecord::TSide{QStringLiteral("Opponent"), 7, 22, QStringLiteral("HERO_01")}));
        QCOMPARE(r.deckName, context.deckName);
        QCOMPARE(r.turns, 2);
        // FIRST_PLAYER is set on entity 3, which is player 2, the opponent, so the friendly side
        // went second.
        QCOMPARE(r.first, false);
        QCOMPARE(r.result, TGameRecord::TResult::Lost);
        QVERIFY(r.conceded);
        // Entity 6 stays in hand (kept), entity 7 goes back to the deck (sent back), entity 8 is
        // shown into hand during the mulligan (a draw), entity 9 belongs to player 2 and is
        // revealed only inside its play on turn 1, and entity 6 is played on turn 2.
        const QList<TGameRecord::TCard> cards{{TKind::Kept, 1, true, QStringLiteral("CS2_029")},
                                              {TKind::SentBack, 1, true, QStringLiteral("CS2_023")},
                                              {TKind::Draw, 1, true, QStringLiteral("EX1_277")},
                                              {TKind::Play, 1, false, QStringLiteral("CS2_032")},
                                              {TKind::Play, 2, true, QStringLiteral("CS2_029")}};
        QCOMPARE(r.cards, cards);
    }

    // Cut before its end, or watched as a spectator: nothing to record.
    void gamesNotRecorded()
    {
        // Cutting before 00:00:30 removes every PLAYSTATE line, so the game has no result.
        QByteArray cut = concededGame();
        cut.truncate(cut.indexOf("D 00:00:30"));
        QList<bool> recordable;
        // The game is still reported once as left, but as not recordable.
        records(cut, {}, &recordable);
        QCOMPARE(recordable, QList<bool>{false});
        recordable.clear();
        // The same full game, but after a spectating banner, must also be refused.
        records("D 23:57:00.0000000 ================== Begin Spectating 1st player ==================\n" +
                    concededGame(),
                {}, &recordable);
        QCOMPARE(recordable, QList<bool>{false});
    }

    // Each row gives the session folder's name, the first line's time in milliseconds after
    // midnight, and the date expected, with an invalid date meaning the file's modification date
    // is expected instead.
    void firstLineDate_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("firstMs");
        QTest::addColumn<QDate>("date");
        const int hour = 3600 * 1000;
        // First line at 21:00, just before the folder's 21:00:05 stamp, so the folder's own day is
        // kept.
        QTest::newRow("session folder") << "Hearthstone_2025_02_03_21_00_05" << 21 * hour << QDate(2025, 2, 3);
        // The folder is stamped 23:59:50 and the first line is at 0 ms, midnight, so the date
        // moves to the next day; the folder's last day of February becomes the first of March.
        QTest::newRow("first line after midnight") << "Hearthstone_2025_02_28_23_59_50" << 0 << QDate(2025, 3, 1);
        // A folder name with the 30th of February does not parse, so the modification date is used
        // instead.
        QTest::newRow("impossible date") << "Hearthstone_2025_02_30_10_00_00" << 0 << QDate();
        QTest::newRow("other folder") << "logs" << 0 << QDate();
    }

    void firstLineDate()
    {
        QFETCH(QString, folder);
        QFETCH(int, firstMs);
        QFETCH(QDate, date);
        QTemporaryDir dir;
        // The folder is created under the temporary directory so the log's parent folder carries
        // the row's name.
        QVERIFY(QDir(dir.path()).mkpath(folder));
        const QString log = dir.filePath(folder + QStringLiteral("/Power.log"));
        // The content does not matter here; only the file's path and modification time are read.
        QVERIFY(writeFile(log, "x\n"));
        // Outside a session folder: the modification date, a day back when the clock rolled over.
        const QDate modified = QFileInfo(log).lastModified().date();
        const QDate expected = date.isValid() ? date : modified;
        // With a third argument of one hour the fallback is the plain modification date.
        QCOMPARE(TGameRecordContext::FirstLineDate(log, firstMs, 3600 * 1000), expected);
        if (!date.isValid())
            QCOMPARE(TGameRecordContext::FirstLineDate(log, firstMs, 25LL * 3600 * 1000), modified.addDays(-1));
    }

    // A game is stored once, however often it is added; the file is the user's alone, in WAL
    // mode, and gives back what was stored.
    void storeOnce()
    {
        QTemporaryDir dir;
        // The Data folder does not exist yet, and Open must create it.
        THistoryStore store(dir.filePath(QStringLiteral("Data/history.sqlite")));
        QVERIFY2(store.Open(), qPrintable(store.LastError()));
        const TGameRecord game = HistoryGames::Game(1);
        QCOMPARE(store.Add(game), THistoryStore::TAdded::Added);
        // The same record added again is recognised and not stored twice.
        QCOMPARE(store.Add(game), THistoryStore::TAdded::Known);
        TGameRecord other = game;
        // Changing only the opponent's account gives a game of its own, so identity depends on the
        // accounts.
        other.opponent.accountLo += 1;
        QCOMPARE(store.Add(other), THistoryStore::TAdded::Added);
        QCOMPARE(count(store), 2);
        // Two games, each with the card list of Game(1).
        QCOMPARE(count(store, "SELECT count(*) FROM cards"), 2 * game.cards.size());
        // A new file carries the current schema version in SQLite's user_version.
        QCOMPARE(TSqlStatement::Scalar(store.Db(), "PRAGMA user_version"), THistorySchema::Version);
        TSqlStatement mode(store.Db(), "PRAGMA journal_mode");
        QVERIFY(mode.Row());
        QCOMPARE(mode.Text(0), QStringLiteral("wal"));
        struct stat info {
        };
        QCOMPARE(::stat(QFile::encodeName(store.FileName()).constData(), &info), 0);
        // Only the permission bits are compared: read and write for the owner, nothing for group
        // or others.
        QCOMPARE(info.st_mode & 0777, 0600u);
    }

    // A file of the first version opens: its games are kept and its plays become cards.
    void migrateVersion1()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("history.sqlite"));
        sqlite3* db = nullptr;
        // The file is built by hand with SQLite itself, so it carries the old schema and no store
        // has opened it yet.
        QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
        QVERIFY(TSqlStatement::Exec(db, THistorySchema::Version1));
        // One game row of the old layout and two plays for it; the start (1700000000000 ms) and
        // the accounts 1/2 and 1/3 are reused below.
        QVERIFY(TSqlStatement::Exec(
            db, "INSERT INTO games VALUES(1, 1700000000000, 2460000, 300, 'GT_RANKED', 'A', 1, 2, 'HERO_08', 'B', 1, "
                "3, 'HERO_01', 'Deck', 'AAE', 5, 9, 1, 1);"
                "INSERT INTO plays VALUES(1, 1, 1, 'CS2_029'), (1, 2, 0, 'CS2_032');"));
        // The raw handle is closed before the store opens the same file.
        sqlite3_close(db);
        THistoryStore store(file);
        QVERIFY2(store.Open(), qPrintable(store.LastError()));
        // Opening migrated the file up to the current version.
        QCOMPARE(TSqlStatement::Scalar(store.Db(), "PRAGMA user_version"), THistorySchema::Version);
        // The migrated game gets conceded 0 and an empty format.
        QCOMPARE(count(store, "SELECT count(*) FROM games WHERE conceded = 0 AND format = ''"), 1);
        // Both old plays became cards of kind 0 on game 1.
        QCOMPARE(count(store, "SELECT count(*) FROM cards WHERE game = 1 AND kind = 0"), 2);
        // The game of version 1 is still known by its start and accounts.
        TGameRecord again = HistoryGames::Game(2);
        again.start = QDateTime::fromMSecsSinceEpoch(1700000000000);
        again.friendly.accountHi = 1;
        again.friendly.accountLo = 2;
        again.opponent.accountHi = 1;
        again.opponent.accountLo = 3;
        QCOMPARE(store.Add(again), THistoryStore::TAdded::Known);
    }

    // A file of a newer program is left as it is.
    void newerVersionLeftAlone()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("history.sqlite"));
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
        // A user_version of 99 stands for a schema newer than this program's.
        QVERIFY(TSqlStatement::Exec(db, "CREATE TABLE future(x); PRAGMA user_version = 99;"));
        sqlite3_close(db);
        THistoryStore store(file);
        QVERIFY(!store.Open());
        QVERIFY(store.LastError().contains(QStringLiteral("newer")));
        // Nothing is moved aside, and the folder holds only the original file, with no journal
        // beside it.
        QVERIFY(store.BrokenMovedTo().isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"history.sqlite"});
    }

    void brokenStore_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Text repeated into a file of several kilobytes that is not a database at all.
        QTest::newRow("not SQLite") << QByteArray("<html>not a database</html>").repeated(200);
        QTest::newRow("zeros") << QByteArray(64 * 1024, '\0');
        // The 16-byte SQLite magic string includes its closing NUL, so the length must be given
        // explicitly.
        QByteArray header("SQLite format 3\0", 16);
        // A valid magic header followed by pages of filler.
        QTest::newRow("damaged pages") << header + QByteArray(8192, '\x5a');
        // A real store with one data page overwritten, which only the full integrity check sees.
        QTest::newRow("a damaged table") << damagedStore();
    }

    // A damaged file is moved aside once, said once, and a new store takes its place.
    void brokenStore()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("history.sqlite"));
        QVERIFY(writeFile(file, bytes));
        THistoryStore store(file);
        // Check must succeed by moving the file aside and starting anew, with LastError explaining
        // otherwise.
        QVERIFY2(store.Check(), qPrintable(store.LastError()));
        QVERIFY(store.BrokenMovedTo().startsWith(file + QStringLiteral(".broken-")));
        QFile moved(store.BrokenMovedTo());
        QVERIFY(moved.open(QIODevice::ReadOnly));
        // As it was, but for the header's journal mode, which opening it may have set.
        QCOMPARE(moved.readAll().mid(100), bytes.mid(100));
        // The new store at the old path takes games at once.
        QCOMPARE(store.Add(HistoryGames::Game(3)), THistoryStore::TAdded::Added);
        // A second store on the same path finds a sound file: nothing is moved again and the one
        // game is there.
        THistoryStore again(file);
        QVERIFY(again.Open());
        QVERIFY(again.BrokenMovedTo().isEmpty());
        QCOMPARE(count(again), 1);
    }

    // A place that cannot be written (here a file stands where the folder should be, which
    // holds for root too): the games wait in memory and are written once it can.
    void unwritableKeptInMemory()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Data"));
        // A plain file named Data blocks the creation of the folder the store needs.
        QVERIFY(writeFile(folder, "in the way"));
        THistoryStore store(folder + QStringLiteral("/history.sqlite"));
        // Each add that cannot reach disk is kept in memory and reported as Kept.
        QCOMPARE(store.Add(HistoryGames::Game(4)), THistoryStore::TAdded::Kept);
        QCOMPARE(store.Add(HistoryGames::Game(5)), THistoryStore::TAdded::Kept);
        QCOMPARE(store.KeptCount(), 2);
        QVERIFY(!store.LastError().isEmpty());
        // Flushing fails while the file still blocks the folder.
        QVERIFY(!store.Flush());
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().mkpath(folder));
        // Once the folder exists, flushing writes every kept game and empties the queue.
        QVERIFY(store.Flush());
        QCOMPARE(store.KeptCount(), 0);
        QCOMPARE(count(store), 2);
    }

    // The shared logs: every finished game once, a second import adds none, and the stats agree
    // with the reference's results.
    void importSharedLogs()
    {
        if (!QFileInfo(LogDir).isDir())
            QSKIP("../shared/data/logs is not there");
        QTemporaryDir dir;
        THistoryStore store(dir.filePath(QStringLiteral("history.sqlite")));
        QStringList unreadable;
        // The unreadable list is filled by LogFiles for paths it cannot read.
        QStringList files = THistoryImport::LogFiles({LogDir}, &unreadable);
        QVERIFY(files.isEmpty()); // no Power.log by that name there
        // The shared logs are listed by hand instead, in name order, with their full paths.
        files = QDir(LogDir).entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
        for (QString& file : files)
            file = LogDir + QLatin1Char('/') + file;
        THistoryImport::TResult result = THistoryImport::Run(store, files);
        QCOMPARE(result.files, files.size());
        // The first import adds every game and finds none known.
        QCOMPARE(result.added, 10); // every game with a result but the spectated one
        QCOMPARE(result.known, 0);
        // Running again over the same files finds each game already stored.
        result = THistoryImport::Run(store, files);
        QCOMPARE(result.added, 0);
        QCOMPARE(result.known, 10);
        THistoryStats::TRows rows;
        THistoryStats::TCounts total;
        // The stats are grouped by mode over all games, with a null filter.
        QVERIFY(THistoryStats::By(store.Db(), THistoryStats::TBy::Mode, nullptr, &rows, &total));
        QCOMPARE(total, (THistoryStats::TCounts{10, 5, 5, 0}));
        // Rows are sorted by mode with a TOTAL line last, and the columns add up: games 1+3+2+4 =
        // 10, wins 1+2+1+1 = 5, losses 0+1+1+3 = 5.
        QCOMPARE(THistoryStats::Text(rows, total), QByteArray("GT_CASUAL\t1\t1\t0\t0\nGT_RANKED\t3\t2\t1\t0\n"
                                                              "GT_VS_AI\t2\t1\t1\t0\nUNKNOWN\t4\t1\t3\t0\n"
                                                              "TOTAL\t10\t5\t5\t0\n"));
    }

    // The window's import: a game folder's session folders, off the UI thread, the session
    // folder's name giving the date.
    void importJob()
    {
        const QString upload = LogDir + QStringLiteral("/upload-2hwp7nDJMyWvrHQGBYTvVM.power.log");
        if (!QFileInfo(upload).isFile())
            QSKIP("../shared/data/logs is not there");
        QTemporaryDir dir;
        // A session folder name stamped at 13:40:00, holding the one log under the name Power.log.
        const QString session = dir.filePath(QStringLiteral("Logs/Hearthstone_2025_01_02_13_40_00"));
        QVERIFY(QDir().mkpath(session));
        QVERIFY(QFile::copy(upload, session + QStringLiteral("/Power.log")));
        const QString file = dir.filePath(QStringLiteral("history.sqlite"));
        // The job gets the store's path and the folders to search; it is given the Logs folder,
        // not the session folder.
        THistoryImportJob job(file, {dir.filePath(QStringLiteral("Logs"))});
        QSignalSpy finished(&job, &THistoryImportJob::finished);
        // Start returns at once; the result arrives through the finished signal.
        job.Start();
        // Waits up to 20 seconds for the signal.
        QVERIFY(finished.wait(20000));
        // The first argument of the first emission carries the result.
        const auto result = finished.first().first().value<THistoryImport::TResult>();
        QCOMPARE(result.added, 1);
        QCOMPARE(result.files, 1);
        THistoryStore store(file);
        QVERIFY(store.Open());
        const QList<THistoryQuery::TGameRow> games = THistoryQuery(store.Db(), {}).Games(0, 10);
        QCOMPARE(games.size(), 1);
        // The day comes from the session folder's name and the time from the log line,
        // 13:45:46.785.
        QCOMPARE(games.first().start, QDateTime(QDate(2025, 1, 2), QTime(13, 45, 46, 785)));
    }

    // The window's figures over made-up games agree with counting them one by one.
    void queries()
    {
        QTemporaryDir dir;
        THistoryStore store(dir.filePath(QStringLiteral("history.sqlite")));
        // Durability is off only for the speed of 300 inserts.
        store.SetDurable(false);
        THistoryStats::TCounts all, ranked, first;
        QMap<QString, int> playedWon; // card -> games won in which it was played
        // Each made-up game is stored and also counted by hand: all games, ranked games, and games
        // the friendly side started.
        for (int i = 0; i < 300; ++i) {
            const TGameRecord game = HistoryGames::Game(i);
            QCOMPARE(store.Add(game), THistoryStore::TAdded::Added);
            // A game adds one game and one win or one loss; the fourth count is left at 0.
            const THistoryStats::TCounts one{1, game.result == TGameRecord::TResult::Won,
                                             game.result == TGameRecord::TResult::Lost, 0};
            all.Add(one);
            if (game.gameType == QLatin1String("GT_RANKED"))
                ranked.Add(one);
            if (game.first)
                first.Add(one);
            // A card played several times in one game counts once for that game, hence the set.
            QSet<QString> played;
            for (const TGameRecord::TCard& card : game.cards)
                if (card.friendly && card.kind == TKind::Play)
                    played.insert(card.cardId);
            // Each friendly card played adds the game's win (0 or 1) to its tally.
            for (const QString& card : played)
                playedWon[card] += one.won;
        }
        // The unfiltered summary must match the hand count of all 300 games.
        QCOMPARE(THistoryQuery(store.Db(), {}).Summary(), all);
        THistoryFilter filter;
        // Filtering on the one ranked mode must match the ranked tally.
        filter.modes = QStringList{QStringLiteral("GT_RANKED")};
        QCOMPARE(THistoryQuery(store.Db(), filter).Summary(), ranked);
        QCOMPARE(THistoryQuery(store.Db(), {}).FirstAndSecond().first, first);
        // Offset 10 with 5 rows: the page is expected to begin with the game made as Game(10).
        const QList<THistoryQuery::TGameRow> page = THistoryQuery(store.Db(), {}).Games(10, 5);
        QCOMPARE(page.size(), 5);
        QCOMPARE(page.first().start, HistoryGames::Game(10).start);
        // Each card's played-and-won count must equal the hand tally, 0 for a card never in a won
        // game.
        for (const THistoryQuery::TCardRates& card : THistoryQuery(store.Db(), {}).CardRates())
            QCOMPARE(card.played.won, playedWon.value(card.cardId));
        int days = 0;
        // Each game falls on exactly one day, so the days' games add up to 300.
        for (const THistoryQuery::TKeyed& day : THistoryQuery(store.Db(), {}).Timeline(false))
            days += day.counts.games;
        QCOMPARE(days, 300);
        // The cards read back for a stored game must equal the list it was made with, in order.
        QCOMPARE(THistoryQuery::Cards(store.Db(), page.first().id), HistoryGames::Game(10).cards);
    }

    // Hostile logs read to their end with a defined result: an enormous line, thousands of
    // games, names of markup and control characters.
    void hostileLogs()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("Power.log"));
        // One line of 50 << 20 bytes, 52,428,800 letters, before any game, to show that an
        // oversized line does not stop the read.
        QByteArray bytes = "D 10:00:00.0000000 GameState.DebugPrintPower() - " + QByteArray(50 << 20, 'A') + '\n';
        QByteArray game = concededGame();
        // The name holds markup, an escape sequence and 5000 filler characters.
        const QByteArray hostileName = "<script>\x1b[2J" + QByteArray(5000, 'x');
        game.replace("<b>Me</b>\x07", hostileName);
        for (int i = 0; i < 3000; ++i) {
            // Each copy gets its own opponent account lo, from 100 to 3099, so no two of the 3000
            // are the same game.
            const QByteArray account = "lo=" + QByteArray::number(100 + i) + ']';
            bytes += QByteArray(game).replace("lo=22]", account);
        }
        QVERIFY(writeFile(log, bytes));
        THistoryStore store(dir.filePath(QStringLiteral("history.sqlite")));
        store.SetDurable(false);
        const THistoryImport::TResult result = THistoryImport::Run(store, {log});
        QCOMPARE(result.unreadable, QStringList());
        // Every copy is added despite the long line before them.
        QCOMPARE(result.added, 3000);
        // Each stored friendly name, however long in the log, is exactly 64 characters.
        QCOMPARE(count(store, "SELECT count(*) FROM games WHERE length(f_name) = 64"), 3000);
        game = concededGame();
        // A short name with markup, an escape sequence and a tab.
        game.replace("<b>Me</b>\x07", "<img src=x>\x1b[2J\t");
        QVERIFY(writeFile(log, game));
        // Opponent lo 22 is not among the stored ones, so this game is new.
        QCOMPARE(THistoryImport::Run(store, {log}).added, 1);
        TSqlStatement name(store.Db(), "SELECT f_name FROM games ORDER BY id DESC LIMIT 1");
        QVERIFY(name.Row());
        // The escape and tab characters are gone while the markup text stays as written.
        QCOMPARE(name.Text(0), QStringLiteral("<img src=x>[2J"));
    }

    // CSV: a header, a line per game, names that look like formulas defused.
    void exportCsv()
    {
        QTemporaryDir dir;
        THistoryStore store(dir.filePath(QStringLiteral("history.sqlite")));
        TGameRecord game = HistoryGames::Game(6);
        // An opponent name that a spreadsheet would read as a formula.
        game.opponent.name = QStringLiteral("=HYPERLINK(\"x\"),1");
        QCOMPARE(store.Add(game), THistoryStore::TAdded::Added);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QString why;
        QVERIFY(THistoryExport::WriteCsv(store.Db(), &out, &why));
        const QList<QByteArray> lines = out.data().split('\n');
        // A header, one game, and the empty piece after the final newline.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(0).startsWith("start,duration_s,mode"));
        // The field is quoted, its inner quotes are doubled and a single quote is put before the
        // equals sign.
        QVERIFY(lines.at(1).contains(",\"'=HYPERLINK(\"\"x\"\"),1\","));
    }

    // The command line, with the program in a folder of its own (its history beside it).
    void commandLine()
    {
        if (!QFileInfo(LogDir).isDir())
            QSKIP("../shared/data/logs is not there");
        QTemporaryDir dir;
        // The program is run from a copy in the temporary folder so its history is made there.
        const QString program = dir.filePath(QStringLiteral("mirvahs"));
        QVERIFY(QFile::copy(QStringLiteral(MIRVAHS_BIN_DIR "/mirvahs"), program));
        // The empty file beside the program is what the test relies on to keep the history beside
        // the program.
        QVERIFY(writeFile(dir.filePath(QStringLiteral("portable")), ""));
        // Each run starts with the display variables removed, so the program runs without a
        // display; it returns -1 when it does not finish within 60 seconds, otherwise its exit
        // code, and stores standard output when asked.
        const auto run = [&program](const QStringList& args, QByteArray* out = nullptr) {
            QProcess process;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.remove(QStringLiteral("DISPLAY"));
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
            process.setProcessEnvironment(env);
            process.start(program, args);
            if (!process.waitForFinished(60000))
                return -1;
            if (out)
                *out = process.readAllStandardOutput();
            return process.exitCode();
        };
        QByteArray out;
        const QString upload = LogDir + QStringLiteral("/upload-2hwp7nDJMyWvrHQGBYTvVM.power.log");
        const QString toki = LogDir + QStringLiteral("/toki.power.log");
        // Two logs, one game each, into an empty history.
        QCOMPARE(run({"--history-import", upload, toki}, &out), 0);
        QCOMPARE(out, QByteArray("added 2, known 0\n"));
        // The missing path makes the exit code 1, while the game of the log that exists is still
        // found as known.
        QCOMPARE(run({"--history-import", toki, "/nonexistent/Power.log"}, &out), 1);
        QCOMPARE(out, QByteArray("added 0, known 1\n"));
        const QString cards = QStringLiteral(MIRVAHS_SHARED_DATA_DIR "/cards-all.json");
        // Grouping by opponent class takes the card data file given with --cards.
        QCOMPARE(run({"--history-stats", "--by", "opponent-class", "--cards", cards}, &out), 0);
        QCOMPARE(out, QByteArray("OTHER\t1\t1\t0\t0\nSHAMAN\t1\t0\t1\t0\nTOTAL\t2\t1\t1\t0\n"));
        // Without --by only the total line is printed.
        QCOMPARE(run({"--history-stats"}, &out), 0);
        QCOMPARE(out, QByteArray("TOTAL\t2\t1\t1\t0\n"));
        QCOMPARE(run({"--history-export", dir.filePath(QStringLiteral("games.csv"))}), 0);
        QCOMPARE(QFile(dir.filePath(QStringLiteral("games.csv"))).size() > 0, true);
        // A card data file that does not exist makes the run fail.
        QCOMPARE(run({"--history-stats", "--by", "opponent-class", "--cards", "/nonexistent.json"}), 1);
        // A store that cannot be opened: exit 1.
        QFile::remove(dir.filePath(QStringLiteral("Data/history.sqlite")));
        // A folder now stands where the store's file was, so the store cannot be opened.
        QVERIFY(QDir(dir.filePath(QStringLiteral("Data/history.sqlite"))).mkpath(QStringLiteral(".")));
        QCOMPARE(run({"--history-stats"}), 1);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
