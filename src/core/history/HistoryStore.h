#pragma once

#include "GameRecord.h"

#include <QList>
#include <QString>

struct sqlite3;

// The match history: one SQLite file (mode 0600, write-ahead log), one transaction per game.
// A game is known by its start and both players' accounts, so a game recorded live and later
// imported from its log, or a log imported twice, is stored once.
//
// A file that is not SQLite (checked at Open), or fails SQLite's quick check (Check, run by
// imports and wherever a pause of a few hundred ms is no harm), is moved aside as
// "<file>.broken-<yyyyMMdd-HHmmss>" and a new one is started; BrokenMovedTo() tells it (once
// per store object, for the window to say). When the game cannot be written (a full disk, a
// read-only folder), Add keeps it in memory and every later Add or Flush writes it first.
// One object per thread; other processes may use the same file at the same time.
class THistoryStore
{
public:
    enum class TAdded { Added, Known, Kept }; // Kept: in memory until the file can be written

    explicit THistoryStore(QString fileName);
    ~THistoryStore();
    THistoryStore(const THistoryStore&) = delete;
    THistoryStore& operator=(const THistoryStore&) = delete;

    QString FileName() const { return FFileName; }
    // Opens the file, making it (and its folder) when missing. False (LastError says why) when it
    // cannot be opened; a later Add tries again.
    bool Open();
    bool IsOpen() const { return FDb != nullptr; }
    // Reads every page (SQLite's quick check: about 4 ms per MB, so not on the UI thread); a file
    // that fails is moved aside and a new one started, as at Open. False when no store is open.
    bool Check();
    // Full: each game on the disk before Add returns (a live game). Otherwise a power cut may
    // lose the last games, a killed process none (an import, which can be repeated).
    void SetDurable(bool full);

    TAdded Add(const TGameRecord& record);
    // Writes the games kept in memory; true when none is left.
    bool Flush();
    int KeptCount() const { return int(FKept.size()); }
    QString LastError() const { return FLastError; }
    // Where a broken file was moved when this object opened the store; empty when it was not.
    QString BrokenMovedTo() const { return FBrokenMovedTo; }
    // The open connection for queries (THistoryQuery); null while closed.
    sqlite3* Db() const { return FDb; }

    static constexpr int BusyTimeoutMs = 1000;

private:
    bool openFile(bool* broken);
    bool check(bool full);
    void close();
    void moveAside();
    bool write(const TGameRecord& record, bool* known);
    bool writeDeck(const TGameRecord& record, qint64* deck);

    QString FFileName;
    sqlite3* FDb = nullptr;
    QList<TGameRecord> FKept;
    QString FLastError;
    QString FBrokenMovedTo;
    bool FDurable = true;
};
