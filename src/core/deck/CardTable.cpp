/*
 * Turns the host's JSON card table into a TCardTable: Parse caps the input size, ReadEntries
 * parses the document, reads the optional "formats" and "sets" of the object form and checks each
 * entry with readCard and its small field checkers, then Compact and Add copy each good card into
 * the table and index it by CardID and dbfId. A bad entry is counted in the report and skipped
 * rather than stopping the read; only the whole-table tests at the end of Parse refuse the table.
 * Once Parse returns, nothing here changes the table: the lookups read it, and the static class,
 * type and rarity helpers read only the constant tables of this file.
 */
#include "CardTable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <array>

namespace {

// One class as the JSON spells it, its flag bit and its Chinese name; ClassFromName, ClassName,
// ClassNameCn and DeckClasses all search these rows one by one.
struct TClassName {
    const char* name;
    TCardTable::TClass value;
    const char* cn;
};

// The row order is the order DeckClasses returns, with Neutral dropped; the row count is also the
// most class names readClasses lets one card list.
constexpr std::array<TClassName, 12> ClassNames = {{
    {"DEATHKNIGHT", TCardTable::DeathKnight, "死亡骑士"},
    {"DEMONHUNTER", TCardTable::DemonHunter, "恶魔猎手"},
    {"DRUID", TCardTable::Druid, "德鲁伊"},
    {"HUNTER", TCardTable::Hunter, "猎人"},
    {"MAGE", TCardTable::Mage, "法师"},
    {"PALADIN", TCardTable::Paladin, "圣骑士"},
    {"PRIEST", TCardTable::Priest, "牧师"},
    {"ROGUE", TCardTable::Rogue, "潜行者"},
    {"SHAMAN", TCardTable::Shaman, "萨满祭司"},
    {"WARLOCK", TCardTable::Warlock, "术士"},
    {"WARRIOR", TCardTable::Warrior, "战士"},
    {"NEUTRAL", TCardTable::Neutral, "中立"},
}};

// A card id as the game writes them: letters, digits and underscores, at most 64.
bool goodCardId(const QString& id)
{
    if (id.isEmpty() || id.size() > 64)
        return false;
    // isDigit accepts any Unicode decimal digit, while the letter ranges are ASCII only; a card id
    // mixes upper- and lower-case letters, so both ranges are allowed.
    for (const QChar c : id)
        if (!(c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_')))
            return false;
    return true;
}

// A set code is checked like a card id but with upper-case letters only, so "CORE" passes and
// "Core" does not; cards, format lists and set names all go through this check.
bool goodSet(const QString& set)
{
    if (set.isEmpty() || set.size() > 64)
        return false;
    for (const QChar c : set)
        if (!(c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_')))
            return false;
    return true;
}

// A whole number in 0..max; a JSON null reads as 'none' when allowed.
bool readInt(const QJsonValue& value, int max, bool nullable, int* out)
{
    // A null is taken only where the field allows it and becomes -1, the TCard value for no attack
    // or no health.
    if (nullable && value.isNull()) {
        *out = -1;
        return true;
    }
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    // The range test refuses negatives and values over max, the cast comparison refuses fractions:
    // 3.0 is read as 3, while 3.5 and -1 are refused.
    if (!(d >= 0 && d <= max) || d != double(qint64(d)))
        return false;
    *out = int(d);
    return true;
}

bool readText(const QJsonValue& value, int maxChars, QString* out)
{
    if (!value.isString())
        return false;
    *out = value.toString();
    // The text is stored even when it is too long; the false return then makes readCard drop the
    // whole card.
    return out->size() <= maxChars;
}

bool readType(const QString& name, TCardTable::TType* out)
{
    static const std::array<std::pair<const char*, TCardTable::TType>, 5> types = {{
        {"MINION", TCardTable::TType::Minion},
        {"SPELL", TCardTable::TType::Spell},
        {"WEAPON", TCardTable::TType::Weapon},
        {"HERO", TCardTable::TType::Hero},
        {"LOCATION", TCardTable::TType::Location},
    }};
    for (const auto& [text, type] : types)
        if (name == QLatin1String(text)) {
            *out = type;
            return true;
        }
    return false;
}

bool readRarity(const QString& name, TCardTable::TRarity* out)
{
    static const std::array<std::pair<const char*, TCardTable::TRarity>, 5> rarities = {{
        {"FREE", TCardTable::TRarity::Free},
        {"COMMON", TCardTable::TRarity::Common},
        {"RARE", TCardTable::TRarity::Rare},
        {"EPIC", TCardTable::TRarity::Epic},
        {"LEGENDARY", TCardTable::TRarity::Legendary},
    }};
    for (const auto& [text, rarity] : rarities)
        if (name == QLatin1String(text)) {
            *out = rarity;
            return true;
        }
    return false;
}

bool readClasses(const QJsonValue& value, quint16* out)
{
    const QJsonArray names = value.toArray();
    // A card must name at least one class and no more than there are known classes; a repeated
    // name is allowed but counts toward that limit.
    if (!value.isArray() || names.isEmpty() || names.size() > int(ClassNames.size()))
        return false;
    quint16 classes = 0;
    for (const QJsonValue& name : names) {
        const TCardTable::TClass c = TCardTable::ClassFromName(name.toString());
        if (c == TCardTable::NoClass)
            return false;
        // Each class is one bit, so ["MAGE", "ROGUE"] gives Mage | Rogue = 0x10 | 0x80 = 0x90, and
        // a repeated name changes nothing.
        classes |= c;
    }
    *out = classes;
    return true;
}

// The mechanics: a list of short names, checked and not kept (nothing of the program reads them).
bool goodMechanics(const QJsonValue& value)
{
    // A missing "mech" is undefined and so no array: every entry read as a full card must carry
    // it, even if empty.
    if (!value.isArray())
        return false;
    const QJsonArray names = value.toArray();
    if (names.size() > 64)
        return false;
    for (const QJsonValue& name : names)
        if (!name.isString() || name.toString().size() > 64)
            return false;
    return true;
}

// A missing flag reads as collectible: tables before the flag held collectible cards only.
bool readCollectible(const QJsonValue& value, bool* out)
{
    *out = value.isUndefined() || value.toBool();
    // A flag of another JSON type, such as the string "false", is refused even though *out was
    // already set from toBool.
    return value.isUndefined() || value.isBool();
}

// The fields are checked in a fixed order and the first failure ends the read, leaving the card
// partly filled; ReadEntries then drops it.
bool readCard(const QJsonObject& o, TCardTable::TCard* card)
{
    const auto value = [&o](const char* key) { return o.value(QLatin1String(key)); };
    if (!readText(value("id"), 64, &card->cardId) || !goodCardId(card->cardId))
        return false;
    // The dbfId must be at least 1; 0, the TCard default, is refused.
    if (!readInt(value("dbf"), 0x7FFFFFFF, false, &card->dbfId) || card->dbfId <= 0)
        return false;
    if (!readText(value("cn"), 200, &card->cn) || card->cn.isEmpty() ||
        !readCollectible(value("collectible"), &card->collectible))
        return false;
    // A card no deck holds may be known by its name alone (a token the match page names).
    if (!card->collectible && !o.contains(QLatin1String("type")))
        return value("en").isUndefined() || readText(value("en"), 200, &card->en);
    // From here every field is required, for collectible cards and for uncollectible ones that
    // carry "type".
    if (!readText(value("en"), 200, &card->en))
        return false;
    // Cost, attack and health each run 0..999; only attack and health may be null, stored as -1.
    if (!readInt(value("cost"), 999, false, &card->cost) || !readInt(value("atk"), 999, true, &card->attack) ||
        !readInt(value("hp"), 999, true, &card->health))
        return false;
    // A type or rarity that is not a string becomes an empty string through toString and so
    // matches no name and fails.
    if (!readClasses(value("cls"), &card->classes) || !readType(value("type").toString(), &card->type) ||
        !readRarity(value("rarity").toString(), &card->rarity))
        return false;
    if (!readText(value("set"), 64, &card->set) || !goodSet(card->set))
        return false;
    // The text may be empty but must be a string of at most MaxTextChars characters.
    return readText(value("text"), TCardTable::MaxTextChars, &card->text) && goodMechanics(value("mech"));
}

} // namespace

// Dust per copy by rarity; e.g. two epics and one legendary cost 2 * 400 + 1600 = 2400.
int TCardTable::TCard::CraftDust() const
{
    switch (rarity) {
    case TRarity::Free:
        return 0;
    case TRarity::Common:
        return 40;
    case TRarity::Rare:
        return 100;
    case TRarity::Epic:
        return 400;
    case TRarity::Legendary:
        return 1600;
    }
    // Reached only for a value outside the enum, as are the empty-string fallbacks of the other
    // switches below.
    return 0;
}

std::shared_ptr<const TCardTable> TCardTable::Parse(const QByteArray& json, TReport* report)
{
    // The report is reset even when the caller passes one, so its counts describe this call alone;
    // a caller without a report gets a throwaway local one.
    TReport local;
    TReport& r = report ? *report : local;
    r = TReport();
    // The size is checked before parsing, so an oversized input never reaches the JSON parser.
    if (json.size() > MaxBytes) {
        r.error = TError::TooLarge;
        return nullptr;
    }
    QList<TCard> read;
    // Built through the private constructor as a mutable table and handed back as a pointer to
    // const, so callers cannot change it.
    std::shared_ptr<TCardTable> table(new TCardTable);
    if (!ReadEntries(json, &read, &r, table.get()))
        return nullptr;
    // The document is gone: the cards are copied out of the holes it left between them, so that
    // its memory goes back to the system whole, and the strings many cards repeat are shared.
    table->FCards.reserve(read.size());
    QSet<QString> shared;
    for (TCard& card : read) {
        Compact(&card, &shared);
        // Add refuses a repeated CardID or dbfId, so the first entry keeps the card and each later
        // one counts both as skipped and as a duplicate.
        if (!table->Add(std::move(card))) {
            ++r.skipped;
            ++r.duplicates;
        }
    }
    // Refused when nothing was kept or more entries were skipped than kept: 100 entries with 51
    // skipped and 49 kept is refused, 50 and 50 is accepted.
    if (table->FCards.isEmpty())
        r.error = TError::NoCards;
    else if (r.skipped > table->Size())
        r.error = TError::MostlyBad;
    if (r.error != TError::None)
        return nullptr;
    return table;
}

bool TCardTable::ReadEntries(const QByteArray& json, QList<TCard>* cards, TReport* report, TCardTable* table)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        report->error = TError::NotJson;
        return false;
    }
    // The object form holds the list under "cards"; otherwise the document's array is the list
    // itself.
    const QJsonValue list = doc.isObject() ? doc.object().value(QLatin1String("cards")) : QJsonValue(doc.array());
    if (!list.isArray()) {
        report->error = TError::NotArray;
        return false;
    }
    // Formats and set names come only from the object form; a bare array leaves the table with
    // none, so FormatSets returns null for every format.
    if (doc.isObject()) {
        table->FFormats = ReadFormats(doc.object().value(QLatin1String("formats")));
        table->ReadSetNames(doc.object().value(QLatin1String("sets")));
    }
    const QJsonArray entries = list.toArray();
    // The reservation is capped so a huge array cannot reserve room for more than MaxCards cards.
    cards->reserve(qMin(entries.size(), qsizetype(MaxCards)));
    for (const QJsonValue& entry : entries) {
        ++report->entries;
        TCard card;
        // Entries beyond MaxCards are still counted, as skipped, which can push a very long table
        // into MostlyBad.
        if (cards->size() >= MaxCards || !entry.isObject() || !readCard(entry.toObject(), &card))
            ++report->skipped;
        else
            cards->append(std::move(card));
    }
    return true;
}

QHash<int, QSet<QString>> TCardTable::ReadFormats(const QJsonValue& value)
{
    static const std::array<std::pair<const char*, TFormat>, 2> names = {{
        {"STANDARD", Standard},
        {"TWIST", Twist},
    }};
    QHash<int, QSet<QString>> formats;
    const QJsonObject named = value.toObject();
    // A format whose value is no array or lists over MaxFormatSets sets stays unknown; a good
    // array of bad names still creates the entry, a known format with no sets.
    for (const auto& [name, format] : names) {
        const QJsonValue sets = named.value(QLatin1String(name));
        if (!sets.isArray() || sets.toArray().size() > MaxFormatSets)
            continue;
        QSet<QString>& kept = formats[format];
        for (const QJsonValue& set : sets.toArray())
            if (goodSet(set.toString()))
                kept.insert(set.toString());
    }
    return formats;
}

void TCardTable::ReadSetNames(const QJsonValue& value)
{
    // Each entry is a [code, Chinese name] pair; a list of more than MaxSetNames entries is
    // ignored whole, leaving every set unnamed.
    const QJsonArray named = value.toArray();
    if (named.size() > MaxSetNames)
        return;
    for (const QJsonValue& entry : named) {
        const QJsonArray pair = entry.toArray();
        const QString set = pair.at(0).toString();
        const QString name = pair.at(1).toString();
        // A repeated code keeps its first name and place; a pair that fails any test is passed
        // over.
        if (pair.size() != 2 || !goodSet(set) || name.isEmpty() || name.size() > 64 || FSetNames.contains(set))
            continue;
        FSetNames.insert(set, name);
        // The place counts accepted pairs only: when the second of three pairs is refused, the
        // third gets place 1.
        FSetOrder.insert(set, int(FSetOrder.size()));
    }
}

QString TCardTable::SetNameCn(const QString& set) const
{
    // An unnamed set shows as its code, e.g. "CORE".
    return FSetNames.value(set, set);
}

const QSet<QString>* TCardTable::FormatSets(TFormat format) const
{
    const auto it = FFormats.constFind(format);
    // The pointer is into the table's own hash, good while the table lives.
    return it == FFormats.constEnd() ? nullptr : &*it;
}

// Worked out on each call by scanning every card; the QSet drops repeats and the sort gives plain
// string order, not the host's newest-first order.
QStringList TCardTable::DeckSets() const
{
    QSet<QString> sets;
    for (const TCard& card : FCards)
        if (card.collectible && !card.IsHeroSkin())
            sets.insert(card.set);
    QStringList sorted(sets.begin(), sets.end());
    sorted.sort();
    return sorted;
}

void TCardTable::Compact(TCard* card, QSet<QString>* shared)
{
    // copy rebuilds each string from its characters into a fresh buffer of its own; share keeps
    // one stored string per distinct set code and hands that instance to every card of the set.
    const auto copy = [](QString* text) { *text = QString(text->constData(), text->size()); };
    const auto share = [shared](QString* text) {
        auto it = shared->constFind(*text);
        if (it == shared->constEnd())
            it = shared->insert(QString(text->constData(), text->size()));
        *text = *it;
    };
    copy(&card->cardId);
    copy(&card->cn);
    copy(&card->en);
    copy(&card->text);
    share(&card->set);
}

std::shared_ptr<const TCardTable> TCardTable::ReadFile(const QString& fileName, QString* why)
{
    QFile file(fileName);
    QString reason;
    std::shared_ptr<const TCardTable> table;
    TReport report;
    // Each step runs only when the one before passed; the size check spares reading a large file,
    // and reading MaxBytes + 1 bytes lets a file that grew after the check still reach Parse over
    // the limit, refused as TooLarge. On success the reason stays empty.
    if (!file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    else if (file.size() > MaxBytes)
        reason = ErrorText(TError::TooLarge);
    else if (!(table = Parse(file.read(MaxBytes + 1), &report)))
        reason = ErrorText(report.error);
    if (why)
        *why = reason;
    return table;
}

bool TCardTable::Add(TCard card)
{
    // Either id repeated refuses the card, so each id in the two indexes names exactly one entry.
    if (FByCardId.contains(card.cardId) || FByDbf.contains(card.dbfId))
        return false;
    // The index is the card's place in FCards, taken before the append.
    const int index = int(FCards.size());
    FByCardId.insert(card.cardId, index);
    FByDbf.insert(card.dbfId, index);
    FCards.append(std::move(card));
    return true;
}

QString TCardTable::ErrorText(TError error)
{
    switch (error) {
    case TError::None:
        return QString();
    case TError::TooLarge:
        return QStringLiteral("the card table is too large");
    case TError::NotJson:
        return QStringLiteral("the card table is no JSON (cut or garbled)");
    case TError::NotArray:
        return QStringLiteral("the card table is no list of cards");
    case TError::NoCards:
        return QStringLiteral("the card table holds no readable card");
    case TError::MostlyBad:
        return QStringLiteral("most entries of the card table are unreadable");
    }
    return QString();
}

const TCardTable::TCard* TCardTable::ByCardId(const QString& cardId) const
{
    const auto it = FByCardId.constFind(cardId);
    // The pointer is into FCards, good while the table lives.
    return it == FByCardId.constEnd() ? nullptr : &FCards.at(*it);
}

const TCardTable::TCard* TCardTable::ByDbfId(int dbfId) const
{
    const auto it = FByDbf.constFind(dbfId);
    return it == FByDbf.constEnd() ? nullptr : &FCards.at(*it);
}

QString TCardTable::NameOf(const QString& cardId) const
{
    const TCard* card = ByCardId(cardId);
    return card ? card->cn : QString();
}

TCardTable::TClass TCardTable::ClassFromName(QStringView name)
{
    // The match is exact and case-sensitive: "mage" gives NoClass.
    for (const TClassName& c : ClassNames)
        if (name == QLatin1String(c.name))
            return c.value;
    return NoClass;
}

QString TCardTable::ClassName(TClass cardClass)
{
    for (const TClassName& c : ClassNames)
        if (c.value == cardClass)
            return QLatin1String(c.name);
    return QString();
}

QString TCardTable::ClassNameCn(TClass cardClass)
{
    for (const TClassName& c : ClassNames)
        if (c.value == cardClass)
            return QString::fromUtf8(c.cn);
    return QString();
}

TCardTable::TClass TCardTable::ClassFromPf(int pfId)
{
    // The site's order: 1 Druid 2 Hunter 3 Mage 4 Paladin 5 Priest 6 Rogue 7 Warrior 8 Shaman 9 Warlock.
    static constexpr std::array<TClass, 9> pf = {Druid, Hunter, Mage, Paladin, Priest, Rogue, Warrior, Shaman, Warlock};
    // Ids outside 1..9 give NoClass, and no site id gives DeathKnight or DemonHunter.
    return pfId >= 1 && pfId <= 9 ? pf[std::size_t(pfId - 1)] : NoClass;
}

QList<TCardTable::TClass> TCardTable::DeckClasses()
{
    QList<TClass> classes;
    // Eleven classes in ClassNames order; Neutral is the one left out.
    for (const TClassName& c : ClassNames)
        if (c.value != Neutral)
            classes.append(c.value);
    return classes;
}

QString TCardTable::TypeNameCn(TType type)
{
    switch (type) {
    case TType::Minion:
        return QStringLiteral("随从");
    case TType::Spell:
        return QStringLiteral("法术");
    case TType::Weapon:
        return QStringLiteral("武器");
    case TType::Hero:
        return QStringLiteral("英雄");
    case TType::Location:
        return QStringLiteral("地标");
    }
    return QString();
}

QString TCardTable::RarityNameCn(TRarity rarity)
{
    switch (rarity) {
    case TRarity::Free:
        return QStringLiteral("基本");
    case TRarity::Common:
        return QStringLiteral("普通");
    case TRarity::Rare:
        return QStringLiteral("稀有");
    case TRarity::Epic:
        return QStringLiteral("史诗");
    case TRarity::Legendary:
        return QStringLiteral("传说");
    }
    return QString();
}
