#pragma once

#include "MatchGame.h"

#include <QList>
#include <QString>

// What is left in the friendly player's deck of a game, against the deck the player brought.
//
// Counting is by where a card started: an entity that began in the friendly player's deck (not
// created by another card) and has left it counts as drawn, whoever controls it now. Cards
// created or shuffled into the deck are listed apart. The number left is the game's own count
// of the player's cards in the deck; each card's chance to be the next draw is its copies left
// over that number.
class TCardsLeft
{
public:
    struct TDeckCard {
        QString cardId;
        int count = 0;
    };
    struct TRow {
        QString cardId; // empty for cards still hidden (listed apart only)
        int inDeck = 0; // copies the deck was built with (0 for a card added in the game)
        int left = 0;
        double drawChance = 0; // 0..1
        bool drawnThisTurn = false;
    };
    struct TPlayed {
        QString cardId; // empty while unknown
        int turn = 0;
        int entity = 0;
    };
    struct TView {
        QList<TRow> rows;  // the deck's cards in its order
        QList<TRow> added; // cards created or shuffled into the deck, still in it
        int left = 0;      // cards in the deck now
        int drawn = 0;     // cards of the deck that have left it
        QList<TPlayed> opponentPlayed;
    };

    TCardsLeft() = delete;

    // game may be null (no game yet): the whole deck is left.
    static TView Compute(const QList<TDeckCard>& deck, const TMatchGame* game);
};
