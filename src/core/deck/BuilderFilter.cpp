/*
 * Accepts tests collectible, class and format first, then the optional cost, set, rarity and type.
 * Find hands Accepts to the search as its filter, so keyword ranking and narrowing happen in one
 * pass. Sets gathers the set codes of a format's pool and orders them.
 */
#include "BuilderFilter.h"

#include "DeckRules.h"

#include <QSet>

#include <algorithm>

bool TBuilderFilter::Accepts(const TCardTable& table, const TCardTable::TCard& card) const
{
    if (!card.collectible || !TDeckRules::FitsClass(card, heroClass) || !TDeckRules::InFormat(table, card, format))
        return false;
    // A cost of MaxCost or more means "7 and up": cost 7 accepts costs 7, 9 and 10, while cost 3
    // accepts only 3.
    if (cost >= 0 && (cost >= MaxCost ? card.cost < MaxCost : card.cost != cost))
        return false;
    return (set.isEmpty() || card.set == set) && (rarity < 0 || int(card.rarity) == rarity) &&
           (type < 0 || int(card.type) == type);
}

QList<int> TBuilderFilter::Find(const TCardSearch& search, int limit) const
{
    const TCardTable& table = search.Table();
    // The lambda holds this and table by reference; it is used only during this call.
    return search.Find(
        text, [this, &table](const TCardTable::TCard& card) { return Accepts(table, card); }, limit);
}

QStringList TBuilderFilter::Sets(const TCardTable& table, qint64 format)
{
    QSet<QString> found;
    for (const TCardTable::TCard& card : table.Cards())
        if (card.collectible && TDeckRules::InFormat(table, card, format) &&
            !card.set.startsWith(QLatin1String("PLACEHOLDER")))
            found.insert(card.set);
    QStringList sets(found.begin(), found.end());
    std::sort(sets.begin(), sets.end(), [&table](const QString& a, const QString& b) {
        const int x = table.SetOrder(a);
        const int y = table.SetOrder(b);
        // Sets with a SetOrder (0 or more) come before those without; ordered ones rise by
        // SetOrder, and ties and the rest go by code.
        if ((x < 0) != (y < 0))
            return y < 0;
        return x != y ? x < y : a < b;
    });
    return sets;
}
