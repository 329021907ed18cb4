/*
 * Builds one game's state from the power log's parsed events. Entities sit in a vector indexed by
 * id, with slot 1 for the game itself, and players are kept alongside. Every tag passes through
 * applyTags, which also updates the turn and completion for the game entity, and hero and result
 * for player entities. Deck-to-hand and hand-to-deck zone changes, and plays from hand, become
 * card moves tagged with their phase. The friendly player's moves go to the sink once that player
 * is known, with earlier ones replayed by setFriendly.
 */
#include "MatchGame.h"

#include "GameTags.h"

namespace {

// Only these four play states end a player's game; playerTag ignores any other.
bool isResult(int playState)
{
    return playState == TGameTags::Won || playState == TGameTags::Lost || playState == TGameTags::Tied ||
           playState == TGameTags::Conceded;
}

} // namespace

TMatchGame::TMatchGame(int index, TMoveSink friendlyMoves, qint64 startMs)
    : FIndex(index), FSink(std::move(friendlyMoves)), FStartMs(startMs), FNowMs(startMs)
{
}

const TMatchEntity* TMatchGame::Entity(int id) const
{
    // A slot below the vector's size may be a gap left by a resize, hence the exists check.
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
    // Ids above MaxEntityId get null, so the vector never grows past MaxEntityId + 1 slots.
    if (id <= 0 || id > MaxEntityId)
        return nullptr;
    if (id >= int(FEntities.size()))
        FEntities.resize(size_t(id) + 1);
    TMatchEntity& e = FEntities[size_t(id)];
    // Reusing an id wipes all of its fields; createdTurn takes the current turn.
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
        // A negative value is skipped before any field changes.
        if (value < 0)
            continue;
        // The first controller seen sticks; later controller changes leave initialController
        // alone.
        if (tag == TGameTags::Controller && e->initialController == 0)
            e->initialController = value;
        e->SetTag(tag, value);
        // The cardType test runs after SetTag, so a CardType tag earlier in the same list already
        // routes later tags to playerTag.
        if (id == 1)
            setGameTag(tag, value);
        else if (e->cardType == TGameTags::PlayerType)
            playerTag(id, tag, value);
    }
}

void TMatchGame::SetGameTags(const TTags& tags)
{
    // create(1) resets the game entity, so each call starts its tags from zero.
    TMatchEntity* game = create(1);
    game->cardType = TGameTags::GameType;
    applyTags(1, game, tags);
}

void TMatchGame::AddPlayer(int entity, int playerId, qint64 accountHi, qint64 accountLo, const TTags& tags)
{
    // Entity 1, an entity or player id already known, and a seventeenth player are all ignored.
    if (entity == 1 || playerOfEntity(entity) || playerOfId(playerId) || FPlayers.size() >= 16)
        return;
    TMatchEntity* player = create(entity);
    if (!player)
        return;
    // Set before the tags so that applyTags routes them to this player's playerTag.
    player->cardType = TGameTags::PlayerType;
    player->controller = playerId;
    TPlayer added;
    added.entity = entity;
    added.playerId = playerId;
    added.accountHi = accountHi;
    added.accountLo = accountLo;
    FPlayers.push_back(added);
    applyTags(entity, player, tags);
    // Against the computer the other player is this client's.
    if (FFriendly == 0 && FPlayers.size() == 2 && FPlayers[0].IsComputer() != FPlayers[1].IsComputer())
        setFriendly(FPlayers[0].IsComputer() ? FPlayers[1].playerId : FPlayers[0].playerId);
}

void TMatchGame::GameInfo(QByteArrayView key, QByteArrayView value)
{
    if (key == "GameType")
        FGameType = value.first(qMin(value.size(), MaxNameBytes)).toByteArray();
    else if (key == "FormatType")
        FFormatType = value.first(qMin(value.size(), MaxNameBytes)).toByteArray();
    else if (key == "PlayerID") {
        // "1, PlayerName=Epix#2966"
        const qsizetype comma = value.indexOf(", PlayerName=");
        // A marker at index 0 has no id before it and is skipped.
        if (comma > 0)
            nameBy(TGameTags::Number(value.first(comma)), value.sliced(comma + 13));
    }
}

void TMatchGame::PlayerChoice(QByteArrayView name, int entity)
{
    const TMatchEntity* e = Entity(entity);
    if (e)
        nameBy(e->controller, name);
}

void TMatchGame::NamedTagChange(QByteArrayView name, int tag, int value)
{
    if (value < 0)
        return;
    // Cut as nameBy cuts, so lookups compare the same bytes that were stored.
    name = name.first(qMin(name.size(), MaxNameBytes));
    TPlayer* player = playerNamed(name);
    // nameBy never stores the placeholder, so tag changes under it find no player and are dropped.
    if (!player && name != "UNKNOWN HUMAN PLAYER") {
        player = guessNamed(tag, value);
        if (player)
            nameBy(player->playerId, name);
    }
    if (player)
        TagChange(player->entity, tag, value);
}

void TMatchGame::FullEntity(int id, QByteArrayView cardId, const TTags& tags)
{
    TMatchEntity* e = entity(id);
    // The game entity is never made or refreshed here; only SetGameTags creates it.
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
    // Taken only on first creation, after the tags have set zone.
    e->initialZone = e->zone;
}

