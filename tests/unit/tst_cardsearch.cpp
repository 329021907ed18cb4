/*
 * Tests TPinyin's spelling of Chinese names and TCardSearch's ranked lookup. A five-card table
 * built in code drives the rank and filter checks and is also written to a file for the program's
 * --find-card command. The real table, loaded once in initTestCase, drives the checks of what
 * typed keywords must find first and in what order; those tests skip when it cannot be read. Find
 * returns indexes into the table's cards, which names turns into Chinese names for comparison.
 */
#include "CardSearch.h"
#include "Pinyin.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString sharedFile()
{
    // The folder comes from the MIRVAHS_SHARED_DATA_DIR macro given by the build.
    return QStringLiteral(MIRVAHS_SHARED_DATA_DIR "/cards-all.json");
}

QJsonObject card(int dbf, const QString& cn, const QString& en, int cost, const QString& text)
{
    // One spell in the JSON form TCardTable parses: id is T_ plus the dbf number, atk and hp are
    // null, class MAGE, set CORE and no mechanics.
    return QJsonObject{{"id", QStringLiteral("T_%1").arg(dbf)},
                       {"dbf", dbf},
                       {"cn", cn},
                       {"en", en},
                       {"cost", cost},
                       {"atk", QJsonValue::Null},
                       {"hp", QJsonValue::Null},
                       {"cls", QJsonArray{"MAGE"}},
                       {"type", "SPELL"},
                       {"set", "CORE"},
                       {"rarity", "COMMON"},
                       {"text", text},
                       {"mech", QJsonArray{}}};
}

// One card for each rank of the keyword "火球" and of "hq", in the reverse of their ranks' order.
QByteArray rankTable()
{
    // Listed as dbf 1 to 5, which is also the order the empty keyword returns. For 火球 the rows
    // are: dbf 5 is the exact name, 4 starts with it, 3 holds it, and 1 has it only in its text,
    // so a correct ranking reverses this order.
    return QJsonDocument(QJsonArray{
                             card(1, QStringLiteral("烈焰风暴"), "Flamestrike", 1, QStringLiteral("施放一个火球。")),
                             card(2, QStringLiteral("红旗"), "Red Flag", 2, QString()),
                             card(3, QStringLiteral("大火球"), "Big Fireball", 3, QString()),
                             card(4, QStringLiteral("火球术"), "Fireball", 4, QStringLiteral("造成6点伤害。")),
                             card(5, QStringLiteral("火球"), "Ball of Fire", 9, QString()),
                         })
        .toJson(QJsonDocument::Compact);
}

} // namespace

// FShared holds the search over the real table, or stays null when that file cannot be read.
class TestCardSearch : public QObject
{
    Q_OBJECT

    std::shared_ptr<const TCardSearch> FShared;

    QStringList names(const TCardSearch& search, const QString& keyword, int limit = -1)
    {
        // Keeps Find's order and passes an empty filter; limit -1 is handed on unchanged.
        QStringList found;
        for (const int index : search.Find(keyword, {}, limit))
            found.append(search.Table().Cards().at(index).cn);
        return found;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failed read leaves FShared null, and the shared-table tests then skip.
        if (const auto table = TCardTable::ReadFile(sharedFile()))
            FShared = std::make_shared<const TCardSearch>(table);
    }

    void spelling_data()
    {
        // full is the toneless pinyin of every character run together and initials are its first
        // letters. Latin letters and digits pass through lower-cased and punctuation is dropped:
        // ETC，火球 gives etchuoqiu and ehq, and 绿 gives lu with no ü.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("initials");
        QTest::newRow("plain") << "火球术"
                               << "huoqiushu"
                               << "hqs";
        QTest::newRow("punctuation and latin") << "ETC，火球"
                                               << "etchuoqiu"
                                               << "ehq";
        QTest::newRow("tone and ü") << "绿"
                                    << "lu"
                                    << "l";
        QTest::newRow("digits") << "3号"
                                << "3hao"
                                << "3h";
    }

    void spelling()
    {
        QFETCH(QString, name);
        QFETCH(QString, full);
        QFETCH(QString, initials);
        const TPinyin::TSpelling spelling = TPinyin::Spell(name);
        QCOMPARE(spelling.full, full);
        QCOMPARE(spelling.initials, initials);
        // The first of the several spellings must equal the main one.
        QCOMPARE(spelling.fulls.first(), full);
        QCOMPARE(spelling.initialed.first(), initials);
    }

