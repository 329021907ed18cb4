#pragma once

#include "MatchCards.h"

#include <QHash>
#include <QString>

// The card data file "cards-all.json" (an array of {"id", "dbf", "cn", "cost", ...}) as the
// match page's card names. A file that is missing or not that shape gives an empty table.
class TCardsJsonTable : public TMatchCards
{
public:
    explicit TCardsJsonTable(const QString& path);

    qsizetype Size() const { return FCards.size(); }

    QString Name(const QString& cardId) const override;
    int Cost(const QString& cardId) const override;
    QString CardIdOfDbf(qint64 dbfId) const override;

private:
    struct TCard {
        QString name;
        int cost = -1;
    };
    QHash<QString, TCard> FCards;
    QHash<qint64, QString> FByDbf;
};
