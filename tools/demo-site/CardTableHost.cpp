/*
 * Builds one card table body when the object is constructed and serves it at a single path with an
 * ETag. The constructor reads cards-all.json from the data folder. If that file is missing or
 * empty, it falls back to sampleTable() plus two fixed tokens; otherwise the tokens come from
 * readTokens() on ids-all.tsv. withTokens() appends only tokens whose id and dbf are both new. The
 * result is then wrapped with formats() and setNames() into one JSON object and hashed. handle()
 * only reads m_body and m_etag, so every answer is the same until a new object is built.
 */
#include "CardTableHost.h"

#include "SampleCards.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

const char* const kClasses[] = {"",      "DRUID",   "HUNTER", "MAGE",    "PALADIN", "PRIEST",
                                "ROGUE", "WARRIOR", "SHAMAN", "WARLOCK", "NEUTRAL"};

// Any word not listed, including an empty one, falls through to FREE instead of failing.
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

// Only two type words are recognised. Every other type becomes MINION.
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
    // Each comma-separated entry is trimmed and loses a weak "W/" prefix before comparison, so the
    // weak form of the tag also matches, and a "*" entry matches any tag. Example: the header
    // W/"ab", "cd" against the etag "ab" matches on the first entry.
    for (QByteArray tag : header.split(',')) {
        tag = tag.trimmed();
        if (tag.startsWith("W/"))
            tag = tag.mid(2);
        if (tag == etag || tag == "*")
            return true;
    }
    return false;
}

// Tokens carry only id, dbf and Chinese name and are marked not collectible. They have none of the
// cost, class or rarity fields that sampleTable writes.
QJsonObject token(const QString& id, int dbf, const QString& cn)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("dbf"), dbf},
                       {QStringLiteral("cn"), cn},
                       {QStringLiteral("collectible"), false}};
}

} // namespace

CardTableHost::CardTableHost(const QString& dataDir)
{
    QFile file(dataDir + QStringLiteral("/cards-all.json"));
    // An empty dataDir, a file that will not open, or an empty file all leave m_body empty, and
    // that selects the sample below.
    if (!dataDir.isEmpty() && file.open(QIODevice::ReadOnly)) {
        m_body = file.readAll();
        m_source = file.fileName();
    }
    QList<QJsonObject> tokens;
    if (m_body.isEmpty()) {
        m_body = sampleTable();
        m_source = QStringLiteral("built-in sample");
        tokens = {token(QStringLiteral("DEMO_T1"), 99001, QStringLiteral("雏龙")),
                  token(QStringLiteral("DEMO_T2"), 99002, QStringLiteral("小鬼"))};
    } else {
        // Tokens from ids-all.tsv are read only when the real file supplied the cards.
        tokens = readTokens(dataDir + QStringLiteral("/ids-all.tsv"));
    }
    // withTokens parses the cards and writes them again compactly, so the served text is not the
    // file's bytes verbatim. If the file is not a JSON array, QJsonDocument yields an empty array
    // and only the tokens remain.
    m_body = "{\"formats\":" + formats() + ",\"sets\":" + setNames() +
             ",\"cards\":" + withTokens(m_body.trimmed(), tokens) + '}';
    // The tag is the first 32 hex digits of the SHA-256 of the finished body, wrapped in quotes.
    // Any change to cards, tokens, formats or set names therefore gives a new tag.
    m_etag = '"' + QCryptographicHash::hash(m_body, QCryptographicHash::Sha256).toHex().left(32) + '"';
}

