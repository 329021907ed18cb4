/*
 * Checks the content site helpers without any network traffic. initTestCase builds TSiteUrls once
 * from deploy settings with a fixed host, serial and sign, so every expected URL can be spelled
 * out in full. The other tests feed JSON answers, mostly written through J, to the TContentParser
 * readers and compare the ok flag, the totals, and the counts of kept and broken records. FNames
 * is a shared class-name table that the deck, collection and search readers use to turn pf_id into
 * a name; init clears it so each test starts from the built-in names. Pure helpers for keyword
 * length, page counts, article page size and cache file names are checked case by case.
 */
#include "ContentApi.h"
#include "ContentParser.h"
#include "DeploySettings.h"
#include "PfNames.h"
#include "SafeFileName.h"
#include "SiteUrls.h"

#include <QSignalSpy>
#include <QtTest>

// The content host's URLs, the search keyword rule, the page count and the readers of every
// list answer with their thresholds and broken records.

// JSON written with single quotes, so the test data reads without escapes.
static QByteArray J(const char* text)
{
    // Every single quote becomes a double quote, so text inside the data cannot contain an
    // apostrophe. An escaped \' inside a JSON string becomes \", which lets DeckListAnswer carry a
    // JSON array as a string value.
    return QByteArray(text).replace('\'', '"');
}

class TestContentApi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void urls_data();
    void urls();
    void searchKeyword_data();
    void searchKeyword();
    void pageCount_data();
    void pageCount();
    void articlePageSize();
    void collectStatus_data();
    void collectStatus();
    void deckList();
    void deckListEnvelope_data();
    void deckListEnvelope();
    void collectionList();
    void articleListStopsAtBrokenElement();
    void videoList();
    void headlines_data();
    void headlines();
    void slideList_data();
    void slideList();
    void search();
    void deckCards_data();
    void deckCards();
    void classList_data();
    void classList();
    void fillPfNames();
    void safeFileName_data();
    void safeFileName();

private:
    // Built in initTestCase; Qt Test runs that before any data function, so urls_data can already
    // read it.
    TSiteUrls FUrls;
    // Cleared before every test; lookups still give built-in names while no fetched table is set,
    // as fillPfNames shows.
    TPfNames FNames;
};

// Only a string prefix; no test here sends a request.
static const QString Host = QStringLiteral("http://127.0.0.1:8765");
// The suffix every API URL is expected to end with: the serial and sign set in initTestCase, and
// an empty token.
static const QString Tail = QStringLiteral("&serial=2014031100132&sign=3f9a1c5e7b2d4086a1e3c5f7092b4d6e&token=");

void TestContentApi::initTestCase()
{
    // Starts from the defaults and overrides only what appears in the URLs, so every expected
    // string is fixed.
    TDeploySettings d = TDeploySettings::Defaults();
    d.contentHost = Host;
    d.serial = QStringLiteral("2014031100132");
    d.sign = QStringLiteral("3f9a1c5e7b2d4086a1e3c5f7092b4d6e");
    FUrls = TSiteUrls(d);
}

void TestContentApi::init()
{
    FNames.Clear();
}