    // A character read several ways gives a spelling for each reading.
    void readings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("fulls");
        QTest::addColumn<QStringList>("initialed");
        QTest::newRow("长 chang and zhang")
            << "船长" << QStringList{"chuanzhang", "chuanchang"} << QStringList{"cz", "cc"};
        QTest::newRow("two of them") << "长乐" << QStringList{"zhangle", "changle", "zhangyue", "changyue"}
                                     << QStringList{"zl", "cl", "zy", "cy"};
        QTest::newRow("same initial once") << "的" << QStringList{"de", "di"} << QStringList{"d"};
    }

    void readings()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, fulls);
        QFETCH(QStringList, initialed);
        const TPinyin::TSpelling spelling = TPinyin::Spell(name);
        // Compared as sets because the order past the first is not fixed here; 的, read de or di,
        // still yields the single initial d, so initials are not repeated.
        QCOMPARE(QSet<QString>(spelling.fulls.begin(), spelling.fulls.end()),
                 QSet<QString>(fulls.begin(), fulls.end()));
        QCOMPARE(QSet<QString>(spelling.initialed.begin(), spelling.initialed.end()),
                 QSet<QString>(initialed.begin(), initialed.end()));
    }

    // A name of many such characters gives at most MaxSpellings: the usual readings, then each
    // character read another way alone, before two at once.
    void readingsCapped()
    {
        // Twenty characters, each read more than one way, with 长 first. The second spelling reads
        // 长 as chang and keeps the usual reading of the rest. Since the usual reading zhang is
        // five letters, the second spelling must end with full.mid(5).
        const QString name = QStringLiteral("长重行乐地调弹藏着和长重行乐地调弹藏着和");
        const TPinyin::TSpelling spelling = TPinyin::Spell(name);
        QCOMPARE(spelling.fulls.size(), TPinyin::MaxSpellings);
        QCOMPARE(spelling.fulls.first(), spelling.full);
        QVERIFY(spelling.fulls.at(1).startsWith(QLatin1String("chang")));
        QVERIFY(spelling.fulls.at(1).endsWith(spelling.full.mid(5)));
        QVERIFY(spelling.initialed.size() <= TPinyin::MaxSpellings);
    }

    // Exact name, name prefix, whole pinyin, pinyin initials, English word start, then the rest;
    // exact before start before part.
    void ranking_data()
    {
        // Each row runs on the five-card table. For hq, 红旗 and 火球 both have initials exactly hq
        // and keep table order, 火球术's hqs starts with hq, and 大火球's dhq only holds it. For fire,
        // Fireball starts with it, then Big Fireball and Ball of Fire follow at a word start in
        // table order.
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("chinese") << "火球" << QStringList{"火球", "火球术", "大火球", "烈焰风暴"};
        QTest::newRow("initials") << "hq" << QStringList{"红旗", "火球", "火球术", "大火球"};
        QTest::newRow("english") << "fire" << QStringList{"火球术", "大火球", "火球"};
        QTest::newRow("text") << "6点伤害" << QStringList{"火球术"};
        QTest::newRow("empty keyword is the pool") << "" << QStringList{"烈焰风暴", "红旗", "大火球", "火球术", "火球"};
        QTest::newRow("nothing") << "zzzz" << QStringList{};
    }

    void ranking()
    {
        QFETCH(QString, keyword);
        QFETCH(QStringList, expected);
        const auto table = TCardTable::Parse(rankTable());
        QVERIFY(table);
        const TCardSearch search(table);
        QCOMPARE(names(search, keyword), expected);
    }

    void filterAndLimit()
    {
        // The filter applies before the limit. Cost at most 3 leaves dbf 1 to 3 for the empty
        // keyword, and a limit of 2 keeps two of the four 火球 matches.
        const TCardSearch search(TCardTable::Parse(rankTable()));
        const auto cheap = [](const TCardTable::TCard& c) { return c.cost <= 3; };
        QCOMPARE(search.Find(QString(), cheap).size(), 3);
        QCOMPARE(search.Find(QStringLiteral("火球"), {}, 2).size(), 2);
    }

    // What players type into the builder, and the card it must find first in the real table.
    void sharedTableFirst_data()
    {
        // Case, blanks and tone marks in the keyword are ignored, and v is read as ü. A Chinese
        // name, its prefix or part, an English name or its prefix, and whole or initial pinyin for
        // either reading of a character must each bring the card to the top.
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("first");
        QTest::newRow("initials") << "hqs"
                                  << "火球术";
        QTest::newRow("initials upper case") << "HQS"
                                             << "火球术";
        QTest::newRow("whole pinyin") << "huoqiushu"
                                      << "火球术";
        QTest::newRow("pinyin with blanks") << "huo qiu shu"
                                            << "火球术";
        QTest::newRow("pinyin with tones") << "huǒqiúshù"
                                           << "火球术";
        QTest::newRow("v for ü") << "lvse"
                                 << "绿色凝胶怪";
        QTest::newRow("chinese") << "火球术"
                                 << "火球术";
        QTest::newRow("chinese prefix") << "火球"
                                        << "火球术";
        QTest::newRow("english") << "fireball"
                                 << "火球术";
        QTest::newRow("english prefix") << "Firebal"
                                        << "火球术";
        QTest::newRow("arcane missiles initials") << "asfd"
                                                  << "奥术飞弹";
        QTest::newRow("frostbolt pinyin") << "hanbingjian"
                                          << "寒冰箭";
        QTest::newRow("leeroy initials") << "hcwlna"
                                         << "火车王里诺艾";
        QTest::newRow("pyroblast") << "yanbaoshu"
                                   << "炎爆术";
        QTest::newRow("deathwing name") << "死亡之翼"
                                        << "死亡之翼";
        QTest::newRow("reno chinese part") << "雷诺"
                                           << "雷诺·杰克逊";
        // Characters read several ways: found by each reading, whole or by initials.
        QTest::newRow("长 as chang") << "changjinglong"
                                     << "长颈龙蛋";
        QTest::newRow("长 as chang, 的 as de, initials") << "nmdcjl"
                                                         << "年迈的长颈龙";
        QTest::newRow("长 as zhang") << "dianyuzhang"
                                     << "典狱长";
        QTest::newRow("重 as chong") << "chongsheng"
                                     << "重生的翼手龙";
        QTest::newRow("重 as chong, initials") << "bjcsg"
                                               << "步军重生官";
        QTest::newRow("地 as di, initials") << "ycdxcl"
                                            << "原初地下城历险家";
        QTest::newRow("调 as tiao") << "tiaojiushi"
                                    << "调酒师鲍勃";
        QTest::newRow("弹 as tan") << "tanchang"
                                   << "丛林弹唱琴";
    }

    void sharedTableFirst()
    {
        if (!FShared)
            QSKIP("no shared card table");
        QFETCH(QString, keyword);
        QFETCH(QString, first);
        // Only the first ten are asked for; QVERIFY2 prints the keyword when nothing is found.
        const QStringList found = names(*FShared, keyword, 10);
        QVERIFY2(!found.isEmpty(), qPrintable(keyword));
        QCOMPARE(found.first(), first);
    }

    // The order on the real table: pinyin before English substrings, one row per card (火球术 has
    // three printings), exact and prefix before a name or text that holds the keyword.
    void sharedTableOrder_data()
    {
        // Every name in before must appear exactly once and ahead of any name in after; no name in
        // notInFirstTen may be in the first ten rows.
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("notInFirstTen");
        QTest::newRow("hs: initials before English")
            << "hs" << QStringList{"红鳃锋颚战士", "鲜花商贩"} << QStringList{"南海船长", "年迈的真理追寻者"}
            << QStringList{"治疗石", "北郡牧师"};
        QTest::newRow("huoqiu: one 火球术")
            << "huoqiu" << QStringList{"火球术"} << QStringList{"火球滚滚"} << QStringList{};
        QTest::newRow("chinese prefix before text")
            << "火球" << QStringList{"火球术", "火球滚滚"} << QStringList{"大法师安东尼达斯"} << QStringList{};
        QTest::newRow("name prefix before a name holding it")
            << "船长" << QStringList{"船长的鹦鹉"} << QStringList{"南海船长"} << QStringList{};
        QTest::newRow("English word start")
            << "southsea c" << QStringList{"南海船长"} << QStringList{} << QStringList{};
    }

    void sharedTableOrder()
    {
        if (!FShared)
            QSKIP("no shared card table");
        QFETCH(QString, keyword);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QStringList, notInFirstTen);
        const QList<int> found = FShared->Find(keyword);
        QStringList rows;
        // Ranks must never fall along the result, starting from ExactName, so ExactName must be
        // the lowest rank value and the list is sorted by RankOf.
        int rank = TCardSearch::ExactName;
        for (const int index : found) {
            rows.append(FShared->Table().Cards().at(index).cn);
            QVERIFY(FShared->RankOf(index, keyword) >= rank);
            rank = FShared->RankOf(index, keyword);
        }
        int last = -1;
        for (const QString& name : before) {
            // A count of 1 enforces one row per card; last ends as the furthest position of any
            // before name.
            QCOMPARE(rows.count(name), 1);
            last = qMax(last, int(rows.indexOf(name)));
        }
        for (const QString& name : after)
            QVERIFY2(rows.indexOf(name) < 0 || rows.indexOf(name) > last, qPrintable(name));
        for (const QString& name : notInFirstTen)
            QVERIFY2(!rows.mid(0, 10).contains(name), qPrintable(name));
    }

    // Printings of one card are one row, the original printing's; a token is never found.
    void printingsAndTokens()
    {
        // Adds three 火球术 printings (dbf 2004, 1004 in VANILLA, and 3004 with other text) plus a
        // non-collectible token. The expected rows are 4 and 3004: 4, 2004 and 1004 share name and
        // text and show as one row as 4, while 3004's text differs, so it is its own row.
        QJsonArray cards = QJsonDocument::fromJson(rankTable()).array();
        QJsonObject core = card(2004, QStringLiteral("火球术"), "Fireball", 4, QStringLiteral("造成6点伤害。"));
        core.insert("id", "CORE_4");
        QJsonObject classic = core;
        classic.insert("dbf", 1004);
        classic.insert("id", "VAN_4");
        classic.insert("set", "VANILLA");
        QJsonObject changed = core;
        changed.insert("dbf", 3004);
        changed.insert("id", "NEW_4");
        changed.insert("text", QStringLiteral("造成7点伤害。"));
        cards.append(core);
        cards.append(classic);
        cards.append(changed);
        cards.append(QJsonObject{{"id", "T_9t"}, {"dbf", 9}, {"cn", "火球术衍生物"}, {"collectible", false}});
        const TCardSearch search(TCardTable::Parse(QJsonDocument(cards).toJson(QJsonDocument::Compact)));
        QList<int> dbfs;
        for (const int index : search.Find(QStringLiteral("火球术")))
            dbfs.append(search.Table().Cards().at(index).dbfId);
        QCOMPARE(dbfs, (QList<int>{4, 3004}));
        // Under a filter only the VANILLA printing passes, the group is still found, now as dbf
        // 1004.
        const auto classicOnly = [](const TCardTable::TCard& c) { return c.set == QLatin1String("VANILLA"); };
        QCOMPARE(search.Find(QStringLiteral("火球术"), classicOnly).size(), 1);
        QCOMPARE(search.Table().Cards().at(search.Find(QStringLiteral("火球术"), classicOnly).first()).dbfId, 1004);
        // The token is taken to be the last card parsed: it is in the table and found by ByDbfId,
        // yet RankOf gives NoMatch.
        QCOMPARE(search.RankOf(int(search.Table().Size()) - 1, QStringLiteral("火球术")), TCardSearch::NoMatch);
        QVERIFY(search.Table().ByDbfId(9));
    }

    void heroSkinsNeverFound()
    {
        if (!FShared)
            QSKIP("no shared card table");
        // No result for this name may be a hero skin, and index 0 of the real table must not match
        // it at all.
        for (const int index : FShared->Find(QStringLiteral("加尔鲁什")))
            QVERIFY(!FShared->Table().Cards().at(index).IsHeroSkin());
        QCOMPARE(FShared->RankOf(0, QStringLiteral("加尔鲁什")), TCardSearch::NoMatch); // HERO_01
    }

    // The command line prints what the window's search finds, without a display.
    void findCardCommand_data()
    {
        // Runs the built binary with DISPLAY removed, so --find-card must work without a display.
        // It prints one line per card, dbf, a tab and the Chinese name, in Find's order, as in the
        // hq row above.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("initials") << QStringList{"--find-card", "hq"} << 0
                                  << QByteArray("2\t红旗\n5\t火球\n4\t火球术\n3\t大火球\n");
        QTest::newRow("no match") << QStringList{"--find-card", "zzzz"} << 0 << QByteArray();
        // When the table cannot be read the exit code is 1 and nothing goes to stdout; stderr must
        // hold "no card table" exactly when the exit code is 1.
        QTest::newRow("no such table") << QStringList{"--find-card", "hq", "--cards", "/nonexistent/cards.json"} << 1
                                       << QByteArray();
    }

    void findCardCommand()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QTemporaryDir dir;
        QFile file(dir.filePath("cards.json"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(rankTable()) > 0);
        file.close();
        // The written five-card table is added only when a row gives no --cards of its own.
        if (!args.contains("--cards"))
            args << "--cards" << file.fileName();
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(MIRVAHS_BIN_DIR "/mirvahs"), args);
        // Waits up to 20 seconds; a binary that hangs or cannot start fails here.
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitCode(), exitCode);
        QCOMPARE(program.readAllStandardOutput(), out);
        QCOMPARE(program.readAllStandardError().contains("no card table"), exitCode == 1);
    }
};

// Runs with a core application object only, as the search needs no display.
QTEST_GUILESS_MAIN(TestCardSearch)
#include "tst_cardsearch.moc"
