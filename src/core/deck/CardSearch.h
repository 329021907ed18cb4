#pragma once

#include "CardTable.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

// The card search as Chinese players type: a keyword matches the Chinese name and text, the
// English name, and the Chinese name's pinyin, whole ("huoqiushu") or by initials ("hqs"), tones
// ignored ("huǒqiú" and "huoqiu" alike; "lv" for "lü"), by any of a character's readings (长 as
// "chang" or "zhang"; see TPinyin). The ranking: a name that starts with the keyword, then a
// name that holds it, then the pinyin, then the text; within each, an exact match before a start
// before a part, then the pool's order (cost, name, dbfId). Hero skins are no deck's cards and never found.
//
// Built once per table (the pinyin of every name is worked out here, off the UI thread);
// read-only afterwards, so one search may serve several threads.
class TCardSearch
{
public:
    explicit TCardSearch(std::shared_ptr<const TCardTable> table);

    enum TRank { NamePrefix, Name, Pinyin, Text, NoMatch };
    using TFilter = std::function<bool(const TCardTable::TCard&)>;

    // Indexes into the table's cards, best first; every card of the pool (in its order) for an
    // empty keyword. 'limit' < 0: all.
    QList<int> Find(const QString& keyword, const TFilter& accept = {}, int limit = -1) const;
    // The rank of one card for a keyword; NoMatch when it does not match.
    TRank RankOf(int index, const QString& keyword) const;

    const TCardTable& Table() const { return *FTable; }
    std::shared_ptr<const TCardTable> SharedTable() const { return FTable; }
    // The table's cards in the pool's order (hero skins left out).
    const QList<int>& PoolOrder() const { return FOrder; }

    // The keyword as it is compared: lower case, without blanks at its ends.
    static QString Fold(const QString& keyword);

private:
    struct TEntry {
        QString en;       // lower case
        QString full;     // pinyin of the Chinese name, every spelling, blank between two
        QString initials; // their initials, the same way
        QString text;     // lower case
    };
    // 0..15: the rank times four plus exact (0), start (1) or part (2); -1 no match.
    int Score(int index, const QString& folded, const QString& letters) const;

    std::shared_ptr<const TCardTable> FTable;
    QList<TEntry> FEntries; // parallel to the table's cards
    QList<int> FOrder;
};