void TestContentApi::urls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("expected");

    QTest::newRow("class list") << FUrls.ClassListURL() << Host + "/hs/api/pf/data?pf_id=&cn=&en=" + Tail;
    // Class 0 stands for all classes and gives an empty pf_id; the deck list leaves pagesize
    // empty.
    QTest::newRow("deck list, all classes, page 1")
        << FUrls.DeckListURL(0, 1)
        << Host + "/hs/api/group/data?group_id=&pf_id=&page=1&pagesize=&ignore=content&c_num=1" + Tail;
    QTest::newRow("deck list, warlock, page 3")
        << FUrls.DeckListURL(9, 3)
        << Host + "/hs/api/group/data?group_id=&pf_id=9&page=3&pagesize=&ignore=content&c_num=1" + Tail;
    // The collection list fixes pagesize at 15, which is also the size in the collection rows of
    // pageCount_data, and ends with the user id.
    QTest::newRow("collection list, class 3, page 2, user 12345")
        << FUrls.CollectionListURL(3, 2, 12345)
        << Host + "/hs/api/collection/data?group_id=&pf_id=3&page=2&pagesize=15&ignore=content|comment&uid=12345" +
               Tail;
    QTest::newRow("collect") << FUrls.CollectURL(77, 1024)
                             << Host + "/hs/api/collection/collect?group_id=77&uid=1024" + Tail;
    QTest::newRow("news")
        << FUrls.NewsListURL(11)
        << Host + "/hs/api/posts/data?posts_id=&type=2&page=&pagesize=11&ignore=content|description|keywords" + Tail;
    QTest::newRow("guides") << FUrls.GuideListURL(10)
                            << Host +
                                   "/hs/api/posts/data?posts_id=&type=1&page=&pagesize=10&ignore=content|description" +
                                   Tail;
    QTest::newRow("videos") << FUrls.VideoListURL(13)
                            << Host + "/hs/api/video/data?video_id=&page=1&pagesize=13&ignore=content" + Tail;
    QTest::newRow("slides") << FUrls.SlideListURL()
                            << Host + "/hs/api/slide/data?slide_id=&ignore=description|content&page=1&pagesize=" + Tail;
    // The part shared by both search rows; logged in, the user id goes after g_uid=.
    const QString searchTail = QStringLiteral(
        "&c_ignore=description|content|author&c_page=-1&c_pagesize=&p_ignore=description|content|thumb|author|v_url"
        "&p_page=-1&p_pagesize=&g_group_id=&g_pf_id=&g_page=-1&g_pagesize=&g_ignore=content&g_uid=");
    // A non-ASCII keyword is sent as percent-escaped UTF-8 bytes, and logged out gives group=0
    // with an empty g_uid.
    QTest::newRow("search logged out") << FUrls.SearchURL(QStringLiteral("火球术"), false, 1024)
                                       << Host + "/hs/api/search/data?keyword=%E7%81%AB%E7%90%83%E6%9C%AF&group=0" +
                                              searchTail + Tail;
    // Space, &, #, + and % are escaped so the keyword cannot end the parameter or start a new one;
    // logged in gives group=1.
    QTest::newRow("search logged in") << FUrls.SearchURL(QStringLiteral("a b&c#d+e%f"), true, 1024)
                                      << Host + "/hs/api/search/data?keyword=a%20b%26c%23d%2Be%25f&group=1" +
                                             searchTail + "1024" + Tail;
    QTest::newRow("card picture") << FUrls.CardPictureURL(389) << Host + "/assets/hs/img/card/389.png";
}

void TestContentApi::urls()
{
    QFETCH(QString, url);
    QFETCH(QString, expected);
    QCOMPARE(url, expected);
}

void TestContentApi::searchKeyword_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QByteArray>("expected");

    const QString ascii254(254, QLatin1Char('a'));
    QTest::newRow("254 bytes whole") << ascii254 << ascii254.toUtf8();
    // A keyword over 254 UTF-8 bytes loses its last character: 254 'a' plus 'b' is 255 bytes, and
    // trimming the 'b' leaves 254.
    QTest::newRow("255 bytes lose the last character") << ascii254 + QLatin1Char('b') << ascii254.toUtf8();
    QTest::newRow("256 bytes become empty") << QString(256, QLatin1Char('a')) << QByteArray();
    // 84 Chinese characters are 252 bytes; one more makes 255 and is dropped whole.
    const QString chinese84(84, QChar(0x6CD5));
    // 84 three-byte characters are 252 bytes; "abb" brings it to 255, so only the final 'b' goes
    // and 254 bytes remain.
    QTest::newRow("255 bytes, last character one byte")
        << chinese84 + QStringLiteral("abb") << (chinese84 + QStringLiteral("ab")).toUtf8();
    QTest::newRow("255 bytes, last character three bytes") << chinese84 + QChar(0x5E08) << chinese84.toUtf8();
    const QString ascii251(251, QLatin1Char('a'));
    // 251 bytes plus a four-byte character, two UTF-16 units, make 255; the whole character is
    // dropped, never half a surrogate pair, leaving 251.
    QTest::newRow("255 bytes, last character four bytes")
        << ascii251 + QString::fromUtf8("\xF0\x9F\x98\x80") << ascii251.toUtf8();
    // 252 + 2 + 3 = 257 bytes, past the point where trimming applies, so the whole keyword is
    // dropped.
    QTest::newRow("257 bytes") << chinese84 + QStringLiteral("ab") + QChar(0x5E08) << QByteArray();
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestContentApi::searchKeyword()
{
    QFETCH(QString, keyword);
    QFETCH(QByteArray, expected);
    const QByteArray bytes = TContentApi::SearchKeywordBytes(keyword);
    QCOMPARE(bytes, expected);
    // Checked for every row: the result never exceeds 254 bytes and decodes and re-encodes
    // unchanged, so no character was cut mid-sequence.
    QVERIFY(bytes.size() <= 254);
    QCOMPARE(QString::fromUtf8(bytes).toUtf8(), bytes); // still valid UTF-8
}

