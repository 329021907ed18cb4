#include "CardTableHost.h"

#include "SampleCards.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const char* const kClasses[] = {"",      "DRUID",   "HUNTER", "MAGE",    "PALADIN", "PRIEST",
                                "ROGUE", "WARRIOR", "SHAMAN", "WARLOCK", "NEUTRAL"};

QString rarityCode(const QString& ryLv)
{
    if (ryLv == QStringLiteral("传说"))
        return QStringLiteral("LEGENDARY");
    if (ryLv == QStringLiteral("史诗"))
        return QStringLiteral("EPIC");
    if (ryLv == QStringLiteral("稀有"))
        return QStringLiteral("RARE");
    if (ryLv == QStringLiteral("普通"))
        return QStringLiteral("COMMON");
    return QStringLiteral("FREE");
}

QString typeCode(const QString& tp)
{
    if (tp == QStringLiteral("法术"))
        return QStringLiteral("SPELL");
    if (tp == QStringLiteral("武器"))
        return QStringLiteral("WEAPON");
    return QStringLiteral("MINION");
}

// True when 'header' (a list of tags, or "*") names 'etag'.
bool matches(const QByteArray& header, const QByteArray& etag)
{
    for (QByteArray tag : header.split(',')) {
        tag = tag.trimmed();
        if (tag.startsWith("W/"))
            tag = tag.mid(2);
        if (tag == etag || tag == "*")
            return true;
    }
    return false;
}

} // namespace

CardTableHost::CardTableHost(const QString& dataDir)
{
    QFile file(dataDir + QStringLiteral("/cards-all.json"));
    if (!dataDir.isEmpty() && file.open(QIODevice::ReadOnly)) {
        m_body = file.readAll();
        m_source = file.fileName();
    }
    if (m_body.isEmpty()) {
        m_body = sampleTable();
        m_source = QStringLiteral("built-in sample");
    }
    m_body = "{\"formats\":" + formats() + ",\"cards\":" + m_body.trimmed() + '}';
    m_etag = '"' + QCryptographicHash::hash(m_body, QCryptographicHash::Sha256).toHex().left(32) + '"';
}

QByteArray CardTableHost::sampleTable()
{
    QJsonArray cards;
    for (const DemoCard& card : SampleCards::make()) {
        const bool minion = card.tp == QStringLiteral("随从");
        QJsonObject o;
        o.insert(QStringLiteral("id"), QStringLiteral("DEMO_%1").arg(card.cardId));
        o.insert(QStringLiteral("dbf"), card.cardId);
        o.insert(QStringLiteral("cn"), card.cn);
        o.insert(QStringLiteral("en"), card.en);
        o.insert(QStringLiteral("cost"), card.cs);
        o.insert(QStringLiteral("atk"), minion ? QJsonValue(qMax(1, card.cs)) : QJsonValue());
        o.insert(QStringLiteral("hp"), minion ? QJsonValue(card.cs + 1) : QJsonValue());
        const int pf = card.pfId >= 1 && card.pfId <= 10 ? card.pfId : 10;
        o.insert(QStringLiteral("cls"), QJsonArray{QLatin1String(kClasses[pf])});
        o.insert(QStringLiteral("type"), typeCode(card.tp));
        o.insert(QStringLiteral("set"), QStringLiteral("EXPERT1"));
        o.insert(QStringLiteral("rarity"), rarityCode(card.ryLv));
        o.insert(QStringLiteral("text"), card.ds);
        o.insert(QStringLiteral("mech"), QJsonArray());
        cards.append(o);
    }
    return QJsonDocument(cards).toJson(QJsonDocument::Compact);
}

QByteArray CardTableHost::formats()
{
    // The core set and the expansions of the last two years at the shared file's game version
    // (35.0.3); no twist season.
    return R"({"STANDARD":["CORE","EVENT","EMERALD_DREAM","THE_LOST_CITY","TIME_TRAVEL","CATACLYSM"]})";
}

std::optional<DemoReply> CardTableHost::handle(const DemoRequest& request) const
{
    if (request.path() != QLatin1String("/cards/cards.json"))
        return std::nullopt;
    DemoReply reply;
    if (!request.ifNoneMatch().isEmpty() && matches(request.ifNoneMatch(), m_etag)) {
        reply.status = 304;
        reply.contentType.clear();
    } else {
        reply = DemoReply::json(m_body);
    }
    reply.headers.append({"ETag", m_etag});
    return reply;
}
