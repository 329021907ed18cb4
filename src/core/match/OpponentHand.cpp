#include "OpponentHand.h"

#include "CardMove.h"
#include "GameTags.h"
#include "MatchGame.h"

#include <QHash>

#include <algorithm>

namespace {

constexpr int FirstPlayerHand = 3;
constexpr int SecondPlayerHand = 4;
constexpr int GameEntityId = 1;

bool isOpponent(int controller, int friendly)
{
    return controller != 0 && controller != friendly;
}

// The size of the opponent's starting hand; 0 while it cannot be told yet.
int startingHandSize(const TMatchGame& game, int friendly)
{
    for (int id = 1; id < game.EntityLimit(); ++id) {
        const TMatchEntity* e = game.Entity(id);
        if (!e || e->initialZone != TGameTags::Hand || e->createdTurn > 1 || e->initialController == 0)
            continue;
        // A card in a hand before the first turn began and not drawn from a deck: the coin.
        return e->initialController == friendly ? FirstPlayerHand : SecondPlayerHand;
    }
    return 0;
}

// A card given or made in the hand arrived in the turn it was created; the game's own gift
// before the first turn (the coin) belongs to the starting hand.
int createdTurn(const TMatchEntity& e)
{
    return e.createdTurn <= 1 && e.initialZone == TGameTags::Hand && e.creator <= GameEntityId ? 0 : e.createdTurn;
}

struct TArrival {
    int order = 0; // the move's index, or past every move for a card created in the hand
    TMatchView::THandCard card;
};

// The opponent's draws, each with its turn and marks. The cards sent back in the mulligan are
// counted first: the game may log a replacement before the card it replaces.
QHash<int, TArrival> arrivals(const TMatchGame& game, int friendly)
{
    const std::vector<TCardMove>& moves = game.Moves();
    QHash<int, int> sentBackAt; // entity -> the index of its move back in the mulligan
    for (int i = 0; i < int(moves.size()); ++i) {
        const TCardMove& move = moves[size_t(i)];
        if (isOpponent(move.controller, friendly) && move.kind == TCardMove::TKind::BackToDeck && move.turn <= 1)
            sentBackAt.insert(move.entity, i);
    }
    const int starting = startingHandSize(game, friendly);
    int dealt = 0;
    int owed = int(sentBackAt.size()); // replacements not seen yet
    QHash<int, TArrival> byEntity;
    for (int i = 0; i < int(moves.size()); ++i) {
        const TCardMove& move = moves[size_t(i)];
        if (!isOpponent(move.controller, friendly) || move.kind != TCardMove::TKind::Draw)
            continue;
        const auto back = sentBackAt.constFind(move.entity);
        TArrival arrival{i, {move.turn, back != sentBackAt.cend() && *back < i, false}};
        if (move.turn <= 1 && (starting == 0 || dealt < starting)) {
            arrival.card.turn = 0;
            ++dealt;
        } else if (move.turn <= 1 && owed > 0) {
            arrival.card.turn = 0;
            arrival.card.fromMulligan = true;
            --owed;
        }
        byEntity.insert(move.entity, arrival);
    }
    return byEntity;
}

} // namespace

QList<TMatchView::THandCard> TOpponentHand::Compute(const TMatchGame* game)
{
    if (!game || game->FriendlyPlayer() == 0)
        return {};
    const int friendly = game->FriendlyPlayer();
    const QHash<int, TArrival> drawn = arrivals(*game, friendly);
    const int created = int(game->Moves().size());
    QList<TArrival> hand;
    for (int id = 1; id < game->EntityLimit(); ++id) {
        const TMatchEntity* e = game->Entity(id);
        if (!e || e->zone != TGameTags::Hand || !isOpponent(e->controller, friendly))
            continue;
        const auto it = drawn.constFind(id);
        hand.append(it != drawn.cend() ? *it : TArrival{created + id, {createdTurn(*e), false, false}});
    }
    std::stable_sort(hand.begin(), hand.end(), [](const TArrival& a, const TArrival& b) {
        return a.card.turn != b.card.turn ? a.card.turn < b.card.turn : a.order < b.order;
    });
    QList<TMatchView::THandCard> cards;
    cards.reserve(hand.size());
    for (const TArrival& arrival : hand)
        cards.append(arrival.card);
    return cards;
}
