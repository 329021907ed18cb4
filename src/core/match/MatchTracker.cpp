/*
 * Reads Power.log lines one at a time, cuts each with TPowerLogLine, parses GameState power
 * messages with TPowerLogParser and drives a TMatchGame from them. A FULL_ENTITY, SHOW_ENTITY,
 * CHANGE_ENTITY, Player or GameEntity packet is held in TPending while its tag lines arrive.
 * completePending applies it when another power packet or another GameState line comes, or at
 * Finish. CREATE_GAME hands the previous game to the game-left sink through leaveGame, which calls
 * the sink at most once per game, and then starts a new TMatchGame. Spectator markers switch
 * FSpectating, which marks the current game and any later ones as spectated.
 */
#include "MatchTracker.h"

#include "PowerLogLine.h"
#include "PowerLogParser.h"

using TKind = TPowerPacket::TKind;

// The packet whose tags are still being read.
struct TMatchTracker::TPending {
    // None means no packet is waiting; tag lines are collected only while kind holds something
    // else.
    TKind kind = TKind::None;
    int entity = -1;
    int playerId = 0;
    QByteArray cardId;
    qint64 accountHi = -1;
    qint64 accountLo = -1;
    TMatchGame::TTags tags;
};

TMatchTracker::TMatchTracker(TMatchGame::TMoveSink friendlyMoves)
    : FSink(std::move(friendlyMoves)), FPending(std::make_unique<TPending>())
{
}

TMatchTracker::~TMatchTracker() = default;

void TMatchTracker::ReadLine(QByteArrayView line)
{
    TPowerLogLine parts;
    if (!TPowerLogLine::Split(line, &parts))
        return;
    // Only the first line with a readable time is recorded; lines whose time is -1 are passed
    // over.
    if (parts.msOfDay >= 0 && FFirstMsOfDay < 0)
        FFirstMsOfDay = parts.msOfDay;
    // The clock reads every split line before any early return, so spectator and non-GameState
    // lines advance it too.
    FClock.Read(parts.msOfDay);
    if (!parts.spectator.isEmpty()) {
        spectatorMarker(parts.spectator);
        return;
    }
    if (!parts.method.startsWith("GameState."))
        return;
    // The game's time is set before the packet takes effect, so the effect carries this line's
    // time.
    if (FGame)
        FGame->SetNow(FClock.Now());
    if (parts.method == "GameState.DebugPrintPower") {
        readPower(parts.message);
        return;
    }
    // Any GameState line other than a power line ends the pending packet's run of tags before its
    // own effect.
    completePending();
    if (parts.method == "GameState.DebugPrintEntityChoices")
        readChoice(parts.message);
    else if (parts.method == "GameState.DebugPrintGame")
        readGameInfo(parts.message);
}

void TMatchTracker::Finish()
{
    // The pending packet is applied before the game is left, so the game handed to the sink
    // includes the last entity's tags.
    completePending();
    leaveGame();
}

void TMatchTracker::leaveGame()
{
    if (FGame && !FGameLeftSent && FGameLeft)
        FGameLeft(*FGame);
    // Set even when there is no game or no sink, so a later Finish sends nothing; a new
    // CREATE_GAME clears it again.
    FGameLeftSent = true;
}

void TMatchTracker::spectatorMarker(QByteArrayView marker)
{
    if (marker.startsWith("Begin Spectating") || marker == "Start Spectator Game")
        FSpectating = true;
    else if (marker == "End Spectator Mode")
        FSpectating = false;
    // Only sets the mark; the end of spectator mode does not clear it on the game already marked.
    if (FSpectating && FGame)
        FGame->SetSpectated();
}

