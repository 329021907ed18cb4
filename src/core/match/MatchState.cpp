/*
 * Combines the deck choice, the card table, a notice and the tracker's current game into one
 * TMatchView. Each setter calls Refresh, which runs Compute and emits viewChanged only when the
 * new view differs from the last. Refresh then runs CheckEnd, which builds a TGameRecord for a
 * recordable game and emits gameEnded unless that record matches the last one emitted. DeckCards
 * caches the counted deck's card list under the choice's generation and the table pointer, so a
 * code is decoded again only when one of those changes. The tracker is fetched through the functor
 * on every call rather than kept.
 */
#include "MatchState.h"

#include "CardTable.h"
#include "DeckCode.h"
#include "GameTags.h"
#include "MatchTracker.h"
#include "OpponentHand.h"

#include <algorithm>

namespace {

// Shown as the name of a card whose id is empty, that is, a card still hidden.
const QString UnknownCard = QStringLiteral("未知的牌");

} // namespace

TMatchState::TMatchState(std::function<const TMatchTracker&()> tracker, QObject* parent)
    : QObject(parent), FTracker(std::move(tracker))
{
    // The first view is built here so View() is usable before any change; no signal is emitted for
    // it.
    FView = Compute();
}

TMatchState::~TMatchState() = default;

void TMatchState::SetCards(std::shared_ptr<const TCardTable> cards)
{
    FCards = std::move(cards);
    // A new table changes names and costs, and the new pointer also makes DeckCards rebuild the
    // deck's card list.
    Refresh();
}

void TMatchState::SetNotice(const QString& notice)
{
    FNotice = notice;
    Refresh();
}

void TMatchState::SetLogDeck(const QString& name, const QString& code, int serial, qint64 deckId)
{
    const int before = FChoice.Generation();
    // SetLogDeck may leave the choice as it was, for example when the same log deck is told again;
    // the generation shows whether it changed, and a refresh runs only then.
    FChoice.SetLogDeck(name, code, serial, deckId);
    if (FChoice.Generation() != before)
        Refresh();
}

bool TMatchState::ChooseCode(const QString& name, const QString& code)
{
    // The code is checked before the choice is touched, so a bad paste leaves the counted deck and
    // the view as they were.
    if (TDeckCode::Decode(code).error != TDeckCode::TDecodeError::None)
        return false;
    // Only the code is kept here, with an empty card list; DeckCards decodes it against the
    // current table when the view is next computed.
    FChoice.Choose({name, code, {}});
    Refresh();
    return true;
}

void TMatchState::ChooseCards(const QString& name, const QList<TCardsLeft::TDeckCard>& cards)
{
    FChoice.Choose({name, QString(), cards});
    Refresh();
}

void TMatchState::Refresh()
{
    TMatchView view = Compute();
    if (view != FView) {
        FView = std::move(view);
        Q_EMIT viewChanged(FView);
    }
    // Runs on every refresh, even when the view is unchanged; the duplicate test inside CheckEnd
    // keeps gameEnded to once per record.
    CheckEnd();
}

// A game is announced once: the same game read again (the reader begun anew on the same log)
// has the same start and players, and the history keeps a game once anyway.
void TMatchState::CheckEnd()
{
    const TMatchTracker& tracker = FTracker();
    const TMatchGame* game = tracker.Game();
    if (!game || !TGameRecord::Recordable(*game))
        return;
    // The record takes the deck counted at the moment the end is noticed, not the deck counted
    // when the game began.
    const TMatchDeckChoice::TDeck& deck = FChoice.Counted();
    const TGameRecordContext context{
        deck.name, deck.code, deck.deckId,
        TGameRecordContext::FirstLineDate(FPowerLog, tracker.FirstMsOfDay(), tracker.ClockMs())};
    TGameRecord record = TGameRecord::Of(*game, context);
    // Reading the same log again gives a record with the same start, both accounts and turns, so
    // it returns here without emitting.
    if (record.start == FEnded.start && record.friendly.accountLo == FEnded.friendly.accountLo &&
        record.opponent.accountLo == FEnded.opponent.accountLo && record.turns == FEnded.turns)
        return;
    FEnded = record;
    Q_EMIT gameEnded(record);
}

