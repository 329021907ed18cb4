/*
 * Copies the tags the tracker keeps from a tag change into the entity's own fields; any other tag
 * number is dropped, and ClearTags zeroes them before an entity is sent again whole.
 */
#include "MatchEntity.h"

#include "GameTags.h"

void TMatchEntity::SetTag(int tag, int value)
{
    switch (tag) {
    case TGameTags::Zone:
        zone = value;
        break;
    case TGameTags::Controller:
        controller = value;
        break;
    case TGameTags::CardType:
        cardType = value;
        break;
    case TGameTags::Creator:
        creator = value;
        break;
    case TGameTags::PlayState:
        playState = value;
        break;
    case TGameTags::FirstPlayer:
        firstPlayer = value;
        break;
    case TGameTags::HeroEntity:
        heroEntity = value;
        break;
    case TGameTags::Step:
        step = value;
        break;
    default:
        break;
    }
}

void TMatchEntity::ClearTags()
{
    // exists, cardId, initialZone, initialController and createdTurn are left as they are, so a
    // resent entity keeps where and when it first appeared.
    zone = controller = cardType = creator = 0;
    playState = firstPlayer = heroEntity = step = 0;
}
