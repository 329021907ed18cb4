#pragma once

#include "MatchView.h"

#include <QList>

class TMatchGame;

// The cards in the opponent's hand now, in the order they arrived, each with the turn it came
// (0 for the starting hand) and the mulligan's marks.
//
// The starting hand is told from the first turn's draws by count: three cards for the player
// who goes first, four for the other (the one given the coin at the start); the cards that come
// for those sent back in the mulligan follow them. While neither coin is known, every draw of
// the first turn counts as the starting hand.
class TOpponentHand
{
public:
    TOpponentHand() = delete;

    // game may be null (no game yet): an empty hand. Empty too while the friendly player is unknown.
    static QList<TMatchView::THandCard> Compute(const TMatchGame* game);
};
