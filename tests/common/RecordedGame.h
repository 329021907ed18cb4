#pragma once

#include "CardsLeft.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// The recorded game of ../shared/data/logs whose upload declared the friendly player's deck.
namespace RecordedGame {

inline const QString DataDir = QStringLiteral(MIRVAHS_SHARED_DATA_DIR);
inline const QString Upload = DataDir + QStringLiteral("/logs/upload-2hwp7nDJMyWvrHQGBYTvVM");

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The 30 cards the player declared for it, in the declaration's order; empty without the data.
inline QList<TCardsLeft::TDeckCard> DeclaredDeck()
{
    const QJsonArray cards = QJsonDocument::fromJson(ReadAll(Upload + QStringLiteral(".descriptor.json")))
                                 .object()
                                 .value("upload_metadata")
                                 .toObject()
                                 .value("player1")
                                 .toObject()
                                 .value("deck")
                                 .toArray();
    QList<TCardsLeft::TDeckCard> deck;
    for (const QJsonValue& card : cards) {
        if (!deck.isEmpty() && deck.last().cardId == card.toString())
            ++deck.last().count;
        else
            deck.append({card.toString(), 1});
    }
    return deck;
}

} // namespace RecordedGame
