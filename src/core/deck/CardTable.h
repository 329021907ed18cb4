#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QJsonValue;

#include <memory>

// The card table the download host serves: every card the game can show with its CardID (as the
// game's logs name it), its dbfId (as deck codes name it), Chinese and English name, cost, attack,
// health, classes, type, set, rarity and text. Read from the host's JSON (an array of objects
// "id", "dbf", "cn", "en", "cost", "atk", "hp", "cls", "type", "set", "rarity", "text", "mech";
// the mechanics are checked, not kept), indexed by both ids, and never changed after reading:
// one table may be shared by threads.
//
// An entry with "collectible": false is a card no deck holds (a token, a hero power, an
// enchantment): it may carry only "id", "dbf" and "cn" (with "type", it is read as any card). Every other entry is
// collectible, so an older table without the flag counts every card as one. Lookups by either id see every card; the
// deck builder lists collectible ones.
//
// The host may send the array as the "cards" of an object whose "formats" names the sets of
// the game's rotating formats, {"formats": {"STANDARD": ["CORE", ...], "TWIST": [...]},
// "sets": [["TIME_TRAVEL", "穿越时间流"], ...], "cards": [...]}: the card data itself does not tell
// which sets are in them. A format the table does not name is unknown to it (FormatSets() null);
// a bad "formats" or set name is ignored. "sets" gives the sets' Chinese names, newest first.
//
// A table that is not that JSON, is over MaxBytes, holds no good card, or more bad entries than
// good ones is refused whole. Otherwise an entry is skipped when a field is missing or of the
// wrong type, a class, type or rarity is one this program does not know, a number is out of
// range, or its CardID or dbfId repeats an earlier entry.
class TCardTable
{
public:
    enum TClass : quint16 {
        NoClass = 0,
        DeathKnight = 1u << 0,
        DemonHunter = 1u << 1,
        Druid = 1u << 2,
        Hunter = 1u << 3,
        Mage = 1u << 4,
        Paladin = 1u << 5,
        Priest = 1u << 6,
        Rogue = 1u << 7,
        Shaman = 1u << 8,
        Warlock = 1u << 9,
        Warrior = 1u << 10,
        Neutral = 1u << 11,
    };
    enum class TType { Minion, Spell, Weapon, Hero, Location };
    enum class TRarity { Free, Common, Rare, Epic, Legendary };

    struct TCard {
        QString cardId; // "CS2_029"
        int dbfId = 0;
        QString cn;
        QString en;
        int cost = 0;
        int attack = -1; // -1: none
        int health = -1; // -1: none (durability of weapons and locations)
        quint16 classes = NoClass;
        TType type = TType::Minion;
        QString set;
        TRarity rarity = TRarity::Common;
        QString text;
        bool collectible = true;

        bool IsLegendary() const { return rarity == TRarity::Legendary; }
        // Hero skins are no deck's cards.
        bool IsHeroSkin() const { return set == QLatin1String("HERO_SKINS"); }
        // Dust to craft one copy (0 for a basic card).
        int CraftDust() const;
    };

    enum class TError { None, TooLarge, NotJson, NotArray, NoCards, MostlyBad };

    struct TReport {
        TError error = TError::None;
        int entries = 0;    // array entries seen
        int skipped = 0;    // bad entries left out
        int duplicates = 0; // of them, entries with a repeated CardID or dbfId
    };

    static constexpr qint64 MaxBytes = 32 * 1024 * 1024;
    static constexpr int MaxCards = 100000;
    static constexpr int MaxTextChars = 4000;

    // The table of the bytes; null when refused (report->error says why).
    static std::shared_ptr<const TCardTable> Parse(const QByteArray& json, TReport* report = nullptr);
    static QString ErrorText(TError error);
    // The table of a file; null with 'why' set when it cannot be read or is refused.
    static std::shared_ptr<const TCardTable> ReadFile(const QString& fileName, QString* why = nullptr);

    // The rotating formats a table may name.
    enum TFormat { Standard, Twist };
    static constexpr int MaxFormatSets = 200;
    static constexpr int MaxSetNames = 500;

    const QList<TCard>& Cards() const { return FCards; }
    // The sets of a format as the host named them; null when it did not.
    const QSet<QString>* FormatSets(TFormat format) const;
    // The sets of the cards a deck may hold (collectible, hero skins left out), sorted.
    QStringList DeckSets() const;
    // The Chinese name of a set; the set's code when the table does not name it.
    QString SetNameCn(const QString& set) const;
    // The place of a set among the named ones (0 the newest); -1 when not named.
    int SetOrder(const QString& set) const { return FSetOrder.value(set, -1); }
    int Size() const { return int(FCards.size()); }
    // Null when the table has no such card.
    const TCard* ByCardId(const QString& cardId) const;
    const TCard* ByDbfId(int dbfId) const;
    // The Chinese name of a CardID; empty when unknown.
    QString NameOf(const QString& cardId) const;
    int IndexOfDbfId(int dbfId) const { return FByDbf.value(dbfId, -1); }

    // Class names as the table writes them ("MAGE"), and back; NoClass when unknown.
    static TClass ClassFromName(QStringView name);
    static QString ClassName(TClass cardClass);
    // The hero class of a site class id 1-9 (the old classes); NoClass otherwise.
    static TClass ClassFromPf(int pfId);
    // The classes a deck may be built for, in the game's order.
    static QList<TClass> DeckClasses();
    static QString ClassNameCn(TClass cardClass);
    static QString TypeNameCn(TType type);
    static QString RarityNameCn(TRarity rarity);

private:
    TCardTable() = default;
    // The good entries of the JSON, in its order (duplicates left for Add to count).
    static bool ReadEntries(const QByteArray& json, QList<TCard>* cards, TReport* report, TCardTable* table);
    static QHash<int, QSet<QString>> ReadFormats(const QJsonValue& value);
    void ReadSetNames(const QJsonValue& value);
    // The card's strings in blocks of their own; the set's name shared with every other card of
    // the set.
    static void Compact(TCard* card, QSet<QString>* shared);
    bool Add(TCard card);

    QList<TCard> FCards;
    QHash<QString, int> FByCardId;
    QHash<int, int> FByDbf;
    QHash<int, QSet<QString>> FFormats; // TFormat -> its sets
    QHash<QString, QString> FSetNames;
    QHash<QString, int> FSetOrder;
};
