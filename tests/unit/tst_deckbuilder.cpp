/*
 * Unit tests for the deck builder. Each test builds a small card table in memory from JSON and
 * checks deck rules, format membership, the search pool and its set lists, add refusals, editing,
 * undo history, the on-disk deck store, and code and text import and export. Each slot ending in
 * _data fills QTest rows for the slot of the same name, which reads them with QFETCH. Every slot
 * calls table() again, and nearly every expected dbf id below depends on the exact cards it
 * builds. Adding or changing a card there can shift many expectations at once.
 */
#include "BuilderFilter.h"
#include "DeckExport.h"
#include "DeckHistory.h"
#include "DeckRules.h"
#include "DeckStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// QTest::addColumn needs its column types registered as metatypes, so decks and filters can travel
// through test rows.
Q_DECLARE_METATYPE(TBuilderDeck)
Q_DECLARE_METATYPE(TBuilderFilter)

namespace {

// Builds one card object in the JSON shape TCardTable::Parse reads. Attack and health are always
// 1, and text and English name are empty. The class is a one-element array, so a card of two
// classes must overwrite "cls" afterwards.
QJsonObject card(int dbf, const QString& cn, int cost, const QString& cls, const QString& rarity,
                 const QString& set = QStringLiteral("CORE"))
{
    // The id is derived from the dbf id, for example dbf 7 gives "T_7", so ids stay distinct as
    // long as dbf ids do.
    return QJsonObject{{"id", QStringLiteral("T_%1").arg(dbf)},
                       {"dbf", dbf},
                       {"cn", cn},
                       {"en", ""},
                       {"cost", cost},
                       {"atk", 1},
                       {"hp", 1},
                       {"cls", QJsonArray{cls}},
                       {"type", "MINION"},
                       {"set", set},
                       {"rarity", rarity},
                       {"text", ""},
                       {"mech", QJsonArray{}}};
}

// Mage cards 1-20 (cost by id), a mage legendary 21, neutral 30-39, a warrior card 40, a wild
// mage card 41, a mage card of two classes 42, a wild warrior card 43, a classic card 44, a card
// of a placeholder set 45, a token 50, and 火球术 in three printings (the original 315, Core 2000,
// Classic 69000); the standard sets named by the table (CORE), and the twist sets (EXPERT1),
// unless 'formats' is false, and the names of two sets.
std::shared_ptr<const TCardTable> table(bool formats = true)
{
    QJsonArray cards;
    // The cost is i % 8, so cards 3, 11 and 19 cost 3, cards 7 and 15 cost 7, and cards 8 and 16
    // cost 0. The cost rows of filter_data rely on this.
    for (int i = 1; i <= 20; ++i)
        cards.append(card(i, QStringLiteral("法师牌%1").arg(i), i % 8, "MAGE", "COMMON"));
    cards.append(card(21, QStringLiteral("传说法师"), 7, "MAGE", "LEGENDARY"));
    for (int i = 30; i <= 39; ++i)
        cards.append(card(i, QStringLiteral("中立牌%1").arg(i), 2, "NEUTRAL", "RARE"));
    cards.append(card(40, QStringLiteral("战士牌"), 3, "WARRIOR", "COMMON"));
    cards.append(card(41, QStringLiteral("旧法师牌"), 3, "MAGE", "COMMON", "EXPERT1"));
    QJsonObject dual = card(42, QStringLiteral("双职业牌"), 3, "MAGE", "EPIC");
    // Replaces the single class with two, so card 42 counts for a mage deck while also naming
    // another class.
    dual.insert("cls", QJsonArray{"MAGE", "ROGUE"});
    cards.append(dual);
    cards.append(card(43, QStringLiteral("旧战士牌"), 3, "WARRIOR", "COMMON", "EXPERT1"));
    cards.append(card(44, QStringLiteral("经典牌"), 3, "NEUTRAL", "COMMON", "VANILLA"));
    cards.append(card(45, QStringLiteral("占位牌"), 5, "NEUTRAL", "COMMON", "PLACEHOLDER_202204"));
    // This entry has only ids, a name and "collectible": false, with no cost, class or set. The
    // filter test expects it never to appear in the pool.
    cards.append(QJsonObject{{"id", "T_50t"}, {"dbf", 50}, {"cn", "法师衍生物"}, {"collectible", false}});
    // The three printings share a name and differ only by dbf id, set and rarity, so a keyword
    // search must choose one printing per format.
    cards.append(card(315, QStringLiteral("火球术"), 4, "MAGE", "FREE", "LEGACY"));
    cards.append(card(2000, QStringLiteral("火球术"), 4, "MAGE", "COMMON", "CORE"));
    cards.append(card(69000, QStringLiteral("火球术"), 4, "MAGE", "FREE", "VANILLA"));
    // Without a "formats" object the document is a bare array of cards, which formats_data uses to
    // show that nothing is then excluded from standard or twist.
    if (!formats)
        return TCardTable::Parse(QJsonDocument(cards).toJson(QJsonDocument::Compact));
    // Maps each format name to its sets. Each entry of "sets" pairs a set code with its display
    // name, and that order is the one filterSets expects.
    const QJsonObject named{{"STANDARD", QJsonArray{"CORE"}}, {"TWIST", QJsonArray{"EXPERT1"}}};
    const QJsonArray sets{QJsonArray{"CORE", "核心"}, QJsonArray{"EXPERT1", "经典"}};
    return TCardTable::Parse(QJsonDocument(QJsonObject{{"formats", named}, {"sets", sets}, {"cards", cards}})
                                 .toJson(QJsonDocument::Compact));
}

// Builds a mage deck, standard by default, from id and copies pairs. Each card gets owner 0, the
// owner field being used only by sideboard entries.
TBuilderDeck deckOf(std::initializer_list<std::pair<qint64, qint64>> cards, qint64 format = TDeckCode::Standard)
{
    TBuilderDeck deck;
    deck.heroClass = TCardTable::Mage;
    deck.format = format;
    for (const auto& [id, copies] : cards)
        deck.cards.append(TDeckCode::TCard{id, copies, 0});
    return deck;
}

// 30 cards: two of each of mage cards 1-15.
TBuilderDeck legalDeck()
{
    // Starting from deckOf gives the deck its mage class and standard format before the fifteen
    // pairs are added.
    TBuilderDeck deck = deckOf({});
    for (int i = 1; i <= 15; ++i)
        deck.cards.append(TDeckCode::TCard{i, 2, 0});
    return deck;
}

} // namespace