void TestContentApi::pageCount_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pages");

    // Size 0 means a page of 10: 25 and 30 rows give 3 pages, 31 gives 4, none gives 0.
    QTest::newRow("deck 25") << 25 << 0 << 3;
    QTest::newRow("deck 30") << 30 << 0 << 3;
    QTest::newRow("deck 31") << 31 << 0 << 4;
    QTest::newRow("deck 0") << 0 << 0 << 0;
    QTest::newRow("collection 15") << 15 << 15 << 1;
    QTest::newRow("collection 16") << 16 << 15 << 2;
    QTest::newRow("collection 31") << 31 << 15 << 3;
    // Negative totals give no pages, and a negative size is treated as 10, so 11 rows give 2.
    QTest::newRow("negative total") << -5 << 15 << 0;
    QTest::newRow("negative size means 10") << 11 << -1 << 2;
    // 2147483647 / 10 rounded up is 214748365; computing it as (total + size - 1) / size in int
    // would overflow here.
    QTest::newRow("int32 max") << 2147483647 << 0 << 214748365;
}

void TestContentApi::pageCount()
{
    QFETCH(int, total);
    QFETCH(int, size);
    QFETCH(int, pages);
    QCOMPARE(TContentApi::GetPageCount(total, size), pages);
}

void TestContentApi::articlePageSize()
{
    // 600 / 53 is 11 rows; 600 / 120 would be only 5, and a zero height would divide by zero, yet
    // both give 10.
    QCOMPARE(TContentApi::ArticlePageSize(600, 53), 11);
    QCOMPARE(TContentApi::ArticlePageSize(600, 120), 10);
    QCOMPARE(TContentApi::ArticlePageSize(600, 0), 10);
}

void TestContentApi::collectStatus_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("tip");

    // The status may come as a number or as a numeric string; 1 and 2 have their own texts, any
    // other number gets the error text.
    QTest::newRow("1") << QString::fromUtf8(J("{'status': 1}")) << true << QStringLiteral("卡组收藏成功！");
    QTest::newRow("2 as string") << QString::fromUtf8(J("{'status': '2'}")) << true
                                 << QStringLiteral("卡组已收藏过了！");
    QTest::newRow("0") << QString::fromUtf8(J("{'status': 0}")) << true << QStringLiteral("收藏出错啦！");
    QTest::newRow("3") << QString::fromUtf8(J("{'status': 3}")) << true << QStringLiteral("收藏出错啦！");
    // An empty body, text that is not JSON, or an object without "status" gives false, and nothing
    // is shown.
    QTest::newRow("empty body") << QString() << false << QString();
    QTest::newRow("not JSON") << QStringLiteral("oops") << false << QString();
    QTest::newRow("no status") << QString::fromUtf8(J("{'msg': 1}")) << false << QString();
}

void TestContentApi::collectStatus()
{
    QFETCH(QString, answer);
    QFETCH(bool, shown);
    QFETCH(QString, tip);
    // Starts at -1 so an unset value would stand out; it is read only when the parser reports a
    // status.
    qint32 status = -1;
    QCOMPARE(TContentParser::ParseCollectStatus(answer, &status), shown);
    if (shown)
        QCOMPARE(TContentApi::CollectStatusText(status), tip);
}

// Five elements: the first and third are valid; the second lacks "comment", the fourth is not an
// object, and the fifth has an object for "as". total_rows is a numeric string, the third record
// gives numbers as strings, and its group_card_id is JSON held inside a string.
static const QByteArray DeckListAnswer = J(
    "{'total_rows': '31', 'data': [\n"
    "  {'group_id': 501, 'pf_id': 3, 'subject': '冰法', 'author': '小明', 'c_num': '12', 'time': '2014-03-01 10:00',\n"
    "   'as': 2400, 'comment': '好', 'group_card_id': [{'card_id': 1, 'num': 2, 'cn': '火球术', 'cs': 4, 'as': 0}]},\n"
    "  {'group_id': 502, 'pf_id': 9, 'subject': 'no comment', 'author': 'a', 'c_num': 0, 'time': 't', 'as': 0,\n"
    "   'group_card_id': '[]'},\n"
    "  {'group_id': '503', 'pf_id': '10', 'subject': 42, 'author': 'b', 'c_num': 1, 'time': 't', 'as': '100',\n"
    "   'comment': '', 'group_card_id': '[{\\'card_id\\':2,\\'num\\':1,\\'cn\\':\\'x\\',\\'cs\\':1,\\'as\\':40}]'},\n"
    "  'not an object',\n"
    "  {'group_id': 504, 'pf_id': 1, 'subject': 's', 'author': 'c', 'c_num': 1, 'time': 't', 'as': {'x': 1},\n"
    "   'comment': '', 'group_card_id': '[]'}\n"
    "]}");

