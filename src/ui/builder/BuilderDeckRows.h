#pragma once

#include "ContentRecords.h"
#include "DeckRules.h"

#include <QList>

class QListWidget;

// The deck builder's deck as rows of a list for TBuilderCardDelegate: cheapest first, a card the
// table does not know as "未知卡牌 #dbfId", a row that breaks a rule marked. Gives the dust to
// craft the deck and the cards for its mana curve.
class TBuilderDeckRows
{
public:
    TBuilderDeckRows() = delete;

    struct TTotals {
        int dust = 0;
        QList<TViewCardDetailData> curveCards;
    };

    // 'table' may be null (not read yet): every row is then unknown.
    static TTotals Fill(QListWidget* list, const TBuilderDeck& deck, const TCardTable* table,
                        const TDeckRules::TCheck& check);
};
