#pragma once

#include "CardSearch.h"
#include "DeckCode.h"

#include <QList>
#include <QString>

// What the deck builder's pool shows: the cards of the deck's class and neutral ones in the deck's
// format, narrowed by cost (0-6, 7 for 7 and more), set, rarity and type, and found by the
// search's keyword. A value: the window keeps one and asks it for the pool's rows.
class TBuilderFilter
{
public:
    TCardTable::TClass heroClass = TCardTable::Mage;
    qint64 format = TDeckCode::Standard;
    int cost = -1;   // -1: any
    QString set;     // empty: any
    int rarity = -1; // a TCardTable::TRarity; -1: any
    int type = -1;   // a TCardTable::TType; -1: any
    QString text;

    bool operator==(const TBuilderFilter&) const = default;

    // Whether a card passes every part but the keyword.
    bool Accepts(const TCardTable& table, const TCardTable::TCard& card) const;
    // The pool's rows: indexes into the table's cards, best first, one per card.
    QList<int> Find(const TCardSearch& search, int limit = -1) const;

    // The sets a format's pool offers, newest first where the table names them (the rest by
    // code), without placeholder sets; every set of the pool for a format the table does not
    // tell apart.
    static QStringList Sets(const TCardTable& table, qint64 format);
    static constexpr int MaxCost = 7;
};