void TestContentApi::deckList()
{
    const TParsedList<TUserCardGroupData> list =
        TContentParser::ParseDeckList(QString::fromUtf8(DeckListAnswer), FNames);
    QVERIFY(list.ok);
    QCOMPARE(list.totalRows, 31);
    // Broken elements are counted and skipped, not fatal: reading goes on past them to the valid
    // third record.
    QCOMPARE(list.records.size(), 2);
    QCOMPARE(list.broken, 3); // no "comment", not an object, "as" of the wrong type

    const TUserCardGroupData& first = list.records.at(0);
    QCOMPARE(first.m_Groupid, 501);
    QCOMPARE(first.m_pfid, 3);
    QCOMPARE(first.m_pfname, QStringLiteral("法师"));
    QCOMPARE(first.m_subject, QStringLiteral("冰法"));
    QCOMPARE(first.m_author, QStringLiteral("小明"));
    QCOMPARE(first.m_collect, 12);
    QCOMPARE(first.m_date, QStringLiteral("2014-03-01 10:00"));
    QCOMPARE(first.m_as, 2400);
    QCOMPARE(first.m_comment, QStringLiteral("好"));
    // The card array is stored as compact JSON text with its keys in sorted order, not as the
    // server sent it.
    QCOMPARE(first.m_Group_Cardid, QString::fromUtf8(J("[{'as':0,'card_id':1,'cn':'火球术','cs':4,'num':2}]")));

    const TUserCardGroupData& second = list.records.at(1);
    QCOMPARE(second.m_Groupid, 503);
    QCOMPARE(second.m_pfid, 10);
    // Names come from FNames, which init reset to the built-in names; ids 3 and 10 resolve through
    // them.
    QCOMPARE(second.m_pfname, QStringLiteral("中立"));
    // A numeric subject is kept as its text.
    QCOMPARE(second.m_subject, QStringLiteral("42"));
    QCOMPARE(second.m_as, 100);
    // The card text from a string-wrapped array must itself parse, so the two forms of
    // group_card_id end up alike.
    QVERIFY(TContentParser::ParseDeckCards(second.m_Group_Cardid, second.m_Groupid).ok);
}

void TestContentApi::deckListEnvelope_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("records");

    const QString record = QString::fromUtf8(J("{'group_id': 1, 'pf_id': 1, 'subject': 's', 'author': 'a', 'c_num': 1, "
                                               "'time': 't', 'as': 1, 'comment': '', 'group_card_id': '[]'}"));
    // The same record is reused in every row, so only the envelope changes from row to row.
    QTest::newRow("no rows") << QString::fromUtf8(J("{'total_rows': 0, 'data': []}")) << true << 0 << 0;
    // A total of 0 means no records are read even when data holds one.
    QTest::newRow("zero rows but data") << QString::fromUtf8(J("{'total_rows': 0, 'data': [%1]}")).arg(record) << true
                                        << 0 << 0;
    // A negative total is reported as given, and again no record is read.
    QTest::newRow("negative rows") << QString::fromUtf8(J("{'total_rows': -4, 'data': [%1]}")).arg(record) << true << -4
                                   << 0;
    // 1e12 does not fit in an int, so the answer is refused rather than clamped.
    QTest::newRow("huge rows") << QString::fromUtf8(J("{'total_rows': 1e12, 'data': [%1]}")).arg(record) << false << 0
                               << 0;
    QTest::newRow("no total_rows") << QString::fromUtf8(J("{'data': [%1]}")).arg(record) << false << 0 << 0;
    // With a valid total, a missing or non-array data is still ok and yields no records.
    QTest::newRow("data not an array") << QString::fromUtf8(J("{'total_rows': 3, 'data': {'a': 1}}")) << true << 3 << 0;
    QTest::newRow("data missing") << QString::fromUtf8(J("{'total_rows': 3}")) << true << 3 << 0;
    // Only a top-level object is accepted; an array or non-JSON text fails.
    QTest::newRow("array answer") << QStringLiteral("[%1]").arg(record) << false << 0 << 0;
    QTest::newRow("not JSON") << QStringLiteral("<html>") << false << 0 << 0;
}

void TestContentApi::deckListEnvelope()
{
    QFETCH(QString, answer);
    QFETCH(bool, ok);
    QFETCH(int, total);
    QFETCH(int, records);
    const TParsedList<TUserCardGroupData> list = TContentParser::ParseDeckList(answer, FNames);
    QCOMPARE(list.ok, ok);
    QCOMPARE(list.totalRows, total);
    QCOMPARE(list.records.size(), records);
}

