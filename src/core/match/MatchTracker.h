#pragma once

#include "LineClock.h"
#include "MatchGame.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <memory>

// Follows the games in the game's "Power.log", one complete line at a time (the "GameState."
// lines; the rest is skipped). Every CREATE_GAME starts a game, a reconnect's too; lines
// before the first are ignored. A FULL_ENTITY, SHOW_ENTITY or CHANGE_ENTITY takes effect when
// the line after its last tag arrives (or at Finish).
//
// The lines' clock counts on across midnight (TLineClock) from the first line's; each game
// keeps the clock of its CREATE_GAME and of its end.
class TMatchTracker
{
public:
    using TGameSink = std::function<void(const TMatchGame&)>;

    explicit TMatchTracker(TMatchGame::TMoveSink friendlyMoves = {});
    ~TMatchTracker();

    // Each game once, when the next one begins or at Finish: as far as the log told it.
    void SetGameLeft(TGameSink gameLeft) { FGameLeft = std::move(gameLeft); }

    void ReadLine(QByteArrayView line);
    // The input has ended: the last packet takes effect, and the last game is left.
    void Finish();

    // The game being read (the last one begun); null before the first.
    const TMatchGame* Game() const { return FGame.get(); }
    int GameCount() const { return FGameCount; }
    // Whether this client watches another player's game.
    bool Spectating() const { return FSpectating; }
    // The first timed line's time of day (ms); -1 before it.
    int FirstMsOfDay() const { return FFirstMsOfDay; }
    // The clock of the last timed line: ms since the first line's midnight.
    qint64 ClockMs() const { return FClock.Now(); }

private:
    struct TPending;

    void readPower(QByteArrayView message);
    void readChoice(QByteArrayView message);
    void readGameInfo(QByteArrayView message);
    void spectatorMarker(QByteArrayView marker);
    void completePending();
    void leaveGame();

    TMatchGame::TMoveSink FSink;
    TGameSink FGameLeft;
    std::unique_ptr<TMatchGame> FGame;
    std::unique_ptr<TPending> FPending;
    TLineClock FClock;
    QByteArray FChoosing; // the player of a mulligan choice whose entities come next
    int FFirstMsOfDay = -1;
    int FGameCount = 0;
    bool FSpectating = false;
    bool FGameLeftSent = false;
};
