#pragma once

#include <QByteArray>

// A card of the game moving for its player: drawn, put back into the deck, or played.
struct TCardMove {
    enum class TKind { Draw, BackToDeck, Play };

    TKind kind = TKind::Draw;
    int game = 0; // the game of the log, counted from 0
    int turn = 0; // the game's turn at that moment, 0 before the first
    int entity = 0;
    int controller = 0; // the player id controlling the card at that moment
    QByteArray cardId;  // as known at that moment; empty when hidden

    static const char* KindName(TKind kind);
    // "g0 t1 DRAW 9 OG_283" (no trailing blank when the card is unknown).
    QByteArray Line() const;
};