void TestContentApi::collectionList()
{
    // Collection records carry no "c_num" and no "comment".
    const QString answer = QString::fromUtf8(
        J("{'total_rows': 2, 'data': [\n"
          "      {'group_id': 7, 'pf_id': 2, 'subject': '猎人', 'author': 'a', 'time': 't', 'as': 5, 'group_card_id': "
          "[]},\n"
          "      {'group_id': 8, 'pf_id': 2, 'subject': 'x', 'author': 'a', 'time': 't', 'group_card_id': []}]}"));
    const TParsedList<TUserCardGroupData> list = TContentParser::ParseCollectionList(answer, FNames);
    QCOMPARE(list.records.size(), 1);
    QCOMPARE(list.broken, 1);
    QCOMPARE(list.records.at(0).m_Groupid, 7);
    QCOMPARE(list.records.at(0).m_collect, 0);
    QCOMPARE(list.records.at(0).m_comment, QString());
    // An array given directly, not as a string, is stored as its JSON text.
    QCOMPARE(list.records.at(0).m_Group_Cardid, QStringLiteral("[]"));
}

void TestContentApi::articleListStopsAtBrokenElement()
{
    // The second element lacks add_date; the article reader stops there, so the valid third one is
    // never read, while the list still counts as ok.
    const QString answer = QString::fromUtf8(J("{'total_rows': 3, 'data': [\n"
                                               "      {'subject': 'a', 'add_date': 'd', 'remark': 'r1'},\n"
                                               "      {'subject': 'b', 'remark': 'r2'},\n"
                                               "      {'subject': 'c', 'add_date': 'd', 'remark': 'r3'}]}"));
    const TParsedList<TVGIData> list = TContentParser::ParseArticleList(answer, false);
    QVERIFY(list.ok);
    QCOMPARE(list.records.size(), 1);
    QCOMPARE(list.records.at(0).m_remark, QStringLiteral("r1"));
    // Without the video flag, description is not read.
    QCOMPARE(list.records.at(0).m_description, QString());
}

void TestContentApi::videoList()
{
    const QString answer = QString::fromUtf8(J("{'total_rows': 1, 'data': [\n"
                                               "      {'subject': 'v', 'add_date': 'd', 'remark': 'v1', 'thumb': "
                                               "'http://h/t/1.jpg', 'description': 'desc'}]}"));
    // With the video flag, thumb and description are read, and thumb is required.
    const TParsedList<TVGIData> videos = TContentParser::ParseArticleList(answer, true);
    QCOMPARE(videos.records.size(), 1);
    QCOMPARE(videos.records.at(0).m_thumbUrl, QStringLiteral("http://h/t/1.jpg"));
    QCOMPARE(videos.records.at(0).m_description, QStringLiteral("desc"));
    // The same answer without "thumb" is broken as a video list.
    QCOMPARE(TContentParser::ParseArticleList(
                 QString(answer).remove(QString::fromUtf8(J("'thumb': 'http://h/t/1.jpg',"))), true)
                 .records.size(),
             0);
}

void TestContentApi::headlines_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("hasRows");
    QTest::addColumn<QStringList>("items");

    // The first row becomes the big item; each later item shows subject_s trimmed, or the trimmed
    // subject when subject_s is blank; the last row lacks remark and is left out.
    QTest::newRow("big and items") << QString::fromUtf8(
                                          J("{'total_rows': 4, 'data': [\n"
                                            "        {'subject': 'Big', 'subject_s': 'B', 'remark': 'r0'},\n"
                                            "        {'subject': ' Long title ', 'subject_s': '   ', 'remark': 'r1'},\n"
                                            "        {'subject': 'x', 'subject_s': ' Short ', 'remark': 'r2'},\n"
                                            "        {'subject': 'no remark'}]}"))
                                   << true << true
                                   << QStringList{QStringLiteral("Long title"), QStringLiteral("Short")};
    QTest::newRow("no rows") << QString::fromUtf8(J("{'total_rows': 0, 'data': []}")) << true << false << QStringList();
    // If the first row cannot be read, there is no big item and the whole answer fails, even
    // though a valid row follows.
    QTest::newRow("rows but unreadable first")
        << QString::fromUtf8(J("{'total_rows': 2, 'data': [{'remark': 'r'}, {'subject': 's', 'remark': 'r'}]}"))
        << false << false << QStringList();
    QTest::newRow("rows but no data") << QString::fromUtf8(J("{'total_rows': 2}")) << false << false << QStringList();
    QTest::newRow("no total_rows") << QString::fromUtf8(J("{'data': []}")) << false << false << QStringList();
    QTest::newRow("not JSON") << QStringLiteral("garbage") << false << false << QStringList();
}

