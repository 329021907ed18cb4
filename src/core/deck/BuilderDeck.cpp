/*
 * The cards form a list of (id, copies) entries searched linearly; Copies, Add and Remove act on
 * the first entry with the id. Add keeps new entries to one per id.
 */
#include "BuilderDeck.h"

int TBuilderDeck::Copies(qint64 dbfId) const
{
    for (const TDeckCode::TCard& card : cards)
        if (card.id == dbfId)
            return int(card.copies);
    return 0;
}

int TBuilderDeck::Total() const
{
    qint64 total = 0;
    for (const TDeckCode::TCard& card : cards)
        total += card.copies;
    return int(total);
}

bool TBuilderDeck::Add(qint64 dbfId)
{
    // The total counts every copy, so a 60-card deck refuses any add; ids outside 1..MaxId are
    // refused too.
    if (dbfId <= 0 || dbfId > TDeckCode::MaxId || Total() >= MaxCardsEdited)
        return false;
    for (TDeckCode::TCard& card : cards) {
        if (card.id != dbfId)
            continue;
        if (card.copies >= MaxCopiesEdited)
            return false;
        ++card.copies;
        return true;
    }
    cards.append(TDeckCode::TCard{dbfId, 1, 0});
    return true;
}

bool TBuilderDeck::Remove(qint64 dbfId)
{
    for (qsizetype i = 0; i < cards.size(); ++i) {
        if (cards.at(i).id != dbfId)
            continue;
        // The entry goes once its copies reach 0 (or fewer); an unknown id returns false and
        // changes nothing.
        if (--cards[i].copies <= 0)
            cards.removeAt(i);
        return true;
    }
    return false;
}
