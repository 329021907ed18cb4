#pragma once

#include "DemoReply.h"
#include "DemoRequest.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The card table on the download host: "/cards/cards.json", the file cards-all.json of the data
// folder as it stands when it exists (its cards are the collectible ones), with every other card
// of ids-all.tsv (CardID, dbfId, Chinese name: the tokens, hero powers and enchantments the game
// shows) as {"id", "dbf", "cn", "collectible": false}; else the built-in sample cards in the same
// shape with a few tokens. All as the "cards" of an object whose "formats" names the standard
// sets and "sets" the sets' Chinese names, newest first. The answer carries an ETag (a hash of
// the body); a request whose If-None-Match names it gets 304 Not Modified without a body.
class CardTableHost
{
public:
    explicit CardTableHost(const QString& dataDir);

    std::optional<DemoReply> handle(const DemoRequest& request) const;

    const QByteArray& body() const { return m_body; }
    const QByteArray& etag() const { return m_etag; }
    // Where the table came from: the file's path or "built-in sample".
    const QString& source() const { return m_source; }

    // The built-in sample as a card table.
    static QByteArray sampleTable();
    // The sets of the rotating formats, as the table's "formats".
    static QByteArray formats();
    // The sets' Chinese names, newest first, as the table's "sets".
    static QByteArray setNames();
    // The cards of a JSON array with the cards of 'tokens' (JSON objects) whose CardID it lacks.
    static QByteArray withTokens(const QByteArray& cards, const QList<QJsonObject>& tokens);
    // The lines of ids-all.tsv as cards no deck holds.
    static QList<QJsonObject> readTokens(const QString& fileName);

private:
    QByteArray m_body;
    QByteArray m_etag;
    QString m_source;
};
