/*
 * Checks the static helpers behind the search window. TSearchPlacement derives the window's
 * rectangle from the main panel and a TPanelLayout, and splits its height among three lists.
 * TSearchArticleLink builds the page address of a found article. TContentParser::ParseSearch reads
 * the search answer into card, post and group lists. No state is kept between calls, so the data
 * rows alone fix each expected number.
 */
#include "ContentParser.h"
#include "PfNames.h"
#include "SearchArticleLink.h"
#include "SearchPlacement.h"

#include <QtTest>

// The search window's arithmetic (its place over the main panel, its three sections), the page
// of a found article, and the reading of the search answer, section by section.

// JSON written with single quotes, so the test data reads without escapes.
static QString J(const char* text)
{
    // Every single quote becomes a double quote, so the texts passed here cannot carry a literal
    // apostrophe.
    return QString::fromUtf8(QByteArray(text).replace('\'', '"'));
}

class TestSearchCore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placement_data();
    void placement();
    void sections_data();
    void sections();
    void articleURL_data();
    void articleURL();
    void answer_data();
    void answer();
};

using TLayout = TSearchPlacement::TPanelLayout;
// Lets the QTest columns and QFETCH carry the layout struct.
Q_DECLARE_METATYPE(TSearchPlacement::TPanelLayout)

void TestSearchCore::placement_data()
{
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<TLayout>("layout");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<QPoint>("followed");

    // A default TPanelLayout holds the designed sizes: the top moves down by 155 and the height
    // shrinks by 193, for example 10 + 155 = 165 and 708 - 193 = 515.
    const TLayout designed;
    QTest::newRow("designed sizes: T + 155, H - 193")
        << QRect(1056, 10, 280, 708) << designed << QRect(1056, 165, 280, 515) << QPoint(1056, 165);
    // Nothing is clamped: -40 + 155 = 115 and 700 - 193 = 507.
    QTest::newRow("left of the screen, negative top")
        << QRect(-200, -40, 280, 700) << designed << QRect(-200, 115, 280, 507) << QPoint(-200, 115);
    QTest::newRow("fractional sizes truncate toward zero")
        << QRect(0, 0, 280, 600) << TLayout{131.7, 131.7, 279.9, 28.6, 36.2} << QRect(0, 156, 279, 405)
        << QPoint(0, 156);
    // 150 - 193 = -43, and the height is passed on unchanged even below zero.
    QTest::newRow("a panel too short gives a negative height")
        << QRect(0, 0, 280, 150) << designed << QRect(0, 155, 280, -43) << QPoint(0, 155);
}

void TestSearchCore::placement()
{
    QFETCH(QRect, panel);
    QFETCH(TLayout, layout);
    QFETCH(QRect, expected);
    QFETCH(QPoint, followed);
    const QRect placed = TSearchPlacement::Place(panel, layout);
    QCOMPARE(placed.topLeft(), expected.topLeft());
    QCOMPARE(placed.width(), expected.width());
    QCOMPARE(placed.height(), expected.height());
    // Follow must give the same top-left as Place from the panel's top-left alone.
    QCOMPARE(TSearchPlacement::Follow(panel.topLeft(), layout), followed);
}

void TestSearchCore::sections_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<int>>("expected");
    // The 25-pixel strip is taken off first and the rest is split in three, with the last list
    // taking the remainder: 1191 - 25 = 1166 = 388 + 388 + 390.
    QTest::newRow("designed 1191") << 1191 << QList<int>{388, 388, 390};
    // 515 - 25 = 490 = 163 + 163 + 164.
    QTest::newRow("placed 515") << 515 << QList<int>{163, 163, 164};
    QTest::newRow("divisible") << 325 << QList<int>{100, 100, 100};
    QTest::newRow("only the strip") << 25 << QList<int>{0, 0, 0};
    // 10 - 25 is negative, yet each section is 0 rather than negative.
    QTest::newRow("below the strip") << 10 << QList<int>{0, 0, 0};
}

void TestSearchCore::sections()
{
    QFETCH(int, height);
    QFETCH(QList<int>, expected);
    const TSearchPlacement::TSections s = TSearchPlacement::Sections(height, 25);
    QCOMPARE((QList<int>{s.cards, s.articles, s.collection}), expected);
}

void TestSearchCore::articleURL_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("expected");
    // Type 1 pages live under /gl/ and type 2 pages under /news/, each ending in .shtml; every
    // other type gives an empty address.
    QTest::newRow("guide") << 1 << "20150312/88"
                           << "http://zone.test/gl/20150312/88.shtml";
    QTest::newRow("news") << 2 << "4211"
                          << "http://zone.test/news/4211.shtml";
    QTest::newRow("video: no page") << 3 << "77"
                                    << "";
    QTest::newRow("type 0: no page") << 0 << "77"
                                     << "";
    QTest::newRow("negative type") << -1 << "77"
                                   << "";
    // A page name from the answer never becomes a query, a fragment or a host.
    QTest::newRow("query and fragment encoded") << 2 << "a?b=1#c"
                                                << "http://zone.test/news/a%3Fb%3D1%23c.shtml";
    QTest::newRow("host cannot change") << 1 << "@evil.test"
                                        << "http://zone.test/gl/%40evil.test.shtml";
    // Non-ASCII text is encoded as UTF-8 bytes and a space as %20.
    QTest::newRow("Chinese and spaces") << 2 << "法师 1"
                                        << "http://zone.test/news/%E6%B3%95%E5%B8%88%201.shtml";
}