void TestContentApi::headlines()
{
    QFETCH(QString, answer);
    QFETCH(bool, ok);
    QFETCH(bool, hasRows);
    QFETCH(QStringList, items);
    const THeadlines news = TContentParser::ParseHeadlines(answer);
    QCOMPARE(news.ok, ok);
    QCOMPARE(news.hasRows, hasRows);
    QStringList shown;
    for (const TVGIData& item : news.items)
        shown << item.m_shortCaption;
    QCOMPARE(shown, items);
    // The big item is checked only when rows exist; in the first row it keeps the untrimmed
    // subject and its remark.
    if (hasRows) {
        QCOMPARE(news.big.m_Caption, QStringLiteral("Big"));
        QCOMPARE(news.big.m_remark, QStringLiteral("r0"));
    }
}

void TestContentApi::slideList_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("usable");

    // Fewer than 5 rows are ignored entirely; with more, only the first five fill the slots.
    QTest::newRow("4 rows ignored") << 4 << false;
    QTest::newRow("5 rows") << 5 << true;
    QTest::newRow("7 rows, five used") << 7 << true;
}

void TestContentApi::slideList()
{
    QFETCH(int, rows);
    QFETCH(bool, usable);
    QJsonArray data;
    for (int i = 0; i < rows; ++i) {
        QJsonObject slide{{"subject", QStringLiteral("s%1").arg(i)},
                          {"slide_id", QString::number(100 + i)},
                          {"img", QStringLiteral("http://h/s/%1.jpg").arg(i)},
                          {"link", QStringLiteral("http://h/l/%1").arg(i)},
                          {"remark", "r"}};
        // The third slide loses its link so its slot is kept but marked invalid, while the slots
        // around it stay valid.
        if (i == 2)
            slide.remove(QStringLiteral("link"));
        data.append(slide);
    }
    // Built with QJsonDocument, so total_rows always equals the number of slides.
    const QJsonObject answer{{"total_rows", rows}, {"data", data}};
    const TSlideList slides = TContentParser::ParseSlideList(QString::fromUtf8(QJsonDocument(answer).toJson()));
    QVERIFY(slides.ok);
    QCOMPARE(slides.usable, usable);
    if (!usable) {
        QVERIFY(slides.slots.isEmpty());
        return;
    }
    QCOMPARE(slides.slots.size(), 5);
    QCOMPARE(slides.valid, (QList<bool>{true, true, false, true, true}));
    QCOMPARE(slides.slots.at(4).m_slideId, QStringLiteral("104"));
    QCOMPARE(slides.slots.at(4).m_imageUrl, QStringLiteral("http://h/s/4.jpg"));
    QCOMPARE(slides.slots.at(4).m_URL, QStringLiteral("http://h/l/4"));
}

void TestContentApi::search()
{
    const QString answer = QString::fromUtf8(
        J("{\n"
          "      'card': {'total_rows': 2, 'data': [\n"
          "        {'card_id': 389, 'cn': '火球术', 'en': 'Fireball', 'pf_id': 3, 'tp': '法术', 'ry_lv': '基本', "
          "'ry_txt': '免费',\n"
          "         'cs': 4, 'dp': '0', 'as': 0, 'ds': '造成6点伤害', 'st': 'text'},\n"
          "        {'card_id': 390, 'cn': 'broken'}]},\n"
          "      'posts': {'total_rows': 1, 'data': [{'subject': '攻略', 'type': '1', 'remark': 'g1'}]},\n"
          "      'group': {'total_rows': 0, 'data': [\n"
          "        {'group_id': 1, 'pf_id': 1, 'subject': 's', 'author': 'a', 'time': 't', 'group_card_id': '[]', "
          "'as': 1}]}}"));
    const TSearchResult result = TContentParser::ParseSearch(answer, FNames);
    QVERIFY(result.ok);
    QCOMPARE(result.cards.size(), 1);
    const TCardInfoRec& card = result.cards.at(0);
    QCOMPARE(card.m_id, 389);
    QCOMPARE(card.m_cn, QStringLiteral("火球术"));
    QCOMPARE(card.m_en, QStringLiteral("Fireball"));
    QCOMPARE(card.m_pfid, 3);
    QCOMPARE(card.m_tp, QStringLiteral("法术"));
    QCOMPARE(card.m_ry_lv, QStringLiteral("基本"));
    QCOMPARE(card.m_ry_txt, QStringLiteral("免费"));
    QCOMPARE(card.m_cs, 4);
    QCOMPARE(card.m_dp, 0);
    QCOMPARE(card.m_ds, QStringLiteral("造成6点伤害"));
    QCOMPARE(card.m_st, QStringLiteral("text"));
    QCOMPARE(result.posts.size(), 1);
    QCOMPARE(result.posts.at(0).m_type, 1);
    QCOMPARE(result.posts.at(0).m_remark, QStringLiteral("g1"));
    // A total_rows of 0 wins over the record present in data.
    QCOMPARE(result.groups.size(), 0); // total_rows 0

    // A section of the wrong type just gives an empty list; only a non-object answer makes the
    // search fail.
    const TSearchResult missing = TContentParser::ParseSearch(QString::fromUtf8(J("{'posts': 5}")), FNames);
    QVERIFY(missing.ok);
    QVERIFY(missing.cards.isEmpty() && missing.posts.isEmpty() && missing.groups.isEmpty());
    QVERIFY(!TContentParser::ParseSearch(QStringLiteral("[]"), FNames).ok);
}

