/*
 * Rebuilds a QListWidget from a deck, with one item per deck entry, and sums the totals. Entries
 * are stable-sorted by cost, so unknown cards (cost -1) come first and equal costs keep their deck
 * order. Each item gets the roles TBuilderCardDelegate reads. Only cards found in the table add to
 * the dust and the curve list.
 */
#include "BuilderDeckRows.h"

#include "BuilderCardDelegate.h"

#include <QListWidget>

#include <algorithm>

TBuilderDeckRows::TTotals TBuilderDeckRows::Fill(QListWidget* list, const TBuilderDeck& deck, const TCardTable* table,
                                                 const TDeckRules::TCheck& check)
{
    const auto cardOf = [table](qint64 id) {
        // An id is looked up only when there is a table and the id lies in 1..MaxId, which also
        // keeps the int cast in range; anything else counts as unknown.
        return table && id > 0 && id <= TDeckCode::MaxId ? table->ByDbfId(int(id)) : nullptr;
    };
    const auto costOf = [&cardOf](qint64 id) {
        const TCardTable::TCard* c = cardOf(id);
        return c ? c->cost : -1;
    };
    QList<TDeckCode::TCard> cards = deck.cards;
    std::stable_sort(cards.begin(), cards.end(), [&costOf](const TDeckCode::TCard& a, const TDeckCode::TCard& b) {
        return costOf(a.id) < costOf(b.id);
    });
    list->clear();
    TTotals totals;
    for (const TDeckCode::TCard& entry : cards) {
        const TCardTable::TCard* card = cardOf(entry.id);
        auto* item = new QListWidgetItem(card ? card->cn : QStringLiteral("未知卡牌 #%1").arg(entry.id), list);
        item->setData(TBuilderCardDelegate::CostRole, card ? card->cost : -1);
        item->setData(TBuilderCardDelegate::RarityRole, card ? int(card->rarity) : -1);
        item->setData(TBuilderCardDelegate::RightTextRole, QStringLiteral("x%1").arg(entry.copies));
        // A row is flagged as a problem when the rule check listed its id.
        item->setData(TBuilderCardDelegate::ProblemRole, check.rows.contains(entry.id));
        item->setData(TBuilderCardDelegate::DbfRole, int(entry.id));
        // An unknown card still gets a row but adds no dust and no curve entry.
        if (!card)
            continue;
        totals.dust += card->CraftDust() * int(entry.copies);
        TViewCardDetailData row;
        row.m_cs = card->cost;
        row.m_cardid = card->dbfId;
        row.m_cardname = card->cn;
        row.m_cardcount = int(entry.copies);
        totals.curveCards.append(row);
    }
    return totals;
}
