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
//
// When one player's account is the computer's (hi and lo 0), the other one is the friendly
// player from the start: a puzzle reveals nothing. The log names players by their names in most
// lines; a name is tied to its player by the game's own list (DebugPrintGame), the mulligan's
// choice, a tag that points at the player, or as the one player still without a name.
class TMatchGame
{
public:
    using TTags = QVarLengthArray<std::pair<int, int>, 32>; // kept tags only, in their order
    using TMoveSink = std::function<void(const TCardMove&)>;

    struct TPlayer {
        int entity = 0;
        int playerId = 0;
        qint64 accountHi = 0;
        qint64 accountLo = 0;
        QByteArray name;      // empty while the log has not told it
        int startingHero = 0; // the hero entity when the game was created
        int result = 0;       // the last PLAYSTATE of WON, LOST, TIED or CONCEDED; 0 while playing
        bool conceded = false;
        qint64 endMs = -1; // the clock when the first of those came
        bool IsComputer() const { return accountHi == 0 && accountLo == 0; }
    };
    // When a card move came: while the starting hands are dealt, in the mulligan, or later.
    enum class TPhase : quint8 { Deal, Mulligan, Play };

    // Entity ids above are ignored: no game comes near, and a hostile log grows no table.
    static constexpr int MaxEntityId = 1 << 18;
    static constexpr qsizetype MaxNameBytes = 200;

    // startMs: the log's clock (TLineClock) at the game's CREATE_GAME.
    TMatchGame(int index, TMoveSink friendlyMoves, qint64 startMs = 0);

    int Index() const { return FIndex; }
    int Turn() const { return FTurn; }
    bool Complete() const { return FComplete; }
    int FriendlyPlayer() const { return FFriendly; } // player id; 0 while unknown
    // The players in the order the log introduced them (two in a game of two).
    const std::vector<TPlayer>& Players() const { return FPlayers; }
    // Null when the game has no such player (the opponent: the friendly player's other).
    const TPlayer* Friendly() const;
    const TPlayer* Opponent() const;
    // The friendly player has a result: WON, LOST, TIED or CONCEDED.
    bool HasEnd() const;
    bool Spectated() const { return FSpectated; }
    void SetSpectated() { FSpectated = true; }
    // DebugPrintGame's "GameType=" and "FormatType=" as written; empty when not told.
    const QByteArray& GameType() const { return FGameType; }
    const QByteArray& FormatType() const { return FFormatType; }
    qint64 StartMs() const { return FStartMs; }
    qint64 NowMs() const { return FNowMs; }
    // The phase each of Moves() came in, index for index.
    const std::vector<TPhase>& MovePhases() const { return FMovePhases; }
    // Every move of either player so far.
    const std::vector<TCardMove>& Moves() const { return FMoves; }
    // The entity of that id; null when never created.
    const TMatchEntity* Entity(int id) const;
    int EntityLimit() const { return int(FEntities.size()); } // ids below this may exist

    void SetGameTags(const TTags& tags);
    void AddPlayer(int entity, int playerId, qint64 accountHi, qint64 accountLo, const TTags& tags);
    // DebugPrintGame's lines: "GameType=...", "FormatType=...", "PlayerID=1, PlayerName=...".
    void GameInfo(QByteArrayView key, QByteArrayView value);
    // The mulligan's choice of a player named so, one of whose entities is offered.
    void PlayerChoice(QByteArrayView name, int entity);
    // A TAG_CHANGE naming its player by name.
    void NamedTagChange(QByteArrayView name, int tag, int value);
    // The log's clock at the line being read.
    void SetNow(qint64 ms) { FNowMs = ms; }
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
    void playerTag(int id, int tag, int value);
    TPlayer* playerOfEntity(int entity);
    TPlayer* playerOfId(int playerId);
    TPlayer* playerNamed(QByteArrayView name);
    // The player a name not yet known stands for, from what the tag says; null when not told.
    TPlayer* guessNamed(int tag, int value);
    void nameBy(int playerId, QByteArrayView name);
    TPhase phase() const;

    int FIndex;
    TMoveSink FSink;
    std::vector<TMatchEntity> FEntities;
    std::vector<TCardMove> FMoves;
    std::vector<TPhase> FMovePhases;
    std::vector<TPlayer> FPlayers;
    QByteArray FGameType;
    QByteArray FFormatType;
    qint64 FStartMs = 0;
    qint64 FNowMs = 0;
    int FTurn = 0;
    int FFriendly = 0;
    bool FComplete = false;
    bool FSpectated = false;
};
