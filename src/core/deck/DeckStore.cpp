/*
 * Stores each builder deck as an indented JSON object in "<id>.deck" under the folder given to the
 * constructor. ToJson writes version, name, class name, hero, format and two card lists. Each card
 * is an [id, copies] array, and sideboard cards add a third owner element. FromJson checks every
 * field and range and fills the deck only when all of them pass. LoadAll reads each "*.deck" file,
 * lists the ones that fail and sorts the rest by name. Save gives a deck without a valid id a
 * fresh UUID and writes it through TAtomicFile.
 */
#include "DeckStore.h"

#include "AtomicFile.h"
#include "LogCategories.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <algorithm>

namespace {

// FromJson refuses any other version.
constexpr int FileVersion = 1;

QJsonArray cardsJson(const QList<TDeckCode::TCard>& cards, bool withOwner)
{
    QJsonArray list;
    for (const TDeckCode::TCard& card : cards) {
        // JSON numbers are doubles, and ids up to MaxId are exact in a double.
        QJsonArray entry{double(card.id), double(card.copies)};
        if (withOwner)
            entry.append(double(card.owner));
        list.append(entry);
    }
    return list;
}

bool readId(const QJsonValue& value, qint64* out)
{
    // A missing or non-number value fails. The comparison with qint64(d) rejects fractions such as
    // 2.5. The range 1..MaxId refuses zero copies and a zero owner.
    const double d = value.toDouble(-1);
    if (!value.isDouble() || d < 1 || d > double(TDeckCode::MaxId) || d != double(qint64(d)))
        return false;
    *out = qint64(d);
    return true;
}

bool readCards(const QJsonValue& value, bool withOwner, QList<TDeckCode::TCard>* out)
{
    // The entry count is capped at MaxSectionEntries. An item that is not an array reads as an
    // empty array, so it fails the size test below.
    if (!value.isArray() || value.toArray().size() > TDeckCode::MaxSectionEntries)
        return false;
    for (const QJsonValue& item : value.toArray()) {
        const QJsonArray entry = item.toArray();
        TDeckCode::TCard card;
        if (entry.size() != (withOwner ? 3 : 2) || !readId(entry.at(0), &card.id) ||
            !readId(entry.at(1), &card.copies) || card.copies > TDeckCode::MaxCopies ||
            (withOwner && !readId(entry.at(2), &card.owner)))
            return false;
        out->append(card);
    }
    return true;
}

} // namespace

// The trailing slash lets FDir + name form a path.
TDeckStore::TDeckStore(const QString& dir) : FDir(dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/')) {}

bool TDeckStore::ValidId(const QString& id)
{
    // This is the form Save creates with QUuid's Id128: 32 lower-case hex digits, with no braces,
    // dashes or path characters.
    if (id.size() != 32)
        return false;
    return std::all_of(id.begin(), id.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

QString TDeckStore::FileOf(const QString& id) const
{
    // An invalid id gives an empty path, which Remove refuses.
    return ValidId(id) ? FDir + id + QStringLiteral(".deck") : QString();
}

QByteArray TDeckStore::ToJson(const TBuilderDeck& deck)
{
    QJsonObject o;
    o.insert(QStringLiteral("version"), FileVersion);
    o.insert(QStringLiteral("name"), deck.name);
    o.insert(QStringLiteral("class"), TCardTable::ClassName(deck.heroClass));
    o.insert(QStringLiteral("hero"), double(deck.hero));
    o.insert(QStringLiteral("format"), double(deck.format));
    o.insert(QStringLiteral("cards"), cardsJson(deck.cards, false));
    o.insert(QStringLiteral("sideboard"), cardsJson(deck.sideboard, true));
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

bool TDeckStore::FromJson(const QByteArray& json, TBuilderDeck* deck)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    TBuilderDeck read;
    const TCardTable::TClass heroClass = TCardTable::ClassFromName(o.value(QLatin1String("class")).toString());
    const double format = o.value(QLatin1String("format")).toDouble();
    const double hero = o.value(QLatin1String("hero")).toDouble(-1);
    // A missing version reads as 0 and a missing format as 0, so both fail. A missing hero reads
    // -1 and fails, while hero 0 (none) passes. NoClass and Neutral are refused as a deck's class.
    if (o.value(QLatin1String("version")).toInt() != FileVersion || !o.value(QLatin1String("name")).isString() ||
        heroClass == TCardTable::NoClass || heroClass == TCardTable::Neutral || format < double(TDeckCode::Wild) ||
        format > double(TDeckCode::Twist) || format != double(qint64(format)) || hero < 0 ||
        hero > double(TDeckCode::MaxId) || hero != double(qint64(hero)))
        return false;
    // The name is capped at 100 characters, as FromText caps it.
    read.name = o.value(QLatin1String("name")).toString().left(100);
    read.heroClass = heroClass;
    read.format = qint64(format);
    read.hero = qint64(hero);
    if (!readCards(o.value(QLatin1String("cards")), false, &read.cards) ||
        !readCards(o.value(QLatin1String("sideboard")), true, &read.sideboard))
        return false;
    *deck = read;
    return true;
}

TDeckStore::TLoaded TDeckStore::LoadAll() const
{
    TLoaded loaded;
    const QStringList names = QDir(FDir).entryList({QStringLiteral("*.deck")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        // chopped(5) drops the ".deck" suffix.
        const QString id = name.chopped(5);
        QFile file(FDir + name);
        TBuilderDeck deck;
        // The && chain stops at the first failure. Once MaxDecks decks have loaded, later files
        // are skipped without being opened. The size is checked before reading, and read() takes
        // at most MaxFileBytes.
        const bool good = ValidId(id) && loaded.decks.size() < MaxDecks && file.size() <= MaxFileBytes &&
                          file.open(QIODevice::ReadOnly) && FromJson(file.read(MaxFileBytes), &deck);
        if (!good) {
            qCWarning(lcCore).noquote() << "deck file skipped, it is no deck:" << file.fileName();
            loaded.skipped.append(name);
            continue;
        }
        deck.id = id;
        loaded.decks.append(deck);
    }
    // The stable sort keeps the QDir::Name file order among equal names.
    std::stable_sort(loaded.decks.begin(), loaded.decks.end(),
                     [](const TBuilderDeck& a, const TBuilderDeck& b) { return a.name < b.name; });
    return loaded;
}

bool TDeckStore::Save(TBuilderDeck& deck, QString* error) const
{
    if (!ValidId(deck.id))
        deck.id = QUuid::createUuid().toString(QUuid::Id128);
    if (!QDir().mkpath(FDir)) {
        if (error)
            *error = QStringLiteral("cannot make %1").arg(FDir);
        return false;
    }
    // This limits the folder to its owner. The result is not checked.
    QFile::setPermissions(FDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return TAtomicFile::WritePrivate(FileOf(deck.id), ToJson(deck), error);
}

bool TDeckStore::Remove(const QString& id) const
{
    const QString file = FileOf(id);
    // This returns false for an invalid id or when the file could not be removed.
    return !file.isEmpty() && QFile::remove(file);
}
