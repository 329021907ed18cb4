#pragma once

#include "MatchGame.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

// Follows the games in the game's "Power.log", one complete line at a time (the "GameState."
// lines; the rest is skipped). Every CREATE_GAME starts a game, a reconnect's too; lines
// before the first are ignored. A FULL_ENTITY, SHOW_ENTITY or CHANGE_ENTITY takes effect when
// the line after its last tag arrives (or at Finish).
class TMatchTracker
{
public:
    explicit TMatchTracker(TMatchGame::TMoveSink friendlyMoves = {});
    ~TMatchTracker();

    void ReadLine(QByteArrayView line);
    // The input has ended: the last packet takes effect.
    void Finish();

    // The game being read (the last one begun); null before the first.
    const TMatchGame* Game() const { return FGame.get(); }
    int GameCount() const { return FGameCount; }
    // Whether this client watches another player's game.
    bool Spectating() const { return FSpectating; }

private:
    struct TPending;

    void readPower(QByteArrayView message);
    void spectatorMarker(QByteArrayView marker);
    void completePending();

    TMatchGame::TMoveSink FSink;
    std::unique_ptr<TMatchGame> FGame;
    std::unique_ptr<TPending> FPending;
    int FGameCount = 0;
    bool FSpectating = false;
};
