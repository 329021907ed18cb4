#pragma once

#include "DecksLog.h"
#include "LineClock.h"
#include "LogTail.h"
#include "MatchTracker.h"

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

// Reads the game's Power.log and Decks.log as the game writes them, in the thread it lives in
// but in slices (at most SliceBytes a turn of the event loop), so a long log never holds up
// the window.
//
// While no game runs it costs nothing: no timer, only a watch on the logs folder, the session
// folder and Power.log; the game creating or writing them wakes it. Awake it reads every
// GamePollMs, looks for a newer session folder every FolderCheckMs and asks every
// ProcessCheckMs whether the game still runs (if not: a last read, then back to the watch).
// A new session folder or a log that starts over begins the games anew.
class TMatchLogReader : public QObject
{
    Q_OBJECT

public:
    static constexpr int GamePollMs = 100;
    static constexpr int ProcessCheckMs = 3000;
    static constexpr int FolderCheckMs = 3000;
    static constexpr qint64 SliceBytes = 256 * 1024;

    // gameRunning answers whether the game's process runs now.
    explicit TMatchLogReader(std::function<bool()> gameRunning, QObject* parent = nullptr);
    ~TMatchLogReader() override;

    // The game's folder (holding "Logs"); empty stops reading.
    void SetGameFolder(const QString& folder);
    const QString& GameFolder() const { return FGameFolder; }
    // The session folder read now; empty while none.
    const QString& LogFolder() const { return FLogFolder; }

    const TMatchTracker& Tracker() const { return *FTracker; }
    const TDecksLog& Decks() const { return FDecks; }
    // The time of the last line read, counted on across midnight.
    qint64 LineTime() const { return FClock.Now(); }
    // Awake: reading every GamePollMs (else only watching).
    bool Polling() const { return FTimer.isActive(); }
    // How far Power.log has been read, in bytes.
    qint64 PowerOffset() const { return FPower.Offset(); }

    // How often a newer session folder is looked for while a game runs (FolderCheckMs).
    void SetFolderCheckInterval(int ms) { FFolderCheckMs = ms; }
    // Reads what is there now (the timer does this by itself).
    void ReadNow();

Q_SIGNALS:
    // A CREATE_GAME was read: game index (counted from 0 in this log).
    void GameStarted(int index);
    // Lines were read: the game, the moves or the deck may have changed.
    void Changed();
    // The logs began again (a new session or a log that started over): no game now.
    void StartedOver();

private:
    void tick();
    void wake();
    void sleep();
    void checkFolder();
    void restart();
    void readPower();
    void readDecks();

    std::function<bool()> FGameRunning;
    QString FGameFolder;
    QString FLogFolder;
    TLogTail FPower;
    TLogTail FDecksTail;
    std::unique_ptr<TMatchTracker> FTracker;
    TDecksLog FDecks;
    TLineClock FClock;
    QTimer FTimer;
    QFileSystemWatcher FWatcher;
    QElapsedTimer FSince;
    qint64 FLastFolderCheck = -1;
    int FFolderCheckMs = FolderCheckMs;
    qint64 FLastProcessCheck = 0;
};
