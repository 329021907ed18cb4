/*
 * Keeps the match history in a SQLite file. Opening makes the folder and an owner-only file,
 * switches to WAL and brings the schema up to date; a file that is not SQLite or fails a check is
 * renamed aside with its -wal and -shm files and a fresh one opened. Add queues each record in
 * FKept and writes the queue in order, one IMMEDIATE transaction per game with its deck row and
 * cards; games that fail stay queued for Flush or the next Add. A game already stored is skipped
 * by its unique key and reported as Known.
 */
#include "HistoryStore.h"

#include "HistorySchema.h"
#include "SqlStatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file ours alone, made so before SQLite writes anything to it.
bool makePrivate(const QString& fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    // O_NOFOLLOW refuses a symbolic link at the path; the mode only applies when the file is
    // created, so fchmod narrows an existing file too.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
}

// OR IGNORE with the UNIQUE(start_ms, f_hi, f_lo, o_hi, o_lo) key makes adding the same game again
// change nothing; write binds the 18 values in this column order.
const char* const InsertGame = R"(INSERT OR IGNORE INTO games(
  start_ms, day, duration, game_type, format, f_name, f_hi, f_lo, f_hero, o_name, o_hi, o_lo, o_hero,
  deck, turns, first, result, conceded)
  VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?))";

// Insert then find gives the deck's id whether the row is new or was already there.
const char* const InsertDeck = "INSERT OR IGNORE INTO decks(code, name, deck_id) VALUES(?,?,?)";
const char* const FindDeck = "SELECT id FROM decks WHERE code = ? AND name = ? AND deck_id = ?";

const char* const InsertCard = "INSERT INTO cards(game, seq, kind, turn, friendly, card) VALUES(?,?,?,?,?,?)";

} // namespace

THistoryStore::THistoryStore(QString fileName) : FFileName(std::move(fileName)) {}

THistoryStore::~THistoryStore()
{
    close();
}

void THistoryStore::close()
{
    // sqlite3_close_v2 on a null handle does nothing, so close can run on a store never opened.
    sqlite3_close_v2(FDb);
    FDb = nullptr;
}

