/*
 * Answers the match page's lookups (a card's name, its cost, the CardID of a dbfId) from a
 * TCardTable read from FPath on the first lookup. A failed read is never retried: FRead stays
 * true, and the null table makes every lookup return empty, -1 or 0.
 */
#include "CardsJsonTable.h"

#include "CardTable.h"

TCardsJsonTable::TCardsJsonTable(const QString& path) : FPath(path) {}

TCardsJsonTable::~TCardsJsonTable() = default;

const TCardTable* TCardsJsonTable::table() const
{
    if (!FRead) {
        FRead = true;
        FTable = TCardTable::ReadFile(FPath);
    }
    return FTable.get();
}

qsizetype TCardsJsonTable::Size() const
{
    return table() ? FTable->Size() : 0;
}

QString TCardsJsonTable::Name(const QString& cardId) const
{
    const TCardTable::TCard* card = table() ? FTable->ByCardId(cardId) : nullptr;
    return card ? card->cn : QString();
}

int TCardsJsonTable::Cost(const QString& cardId) const
{
    const TCardTable::TCard* card = table() ? FTable->ByCardId(cardId) : nullptr;
    return card ? card->cost : -1;
}

QString TCardsJsonTable::CardIdOfDbf(qint64 dbfId) const
{
    // A dbfId outside 1..0x7FFFFFFF is refused before it is narrowed to int.
    const TCardTable::TCard* card = table() && dbfId > 0 && dbfId <= 0x7FFFFFFF ? FTable->ByDbfId(int(dbfId)) : nullptr;
    return card ? card->cardId : QString();
}
