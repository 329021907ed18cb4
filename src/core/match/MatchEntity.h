#pragma once

#include <QByteArray>

// What the match tracker keeps of one entity of the game: its card and the tags it reads.
struct TMatchEntity {
    bool exists = false;
    QByteArray cardId;  // empty while hidden from this client
    int zone = 0;       // TGameTags::TZone
    int controller = 0; // player id
    int cardType = 0;
    int creator = 0;
    int initialZone = 0; // where it was when created
    int initialController = 0;
    int createdTurn = 0; // the game's turn when it was created (0: before the first)
    // A player's and the game's own tags.
    int playState = 0; // TGameTags::TPlayState
    int firstPlayer = 0;
    int heroEntity = 0;
    int step = 0; // TGameTags::TStep

    // Sets one of the tags kept; others are ignored.
    void SetTag(int tag, int value);
    // Forgets the kept tags (an entity sent again whole).
    void ClearTags();
};
