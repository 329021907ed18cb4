#pragma once

#include "CardMove.h"
#include "MatchEntity.h"

#include <QByteArrayView>
#include <QVarLengthArray>

#include <functional>
#include <utility>
#include <vector>

// One game as this client sees it: its entities with the tags the tracker keeps, its turn, the
// friendly player and every card move of either player.
//
// The friendly player is the one whose hidden cards this client sees revealed: the controller
// of the first entity shown into a hand. Until it is known the moves wait; then the friendly
// player's moves reach the sink, those before first, in their order.
class TMatchGame
{
public:
    using TTags = QVarLengthArray<std::pair<int, int>, 32>; // kept tags only, in their order
    using TMoveSink = std::function<void(const TCardMove&)>;

    // Entity ids above are ignored: no game comes near, and a hostile log grows no table.
    static constexpr int MaxEntityId = 1 << 18;

    TMatchGame(int index, TMoveSink friendlyMoves);

    int Index() const { return FIndex; }
    int Turn() const { return FTurn; }
    bool Complete() const { return FComplete; }
    int FriendlyPlayer() const { return FFriendly; } // player id; 0 while unknown
    // Every move of either player so far.
    const std::vector<TCardMove>& Moves() const { return FMoves; }
    // The entity of that id; null when never created.
    const TMatchEntity* Entity(int id) const;
    int EntityLimit() const { return int(FEntities.size()); } // ids below this may exist

    void SetGameTags(const TTags& tags);
    void AddPlayer(int entity, int playerId, const TTags& tags);
    void FullEntity(int id, QByteArrayView cardId, const TTags& tags);
    void ShowEntity(int id, QByteArrayView cardId, const TTags& tags);
    void ChangeEntity(int id, QByteArrayView cardId, const TTags& tags);
    void TagChange(int id, int tag, int value);
    void BlockStart(int blockType, int id);

private:
    TMatchEntity* entity(int id);
    TMatchEntity* create(int id);
    void setGameTag(int tag, int value);
    void applyTags(int id, TMatchEntity* e, const TTags& tags);
    void zoneChanged(int id, const TMatchEntity& e, int from);
    void record(TCardMove::TKind kind, int id, const TMatchEntity& e);
    void setFriendly(int playerId);

    int FIndex;
    TMoveSink FSink;
    std::vector<TMatchEntity> FEntities;
    std::vector<TCardMove> FMoves;
    int FTurn = 0;
    int FFriendly = 0;
    bool FComplete = false;
};
