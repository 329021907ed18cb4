/*
 * Tests card table parsing: TCardTable::ReadFile on the shared cards-all.json, and
 * TCardTable::Parse on small JSON built in memory with the card() and json() helpers. A failure of
 * the whole table must return null and put an error in the TReport, and ErrorText must give that
 * error some text. A single bad or repeated entry is dropped and counted in the report's skipped
 * or duplicates field while the rest still loads. Further cases cover the optional formats and
 * sets values placed beside a cards array, the collectible flag, and how null stats and class
 * lists map onto TCard fields.
 */
#include "CardTable.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// The path is joined to the macro by literal concatenation, so the folder is fixed at compile
// time; readsSharedTable skips when the file is absent.
QString sharedFile()
{
    return QStringLiteral(MIRVAHS_SHARED_DATA_DIR "/cards-all.json");
}

// Returns one complete entry that the parser accepts, with the given id, dbf number and cn name;
// every other field is fixed. Tests change one field, or reuse an id or a dbf, to isolate one
// rule. The set is always CORE, which is why collectibleFlag expects DeckSets to be just CORE.
QJsonObject card(const QString& id, int dbf, const QString& cn)
{
    return QJsonObject{{"id", id},
                       {"dbf", dbf},
                       {"cn", cn},
                       {"en", "Name"},
                       {"cost", 3},
                       {"atk", 2},
                       {"hp", 4},
                       {"cls", QJsonArray{"MAGE"}},
                       {"type", "MINION"},
                       {"set", "CORE"},
                       {"rarity", "RARE"},
                       {"text", "嘲讽"},
                       {"mech", QJsonArray{"TAUNT"}}};
}

// Serialises a bare top-level array of entries, a shape Parse accepts with no object around it and
// so with no formats or sets.
QByteArray json(const QJsonArray& cards)
{
    return QJsonDocument(cards).toJson(QJsonDocument::Compact);
}

} // namespace

class TestCardTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The real table of the site: every card read, both lookups agree.
    void readsSharedTable()
    {
        // Skips instead of failing, so the suite still passes on a checkout without the shared
        // data.
        if (!QFile::exists(sharedFile()))
            QSKIP("no shared card table");
        QString why;
        // On failure ReadFile writes the reason into why, and QVERIFY2 prints it when the table is
        // null.
        const auto table = TCardTable::ReadFile(sharedFile(), &why);
        QVERIFY2(table, qPrintable(why));
        // Pins the number of entries read from the shared file, so an entry the parser starts to
        // drop or to admit shows up here.
        QCOMPARE(table->Size(), 7886);
        const TCardTable::TCard* fireball = table->ByCardId(QStringLiteral("CS2_029"));
        QVERIFY(fireball);
        QCOMPARE(fireball->cn, QStringLiteral("火球术"));
        QCOMPARE(fireball->dbfId, 315);
        QCOMPARE(fireball->cost, 4);
        // A spell has no attack, and the table stores -1 for it; nullStatsAndClasses shows the
        // same for explicit nulls.
        QCOMPARE(fireball->attack, -1);
        // classes is a quint16 bit mask of class flags, so a card of one class equals exactly that
        // one flag.
        QCOMPARE(fireball->classes, quint16(TCardTable::Mage));
        QCOMPARE(fireball->type, TCardTable::TType::Spell);
        // Both lookups must return the same pointer, not just an equal card.
        QCOMPARE(table->ByDbfId(315), fireball);
        QCOMPARE(table->NameOf(QStringLiteral("EX1_350")), QStringLiteral("先知维伦"));
        // An unknown id gives a null QString, not the id itself.
        QCOMPARE(table->NameOf(QStringLiteral("NO_SUCH")), QString());
        QVERIFY(!table->ByDbfId(0));
        // Cards of several classes keep them all.
        int multi = 0;
        // qPopulationCount counts the bits set in each class mask; a count above one means the
        // entry kept several classes.
        for (const TCardTable::TCard& c : table->Cards())
            multi += qPopulationCount(c.classes) > 1;
        QVERIFY(multi > 100);
    }

    void refusesWholeTable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("error");
        const QByteArray good = json({card("A_1", 1, "一"), card("A_2", 2, "二")});
        // Half of a valid document stops mid-structure and is not valid JSON.
        QTest::newRow("cut") << good.left(good.size() / 2) << int(TCardTable::TError::NotJson);
        QTest::newRow("garbled") << QByteArray("<html>\x01\xff }{ not json") << int(TCardTable::TError::NotJson);
        // Empty input is reported as NotJson, not as NoCards.
        QTest::newRow("empty bytes") << QByteArray() << int(TCardTable::TError::NotJson);
        // An object is read through its cards key, so a missing key and a non-list value give the
        // same NotArray error.
        QTest::newRow("object without cards") << QByteArray(R"({"formats":{}})") << int(TCardTable::TError::NotArray);
        QTest::newRow("cards not a list") << QByteArray(R"({"cards":{}})") << int(TCardTable::TError::NotArray);
        QTest::newRow("object of no cards") << QByteArray(R"({"cards":[]})") << int(TCardTable::TError::NoCards);
        QTest::newRow("no cards") << QByteArray("[]") << int(TCardTable::TError::NoCards);
        // These objects lack every required field, so no entry is read; the result is NoCards, not
        // MostlyBad.
        QTest::newRow("other shape") << QByteArray(R"([{"card_id":1,"cn":"x"},{"card_id":2,"cn":"y"}])")
                                     << int(TCardTable::TError::NoCards);
        // Only one of four entries is valid, and the table is refused as a whole instead of
        // keeping the one card.
        QTest::newRow("mostly bad") << json({card("A_1", 1, "一"), 1, "x", QJsonObject{}})
                                    << int(TCardTable::TError::MostlyBad);
        // MaxBytes + 1 spaces would otherwise be NotJson, so this row shows that the size check
        // comes first and yields TooLarge.
        QTest::newRow("huge") << QByteArray(TCardTable::MaxBytes + 1, ' ') << int(TCardTable::TError::TooLarge);
    }

    void refusesWholeTable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        TCardTable::TReport report;
        // With no table returned, the report alone says why; every error code listed above must
        // have text.
        QVERIFY(!TCardTable::Parse(bytes, &report));
        QCOMPARE(int(report.error), error);
        QVERIFY(!TCardTable::ErrorText(report.error).isEmpty());
    }

    // One bad entry among good ones is left out; the rest of the table stays.
    void skipsBadEntry_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("unknown class") << "cls" << QJsonValue(QJsonArray{"MONK"});
        QTest::newRow("no class") << "cls" << QJsonValue(QJsonArray{});
        QTest::newRow("class not a list") << "cls" << QJsonValue("MAGE");
        QTest::newRow("unknown type") << "type" << QJsonValue("ENCHANTMENT");
        QTest::newRow("unknown rarity") << "rarity" << QJsonValue("MYTHIC");
        QTest::newRow("negative cost") << "cost" << QJsonValue(-1);
        QTest::newRow("fraction cost") << "cost" << QJsonValue(1.5);
        QTest::newRow("cost as text") << "cost" << QJsonValue("3");
        QTest::newRow("huge attack") << "atk" << QJsonValue(1e12);
        QTest::newRow("dbf zero") << "dbf" << QJsonValue(0);
        // 4294967296 is 2 to the 32nd, one more than the largest unsigned 32-bit value.
        QTest::newRow("dbf beyond 32 bits") << "dbf" << QJsonValue(4294967296.0);
        QTest::newRow("empty name") << "cn" << QJsonValue("");
        QTest::newRow("name missing") << "cn" << QJsonValue();
        QTest::newRow("id with slash") << "id" << QJsonValue("../x");
        QTest::newRow("set lower case") << "set" << QJsonValue("core");
        QTest::newRow("mechanic a number") << "mech" << QJsonValue(QJsonArray{1});
        // One character over MaxTextChars, so the row tests the limit exactly.
        QTest::newRow("text too long") << "text" << QJsonValue(QString(TCardTable::MaxTextChars + 1, 'x'));
    }

    void skipsBadEntry()
    {
        QFETCH(QString, field);
        QFETCH(QJsonValue, value);
        QJsonObject bad = card("B_1", 10, "坏");
        // An undefined value removes the field; any other value, null included, replaces it.
        if (value.isUndefined())
            bad.remove(field);
        else
            bad.insert(field, value);
        TCardTable::TReport report;
        // The bad entry sits between two good ones, so finding A_2 proves that parsing carries on
        // after a skipped entry.
        const auto table = TCardTable::Parse(json({card("A_1", 1, "一"), bad, card("A_2", 2, "二")}), &report);
        QVERIFY(table);
        QCOMPARE(table->Size(), 2);
        QCOMPARE(report.skipped, 1);
        // The bad entry's dbf 10 must not be indexed at all.
        QVERIFY(!table->ByDbfId(10));
        QVERIFY(table->ByCardId("A_2"));
    }

    // A repeated CardID or dbfId: the first entry stays, the repeat is left out.
    void skipsDuplicates()
    {
        TCardTable::TReport report;
        // A_1/1 and A_2/2 stay; A_1/5 repeats an id and A_9/1 repeats a dbf, which gives two
        // duplicates and a size of 2.
        const auto table = TCardTable::Parse(
            json({card("A_1", 1, "一"), card("A_1", 5, "同名"), card("A_9", 1, "同号"), card("A_2", 2, "二")}),
            &report);
        QVERIFY(table);
        QCOMPARE(table->Size(), 2);
        QCOMPARE(report.duplicates, 2);
        QCOMPARE(table->ByCardId("A_1")->cn, QStringLiteral("一"));
        QCOMPARE(table->ByDbfId(1)->cn, QStringLiteral("一"));
        // The entry with the repeated id is not indexed under its own dbf 5 either.
        QVERIFY(!table->ByDbfId(5));
    }

    // The host names the sets of the rotating formats beside the cards; what it names badly is
    // left out, the cards stay.
    void formatSets_data()
    {
        QTest::addColumn<QByteArray>("formats");
        QTest::addColumn<QStringList>("standard"); // "-": not named
        QTest::addColumn<QStringList>("twist");
        QTest::newRow("both") << QByteArray(R"({"STANDARD":["CORE","EVENT"],"TWIST":["EXPERT1"]})")
                              << QStringList{"CORE", "EVENT"} << QStringList{"EXPERT1"};
        // WILD is not one of the formats read, so its sets are ignored.
        QTest::newRow("standard only") << QByteArray(R"({"STANDARD":["CORE"],"WILD":["X"]})") << QStringList{"CORE"}
                                       << QStringList{"-"};
        // Lower case, a number, a path and an empty string are each dropped on their own; CORE
        // stays.
        QTest::newRow("bad set names left out")
            << QByteArray(R"({"STANDARD":["CORE","core",7,"../X",""]})") << QStringList{"CORE"} << QStringList{"-"};
        QTest::newRow("not a list") << QByteArray(R"({"STANDARD":"CORE","TWIST":{}})") << QStringList{"-"}
                                    << QStringList{"-"};
        QTest::newRow("formats not an object") << QByteArray(R"(["CORE"])") << QStringList{"-"} << QStringList{"-"};
        // The loop runs from 0 to MaxFormatSets inclusive, so it builds one name more than the
        // limit; only the first name has no leading comma.
        QByteArray many = R"({"STANDARD":[)";
        for (int i = 0; i <= TCardTable::MaxFormatSets; ++i)
            many += (i ? ",\"S" : "\"S") + QByteArray::number(i) + '"';
        // Going over the limit leaves the whole format unnamed instead of keeping the first names.
        QTest::newRow("too many sets") << QByteArray(many + "]}") << QStringList{"-"} << QStringList{"-"};
    }

    void formatSets()
    {
        QFETCH(QByteArray, formats);
        QFETCH(QStringList, standard);
        QFETCH(QStringList, twist);
        // Wraps the formats value and a one-card array in one object; the card count shows that
        // bad formats never cost a card.
        const auto table =
            TCardTable::Parse(R"({"formats":)" + formats + R"(,"cards":)" + json({card("A_1", 1, "一")}) + "}");
        QVERIFY(table);
        QCOMPARE(table->Size(), 1);
        // A null set pointer becomes the marker list {"-"}; the names are sorted because QSet
        // order is unspecified.
        const auto names = [](const QSet<QString>* sets) {
            QStringList list = sets ? QStringList(sets->begin(), sets->end()) : QStringList{"-"};
            list.sort();
            return list;
        };
        QCOMPARE(names(table->FormatSets(TCardTable::Standard)), standard);
        QCOMPARE(names(table->FormatSets(TCardTable::Twist)), twist);
        // A plain list of cards names no format.
        QVERIFY(!TCardTable::Parse(json({card("A_1", 1, "一")}))->FormatSets(TCardTable::Standard));
    }

    // Cards no deck holds come flagged; a table without the flag counts every card as collectible.
    void collectibleFlag_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("collectible");
        const QJsonObject full = card("B_1", 10, "全");
        QTest::newRow("no flag") << full << true << true;
        QJsonObject flagged = full;
        flagged.insert("collectible", true);
        QTest::newRow("flag true") << flagged << true << true;
        flagged.insert("collectible", false);
        QTest::newRow("full entry, flag false") << flagged << true << false;
        // A bare entry with only id, dbf, cn and a false flag is accepted as a card that is not
        // collectible.
        const QJsonObject name{{"id", "GIL_528t"}, {"dbf", 10}, {"cn", "衍生物"}, {"collectible", false}};
        QTest::newRow("name only") << name << true << false;
        QJsonObject nameOnly = name;
        nameOnly.remove("collectible");
        // The same bare entry without the flag is refused, so fields may be missing only when the
        // flag is false.
        QTest::newRow("name only without the flag") << nameOnly << false << false;
        QJsonObject badType = name;
        badType.insert("type", "ENCHANTMENT");
        // A false flag does not excuse a field that is present but invalid.
        QTest::newRow("flag false, bad type") << badType << false << false;
        QJsonObject flagText = full;
        flagText.insert("collectible", "no");
        // The flag must be a JSON boolean; the text "no" makes the entry invalid.
        QTest::newRow("flag not a boolean") << flagText << false << false;
        QJsonObject badEnglish = name;
        badEnglish.insert("en", 7);
        QTest::newRow("name only, English not text") << badEnglish << false << false;
    }

    void collectibleFlag()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(bool, read);
        QFETCH(bool, collectible);
        const auto table = TCardTable::Parse(json({card("A_1", 1, "一"), entry, card("A_2", 2, "二")}));
        QVERIFY(table);
        // Every row uses dbf 10, so one lookup finds the entry under test; rows that expect no
        // card end here.
        const TCardTable::TCard* found = table->ByDbfId(10);
        QCOMPARE(found != nullptr, read);
        if (!found)
            return;
        QCOMPARE(found->collectible, collectible);
        QCOMPARE(table->ByCardId(entry.value("id").toString()), found);
        QCOMPARE(table->NameOf(entry.value("id").toString()), entry.value("cn").toString());
        // A_2 has no flag and so counts as collectible.
        QVERIFY(table->ByCardId("A_2")->collectible);
        // The deck builder's sets are those of collectible cards.
        QCOMPARE(table->DeckSets(), QStringList{"CORE"});
    }

    // The host names the sets in Chinese, newest first; a bad pair is left out, the first name
    // of a set stays.
    void setNames()
    {
        // Only the TIME_TRAVEL and CORE pairs are kept. The lower-case code, the one-element list,
        // the repeated TIME_TRAVEL, the numeric code, the bare string and the empty name are each
        // dropped.
        const QByteArray sets =
            R"([["TIME_TRAVEL","穿越时间流"],["CORE","核心"],["core","小写"],["EXPERT1"],["TIME_TRAVEL","重名"],)"
            R"([7,"数字"],"CORE",["LEGACY",""]])";
        const auto table =
            TCardTable::Parse(R"({"sets":)" + sets + R"(,"cards":)" + json({card("A_1", 1, "一")}) + "}");
        QVERIFY(table);
        QCOMPARE(table->SetNameCn("TIME_TRAVEL"), QStringLiteral("穿越时间流"));
        QCOMPARE(table->SetNameCn("CORE"), QStringLiteral("核心"));
        // The LEGACY pair was dropped, so SetNameCn falls back to the code itself.
        QCOMPARE(table->SetNameCn("LEGACY"), QStringLiteral("LEGACY"));
        // SetOrder is the position among the kept pairs, so CORE is 1 because the pairs before it
        // were read first; a set with no kept pair gives -1.
        QCOMPARE(table->SetOrder("TIME_TRAVEL"), 0);
        QCOMPARE(table->SetOrder("CORE"), 1);
        QCOMPARE(table->SetOrder("EXPERT1"), -1);
        // Sets given as an object instead of a list still yield a table, so bad sets never refuse
        // the whole parse.
        QVERIFY(TCardTable::Parse(R"({"sets":{"CORE":"核心"},"cards":)" + json({card("A_1", 1, "一")}) + "}"));
    }

    void nullStatsAndClasses()
    {
        QJsonObject spell = card("S_1", 3, "法术");
        spell.insert("atk", QJsonValue::Null);
        spell.insert("hp", QJsonValue::Null);
        spell.insert("cls", QJsonArray{"DEATHKNIGHT", "NEUTRAL"});
        const auto table = TCardTable::Parse(json({spell}));
        QVERIFY(table);
        const TCardTable::TCard& c = table->Cards().first();
        // JSON null for atk and hp becomes -1, the same value as a spell with no stats.
        QCOMPARE(c.attack, -1);
        QCOMPARE(c.health, -1);
        // Two class names are ORed into one mask.
        QCOMPARE(c.classes, quint16(TCardTable::DeathKnight | TCardTable::Neutral));
        // card() always gives rarity RARE, and the table prices that rarity at 100 dust.
        QCOMPARE(c.CraftDust(), 100);
    }
};

QTEST_GUILESS_MAIN(TestCardTable)
#include "tst_cardtable.moc"
