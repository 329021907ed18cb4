#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// One message of the game's power log as read by TPowerLogParser; the views point into the line.
struct TPowerPacket {
    enum class TKind {
        None,         // not understood, or nothing the match state uses
        CreateGame,   // a new game starts (or a running one is sent again after a reconnect)
        GameEntity,   // "GameEntity EntityID=1": the game's own tags follow
        Player,       // "Player EntityID=2 PlayerID=1 GameAccountId=[hi=.. lo=..]": its tags follow
        FullEntity,   // an entity created (or sent again whole); its tags follow
        ShowEntity,   // a hidden entity revealed; its tags follow
        HideEntity,   // a revealed entity hidden again
        ChangeEntity, // an entity becomes another card; its tags follow
        TagChange,
        Tag, // "tag=ZONE value=DECK" under one of the above
        BlockStart,
        BlockEnd,
    };

    TKind kind = TKind::None;
    int entity = -1;           // the entity's id; -1 when the log names it otherwise
    QByteArrayView entityName; // the entity as written when it is no id (a player's name)
    QByteArrayView cardId;     // FULL_ENTITY, SHOW_ENTITY, CHANGE_ENTITY; may be empty
    int tag = -1;              // TGameTags::TTag, or Unknown
    int value = -1;            // -1 when unreadable
    int blockType = -1;
    int playerId = 0;      // Player
    qint64 accountHi = -1; // Player: GameAccountId; hi and lo 0 for the computer
    qint64 accountLo = -1;
    bool updating = false; // FULL_ENTITY - Updating
};