void TestContentApi::deckCards_data()
{
    QTest::addColumn<QString>("cards");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("count");

    // Fifteen entries with ids 100 to 114, each with num 2; the first has no leading comma, so the
    // array stays valid.
    QString fifteen;
    for (int i = 0; i < 15; ++i)
        fifteen += QString::fromUtf8(J("%1{'card_id': %2, 'num': 2, 'cn': 'c', 'cs': 1, 'as': 40}"))
                       .arg(i ? QStringLiteral(",") : QString())
                       .arg(100 + i);
    // cardCount sums num over the kept entries: 15 x 2 = 30.
    QTest::newRow("15 entries of 2") << "[" + fifteen + "]" << true << 15 << 30;
    // An entry without num is skipped, so only the first counts: 1 row, 2 cards.
    QTest::newRow("an entry without num skipped")
        << QString::fromUtf8(J(
               "[{'card_id': 1, 'num': 2, 'cn': 'a', 'cs': 1, 'as': 1}, {'card_id': 2, 'cn': 'b', 'cs': 1, 'as': 1}]"))
        << true << 1 << 2;
    // Numeric strings are converted, and a numeric cn is accepted.
    QTest::newRow("numbers as strings") << QString::fromUtf8(
                                               J("[{'card_id': '5', 'num': '1', 'cn': 7, 'cs': '0', 'as': '400'}]"))
                                        << true << 1 << 1;
    // An empty array fails like empty or invalid text, since a deck needs at least one card.
    QTest::newRow("empty array") << QStringLiteral("[]") << false << 0 << 0;
    QTest::newRow("empty text") << QString() << false << 0 << 0;
    QTest::newRow("not JSON") << QStringLiteral("[{") << false << 0 << 0;
    QTest::newRow("object") << QString::fromUtf8(J("{'card_id': 1}")) << false << 0 << 0;
}

void TestContentApi::deckCards()
{
    QFETCH(QString, cards);
    QFETCH(bool, ok);
    QFETCH(int, rows);
    QFETCH(int, count);
    const TDeckCards deck = TContentParser::ParseDeckCards(cards, 42);
    QCOMPARE(deck.ok, ok);
    QCOMPARE(deck.cards.size(), rows);
    QCOMPARE(deck.cardCount, count);
    for (const TViewCardDetailData& card : deck.cards)
        QCOMPARE(card.m_Groupid, 42);
}

// Ids run from 1 to count with distinct names; with duplicateOf set, one more element repeats that
// id, written as a string, under another name.
static QString classListAnswer(int total, int count, int duplicateOf = 0)
{
    QJsonArray data;
    for (int id = 1; id <= count; ++id)
        data.append(QJsonObject{{"pf_id", id}, {"cn", QStringLiteral("站点%1").arg(id)}});
    if (duplicateOf)
        data.append(QJsonObject{{"pf_id", QString::number(duplicateOf)}, {"cn", QStringLiteral("重复")}});
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"total_rows", total}, {"data", data}}).toJson());
}

