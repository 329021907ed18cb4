/*
 * Loads the card data file once, in the constructor, into two hashes: card id to name and cost,
 * and dbf number to card id. The three lookups read only these hashes and never the file again. A
 * later entry with the same id replaces the earlier one.
 */
#include "CardsJsonTable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

TCardsJsonTable::TCardsJsonTable(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened, or is over 64 MiB, leaves both hashes empty.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024 * 1024)
        return;
    const QJsonArray cards = QJsonDocument::fromJson(file.readAll()).array();
    FCards.reserve(cards.size());
    for (const QJsonValue& value : cards) {
        const QJsonObject card = value.toObject();
        const QString id = card.value(QLatin1String("id")).toString();
        if (id.isEmpty())
            continue;
        const QJsonValue cost = card.value(QLatin1String("cost"));
        // A cost that is not a JSON number is kept as -1; for example the string "3" gives -1.
        FCards.insert(id, {card.value(QLatin1String("cn")).toString(), cost.isDouble() ? cost.toInt() : -1});
        const qint64 dbf = card.value(QLatin1String("dbf")).toInteger();
        if (dbf > 0)
            FByDbf.insert(dbf, id);
    }
}

QString TCardsJsonTable::Name(const QString& cardId) const
{
    return FCards.value(cardId).name;
}

int TCardsJsonTable::Cost(const QString& cardId) const
{
    const auto it = FCards.constFind(cardId);
    return it == FCards.constEnd() ? -1 : it->cost;
}

QString TCardsJsonTable::CardIdOfDbf(qint64 dbfId) const
{
    return FByDbf.value(dbfId);
}
