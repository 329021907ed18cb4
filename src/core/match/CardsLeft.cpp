/*
 * Builds the deck tracker's view from the deck list and the game's entities. One pass over entity
 * ids counts, per card id, the original copies that have left the deck and the cards now in the
 * deck that did not start there, along with the total in the deck. A pass over the game's moves
 * finds the friendly player's draws this turn and the opponent's plays. Each row then takes the
 * listed copies minus those gone, and its draw chance is those copies over the number in the deck.
 */
#include "CardsLeft.h"

#include "GameTags.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

bool startedInDeck(const TMatchEntity& e, int player)
{
    // creator 0 excludes cards made by another card, so a generated copy never counts against the
    // deck list.
    return e.initialZone == TGameTags::Deck && e.initialController == player && e.creator == 0;
}

} // namespace

TCardsLeft::TView TCardsLeft::Compute(const QList<TDeckCard>& deck, const TMatchGame* game)
{
    TView view;
    // With no game, or a friendly player of 0, both passes are skipped and the whole list counts
    // as left.
    const int friendly = game ? game->FriendlyPlayer() : 0;
    QHash<QString, int> gone;  // by card: copies of the deck that left it
    QHash<QString, int> added; // by card: cards in the deck now that did not start there
    QSet<QString> drawnNow;
    int inDeckNow = 0;
    if (friendly != 0) {
        // Entity ids start at 1; ids with no entity give null and are skipped.
        for (int id = 1; id < game->EntityLimit(); ++id) {
            const TMatchEntity* e = game->Entity(id);
            if (!e)
                continue;
            const QString card = QString::fromLatin1(e->cardId);
            const bool original = startedInDeck(*e, friendly);
            if (original && e->zone != TGameTags::Deck) {
                ++view.drawn;
                ++gone[card];
            }
            // Only cards the friendly player controls count as in the deck now.
            if (e->zone == TGameTags::Deck && e->controller == friendly) {
                ++inDeckNow;
                if (!original)
                    ++added[card];
            }
        }
        // drawnThisTurn covers only the friendly player's draws made during the game's current
        // turn.
        for (const TCardMove& move : game->Moves())
            if (move.controller == friendly && move.kind == TCardMove::TKind::Draw && move.turn == game->Turn())
                drawnNow.insert(QString::fromLatin1(move.cardId));
            else if (move.controller != friendly && move.controller != 0 && move.kind == TCardMove::TKind::Play) {
                const TMatchEntity* e = game->Entity(move.entity);
                view.opponentPlayed.append(
                    {QString::fromLatin1(e && !e->cardId.isEmpty() ? e->cardId : move.cardId), move.turn, move.entity});
            }
    }
    int deckSize = 0;
    for (const TDeckCard& card : deck)
        deckSize += card.count;
    // Example: a 30-card list with no game gives 30; during a game the game's own count is used,
    // which differs from the list once cards are added or removed.
    view.left = friendly != 0 ? inDeckNow : deckSize;
    for (const TDeckCard& card : deck) {
        // qMax keeps left at 0 or more: a list with 2 copies and 3 originals gone gives 0, not -1.
        TRow row{card.cardId, card.count, qMax(0, card.count - gone.value(card.cardId)), 0,
                 drawnNow.contains(card.cardId)};
        // Example: 2 copies left with 20 cards in the deck gives 0.1; an empty deck gives 0
        // instead of dividing by zero.
        row.drawChance = view.left > 0 ? double(row.left) / view.left : 0;
        view.rows.append(row);
    }
    for (auto it = added.cbegin(); it != added.cend(); ++it)
        view.added.append({it.key(), 0, it.value(), view.left > 0 ? double(it.value()) / view.left : 0, false});
    // QHash order is arbitrary, so added cards are sorted by card id to keep the list stable.
    std::sort(view.added.begin(), view.added.end(), [](const TRow& a, const TRow& b) { return a.cardId < b.cardId; });
    return view;
}