void TMatchGame::ShowEntity(int id, QByteArrayView cardId, const TTags& tags)
{
    TMatchEntity* e = entity(id);
    if (!e)
        return;
    // The zone is read before the new tags so zoneChanged sees the move.
    const int from = e->zone;
    e->cardId = cardId.toByteArray();
    applyTags(id, e, tags);
    // Only a ShowEntity whose own tags put the card into a hand makes its controller friendly.
    if (FFriendly == 0 && e->controller > 0)
        for (const auto& [tag, value] : tags)
            if (tag == TGameTags::Zone && value == TGameTags::Hand)
                setFriendly(e->controller);
    // Runs after setFriendly, so earlier moves are replayed first and this draw follows them to
    // the sink.
    zoneChanged(id, *e, from);
}

void TMatchGame::ChangeEntity(int id, QByteArrayView cardId, const TTags& tags)
{
    TMatchEntity* e = entity(id);
    if (!e)
        return;
    // No zoneChanged here, so a ChangeEntity records no move.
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
        // Card ids are forgotten, but existence and tags stay.
        for (TMatchEntity& e : FEntities)
            e.cardId.clear();
        return;
    }
    const TMatchEntity* e = Entity(id);
    // A play counts only while the card is still in hand when its block opens.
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
    // Moves of both players are kept; FMovePhases grows with FMoves, index for index.
    FMoves.push_back(TCardMove{kind, FIndex, FTurn, id, e.controller, e.cardId});
    FMovePhases.push_back(phase());
    if (FFriendly != 0 && e.controller == FFriendly && FSink)
        FSink(FMoves.back());
}

void TMatchGame::setFriendly(int playerId)
{
    // Both callers check FFriendly == 0 first, so this replay happens at most once per game.
    FFriendly = playerId;
    if (!FSink)
        return;
    for (const TCardMove& move : FMoves)
        if (move.controller == playerId)
            FSink(move);
}

TMatchGame::TPhase TMatchGame::phase() const
{
    const TMatchEntity* game = Entity(1);
    const int step = game ? game->step : 0;
    // Once the game's step reaches MainReady or the turn passes 1 it is Play; on turn 1, a step
    // from BeginMulligan up is Mulligan, and anything earlier is Deal.
    if (step >= TGameTags::MainReady || FTurn > 1)
        return TPhase::Play;
    return step >= TGameTags::BeginMulligan ? TPhase::Mulligan : TPhase::Deal;
}

void TMatchGame::playerTag(int id, int tag, int value)
{
    TPlayer* player = playerOfEntity(id);
    if (!player)
        return;
    if (tag == TGameTags::HeroEntity && player->startingHero == 0) {
        player->startingHero = value;
    } else if (tag == TGameTags::PlayState && isResult(value)) {
        // After CONCEDED then LOST: conceded stays true, result becomes LOST, and endMs keeps the
        // clock of the concession.
        player->conceded = player->conceded || value == TGameTags::Conceded;
        if (player->result == 0)
            player->endMs = FNowMs;
        player->result = value;
    }
}

const TMatchGame::TPlayer* TMatchGame::Friendly() const
{
    return const_cast<TMatchGame*>(this)->playerOfId(FFriendly);
}

const TMatchGame::TPlayer* TMatchGame::Opponent() const
{
    // The first player whose id differs from the friendly one; with two players, the other.
    if (FFriendly == 0)
        return nullptr;
    for (const TPlayer& player : FPlayers)
        if (player.playerId != FFriendly)
            return &player;
    return nullptr;
}

bool TMatchGame::HasEnd() const
{
    const TPlayer* friendly = Friendly();
    return friendly && friendly->result != 0;
}

TMatchGame::TPlayer* TMatchGame::playerOfEntity(int entity)
{
    for (TPlayer& player : FPlayers)
        if (player.entity == entity)
            return &player;
    return nullptr;
}

TMatchGame::TPlayer* TMatchGame::playerOfId(int playerId)
{
    if (playerId <= 0)
        return nullptr;
    for (TPlayer& player : FPlayers)
        if (player.playerId == playerId)
            return &player;
    return nullptr;
}

TMatchGame::TPlayer* TMatchGame::playerNamed(QByteArrayView name)
{
    if (name.isEmpty())
        return nullptr;
    for (TPlayer& player : FPlayers)
        if (player.name == name)
            return &player;
    return nullptr;
}

TMatchGame::TPlayer* TMatchGame::guessNamed(int tag, int value)
{
    // An EntityId value points at a player's entity; a LastCardPlayed value is a card whose
    // controller is the player.
    if (tag == TGameTags::EntityId)
        return playerOfEntity(value);
    if (tag == TGameTags::LastCardPlayed) {
        const TMatchEntity* card = Entity(value);
        return card ? playerOfId(card->controller) : nullptr;
    }
    // The one player still without a name, when the other has one.
    TPlayer* unnamed = nullptr;
    int named = 0;
    for (TPlayer& player : FPlayers) {
        if (player.name.isEmpty())
            unnamed = &player;
        else
            ++named;
    }
    // With two players and one named, the unnamed one is returned; with none or both named, null.
    return FPlayers.size() == 2 && named == 1 ? unnamed : nullptr;
}

void TMatchGame::nameBy(int playerId, QByteArrayView name)
{
    // A hostile name is known by its first MaxNameBytes bytes.
    name = name.first(qMin(name.size(), MaxNameBytes));
    TPlayer* player = playerOfId(playerId);
    // A name binds once per player, and never to a second player.
    if (!player || !player->name.isEmpty() || name.isEmpty() || name == "UNKNOWN HUMAN PLAYER" || playerNamed(name))
        return;
    player->name = name.toByteArray();
}