void TestContentApi::classList_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("count");

    // Ten classes replace the table, while nine are treated as a partial list and the current
    // names are kept.
    QTest::newRow("ten classes") << classListAnswer(10, 10) << int(TClassListUpdate::Action::Replace) << 10;
    QTest::newRow("nine classes") << classListAnswer(9, 9) << int(TClassListUpdate::Action::Keep) << 0;
    // Eleven elements with id 3 twice: the first name is kept, which leaves 10 names and "站点3" for
    // id 3.
    QTest::newRow("duplicate id keeps the first")
        << classListAnswer(11, 10, 3) << int(TClassListUpdate::Action::Replace) << 10;
    QTest::newRow("not JSON") << QStringLiteral("<html>") << int(TClassListUpdate::Action::Clear) << 0;
    QTest::newRow("no total_rows") << QString::fromUtf8(J("{'data': []}")) << int(TClassListUpdate::Action::Clear) << 0;
    QTest::newRow("rows but no data") << QString::fromUtf8(J("{'total_rows': 10}"))
                                      << int(TClassListUpdate::Action::Clear) << 0;
    // One element with a non-numeric pf_id makes the whole answer fail and the table is cleared.
    QTest::newRow("unreadable element")
        << QString::fromUtf8(J("{'total_rows': 10, 'data': [{'pf_id': 1, 'cn': 'a'}, {'pf_id': 'x', 'cn': 'b'}]}"))
        << int(TClassListUpdate::Action::Clear) << 0;
}

void TestContentApi::classList()
{
    QFETCH(QString, answer);
    QFETCH(int, action);
    QFETCH(int, count);
    const TClassListUpdate update = TContentParser::ParseClassList(answer, {});
    QCOMPARE(int(update.action), action);
    QCOMPARE(update.names.size(), count);
    // Checked only when the table is replaced, the only action that carries names.
    if (update.action == TClassListUpdate::Action::Replace)
        QCOMPARE(update.names.value(3), QStringLiteral("站点3"));
}

void TestContentApi::fillPfNames()
{
    QSignalSpy changed(&FNames, &TPfNames::changed);
    QCOMPARE(FNames.GetPfName(3), QStringLiteral("法师"));
    // A partial list changes nothing and emits nothing.
    TContentParser::FillPfNames(classListAnswer(9, 9), &FNames);
    QCOMPARE(FNames.GetPfName(3), QStringLiteral("法师")); // a partial list is not used
    QCOMPARE(changed.size(), 0);

    // Ten elements replace the table and emit once; an id missing from the fetched table then
    // gives an empty name rather than a built-in one.
    TContentParser::FillPfNames(classListAnswer(12, 10), &FNames);
    QCOMPARE(FNames.Count(), 10);
    QCOMPARE(FNames.GetPfName(3), QStringLiteral("站点3"));
    QCOMPARE(FNames.GetPfName(11), QString());
    QCOMPARE(changed.size(), 1);

    // An unreadable answer clears the table, which emits again, and lookups go back to the
    // built-in names.
    TContentParser::FillPfNames(QStringLiteral("not json"), &FNames);
    QCOMPARE(FNames.Count(), 0);
    QCOMPARE(FNames.GetPfName(3), QStringLiteral("法师"));
    QCOMPARE(changed.size(), 2);
}

void TestContentApi::safeFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");

    QTest::newRow("slide") << QStringLiteral("1024.jpg") << true;
    // A query suffix is allowed, as are non-ASCII names and dots inside a name.
    QTest::newRow("thumb with query") << QStringLiteral("v1.jpg?x=1") << true;
    QTest::newRow("chinese") << QStringLiteral("视频.jpg") << true;
    QTest::newRow("dots inside") << QStringLiteral("a..b.jpg") << true;
    // ".", "..", any path separator, control characters, an empty name and one of 256 characters
    // are all refused.
    QTest::newRow("parent") << QStringLiteral("..") << false;
    QTest::newRow("current") << QStringLiteral(".") << false;
    QTest::newRow("traversal") << QStringLiteral("../../.bashrc") << false;
    QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << false;
    QTest::newRow("backslash") << QStringLiteral("..\\x.jpg") << false;
    QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral(".jpg") << false;
    QTest::newRow("newline") << QStringLiteral("a\n.jpg") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("too long") << QString(256, QLatin1Char('a')) << false;
}

void TestContentApi::safeFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(TSafeFileName::IsSafe(name), safe);
    // PathIn returns an empty string for a refused name, and the directory joined with the name
    // otherwise.
    const QString path = TSafeFileName::PathIn(QStringLiteral("/tmp/cache/"), name);
    QCOMPARE(path.isEmpty(), !safe);
    if (safe)
        QCOMPARE(path, QStringLiteral("/tmp/cache/") + name);
}

// Creates an application object without a GUI, which the QSignalSpy checks in fillPfNames run
// under.
QTEST_GUILESS_MAIN(TestContentApi)
#include "tst_contentapi.moc"