// QTest runs every private slot as a test, and a slot ending in _data supplies the rows of the
// slot with the same name.
class TestDeckBuilder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a deck, its expected total copies, the one dbf id expected to carry problems
    // (0 when no row may be flagged), and that row's problem bits. Most rows replace the first
    // card of legalDeck with two copies of another card, which keeps the total at 30.
    void rules_data()
    {
        QTest::addColumn<TBuilderDeck>("deck");
        QTest::addColumn<int>("total");
        QTest::addColumn<qint64>("row");
        QTest::addColumn<unsigned>("problems");

        QTest::newRow("legal") << legalDeck() << 30 << qint64(0) << 0u;
        TBuilderDeck short29 = legalDeck();
        // Removing one copy of card 1 leaves 29 cards with no flagged row; only Legal() fails,
        // which rules() derives from the total.
        short29.Remove(1);
        QTest::newRow("29 cards") << short29 << 29 << qint64(0) << 0u;
        TBuilderDeck three = legalDeck();
        // Raising card 1 to three copies gives 2 × 14 + 3 = 31 in total and flags that card's row.
        three.cards[0].copies = 3;
        QTest::newRow("three copies") << three << 31 << qint64(1) << unsigned(TDeckRules::TooManyCopies);
        TBuilderDeck legend = legalDeck();
        // Card 21 is the legendary, so two copies exceed its limit even though the total stays 30.
        legend.cards[0] = TDeckCode::TCard{21, 2, 0};
        QTest::newRow("two of a legendary") << legend << 30 << qint64(21) << unsigned(TDeckRules::TooManyCopies);
        TBuilderDeck warrior = legalDeck();
        warrior.cards[0] = TDeckCode::TCard{40, 2, 0};
        QTest::newRow("other class") << warrior << 30 << qint64(40) << unsigned(TDeckRules::OtherClass);
        TBuilderDeck wild = legalDeck();
        wild.cards[0] = TDeckCode::TCard{41, 2, 0};
        QTest::newRow("wild card in standard") << wild << 30 << qint64(41) << unsigned(TDeckRules::OutsideFormat);
        // The same deck switched to wild accepts the EXPERT1 card, so nothing is flagged.
        wild.format = TDeckCode::Wild;
        QTest::newRow("wild card in wild") << wild << 30 << qint64(0) << 0u;
        TBuilderDeck dual = legalDeck();
        dual.cards[0] = TDeckCode::TCard{42, 2, 0};
        QTest::newRow("card of two classes") << dual << 30 << qint64(0) << 0u;
        TBuilderDeck unknown = legalDeck();
        // An id absent from the table stays in the deck and is flagged UnknownCard, still counting
        // its two copies.
        unknown.cards[0] = TDeckCode::TCard{99999, 2, 0};
        QTest::newRow("unknown card") << unknown << 30 << qint64(99999) << unsigned(TDeckRules::UnknownCard);
        TBuilderDeck several = legalDeck();
        // Card 43 is a warrior card from EXPERT1 in three copies, so three problem bits are ORed
        // together on one row.
        several.cards[0] = TDeckCode::TCard{43, 3, 0};
        QTest::newRow("several at once") << several << 31 << qint64(43)
                                         << unsigned(TDeckRules::TooManyCopies | TDeckRules::OtherClass |
                                                     TDeckRules::OutsideFormat);
    }

    // Standard and twist are the sets the table names; without them nothing is marked.
    void formats_data()
    {
        // "named" chooses whether the table is built with its formats object. Card 1 is from CORE,
        // card 41 from EXPERT1 and card 44 from VANILLA.
        QTest::addColumn<bool>("named");
        QTest::addColumn<qint64>("format");
        QTest::addColumn<int>("dbf");
        QTest::addColumn<bool>("in");
        QTest::newRow("standard set in standard") << true << qint64(TDeckCode::Standard) << 1 << true;
        QTest::newRow("other set outside standard") << true << qint64(TDeckCode::Standard) << 41 << false;
        QTest::newRow("twist set in twist") << true << qint64(TDeckCode::Twist) << 41 << true;
        QTest::newRow("standard set outside twist") << true << qint64(TDeckCode::Twist) << 1 << false;
        QTest::newRow("every set in wild") << true << qint64(TDeckCode::Wild) << 41 << true;
        // Classic accepts the VANILLA card although the table's formats object never names that
        // set.
        QTest::newRow("classic is the original set") << true << qint64(TDeckCode::Classic) << 44 << true;
        QTest::newRow("other set outside classic") << true << qint64(TDeckCode::Classic) << 1 << false;
        QTest::newRow("standard not named") << false << qint64(TDeckCode::Standard) << 41 << true;
        QTest::newRow("twist not named") << false << qint64(TDeckCode::Twist) << 1 << true;
    }

    void formats()
    {
        QFETCH(bool, named);
        QFETCH(qint64, format);
        QFETCH(int, dbf);
        QFETCH(bool, in);
        const auto cards = table(named);
        QVERIFY(cards);
        // InFormat takes the whole table as well as the card, since the sets that make up standard
        // and twist come from the table.
        QCOMPARE(TDeckRules::InFormat(*cards, *cards->ByDbfId(dbf), format), in);
    }

    void rules()
    {
        QFETCH(TBuilderDeck, deck);
        QFETCH(int, total);
        QFETCH(qint64, row);
        QFETCH(unsigned, problems);
        // rows maps a dbf id to its problem bits and holds only the rows that have problems, so a
        // clean deck leaves it empty.
        const TDeckRules::TCheck check = TDeckRules::Check(deck, *table());
        QCOMPARE(check.total, total);
        if (row == 0) {
            QVERIFY(check.rows.isEmpty());
        } else {
            QCOMPARE(check.rows.size(), 1);
            QCOMPARE(check.rows.value(row), problems);
        }
        // A deck is legal exactly when it has 30 cards and no flagged row. Texts() is empty
        // exactly then, so a short deck still produces a message.
        QCOMPARE(check.Legal(), total == 30 && row == 0);
        QCOMPARE(check.Texts().isEmpty(), check.Legal());
    }

    // The pool: the deck's class and neutral cards of its format, narrowed by the filters and
    // found by the keyword; one row per card, the printing the format allows.
    void filter_data()
    {
        // Each row expects the sorted dbf ids that Find returns. The rows with cost -1 still find
        // cards of cost 4 and 7, so that value applies no cost limit to them.
        QTest::addColumn<TBuilderFilter>("filter");
        QTest::addColumn<QList<int>>("dbfs");
        const auto make = [](qint64 format, int cost, const QString& text = QString()) {
            TBuilderFilter f;
            f.format = format;
            f.cost = cost;
            f.text = text;
            return f;
        };
        // Cost 7 returns the cost-7 cards 7, 15 and 21, and the row name reads this as 7 and
        // above.
        QTest::newRow("7 and more") << make(TDeckCode::Wild, 7) << QList<int>{7, 15, 21};
        // In wild, cost 3 yields mage cards 3, 11 and 19, card 41 from the other set, the
        // two-class card 42 and neutral card 44. The warrior cards 40 and 43 are left out by
        // class, and neutrals 30 to 39 cost 2.
        QTest::newRow("cost 3 in wild") << make(TDeckCode::Wild, 3) << QList<int>{3, 11, 19, 41, 42, 44};
        // Standard drops card 41 from EXPERT1 and card 44 from VANILLA from the wild result.
        QTest::newRow("cost 3 in standard") << make(TDeckCode::Standard, 3) << QList<int>{3, 11, 19, 42};
        // Twist keeps only the EXPERT1 card, dropping even the CORE mage cards of cost 3.
        QTest::newRow("cost 3 in twist") << make(TDeckCode::Twist, 3) << QList<int>{41};
        QTest::newRow("cost 3 in classic") << make(TDeckCode::Classic, 3) << QList<int>{44};
        TBuilderFilter warrior = make(TDeckCode::Standard, 3);
        // Setting heroClass on the filter changes the class of the pool, giving warrior card 40.
        // Card 43 is left out because it is outside standard.
        warrior.heroClass = TCardTable::Warrior;
        QTest::newRow("another class") << warrior << QList<int>{40};
        // The keyword matches all three printings, but the pool shows one row per card: standard
        // takes the CORE printing 2000.
        QTest::newRow("Core's printing in standard") << make(TDeckCode::Standard, -1, "火球术") << QList<int>{2000};
        // In wild the LEGACY printing 315 is the one shown, not 2000 or 69000.
        QTest::newRow("the original in wild") << make(TDeckCode::Wild, -1, "火球术") << QList<int>{315};
        // A keyword in Latin letters also finds the card, so the search matches more than the
        // displayed name. Classic then shows the VANILLA printing.
        QTest::newRow("Classic's in classic") << make(TDeckCode::Classic, -1, "huoqiu") << QList<int>{69000};
        TBuilderFilter core = make(TDeckCode::Wild, -1, "火球术");
        // A set filter chooses the printing even in wild, where 315 would otherwise be shown.
        core.set = "CORE";
        QTest::newRow("a set picks its printing") << core << QList<int>{2000};
        TBuilderFilter legendary = make(TDeckCode::Wild, -1);
        legendary.rarity = int(TCardTable::TRarity::Legendary);
        QTest::newRow("rarity") << legendary << QList<int>{21};
        TBuilderFilter spells = make(TDeckCode::Wild, -1);
        // Every card in the table is built with type MINION, so a spell filter finds nothing.
        spells.type = int(TCardTable::TType::Spell);
        QTest::newRow("type") << spells << QList<int>{};
        QTest::newRow("a token is never in the pool") << make(TDeckCode::Wild, -1, "衍生物") << QList<int>{};
        // The placeholder set's card is in the wild pool even though filterSets leaves its set out
        // of the set list.
        QTest::newRow("a placeholder set's card in wild") << make(TDeckCode::Wild, -1, "占位") << QList<int>{45};
    }

    void filter()
    {
        QFETCH(TBuilderFilter, filter);
        QFETCH(QList<int>, dbfs);
        const auto cards = table();
        QVERIFY(cards);
        // Find returns indexes into cards->Cards(). They are turned into dbf ids and sorted, so
        // the order Find returns them in is not tested.
        const TCardSearch search(cards);
        QList<int> found;
        for (const int index : filter.Find(search))
            found.append(cards->Cards().at(index).dbfId);
        std::sort(found.begin(), found.end());
        QCOMPARE(found, dbfs);
    }

    // The set list of a format: the sets of its pool, the named ones first in the table's order
    // (newest first), no placeholder set.
    void filterSets_data()
    {
        // Wild lists the named sets CORE and EXPERT1 first in the table's order, then LEGACY and
        // VANILLA. PLACEHOLDER_202204 is absent although card 45 is in the wild pool.
        QTest::addColumn<qint64>("format");
        QTest::addColumn<QStringList>("sets");
        QTest::newRow("standard") << qint64(TDeckCode::Standard) << QStringList{"CORE"};
        QTest::newRow("wild") << qint64(TDeckCode::Wild) << QStringList{"CORE", "EXPERT1", "LEGACY", "VANILLA"};
        QTest::newRow("classic") << qint64(TDeckCode::Classic) << QStringList{"VANILLA"};
        QTest::newRow("twist") << qint64(TDeckCode::Twist) << QStringList{"EXPERT1"};
    }

    void filterSets()
    {
        QFETCH(qint64, format);
        QFETCH(QStringList, sets);
        const auto cards = table();
        QCOMPARE(TBuilderFilter::Sets(*cards, format), sets);
        // SetNameCn takes the display name from the table's "sets" pairs.
        QCOMPARE(cards->SetNameCn("CORE"), QStringLiteral("核心"));
    }

    // The game's copy limits, said when a copy is refused.
    void addRefusal_data()
    {
        // The refusal column holds a fragment that the refusal must contain. In the last row, the
        // deck is filled with MaxCardsEdited / 2 distinct cards of two copies each, then neutral
        // card 31 is offered and refused for size.
        QTest::addColumn<TBuilderDeck>("deck");
        QTest::addColumn<int>("dbf");
        QTest::addColumn<QString>("refusal"); // a part of it; empty: added
        QTest::newRow("first copy") << deckOf({}) << 1 << QString();
        QTest::newRow("second copy") << deckOf({{1, 1}}) << 1 << QString();
        QTest::newRow("third copy") << deckOf({{1, 2}}) << 1 << QStringLiteral("至多携带2张");
        QTest::newRow("second legendary") << deckOf({{21, 1}}) << 21 << QStringLiteral("传说卡牌");
        // ByDbfId finds no card for 99999, yet a third copy is still refused, and the message
        // names the id after a '#'.
        QTest::newRow("unknown card, third copy") << deckOf({{99999, 2}}) << 99999 << QStringLiteral("#99999");
        TBuilderDeck full = deckOf({});
        for (int i = 1; i <= TBuilderDeck::MaxCardsEdited / 2; ++i)
            full.cards.append(TDeckCode::TCard{i, 2, 0});
        QTest::newRow("largest deck") << full << 31 << QStringLiteral("不能再加");
    }

    void addRefusal()
    {
        QFETCH(TBuilderDeck, deck);
        QFETCH(int, dbf);
        QFETCH(QString, refusal);
        const auto cards = table();
        // The dbf id is passed separately from the card pointer, so a refusal can name a card the
        // table lacks.
        const QString said = TDeckRules::AddRefusal(deck, cards->ByDbfId(dbf), dbf);
        // An empty refusal means the copy is allowed. Because contains("") is true, the next check
        // only matters when a refusal is expected.
        QCOMPARE(said.isEmpty(), refusal.isEmpty());
        QVERIFY2(said.contains(refusal), qPrintable(said));
    }

    // The builder adds at most two copies; removing the last copy drops the row.
    void editing()
    {
        // Add returns false on a third copy and on id 0. Remove returns false once no copy is
        // left, and the row disappears with the last copy.
        TBuilderDeck deck = deckOf({});
        QVERIFY(deck.Add(315));
        QVERIFY(deck.Add(315));
        QVERIFY(!deck.Add(315));
        QCOMPARE(deck.Copies(315), 2);
        QVERIFY(deck.Remove(315));
        QVERIFY(deck.Remove(315));
        QVERIFY(!deck.Remove(315));
        QVERIFY(deck.cards.isEmpty());
        QVERIFY(!deck.Add(0));
    }

    // Each state is recorded before its Add, 60 in all. With MaxEdits kept, undoing all of them
    // lands on the deck after the tenth Add: 60 − 50 = 10 cards.
    void undoRedoKeepsLastFifty()
    {
        TDeckHistory history;
        TBuilderDeck deck = deckOf({});
        for (int i = 1; i <= 60; ++i) {
            history.Record(deck);
            deck.Add(i);
        }
        QCOMPARE(history.UndoCount(), TDeckHistory::MaxEdits);
        for (int i = 0; i < TDeckHistory::MaxEdits; ++i)
            deck = history.Undo(deck);
        QVERIFY(!history.CanUndo());
        QCOMPARE(deck.Total(), 10); // the first ten edits are beyond reach
        // Redo steps one state forward, back to the deck after the eleventh Add.
        deck = history.Redo(deck);
        QCOMPARE(deck.Total(), 11);
        history.Record(deck);
        deck.Remove(1);
        QVERIFY(!history.CanRedo()); // a new edit drops the redo
    }

    void storeRoundTripAndBadFiles()
    {
        // The temporary directory and every file written below are deleted when the test ends.
        QTemporaryDir dir;
        const TDeckStore store(dir.filePath("decks"));
        TBuilderDeck deck = legalDeck();
        deck.name = QStringLiteral("快攻法 \"1\"");
        deck.sideboard.append(TDeckCode::TCard{5, 1, 90749});
        // deck.id is checked right after Save although the deck never had one set, so Save is
        // where a new deck gets its id.
        QVERIFY(store.Save(deck));
        QVERIFY(TDeckStore::ValidId(deck.id));
        // The player's alone: nothing for the group or others.
        QCOMPARE(QFile::permissions(store.FileOf(deck.id)) & 0x0077, QFileDevice::Permissions());
        TBuilderDeck other = deckOf({{315, 2}});
        other.name = QStringLiteral("A");
        QVERIFY(store.Save(other));

        // A cut file, a garbled one, one of another shape and one too large: skipped, kept.
        const QByteArray whole = TDeckStore::ToJson(deck);
        const QString base = dir.filePath("decks/");
        // Deleting the other deck's file and saving again checks that Save writes the file anew
        // under the same id.
        QFile::remove(store.FileOf(other.id));
        QVERIFY(store.Save(other));
        // The first four names are well-formed 32-hex-digit ids, so only their contents are bad.
        // The last file has good contents under a name that is not an id. Each must be counted as
        // skipped and left on disk.
        const QList<QPair<QString, QByteArray>> bad = {
            {"0123456789abcdef0123456789abcdef.deck", whole.left(whole.size() / 2)},
            {"1123456789abcdef0123456789abcdef.deck", QByteArray("\x00\xff garbage", 10)},
            {"2123456789abcdef0123456789abcdef.deck", QByteArray(R"({"version":1,"name":"x","cards":7})")},
            {"3123456789abcdef0123456789abcdef.deck", QByteArray(TDeckStore::MaxFileBytes + 1, ' ')},
            {"not-an-id.deck", whole},
        };
        for (const auto& [name, bytes] : bad) {
            QFile f(base + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // Only the two saved decks load, with "A" expected first.
        const TDeckStore::TLoaded loaded = store.LoadAll();
        QCOMPARE(loaded.skipped.size(), bad.size());
        QCOMPARE(loaded.decks.size(), 2);
        QCOMPARE(loaded.decks.at(0).name, QStringLiteral("A"));
        TBuilderDeck again = loaded.decks.at(1);
        // The name containing quotes and the sideboard card owned by 90749 must both survive the
        // JSON round trip.
        QCOMPARE(again, deck);
        for (const auto& [name, bytes] : bad)
            QVERIFY(QFile::exists(base + name));
        QVERIFY(store.Remove(deck.id));
        // Remove returns false for a string that is not a valid id, such as one with a
        // parent-directory part.
        QVERIFY(!store.Remove(QStringLiteral("../x")));
        QCOMPARE(store.LoadAll().decks.size(), 1);
    }

    // Codes in, codes out: the same code back, sideboards kept as they came.
    void codeRoundTrip_data()
    {
        // The listed column is an id that FromText must report in unknownIds, or 0 when every id
        // is in the table.
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("sideboardCards");
        QTest::addColumn<qint64>("listed"); // an id that must be listed as unknown; 0: none is
        // HearthSim's python-hearthstone, tests/test_deckstrings.py (TEST_SIDEBOARD_DECKSTRING):
        // a wild priest deck of 40 with E.T.C., Band Manager (90749) and its three sideboard cards.
        QTest::newRow("python-hearthstone sideboard code") << "AAEBAZCaBgjlsASotgSX7wTvkQXipAX9xAXPxgXGxwUQvp8EobYElrcE"
                                                              "+dsEuNwEutwE9vAEhoMFopkF4KQFlMQFu8QFu8cFuJ4Gz54G"
                                                              "0Z4GAAED8J8E/cQFuNkE/cQF/+EE/cQFAAA="
                                                           << 3 << qint64(90749);
        // The npm deckstrings package's sideboard example (as in tst_deckcode): card 5 on the
        // sideboard of card 90749; every card id is one of the test table's.
        QTest::newRow("deckstrings sideboard example") << "AAEBAQcBBAMBAgMAAQEF/cQFAAA=" << 1 << qint64(0);
        // Made with this encoder (whose plain codes tst_deckcode checks against the reference
        // decoder): a mage deck of two fireballs and a card the table does not know.
        TDeckCode::TDeck made;
        // A wild deck with hero 637, two copies of card 315 and card 88888, which the table lacks.
        made.format = TDeckCode::Wild;
        made.heroes = {637};
        made.cards = {{315, 2, 0}, {88888, 1, 0}};
        QTest::newRow("unknown card kept") << TDeckCode::Encode(made) << 0 << qint64(88888);
        // The sideboard entries are owned by 88888. They need EncodeWithSideboard, because Encode
        // refuses any deck with a sideboard.
        made.sideboard = {{315, 1, 88888}, {21, 2, 88888}};
        QTest::newRow("sideboard of two") << TDeckCode::EncodeWithSideboard(made) << 2 << qint64(88888);
    }

    void codeRoundTrip()
    {
        QFETCH(QString, code);
        QFETCH(int, sideboardCards);
        QFETCH(qint64, listed);
        QVERIFY(!code.isEmpty());
        // FromText decodes the code against the table and collects the ids the table does not
        // know, without removing them from the deck.
        const TDeckExport::TImport imported = TDeckExport::FromText(code, *table());
        QCOMPARE(imported.error, TDeckCode::TDecodeError::None);
        QCOMPARE(imported.deck.sideboard.size(), sideboardCards);
        QCOMPARE(imported.unknownIds.isEmpty(), listed == 0);
        if (listed != 0)
            QVERIFY(imported.unknownIds.contains(listed));
        // Unknown cards stay in the deck: the code comes back byte for byte.
        QCOMPARE(TDeckExport::ToCode(imported.deck), code);
    }

    // The game's pasted export wraps the code in '#' comment lines. FromText takes the deck name
    // from the "###" line and the class from hero 637, and 2 + 1 copies give a total of 3.
    void pastedExportOfTheGame()
    {
        TDeckCode::TDeck made;
        made.format = TDeckCode::Standard;
        made.heroes = {637};
        made.cards = {{1, 2, 0}, {21, 1, 0}};
        const QString text = QStringLiteral("### 我的法师\n# 职业：法师\n#\n") + TDeckCode::Encode(made) +
                             QStringLiteral("\n#\n# 想要使用这副卡组，请先复制到剪贴板\n");
        const TDeckExport::TImport imported = TDeckExport::FromText(text, *table());
        QCOMPARE(imported.error, TDeckCode::TDecodeError::None);
        QCOMPARE(imported.deck.name, QStringLiteral("我的法师"));
        QCOMPARE(imported.deck.heroClass, TCardTable::Mage);
        QCOMPARE(imported.deck.Total(), 3);
        // Text with no code in it is refused, and a text made only of comment lines gives
        // BadBase64.
        QVERIFY(TDeckExport::FromText(QStringLiteral("hello"), *table()).error != TDeckCode::TDecodeError::None);
        QCOMPARE(TDeckExport::FromText(QStringLiteral("# only\n#"), *table()).error,
                 TDeckCode::TDecodeError::BadBase64);
    }

    // The cards go in as 315, 21, 3, 77777 and come out as the unknown card first, shown with
    // "(?)", then by cost 3, 4 and 7. ToText therefore sorts, and it names an unknown card by '#'
    // and its id.
    void textExport()
    {
        TBuilderDeck deck = deckOf({{315, 2}, {21, 1}, {3, 2}, {77777, 1}});
        deck.name = QStringLiteral("火法");
        QCOMPARE(TDeckExport::ToText(deck, *table()), QStringLiteral("### 火法\n"
                                                                     "1x (?) 未知卡牌 #77777\n"
                                                                     "2x (3) 法师牌3\n"
                                                                     "2x (4) 火球术\n"
                                                                     "1x (7) 传说法师\n"));
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDeckBuilder)
#include "tst_deckbuilder.moc"