// "id=1 Player=BehEh TaskList=4 ChoiceType=MULLIGAN ...", then "Source=...", then
// "Entities[0]=[... id=9 ...]": the first entity offered tells the named player.
void TMatchTracker::readChoice(QByteArrayView message)
{
    if (!FGame)
        return;
    if (message.startsWith("id=")) {
        const qsizetype at = message.indexOf(" Player=");
        qsizetype end = message.indexOf(" TaskList=");
        if (end < 0)
            end = message.indexOf(" ChoiceType=");
        // The name lies between " Player=" (8 characters) and " TaskList=" or " ChoiceType="; in
        // "id=1 Player=Ab TaskList=4", at is 4 and end is 14, so the slice starts at 12 with
        // length 2, giving "Ab". A missing marker gives an empty name.
        FChoosing = at > 0 && end > at + 8 ? message.sliced(at + 8, end - at - 8).toByteArray() : QByteArray();
    } else if (message.startsWith("Entities[") && !FChoosing.isEmpty()) {
        const qsizetype at = message.indexOf("]=");
        if (at > 0)
            FGame->PlayerChoice(FChoosing, TPowerLogParser::EntityId(message.sliced(at + 2)));
        // Cleared after the first Entities line, so only the first entity offered is passed to the
        // game.
        FChoosing.clear();
    }
}

// "GameType=GT_RANKED", "FormatType=FT_WILD", "PlayerID=1, PlayerName=Epix#2966".
void TMatchTracker::readGameInfo(QByteArrayView message)
{
    const qsizetype at = message.indexOf('=');
    // The message is split at its first '=' only, so a value holding further '=' characters is
    // passed whole.
    if (FGame && at > 0)
        FGame->GameInfo(message.first(at), message.sliced(at + 1));
}

void TMatchTracker::readPower(QByteArrayView message)
{
    const TPowerPacket packet = TPowerLogParser::Parse(message);
    if (packet.kind == TKind::Tag) {
        // Tag lines with no packet pending, and tags given as negative numbers, are dropped.
        if (FPending->kind != TKind::None && packet.tag >= 0)
            FPending->tags.append({packet.tag, packet.value});
        return;
    }
    // Any packet other than a tag line closes the pending one first, so a TAG_CHANGE that follows
    // a FULL_ENTITY finds that entity in the game.
    completePending();
    if (packet.kind == TKind::CreateGame) {
        // The previous game goes to the sink before it is replaced; the new one takes the next
        // index, counted from 0.
        leaveGame();
        FGame = std::make_unique<TMatchGame>(FGameCount++, FSink, FClock.Now());
        FGameLeftSent = false;
        FChoosing.clear();
        if (FSpectating)
            FGame->SetSpectated();
        return;
    }
    // Power packets before the first CREATE_GAME are ignored.
    if (!FGame)
        return;
    switch (packet.kind) {
    case TKind::GameEntity:
    case TKind::Player:
    case TKind::FullEntity:
    case TKind::ShowEntity:
    case TKind::ChangeEntity:
        FPending->kind = packet.kind;
        FPending->entity = packet.entity;
        FPending->playerId = packet.playerId;
        // The card id is copied into an owned array, since the packet's view points into the
        // current line and the tags come on later lines.
        FPending->cardId = packet.cardId.toByteArray();
        FPending->accountHi = packet.accountHi;
        FPending->accountLo = packet.accountLo;
        break;
    case TKind::TagChange:
        // A TAG_CHANGE whose entity is not an id (for example a player's name) goes to the game by
        // name.
        if (packet.entity < 0)
            FGame->NamedTagChange(packet.entityName, packet.tag, packet.value);
        else
            FGame->TagChange(packet.entity, packet.tag, packet.value);
        break;
    case TKind::BlockStart:
        FGame->BlockStart(packet.blockType, packet.entity);
        break;
    default:
        break;
    }
}

void TMatchTracker::completePending()
{
    TPending& p = *FPending;
    // A packet is held only while a game exists, because readPower returns before this switch when
    // there is none.
    if (p.kind == TKind::None)
        return;
    switch (p.kind) {
    case TKind::GameEntity:
        FGame->SetGameTags(p.tags);
        break;
    case TKind::Player:
        FGame->AddPlayer(p.entity, p.playerId, p.accountHi, p.accountLo, p.tags);
        break;
    case TKind::FullEntity:
        FGame->FullEntity(p.entity, p.cardId, p.tags);
        break;
    case TKind::ShowEntity:
        FGame->ShowEntity(p.entity, p.cardId, p.tags);
        break;
    case TKind::ChangeEntity:
        FGame->ChangeEntity(p.entity, p.cardId, p.tags);
        break;
    default:
        break;
    }
    // Reset, so that later tag lines are dropped until the next entity packet arrives.
    p.kind = TKind::None;
    p.tags.clear();
}