void THistoryStore::SetDurable(bool full)
{
    // Kept so that openFile applies it again after a reopen.
    FDurable = full;
    if (FDb)
        TSqlStatement::Exec(FDb, full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
}

bool THistoryStore::Open()
{
    if (FDb)
        return true;
    const QFileInfo info(FFileName);
    if (!QDir().mkpath(info.absolutePath())) {
        FLastError = QStringLiteral("cannot make the folder %1").arg(info.absolutePath());
        return false;
    }
    bool broken = false;
    if (openFile(&broken))
        return true;
    // Only a damaged file is moved aside; other failures, such as permissions, leave it in place.
    if (!broken)
        return false;
    moveAside();
    return openFile(&broken);
}

bool THistoryStore::openFile(bool* broken)
{
    *broken = false;
    if (!makePrivate(FFileName)) {
        FLastError = QStringLiteral("cannot open %1: %2").arg(FFileName, QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    // No SQLITE_OPEN_CREATE: makePrivate has already made the file.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(QFile::encodeName(FFileName).constData(), &FDb, flags, nullptr) != SQLITE_OK) {
        // The handle is usually set even on failure, so its message is read before closing.
        FLastError = QString::fromUtf8(sqlite3_errmsg(FDb));
        close();
        return false;
    }
    sqlite3_busy_timeout(FDb, BusyTimeoutMs);
    // Extended codes are on, which is why check masks them with 0xff.
    sqlite3_extended_result_codes(FDb, 1);
    if (!check(false)) {
        *broken = true;
        close();
        return false;
    }
    QString why;
    if (!TSqlStatement::Exec(FDb, "PRAGMA journal_mode=WAL", &why) || !THistorySchema::Update(FDb, &why)) {
        FLastError = why;
        close();
        return false;
    }
    SetDurable(FDurable);
    return true;
}

// Whether the file is an SQLite database whose schema reads (an empty file is a new one); with
// full, whether every page passes SQLite's quick check too.
bool THistoryStore::check(bool full)
{
    // quick_check(1) gives at most one line, "ok" when every page passes.
    TSqlStatement statement(FDb, full ? "PRAGMA quick_check(1)" : "SELECT count(*) FROM sqlite_master");
    const bool ok = statement.IsValid() && statement.Row() && (!full || statement.Text(0) == QLatin1String("ok"));
    if (ok)
        return true;
    const int code = sqlite3_errcode(FDb) & 0xff;
    // Busy or locked is another process at work, not a broken file.
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return true;
    FLastError = QStringLiteral("the history file is damaged: %1").arg(QString::fromUtf8(sqlite3_errmsg(FDb)));
    return false;
}

bool THistoryStore::Check()
{
    if (!Open())
        return false;
    if (check(true))
        return true;
    // A damaged file found by the full check is replaced by a fresh one.
    close();
    moveAside();
    bool broken = false;
    return openFile(&broken);
}

void THistoryStore::moveAside()
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = FFileName + QStringLiteral(".broken-") + stamp;
    // A second move within the same second gets ".broken-<stamp>-2", then -3, and so on.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = FFileName + QStringLiteral(".broken-%1-%2").arg(stamp).arg(n);
    if (!QFile::rename(FFileName, target))
        return;
    // The journal files go with the database they belong to, so the fresh file does not start
    // beside them.
    for (const char* suffix : {"-wal", "-shm"})
        QFile::rename(FFileName + QLatin1String(suffix), target + QLatin1String(suffix));
    FBrokenMovedTo = target;
}

THistoryStore::TAdded THistoryStore::Add(const TGameRecord& record)
{
    // Appended first, so the game is kept even when the store cannot be opened.
    FKept.append(record);
    bool known = false;
    if (!Open())
        return TAdded::Kept;
    // The kept games first, this one last.
    while (!FKept.isEmpty()) {
        if (!write(FKept.first(), &known))
            return TAdded::Kept;
        FKept.removeFirst();
    }
    // Each write resets known, so it tells about the last one written: this game.
    return known ? TAdded::Known : TAdded::Added;
}

bool THistoryStore::Flush()
{
    if (FKept.isEmpty())
        return true;
    if (!Open())
        return false;
    bool known = false;
    while (!FKept.isEmpty() && write(FKept.first(), &known))
        FKept.removeFirst();
    return FKept.isEmpty();
}

// The deck's row (0 for a game without a deck).
bool THistoryStore::writeDeck(const TGameRecord& r, qint64* deck)
{
    *deck = 0;
    if (r.deckCode.isEmpty() && r.deckName.isEmpty())
        return true;
    // Only the SELECT returns a row; a deck row not found leaves 0 and fails.
    for (const char* sql : {InsertDeck, FindDeck}) {
        TSqlStatement statement(FDb, sql);
        statement.Bind(1, r.deckCode);
        statement.Bind(2, r.deckName);
        statement.Bind(3, r.deckId);
        const int step = statement.Step();
        if (step == SQLITE_ROW)
            *deck = statement.Int(0);
        else if (step != SQLITE_DONE)
            return false;
    }
    return *deck > 0;
}

bool THistoryStore::write(const TGameRecord& r, bool* known)
{
    QString why;
    if (!TSqlStatement::Exec(FDb, "BEGIN IMMEDIATE", &why)) {
        FLastError = why;
        return false;
    }
    TSqlStatement game(FDb, InsertGame);
    int i = 0;
    for (const qint64 value :
         {r.start.toMSecsSinceEpoch(), qint64(r.start.date().toJulianDay()), qint64(r.durationSec)})
        game.Bind(++i, value);
    game.Bind(++i, r.gameType);
    game.Bind(++i, r.formatType);
    for (const TGameRecord::TSide* side : {&r.friendly, &r.opponent}) {
        game.Bind(++i, side->name);
        game.Bind(++i, side->accountHi);
        game.Bind(++i, side->accountLo);
        game.Bind(++i, side->hero);
    }
    qint64 deck = 0;
    bool ok = writeDeck(r, &deck);
    for (const qint64 value : {deck, qint64(r.turns), qint64(r.first), qint64(r.result), qint64(r.conceded)})
        game.Bind(++i, value);
    ok = ok && game.Step() == SQLITE_DONE;
    *known = ok && sqlite3_changes(FDb) == 0;
    if (ok && !*known) {
        const qint64 id = sqlite3_last_insert_rowid(FDb);
        TSqlStatement card(FDb, InsertCard);
        for (qsizetype seq = 0; ok && seq < r.cards.size(); ++seq) {
            const TGameRecord::TCard& c = r.cards.at(seq);
            card.Reset();
            // seq is the card's index in the record, the order Cards reads back.
            for (int col = 1;
                 const qint64 value : {id, qint64(seq), qint64(c.kind), qint64(c.turn), qint64(c.friendly)})
                card.Bind(col++, value);
            card.Bind(6, c.cardId);
            ok = card.Step() == SQLITE_DONE;
        }
    }
    if (ok && TSqlStatement::Exec(FDb, "COMMIT", &why))
        return true;
    FLastError = why.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(FDb)) : why;
    // The rollback also undoes a deck row inserted for this game.
    TSqlStatement::Exec(FDb, "ROLLBACK");
    return false;
}
