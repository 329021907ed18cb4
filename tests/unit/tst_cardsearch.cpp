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
    return QStringLiteral(MIRVAHS_SHARED_DATA_DIR "/cards-all.json");
}

QJsonObject card(int dbf, const QString& cn, const QString& en, int cost, const QString& text)
{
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

class TestCardSearch : public QObject
{
    Q_OBJECT

    std::shared_ptr<const TCardSearch> FShared;

    QStringList names(const TCardSearch& search, const QString& keyword, int limit = -1)
    {
        QStringList found;
        for (const int index : search.Find(keyword, {}, limit))
            found.append(search.Table().Cards().at(index).cn);
        return found;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (const auto table = TCardTable::ReadFile(sharedFile()))
            FShared = std::make_shared<const TCardSearch>(table);
    }

    void spelling_data()
    {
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
        QCOMPARE(QSet<QString>(spelling.fulls.begin(), spelling.fulls.end()),
                 QSet<QString>(fulls.begin(), fulls.end()));
        QCOMPARE(QSet<QString>(spelling.initialed.begin(), spelling.initialed.end()),
                 QSet<QString>(initialed.begin(), initialed.end()));
    }

    // A name of many such characters gives at most MaxSpellings: the usual readings, then each
    // character read another way alone, before two at once.
    void readingsCapped()
    {
        const QString name = QStringLiteral("长重行乐地调弹藏着和长重行乐地调弹藏着和");
        const TPinyin::TSpelling spelling = TPinyin::Spell(name);
        QCOMPARE(spelling.fulls.size(), TPinyin::MaxSpellings);
        QCOMPARE(spelling.fulls.first(), spelling.full);
        QVERIFY(spelling.fulls.at(1).startsWith(QLatin1String("chang")));
        QVERIFY(spelling.fulls.at(1).endsWith(spelling.full.mid(5)));
        QVERIFY(spelling.initialed.size() <= TPinyin::MaxSpellings);
    }

    // Name prefix, then name, then pinyin, then text; exact before start before part.
    void ranking_data()
    {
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
        const TCardSearch search(TCardTable::Parse(rankTable()));
        const auto cheap = [](const TCardTable::TCard& c) { return c.cost <= 3; };
        QCOMPARE(search.Find(QString(), cheap).size(), 3);
        QCOMPARE(search.Find(QStringLiteral("火球"), {}, 2).size(), 2);
    }

    // What players type into the builder, and the card it must find first in the real table.
    void sharedTableFirst_data()
    {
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
        const QStringList found = names(*FShared, keyword, 10);
        QVERIFY2(!found.isEmpty(), qPrintable(keyword));
        QCOMPARE(found.first(), first);
    }

    void heroSkinsNeverFound()
    {
        if (!FShared)
            QSKIP("no shared card table");
        for (const int index : FShared->Find(QStringLiteral("加尔鲁什")))
            QVERIFY(!FShared->Table().Cards().at(index).IsHeroSkin());
        QCOMPARE(FShared->RankOf(0, QStringLiteral("加尔鲁什")), TCardSearch::NoMatch); // HERO_01
    }

    // The command line prints what the window's search finds, without a display.
    void findCardCommand_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("initials") << QStringList{"--find-card", "hq"} << 0
                                  << QByteArray("2\t红旗\n5\t火球\n4\t火球术\n3\t大火球\n");
        QTest::newRow("no match") << QStringList{"--find-card", "zzzz"} << 0 << QByteArray();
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
        if (!args.contains("--cards"))
            args << "--cards" << file.fileName();
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(MIRVAHS_BIN_DIR "/mirvahs"), args);
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitCode(), exitCode);
        QCOMPARE(program.readAllStandardOutput(), out);
        QCOMPARE(program.readAllStandardError().contains("no card table"), exitCode == 1);
    }
};

QTEST_GUILESS_MAIN(TestCardSearch)
#include "tst_cardsearch.moc"
