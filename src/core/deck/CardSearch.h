#pragma once

#include "CardTable.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

// The card search as Chinese players type: a keyword matches the Chinese name and text, the
// English name, and the Chinese name's pinyin, whole ("huoqiushu") or by initials ("hqs"), tones
// ignored ("huǒqiú" and "huoqiu" alike; "lv" for "lü"), by any of a character's readings (长 as
// "chang" or "zhang"; see TPinyin). The ranking: the exact Chinese name, a name that starts with
// the keyword, the whole pinyin, the pinyin initials, a word of the English name that starts with
// it, then the rest (a name holding it, the English name holding it, the text); within each, an
// exact match before a start before a part, then the pool's order (cost, name, dbfId).
//
// Only collectible cards are found, hero skins never. The printings of one card (the same name,
// cost and text: the original, Core and Classic ones) are one row: the first printing the
// filter accepts, the original before the reprints (Classic's last), so that a format's filter
// gives the printing the format allows.
//
// Built once per table (the pinyin of every name is worked out here, off the UI thread);
// read-only afterwards, so one search may serve several threads.
class TCardSearch
{
public:
    explicit TCardSearch(std::shared_ptr<const TCardTable> table);

    enum TRank { ExactName, NamePrefix, FullPinyin, PinyinInitials, EnglishWord, Other, NoMatch };
    using TFilter = std::function<bool(const TCardTable::TCard&)>;

    // Indexes into the table's cards, best first, one per card of several printings; every card
    // of the pool (in its order) for an empty keyword. 'limit' < 0: all.
    QList<int> Find(const QString& keyword, const TFilter& accept = {}, int limit = -1) const;
    // The rank of one card for a keyword; NoMatch when it does not match.
    TRank RankOf(int index, const QString& keyword) const;

    const TCardTable& Table() const { return *FTable; }
    std::shared_ptr<const TCardTable> SharedTable() const { return FTable; }
    // The table's collectible cards in the pool's order (hero skins left out), every printing.
    const QList<int>& PoolOrder() const { return FOrder; }

    // The keyword as it is compared: lower case, without blanks at its ends.
    static QString Fold(const QString& keyword);

private:
    struct TEntry {
        QString en;        // lower case
        QString full;      // pinyin of the Chinese name, every spelling, blank between two
        QString initials;  // their initials, the same way
        QString text;      // lower case
        int printing = -1; // the card's printings share this number
    };
    // The rank times Grades plus exact (0), start (1) or part (2); -1 no match.
    int Score(int index, const QString& folded, const QString& letters) const;
    int OtherScore(const TEntry& entry, const QString& cn, const QString& folded) const;

    std::shared_ptr<const TCardTable> FTable;
    QList<TEntry> FEntries; // parallel to the table's cards
    QList<int> FOrder;
    int FPrintings = 0;
};