void TestSearchCore::articleURL()
{
    QFETCH(int, type);
    QFETCH(QString, remark);
    QFETCH(QString, expected);
    QCOMPARE(TSearchArticleLink::ArticleURL(QStringLiteral("http://zone.test"), type, remark), expected);
}

// A search answer, and what the three lists get from it: record counts and the first record's
// text of each list ("" when empty).
void TestSearchCore::answer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QStringList>("firsts");

    const char* card = "{'card_id': 315, 'cn': '火球术', 'en': 'Fireball', 'pf_id': 4, 'tp': '法术', 'ry_lv': '基本',"
                       " 'ry_txt': '免费', 'cs': 4, 'dp': 0, 'as': 0, 'ds': '造成6点伤害。', 'st': ''}";
    const char* post = "{'subject': '法师攻略', 'type': 1, 'remark': 'g1'}";
    const char* deck = "{'group_id': 12, 'pf_id': 4, 'subject': '冰法', 'author': 'a', 'time': '2015-01-01',"
                       " 'group_card_id': '[]', 'as': 2400}";
    // Places each argument right after total_rows, so an argument may also carry ", 'data':
    // [...]". The multi-argument arg fills all three at once, and the final replace turns the
    // template's single quotes into double quotes.
    auto answer = [](const QString& cards, const QString& posts, const QString& groups) {
        return QStringLiteral("{'card': {'total_rows': %1}, 'posts': {'total_rows': %2}, 'group': {'total_rows': %3}}")
            .arg(cards, posts, groups)
            .replace(QLatin1Char('\''), QLatin1Char('"'));
    };
    // Declares and supplies one record, e.g. one.arg(J(card)) gives "1, 'data': [{...}]".
    const QString one = QStringLiteral("1, 'data': [%1]");

    QTest::newRow("all three sections") << answer(one.arg(J(card)), one.arg(J(post)), one.arg(J(deck))) << true
                                        << QList<int>{1, 1, 1} << QStringList{"火球术", "法师攻略", "冰法"};
    QTest::newRow("missing sections") << J("{'posts': {'total_rows': 1, 'data': [") + J(post) + "]}}" << true
                                      << QList<int>{0, 1, 0} << QStringList{"", "法师攻略", ""};
    // total_rows 0 keeps the card record out of the list even though data holds one.
    QTest::newRow("total_rows 0 hides its records")
        << answer(QStringLiteral("0, 'data': [%1]").arg(J(card)), one.arg(J(post)), QStringLiteral("0, 'data': []"))
        << true << QList<int>{0, 1, 0} << QStringList{"", "法师攻略", ""};
    // A total_rows given as the text '1' still counts.
    QTest::newRow("total_rows as text") << answer(QStringLiteral("'1', 'data': [%1]").arg(J(card)), "0", "0") << true
                                        << QList<int>{1, 0, 0} << QStringList{"火球术", "", ""};
    // Counts come from the records kept, not from total_rows. Of two cards the empty object is
    // dropped, of two posts the number 7 is dropped, and a group holding only group_id is dropped
    // too.
    QTest::newRow("a record without members is left out")
        << answer(QStringLiteral("2, 'data': [{}, %1]").arg(J(card)), QStringLiteral("2, 'data': [%1, 7]").arg(J(post)),
                  QStringLiteral("1, 'data': [{'group_id': 3}]"))
        << true << QList<int>{1, 1, 0} << QStringList{"火球术", "法师攻略", ""};
    // Sections of the wrong kind count as empty while the answer stays ok.
    QTest::newRow("a section that is no envelope")
        << J("{'card': [1, 2], 'posts': 'x', 'group': null}") << true << QList<int>{0, 0, 0} << QStringList{"", "", ""};
    QTest::newRow("data no array") << answer(QStringLiteral("3, 'data': {'a': 1}"), "0", "0") << true
                                   << QList<int>{0, 0, 0} << QStringList{"", "", ""};
    // An empty object is a valid answer with three empty lists.
    QTest::newRow("empty object") << QStringLiteral("{}") << true << QList<int>{0, 0, 0} << QStringList{"", "", ""};
    // ok is false only when the body is no JSON object: plain text, an array, nothing at all, or
    // JSON cut off after 40 characters.
    QTest::newRow("garbage") << QStringLiteral("<html>502 Bad Gateway</html>") << false << QList<int>{0, 0, 0}
                             << QStringList{"", "", ""};
    QTest::newRow("an array") << QStringLiteral("[{}]") << false << QList<int>{0, 0, 0} << QStringList{"", "", ""};
    QTest::newRow("empty body") << QString() << false << QList<int>{0, 0, 0} << QStringList{"", "", ""};
    QTest::newRow("cut off") << answer(one.arg(J(card)), "0", "0").left(40) << false << QList<int>{0, 0, 0}
                             << QStringList{"", "", ""};
}

void TestSearchCore::answer()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QList<int>, counts);
    QFETCH(QStringList, firsts);
    const TPfNames names;
    // A default-constructed TPfNames is passed through to the parser.
    const TSearchResult result = TContentParser::ParseSearch(text, names);
    QCOMPARE(result.ok, ok);
    QCOMPARE((QList<int>{int(result.cards.size()), int(result.posts.size()), int(result.groups.size())}), counts);
    // The first record's text is m_cn for a card, m_Caption for a post and m_subject for a group.
    QCOMPARE((QStringList{result.cards.isEmpty() ? QString() : result.cards.first().m_cn,
                          result.posts.isEmpty() ? QString() : result.posts.first().m_Caption,
                          result.groups.isEmpty() ? QString() : result.groups.first().m_subject}),
             firsts);
}

QTEST_GUILESS_MAIN(TestSearchCore)
#include "tst_searchcore.moc"
