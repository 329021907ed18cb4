#include "MatchGame.h"

#include "GameTags.h"

TMatchGame::TMatchGame(int index, TMoveSink friendlyMoves) : FIndex(index), FSink(std::move(friendlyMoves)) {}

const TMatchEntity* TMatchGame::Entity(int id) const
{
    if (id <= 0 || id >= int(FEntities.size()) || !FEntities[size_t(id)].exists)
        return nullptr;
    return &FEntities[size_t(id)];
}

TMatchEntity* TMatchGame::entity(int id)
{
    return const_cast<TMatchEntity*>(Entity(id));
}

TMatchEntity* TMatchGame::create(int id)
{
    if (id <= 0 || id > MaxEntityId)
        return nullptr;
    if (id >= int(FEntities.size()))
        FEntities.resize(size_t(id) + 1);
    TMatchEntity& e = FEntities[size_t(id)];
    e = TMatchEntity();
    e.exists = true;
    e.createdTurn = FTurn;
    return &e;
}

void TMatchGame::setGameTag(int tag, int value)
{
    if (tag == TGameTags::Turn)
        FTurn = value;
    else if (tag == TGameTags::State)
        FComplete = value == TGameTags::Complete;
}

void TMatchGame::applyTags(int id, TMatchEntity* e, const TTags& tags)
{
    for (const auto& [tag, value] : tags) {
        if (value < 0)
            continue;
        if (tag == TGameTags::Controller && e->initialController == 0)
            e->initialController = value;
        e->SetTag(tag, value);
        if (id == 1)
            setGameTag(tag, value);
    }
}

void TMatchGame::SetGameTags(const TTags& tags)
{
    TMatchEntity* game = create(1);
    game->cardType = TGameTags::GameType;
    applyTags(1, game, tags);
}

void TMatchGame::AddPlayer(int entity, int playerId, const TTags& tags)
{
    TMatchEntity* player = create(entity);
    if (!player || entity == 1)
        return;
    player->cardType = TGameTags::PlayerType;
    player->controller = playerId;
    applyTags(entity, player, tags);
}

void TMatchGame::FullEntity(int id, QByteArrayView cardId, const TTags& tags)
{
    TMatchEntity* e = entity(id);
    if (e && id != 1) {
        // Sent again whole: its card and tags are the new ones.
        e->cardId = cardId.toByteArray();
        e->ClearTags();
        applyTags(id, e, tags);
        return;
    }
    e = id == 1 ? nullptr : create(id);
    if (!e)
        return;
    e->cardId = cardId.toByteArray();
    applyTags(id, e, tags);
    e->initialZone = e->zone;
}

void TMatchGame::ShowEntity(int id, QByteArrayView cardId, const TTags& tags)
{
    TMatchEntity* e = entity(id);
    if (!e)
        return;
    const int from = e->zone;
    e->cardId = cardId.toByteArray();
    applyTags(id, e, tags);
    if (FFriendly == 0 && e->controller > 0)
        for (const auto& [tag, value] : tags)
            if (tag == TGameTags::Zone && value == TGameTags::Hand)
                setFriendly(e->controller);
    zoneChanged(id, *e, from);
}

void TMatchGame::ChangeEntity(int id, QByteArrayView cardId, const TTags& tags)
{
    TMatchEntity* e = entity(id);
    if (!e)
        return;
    e->cardId = cardId.toByteArray();
    applyTags(id, e, tags);
}

void TMatchGame::TagChange(int id, int tag, int value)
{
    TMatchEntity* e = entity(id);
    if (!e || value < 0)
        return;
    const int from = e->zone;
    applyTags(id, e, TTags{{tag, value}});
    if (tag == TGameTags::Zone)
        zoneChanged(id, *e, from);
}

void TMatchGame::BlockStart(int blockType, int id)
{
    if (blockType == TGameTags::GameResetBlock) {
        for (TMatchEntity& e : FEntities)
            e.cardId.clear();
        return;
    }
    const TMatchEntity* e = Entity(id);
    if (blockType == TGameTags::PlayBlock && e && e->zone == TGameTags::Hand)
        record(TCardMove::TKind::Play, id, *e);
}

void TMatchGame::zoneChanged(int id, const TMatchEntity& e, int from)
{
    if (from == TGameTags::Deck && e.zone == TGameTags::Hand)
        record(TCardMove::TKind::Draw, id, e);
    else if (from == TGameTags::Hand && e.zone == TGameTags::Deck)
        record(TCardMove::TKind::BackToDeck, id, e);
}

void TMatchGame::record(TCardMove::TKind kind, int id, const TMatchEntity& e)
{
    FMoves.push_back(TCardMove{kind, FIndex, FTurn, id, e.controller, e.cardId});
    if (FFriendly != 0 && e.controller == FFriendly && FSink)
        FSink(FMoves.back());
}

void TMatchGame::setFriendly(int playerId)
{
    FFriendly = playerId;
    if (!FSink)
        return;
    for (const TCardMove& move : FMoves)
        if (move.controller == playerId)
            FSink(move);
}