QList<TCardsLeft::TDeckCard> TMatchState::DeckOfCode(const QString& code, const TCardTable* cards)
{
    const TDeckCode::TDecoded decoded = TDeckCode::Decode(code);
    QList<TCardsLeft::TDeckCard> deck;
    if (decoded.error != TDeckCode::TDecodeError::None)
        return deck;
    QList<std::pair<const TCardTable::TCard*, TCardsLeft::TDeckCard>> known;
    for (const TDeckCode::TCard& card : decoded.deck.cards) {
        const TCardTable::TCard* entry =
            cards && card.id > 0 && card.id <= 0x7FFFFFFF ? cards->ByDbfId(int(card.id)) : nullptr;
        // A card the table does not know keeps its decoded number, as text, in place of a card id.
        known.append({entry, {entry ? entry->cardId : QString::number(card.id), int(card.copies)}});
    }
    // Orders by cost first, with unknown cards (cost -1) ahead of the rest, then by the table's
    // name or, for an unknown card, by its id text; the sort is stable, so equal keys keep the
    // code's order.
    std::stable_sort(known.begin(), known.end(), [](const auto& a, const auto& b) {
        const int ca = a.first ? a.first->cost : -1, cb = b.first ? b.first->cost : -1;
        if (ca != cb)
            return ca < cb;
        return (a.first ? a.first->cn : a.second.cardId) < (b.first ? b.first->cn : b.second.cardId);
    });
    for (const auto& entry : known)
        deck.append(entry.second);
    return deck;
}

const QList<TCardsLeft::TDeckCard>& TMatchState::DeckCards()
{
    // The list is rebuilt only when the choice's generation or the table pointer differs from the
    // last build; otherwise the cached list is returned.
    if (FDeckGeneration != FChoice.Generation() || FDeckTable != FCards.get()) {
        FDeckGeneration = FChoice.Generation();
        FDeckTable = FCards.get();
        const TMatchDeckChoice::TDeck& deck = FChoice.Counted();
        // A deck chosen as cards is used as it stands; a deck given as a code is decoded and
        // sorted by DeckOfCode.
        FDeckCards = deck.code.isEmpty() ? deck.cards : DeckOfCode(deck.code, FCards.get());
    }
    return FDeckCards;
}

QString TMatchState::NameOf(const QString& cardId) const
{
    if (cardId.isEmpty())
        return UnknownCard;
    const TCardTable::TCard* card = FCards ? FCards->ByCardId(cardId) : nullptr;
    // Falls back to the card id when there is no table, the table does not know the card, or the
    // card's name is empty.
    return card && !card->cn.isEmpty() ? card->cn : cardId;
}

int TMatchState::CostOf(const QString& cardId) const
{
    const TCardTable::TCard* card = FCards && !cardId.isEmpty() ? FCards->ByCardId(cardId) : nullptr;
    // Gives -1 for an empty id, a missing table or a card the table does not know.
    return card ? card->cost : -1;
}

TMatchView::TRow TMatchState::Row(const TCardsLeft::TRow& row) const
{
    return {row.cardId, NameOf(row.cardId), CostOf(row.cardId), row.inDeck,
            row.left,   row.drawChance,     row.drawnThisTurn};
}

TMatchView TMatchState::Compute()
{
    const TMatchTracker& tracker = FTracker();
    const TMatchGame* game = tracker.Game();
    const TCardsLeft::TView counted = TCardsLeft::Compute(DeckCards(), game);

    TMatchView view;
    view.deckName = FChoice.Counted().name;
    view.notice = FNotice;
    view.hasGame = game != nullptr;
    view.spectating = tracker.Spectating();
    if (game) {
        // The friendly player is known once the game reports a nonzero player number for it.
        view.dealt = game->FriendlyPlayer() != 0;
        view.complete = game->Complete();
        view.gameIndex = game->Index();
        view.turn = game->Turn();
        if (const TMatchGame::TPlayer* friendly = game->Friendly()) {
            switch (friendly->result) {
            case TGameTags::Won:
                view.result = QStringLiteral("WON");
                break;
            case TGameTags::Lost:
                // A loss flagged as conceded is shown as CONCEDED rather than LOST.
                view.result = friendly->conceded ? QStringLiteral("CONCEDED") : QStringLiteral("LOST");
                break;
            case TGameTags::Tied:
                view.result = QStringLiteral("TIED");
                break;
            case TGameTags::Conceded:
                view.result = QStringLiteral("CONCEDED");
                break;
            // Any other result, such as a game still going, leaves result empty.
            default:
                break;
            }
        }
    }
    for (const TCardsLeft::TRow& row : counted.rows)
        view.rows.append(Row(row));
    for (const TCardsLeft::TRow& row : counted.added)
        view.added.append(Row(row));
    view.left = counted.left;
    view.drawn = counted.drawn;
    // The opponent's hand is read from the game itself; TOpponentHand gives an empty list for a
    // null game.
    view.opponentHand = TOpponentHand::Compute(game);
    for (const TCardsLeft::TPlayed& played : counted.opponentPlayed)
        view.opponentPlayed.append({played.cardId, NameOf(played.cardId), played.turn});
    return view;
}