QByteArray CardTableHost::sampleTable()
{
    QJsonArray cards;
    for (const DemoCard& card : SampleCards::make()) {
        const bool minion = card.tp == QStringLiteral("随从");
        QJsonObject o;
        // The numeric id is used for both the id text and dbf. For example, cardId 42 gives
        // "DEMO_42" with dbf 42.
        o.insert(QStringLiteral("id"), QStringLiteral("DEMO_%1").arg(card.cardId));
        o.insert(QStringLiteral("dbf"), card.cardId);
        o.insert(QStringLiteral("cn"), card.cn);
        o.insert(QStringLiteral("en"), card.en);
        o.insert(QStringLiteral("cost"), card.cs);
        // Attack and health are made up for minions only. Attack is the cost but at least 1, and
        // health is cost plus one, so cost 0 gives 1/1 and cost 4 gives 4/5. Other types get JSON
        // null.
        o.insert(QStringLiteral("atk"), minion ? QJsonValue(qMax(1, card.cs)) : QJsonValue());
        o.insert(QStringLiteral("hp"), minion ? QJsonValue(card.cs + 1) : QJsonValue());
        // Class ids outside 1..10 fall back to 10, so kClasses is never indexed out of range.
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

QByteArray CardTableHost::setNames()
{
    // The sets of the shared file's game version, newest first; the placeholder set and hero
    // skins are no set a player picks.
    static const char* const names[][2] = {
        {"TIME_TRAVEL", "穿越时间流"},
        {"THE_LOST_CITY", "迷失之城"},
        {"EMERALD_DREAM", "漫游翡翠梦境"},
        {"SPACE", "深暗领域"},
        {"ISLAND_VACATION", "胜地历险记"},
        {"WHIZBANGS_WORKSHOP", "威兹班的工坊"},
        {"WILD_WEST", "决战荒芜之地"},
        {"TITANS", "泰坦诸神"},
        {"BATTLE_OF_THE_BANDS", "传奇音乐节"},
        {"RETURN_OF_THE_LICH_KING", "巫妖王的进军"},
        {"PATH_OF_ARTHAS", "阿尔萨斯之路"},
        {"REVENDRETH", "纳斯利亚堡的悬案"},
        {"THE_SUNKEN_CITY", "探寻沉没之城"},
        {"ALTERAC_VALLEY", "奥特兰克的决裂"},
        {"STORMWIND", "暴风城下的集结"},
        {"THE_BARRENS", "贫瘠之地的锤炼"},
        {"DARKMOON_FAIRE", "疯狂的暗月马戏团"},
        {"SCHOLOMANCE", "通灵学园"},
        {"DEMON_HUNTER_INITIATE", "恶魔猎手新兵"},
        {"BLACK_TEMPLE", "外域的灰烬"},
        {"YEAR_OF_THE_DRAGON", "迦拉克隆的觉醒"},
        {"DRAGONS", "巨龙降临"},
        {"ULDUM", "奥丹姆奇兵"},
        {"DALARAN", "暗影崛起"},
        {"TROLL", "拉斯塔哈的大乱斗"},
        {"BOOMSDAY", "砰砰计划"},
        {"GILNEAS", "女巫森林"},
        {"LOOTAPALOOZA", "狗头人与地下世界"},
        {"ICECROWN", "冰封王座的骑士"},
        {"UNGORO", "勇闯安戈洛"},
        {"GANGS", "龙争虎斗加基森"},
        {"KARA", "卡拉赞之夜"},
        {"OG", "上古之神的低语"},
        {"LOE", "探险者协会"},
        {"TGT", "冠军的试炼"},
        {"BRM", "黑石山的火焰"},
        {"GVG", "地精大战侏儒"},
        {"NAXX", "纳克萨玛斯的诅咒"},
        {"CATACLYSM", "大地的裂变"},
        {"EVENT", "活动"},
        {"CORE", "核心"},
        {"WONDERS", "时光之穴"},
        {"EXPERT1", "经典"},
        {"LEGACY", "基本"},
        {"VANILLA", "怀旧经典"},
    };
    QJsonArray sets;
    // Each row becomes a two-element array [code, name], and the table order is kept.
    for (const auto& [code, name] : names)
        sets.append(QJsonArray{QLatin1String(code), QString::fromUtf8(name)});
    return QJsonDocument(sets).toJson(QJsonDocument::Compact);
}

QList<QJsonObject> CardTableHost::readTokens(const QString& fileName)
{
    QFile file(fileName);
    QList<QJsonObject> tokens;
    // A file that cannot be opened gives an empty list, and the real table is then served without
    // tokens.
    if (file.open(QIODevice::ReadOnly)) {
        while (!file.atEnd()) {
            // A line is used only if it has exactly three tab-separated fields, a positive numeric
            // dbf and a non-empty name. Blank or malformed lines are skipped silently.
            const QList<QByteArray> fields = file.readLine().trimmed().split('\t');
            bool ok = false;
            const int dbf = fields.size() == 3 ? fields.at(1).toInt(&ok) : 0;
            if (ok && dbf > 0 && !fields.at(2).isEmpty())
                tokens.append(token(QString::fromUtf8(fields.at(0)), dbf, QString::fromUtf8(fields.at(2))));
        }
    }
    return tokens;
}

QByteArray CardTableHost::withTokens(const QByteArray& cards, const QList<QJsonObject>& tokens)
{
    // The sets start with every card already present. A card without an id or dbf key adds "" or
    // 0.
    QJsonArray all = QJsonDocument::fromJson(cards).array();
    QSet<QString> ids;
    QSet<int> dbfs;
    for (const QJsonValue& card : std::as_const(all)) {
        ids.insert(card.toObject().value(QLatin1String("id")).toString());
        dbfs.insert(card.toObject().value(QLatin1String("dbf")).toInt());
    }
    for (const QJsonObject& token : tokens) {
        const QString id = token.value(QLatin1String("id")).toString();
        const int dbf = token.value(QLatin1String("dbf")).toInt();
        // A token is kept only when neither its id nor its dbf is taken. It is then added to both
        // sets, so later duplicates in the token list are also dropped. Example: tokens (A, 5) and
        // (B, 5) keep only A.
        if (!ids.contains(id) && !dbfs.contains(dbf)) {
            ids.insert(id);
            dbfs.insert(dbf);
            all.append(token);
        }
    }
    return QJsonDocument(all).toJson(QJsonDocument::Compact);
}

std::optional<DemoReply> CardTableHost::handle(const DemoRequest& request) const
{
    // Any other path yields nullopt.
    if (request.path() != QLatin1String("/cards/cards.json"))
        return std::nullopt;
    DemoReply reply;
    // A matching If-None-Match gives 304 with no body and a cleared content type. Both branches
    // still send the ETag header.
    if (!request.ifNoneMatch().isEmpty() && matches(request.ifNoneMatch(), m_etag)) {
        reply.status = 304;
        reply.contentType.clear();
    } else {
        reply = DemoReply::json(m_body);
    }
    reply.headers.append({"ETag", m_etag});
    return reply;
}
