#include "MatchTracker.h"

#include "PowerLogLine.h"
#include "PowerLogParser.h"

using TKind = TPowerPacket::TKind;

// The packet whose tags are still being read.
struct TMatchTracker::TPending {
    TKind kind = TKind::None;
    int entity = -1;
    int playerId = 0;
    QByteArray cardId;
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
    if (!parts.spectator.isEmpty()) {
        spectatorMarker(parts.spectator);
        return;
    }
    if (!parts.method.startsWith("GameState."))
        return;
    if (parts.method == "GameState.DebugPrintPower")
        readPower(parts.message);
    else
        completePending();
}

void TMatchTracker::Finish()
{
    completePending();
}

void TMatchTracker::spectatorMarker(QByteArrayView marker)
{
    if (marker.startsWith("Begin Spectating") || marker == "Start Spectator Game")
        FSpectating = true;
    else if (marker == "End Spectator Mode")
        FSpectating = false;
}

void TMatchTracker::readPower(QByteArrayView message)
{
    const TPowerPacket packet = TPowerLogParser::Parse(message);
    if (packet.kind == TKind::Tag) {
        if (FPending->kind != TKind::None && packet.tag >= 0)
            FPending->tags.append({packet.tag, packet.value});
        return;
    }
    completePending();
    if (packet.kind == TKind::CreateGame) {
        FGame = std::make_unique<TMatchGame>(FGameCount++, FSink);
        return;
    }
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
        FPending->cardId = packet.cardId.toByteArray();
        break;
    case TKind::TagChange:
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
    if (p.kind == TKind::None)
        return;
    switch (p.kind) {
    case TKind::GameEntity:
        FGame->SetGameTags(p.tags);
        break;
    case TKind::Player:
        FGame->AddPlayer(p.entity, p.playerId, p.tags);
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
    p.kind = TKind::None;
    p.tags.clear();
}
