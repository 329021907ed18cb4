#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// The game beside the program as one value: what the match page, the overlay and the history
// are handed whenever it changes. It holds names, not pointers, so a consumer may keep it as
// long as it likes; the tracking side makes a new one for every change.
struct TMatchView {
    struct TRow {
        QString cardId; // empty for a card still hidden
        QString name;   // the card table's name, else the card id
        int cost = -1;  // -1 when the card table does not know the card
        int inDeck = 0; // copies the deck was built with (0 for a card added during the game)
        int left = 0;
        double drawChance = 0; // 0..1, the chance to be the next draw
        bool drawnThisTurn = false;
        bool operator==(const TRow&) const = default;
    };
    struct TPlayed {
        QString cardId; // empty while unknown
        QString name;
        int turn = 0;
        bool operator==(const TPlayed&) const = default;
    };
    struct THandCard {
        int turn = 0;              // the turn it arrived in the opponent's hand (0: the starting hand)
        bool mulligan = false;     // sent back in the mulligan (the card that came for it is listed apart)
        bool fromMulligan = false; // came in exchange for a card sent back
        bool operator==(const THandCard&) const = default;
    };

    QString deckName;        // the deck counted: Decks.log's, the chosen one or a pasted code's
    QString notice;          // what stands in the way of tracking (empty: nothing)
    bool hasGame = false;    // a game was begun in the log being read
    bool dealt = false;      // the friendly player is known
    bool spectating = false; // this client watches another player's game
    bool complete = false;   // the game has ended
    QString result;          // the friendly player's end: "WON", "LOST", "TIED", "CONCEDED" or empty
    int gameIndex = -1;      // counted from 0 in the log being read
    int turn = 0;

    QList<TRow> rows;  // the deck's cards in its order (cost, then name)
    QList<TRow> added; // cards created or shuffled into the deck, still in it
    int left = 0;      // cards in the deck now
    int drawn = 0;     // cards of the deck that have left it

    QList<TPlayed> opponentPlayed; // in the order played
    QList<THandCard> opponentHand; // the opponent's hand now, in the order the cards arrived

    bool operator==(const TMatchView&) const = default;
};

Q_DECLARE_METATYPE(TMatchView)
