// The demo site as the program and the end-to-end tests meet it: list envelopes, paging and class
// filters, legal decks with their dust totals, collections, the signed forum login, pictures, the
// signed update, injected faults and the request log.

#include "CardTable.h"
#include "DemoSite.h"
#include "DeploySettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <sodium.h>
#include <sys/stat.h>

#include <memory>

namespace {

// QJsonDocument::fromJson yields a null document for text that is not JSON, and object() of that
// is an empty object. A broken or empty body therefore gives defaults for every field, which is
// why several checks use toInt(-1) to tell a missing total_rows from an explicit 0.
QJsonObject jsonObject(const QByteArray& body)
{
    return QJsonDocument::fromJson(body).object();
}

// Works on raw bytes, so whatever encoding the caller chose is kept in the escapes: GBK in
// loginQuery, UTF-8 in search.
QString percentEncoded(const QByteArray& bytes)
{
    // Every byte other than a letter, a digit or - . _ ~, with upper-case hex digits.
    return QString::fromLatin1(bytes.toPercentEncoding());
}

} // namespace

// Most tests share one DemoSite started in initTestCase. cleanup resets it after every test
// function and every data row, so collections, faults and the request log do not carry between
// them. Tests that need start-up options build a DemoSite of their own for that function.
class TestDemoSite : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase and destroyed in cleanupTestCase, so every other slot may
    // dereference it unchecked.
    std::unique_ptr<DemoSite> FSite;
    // Lives as long as the test object, so the deploy file written by deployCarriesTheDemoKey
    // stays readable while TDeploySettings::LoadFile parses it.
    QTemporaryDir FDeployDir;

    // The site's credentials are appended straight onto the text, so the path must already carry a
    // query string. The optional status pointer is handed to DemoSite::get unchanged.
    QJsonObject api(const QString& pathAndQuery, int* status = nullptr)
    {
        return jsonObject(FSite->get(pathAndQuery + FSite->credentials(), status));
    }
    // A field of one row of a list answer's "data".
    QJsonValue dataField(const QString& pathAndQuery, int row, const char* name)
    {
        // A row past the end of "data" gives an empty object, so the result is then an undefined
        // value, whose toString() is empty.
        return api(pathAndQuery).value(QLatin1String("data")).toArray().at(row).toObject().value(QLatin1String(name));
    }
    // Fetches every deck across all classes in pages of 100 and stops at the first page whose
    // "data" is empty. deckList checks that a page past the last one comes back empty. For
    // example, 320 decks take pages 1 to 4, and page 5 ends the loop.
    QJsonArray allDecks()
    {
        QJsonArray decks;
        // The loop has no upper bound: it ends only through the return on an empty page.
        for (int page = 1;; ++page) {
            const QJsonArray data =
                api(QStringLiteral("/hs/api/group/data?group_id=&pf_id=&page=%1&pagesize=100&ignore=content&c_num=1")
                        .arg(page))
                    .value(QLatin1String("data"))
                    .toArray();
            if (data.isEmpty())
                return decks;
            for (const QJsonValue& deck : data)
                decks.append(deck);
        }
    }
    // Builds the signed forum login request. The user name and password are encoded as GBK. The
    // inner digest is the MD5 hex of user bytes, password bytes and timestamp, in that order. The
    // outer sign is the MD5 hex of that digest followed by the deploy value LoginSalt. With
    // goodSign false, one hex digit of the sign is changed, so only the signature is wrong.
    QByteArray loginQuery(const QString& user, const QString& password, bool goodSign)
    {
        QStringEncoder gbk("GBK");
        const QByteArray userBytes = gbk.encode(user);
        const QByteArray passwordBytes = gbk.encode(password);
        // Decimal seconds since the epoch, shifted by 28800 seconds; the same text goes into the
        // inner hash and into the query.
        const QByteArray timestamp = QByteArray::number(QDateTime::currentSecsSinceEpoch() + 28800);
        const QByteArray inner =
            QCryptographicHash::hash(QByteArray(userBytes + passwordBytes + timestamp), QCryptographicHash::Md5)
                .toHex();
        QByteArray sign =
            QCryptographicHash::hash(QByteArray(inner + FSite->deployValue(QStringLiteral("LoginSalt")).toLatin1()),
                                     QCryptographicHash::Md5)
                .toHex();
        // Swapping the first digit between '0' and '1' keeps a 32-character hex string that always
        // differs from the right sign.
        if (!goodSign)
            sign[0] = sign[0] == '0' ? '1' : '0';
        // Both names are percent-encoded from their GBK bytes. Reserved characters such as & = # +
        // % and space, used by one login_data row, therefore reach the site as data and do not
        // split the query.
        return "/plugin.php?id=mirva_game&game=32gx&opt=login&sign=" + sign + "&timestamp=" + timestamp +
               "&username=" + percentEncoded(userBytes).toLatin1() +
               "&password=" + percentEncoded(passwordBytes).toLatin1();
    }

private Q_SLOTS:
    // Runs once before any test. sodium_init returns 0, or 1 if libsodium was already set up, and
    // -1 on failure; it must succeed before updateSignature calls crypto_sign_verify_detached.
    void initTestCase()
    {
        QVERIFY(sodium_init() >= 0);
        FSite = std::make_unique<DemoSite>();
        QVERIFY2(FSite->isRunning(), qPrintable(FSite->errorText()));
        // The site listens on the loopback address with a port that is not fixed, so tests build
        // URLs from baseUrl() rather than from a constant.
        QVERIFY(FSite->baseUrl().startsWith(QLatin1String("http://127.0.0.1:")));
    }
    void cleanupTestCase() { FSite.reset(); }
    // Runs after each test function and after each data row of a data-driven test. The QVERIFY
    // makes a failed reset fail that test.
    void cleanup() { QVERIFY(FSite->reset()); }

    // An empty pagesize gives the site's default of 10 rows per page. The "mage page 4" row
    // expects 6 rows: pages 1 to 3 hold 30 class 3 decks and page 4 the remaining 6, so class 3
    // has 36. The "page size 15" row reads page 3, which is rows 31 to 45 of the full list.
    void deckList_data()
    {
        QTest::addColumn<QString>("query");
        // Class 0 means no filter, so every class may appear.
        QTest::addColumn<int>("pfId"); // expected class of every record, 0 for any
        QTest::addColumn<int>("rows");
        QTest::newRow("all classes, first page")
            << "group_id=&pf_id=&page=1&pagesize=&ignore=content&c_num=1" << 0 << 10;
        QTest::newRow("warlock") << "group_id=&pf_id=9&page=1&pagesize=&ignore=content&c_num=1" << 9 << 10;
        QTest::newRow("class 0 is every class")
            << "group_id=&pf_id=0&page=2&pagesize=&ignore=content&c_num=1" << 0 << 10;
        QTest::newRow("mage page 4 of 10 rows")
            << "group_id=&pf_id=3&page=4&pagesize=&ignore=content&c_num=1" << 3 << 6;
        // A page far past the end must give an empty "data" array; allDecks depends on this to
        // stop.
        QTest::newRow("past the last page") << "group_id=&pf_id=3&page=40&pagesize=&ignore=content&c_num=1" << 3 << 0;
        QTest::newRow("page size 15") << "group_id=&pf_id=&page=3&pagesize=15&ignore=content&c_num=1" << 0 << 15;
    }
    void deckList()
    {
        QFETCH(QString, query);
        QFETCH(int, pfId);
        QFETCH(int, rows);
        int status = 0;
        // The query is given without the leading path, and api appends the credentials after it.
        const QJsonObject answer = api(QStringLiteral("/hs/api/group/data?") + query, &status);
        QCOMPARE(status, 200);
        const int total = answer.value(QLatin1String("total_rows")).toInt();
        // Lower bounds only: at least 300 decks in all, and at least 30 per class when filtered.
        QVERIFY(total >= (pfId == 0 ? 300 : 30));
        const QJsonArray data = answer.value(QLatin1String("data")).toArray();
        QCOMPARE(data.size(), rows);
        for (const QJsonValue& value : data) {
            const QJsonObject deck = value.toObject();
            for (const char* member :
                 {"group_id", "pf_id", "subject", "author", "c_num", "time", "as", "comment", "group_card_id"})
                QVERIFY2(deck.contains(QLatin1String(member)), member);
            // ignore=content must take the field out of every record, not just leave it empty.
            QVERIFY(!deck.contains(QLatin1String("content")));
            // The deck's cards arrive as JSON text inside a string, not as a nested array;
            // decksAreLegal and search parse it a second time.
            QVERIFY(deck.value(QLatin1String("group_card_id")).isString());
            if (pfId != 0)
                QCOMPARE(deck.value(QLatin1String("pf_id")).toInt(), pfId);
        }
    }

    // Walks every page of class 5 at the default page size of 10. With, for example, 36 decks, (36
    // + 9) / 10 gives 4 pages. If pages overlapped or skipped a deck, the distinct group_id values
    // would not add up to total_rows.
    void pagesDoNotOverlap()
    {
        const QString form =
            QStringLiteral("/hs/api/group/data?group_id=&pf_id=5&page=%1&pagesize=&ignore=content&c_num=1");
        const QJsonObject first = api(form.arg(1));
        const int total = first.value(QLatin1String("total_rows")).toInt();
        QSet<int> seen;
        for (int page = 1; page <= (total + 9) / 10; ++page)
            for (const QJsonValue& deck : api(form.arg(page)).value(QLatin1String("data")).toArray())
                seen.insert(deck.toObject().value(QLatin1String("group_id")).toInt());
        QCOMPARE(seen.size(), total);
    }

    // When the card file is missing, the map stays empty and only the checks that need no card
    // data run: deck text form, entry keys, copies, the 30-card total and the dust sum.
    void decksAreLegal()
    {
        // The card data the site reads, when it is there: classes and names can be checked too.
        QHash<int, QJsonObject> cards;
        // MIRVAHS_SHARED_DATA_DIR is a string literal joined at compile time with the file name.
        QFile file(QStringLiteral(MIRVAHS_SHARED_DATA_DIR "/cards.json"));
        if (file.open(QIODevice::ReadOnly))
            for (const QJsonValue& card : QJsonDocument::fromJson(file.readAll()).array())
                cards.insert(card.toObject().value(QLatin1String("card_id")).toInt(), card.toObject());

        const QJsonArray decks = allDecks();
        QVERIFY(decks.size() >= 300);
        QSet<int> classes;
        for (const QJsonValue& value : decks) {
            const QJsonObject deck = value.toObject();
            const int pfId = deck.value(QLatin1String("pf_id")).toInt();
            classes.insert(pfId);
            const QString text = deck.value(QLatin1String("group_card_id")).toString();
            // The deck text must be serialised with "cs" as the first key of the first entry; only
            // the first 40 characters are shown on failure.
            QVERIFY2(text.startsWith(QLatin1String("[{\"cs\":")), qPrintable(text.left(40)));
            int count = 0;
            int dust = 0;
            QSet<int> ids;
            for (const QJsonValue& entryValue : QJsonDocument::fromJson(text.toUtf8()).array()) {
                const QJsonObject entry = entryValue.toObject();
                // Each entry has exactly five keys; the loop reads card_id, num, as, cn and cs
                // among them.
                QCOMPARE(entry.keys().size(), 5);
                const int id = entry.value(QLatin1String("card_id")).toInt();
                const int num = entry.value(QLatin1String("num")).toInt();
                const int as = entry.value(QLatin1String("as")).toInt();
                // A card appears in at most one entry, and its copies are carried in num rather
                // than in repeated entries.
                QVERIFY(!ids.contains(id));
                ids.insert(id);
                QVERIFY(num >= 1 && num <= 2);
                if (as == 1600) // only legendary cards cost 1600 to craft
                    QCOMPARE(num, 1);
                count += num;
                // The dust total adds num times the craft cost. For example, two copies at 40 and
                // one at 1600 give 2*40 + 1600 = 1680, which must equal the deck's own "as".
                dust += num * as;
                if (!cards.isEmpty()) {
                    const QJsonObject card = cards.value(id);
                    const int cardClass = card.value(QLatin1String("pf_id")).toInt();
                    // A card must belong to the deck's class or to class 10, the last row of
                    // classList.
                    QVERIFY2(cardClass == pfId || cardClass == 10, qPrintable(QString::number(id)));
                    QCOMPARE(entry.value(QLatin1String("cn")).toString(), card.value(QLatin1String("cn")).toString());
                    QCOMPARE(as, card.value(QLatin1String("as")).toInt());
                    QCOMPARE(entry.value(QLatin1String("cs")).toInt(), card.value(QLatin1String("cs")).toInt());
                }
            }
            QCOMPARE(count, 30);
            QCOMPARE(deck.value(QLatin1String("as")).toInt(), dust);
        }
        // The decks cover nine distinct pf_id values, one fewer than the ten entries classList
        // reports.
        QCOMPARE(classes.size(), 9);
    }

    void classList()
    {
        // This list takes no page arguments and must return all ten classes at once.
        const QJsonObject answer = api(QStringLiteral("/hs/api/pf/data?pf_id=&cn=&en="));
        QCOMPARE(answer.value(QLatin1String("total_rows")).toInt(), 10);
        const QJsonArray data = answer.value(QLatin1String("data")).toArray();
        QCOMPARE(data.size(), 10);
        // Row 2 carries this Chinese name; deckList uses pf_id 3 for the row it calls mage.
        QCOMPARE(data.at(2).toObject().value(QLatin1String("cn")).toString(), QStringLiteral("法师"));
        QCOMPARE(data.at(9).toObject().value(QLatin1String("pf_id")).toInt(), 10);
    }

    // Each row fails the check in a different way. "wrong sign" keeps the real serial and sends a
    // sign of 32 zeros, "wrong serial" keeps the real sign, and "none" sends no credentials at
    // all.
    void credentialsAreChecked_data()
    {
        QTest::addColumn<QString>("tail");
        QTest::newRow("wrong sign") << QStringLiteral("&serial=%1&sign=00000000000000000000000000000000&token=");
        QTest::newRow("wrong serial") << QStringLiteral("&serial=1111111111111&sign=%2&token=");
        QTest::newRow("none") << QString();
    }
    void credentialsAreChecked()
    {
        QFETCH(QString, tail);
        QString query =
            QStringLiteral("/hs/api/group/data?group_id=&pf_id=&page=1&pagesize=&ignore=content&c_num=1") + tail;
        // replace() is used rather than arg(): a row without a given placeholder stays unchanged,
        // and the row with none needs no substitution.
        query.replace(QLatin1String("%1"), FSite->deployValue(QStringLiteral("Serial")));
        query.replace(QLatin1String("%2"), FSite->deployValue(QStringLiteral("Sign")));
        int status = 0;
        // Calls FSite->get directly instead of api, so that api's valid credentials are not
        // appended.
        const QJsonObject answer = jsonObject(FSite->get(query, &status));
        QCOMPARE(status, 403);
        // The refusal must still be a well-formed list answer: status 403, an explicit total_rows
        // of 0 and an empty "data" array.
        QCOMPARE(answer.value(QLatin1String("total_rows")).toInt(-1), 0);
        QVERIFY(answer.value(QLatin1String("data")).toArray().isEmpty());
    }

    // Collects the first class 4 deck as uid 7 and checks the status codes. Status 1 is a first
    // collect, 2 a repeat, and 0 an unknown group or uid 0. The test then checks the collection
    // list by class and the deck's c_num. The demo account's seeded collection checks the paging
    // of the same list.
    void collectAndCollection()
    {
        // tester (uid 7) starts with an empty collection.
        const QString list = QStringLiteral(
            "/hs/api/collection/data?group_id=&pf_id=%1&page=1&pagesize=15&ignore=content|comment&uid=7");
        // An empty pf_id filter lists every class; toInt(-1) makes a missing total_rows fail
        // rather than pass as 0.
        QCOMPARE(api(list.arg(QString())).value(QLatin1String("total_rows")).toInt(-1), 0);

        const QJsonObject deck =
            api(QStringLiteral("/hs/api/group/data?group_id=&pf_id=4&page=1&pagesize=&ignore=content&c_num=1"))
                .value(QLatin1String("data"))
                .toArray()
                .at(0)
                .toObject();
        const int groupId = deck.value(QLatin1String("group_id")).toInt();
        const int collects = deck.value(QLatin1String("c_num")).toInt();
        const QString collect = QStringLiteral("/hs/api/collection/collect?group_id=%1&uid=%2");
        // The first arg() fills %1 with the group id and the second fills %2 with the uid.
        QCOMPARE(api(collect.arg(groupId).arg(7)).value(QLatin1String("status")).toInt(), 1);
        QCOMPARE(api(collect.arg(groupId).arg(7)).value(QLatin1String("status")).toInt(), 2);
        QCOMPARE(api(collect.arg(999999).arg(7)).value(QLatin1String("status")).toInt(), 0);
        QCOMPARE(api(collect.arg(groupId).arg(0)).value(QLatin1String("status")).toInt(), 0);

        const QJsonObject mine = api(list.arg(4));
        QCOMPARE(mine.value(QLatin1String("total_rows")).toInt(), 1);
        const QJsonObject record = mine.value(QLatin1String("data")).toArray().at(0).toObject();
        QCOMPARE(record.value(QLatin1String("group_id")).toInt(), groupId);
        // The collection list drops "comment" because of ignore=content|comment, and it never
        // carries c_num at all.
        QVERIFY(!record.contains(QLatin1String("comment")));
        QVERIFY(!record.contains(QLatin1String("c_num")));
        QCOMPARE(record.value(QLatin1String("group_card_id")).toString(),
                 deck.value(QLatin1String("group_card_id")).toString());
        // The collected deck is class 4, so filtering the same collection by class 3 must give
        // nothing.
        QCOMPARE(api(list.arg(3)).value(QLatin1String("total_rows")).toInt(-1), 0);

        const QJsonObject again =
            api(QStringLiteral("/hs/api/group/data?group_id=%1&pf_id=&page=1&pagesize=&ignore=content&c_num=1")
                    .arg(groupId))
                .value(QLatin1String("data"))
                .toArray()
                .at(0)
                .toObject();
        // Exactly one more than before: the repeated collect that answered 2 must not have counted
        // again.
        QCOMPARE(again.value(QLatin1String("c_num")).toInt(), collects + 1);

        // demo (uid 1024) has 20 decks, 3 of them Mage decks.
        const QString demo = QStringLiteral(
            "/hs/api/collection/data?group_id=&pf_id=%1&page=%2&pagesize=15&ignore=content|comment&uid=1024");
        // The first call fills %1 with an empty string, so its %2 is still there for the page
        // number.
        QCOMPARE(api(demo.arg(QString()).arg(1)).value(QLatin1String("total_rows")).toInt(), 20);
        // Page 2 at 15 rows per page holds the 20 - 15 = 5 decks left over.
        QCOMPARE(api(demo.arg(QString()).arg(2)).value(QLatin1String("data")).toArray().size(), 5);
        QCOMPARE(api(demo.arg(3).arg(1)).value(QLatin1String("total_rows")).toInt(), 3);
    }

    // "rows" is the number of records expected on the requested page, and "atLeast" a lower bound
    // on total_rows. "members" must appear in every record, and "absent" are the fields named by
    // ignore that must be left out. The slide list is asked with an empty pagesize and expects 6
    // records.
    void articleLists_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("atLeast");
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("news")
            << "/hs/api/posts/data?posts_id=&type=2&page=&pagesize=13&ignore=content|description|keywords" << 13 << 30
            << QStringList{"subject", "subject_s", "add_date", "remark"}
            << QStringList{"content", "description", "keywords"};
        QTest::newRow("guides") << "/hs/api/posts/data?posts_id=&type=1&page=&pagesize=11&ignore=content|description"
                                << 11 << 30 << QStringList{"subject", "add_date", "remark"}
                                << QStringList{"content", "description"};
        QTest::newRow("videos") << "/hs/api/video/data?video_id=&page=1&pagesize=10&ignore=content" << 10 << 20
                                << QStringList{"subject", "add_date", "remark", "thumb", "description"}
                                << QStringList{"content"};
        QTest::newRow("slides") << "/hs/api/slide/data?slide_id=&ignore=description|content&page=1&pagesize=" << 6 << 5
                                << QStringList{"subject", "slide_id", "img", "link", "remark"}
                                << QStringList{"content", "description"};
    }
    void articleLists()
    {
        QFETCH(QString, query);
        QFETCH(int, rows);
        QFETCH(int, atLeast);
        QFETCH(QStringList, members);
        QFETCH(QStringList, absent);
        const QJsonObject answer = api(query);
        QVERIFY(answer.value(QLatin1String("total_rows")).toInt() >= atLeast);
        const QJsonArray data = answer.value(QLatin1String("data")).toArray();
        QCOMPARE(data.size(), rows);
        for (const QJsonValue& value : data) {
            const QJsonObject record = value.toObject();
            for (const QString& member : members)
                QVERIFY2(record.contains(member), qPrintable(member));
            for (const QString& member : absent)
                QVERIFY2(!record.contains(member), qPrintable(member));
            // Any picture or link field present must be an absolute URL under this site's base
            // URL. pictures_data relies on this when it strips that prefix to get a path.
            for (const char* url : {"thumb", "img", "link"})
                if (record.contains(QLatin1String(url)))
                    QVERIFY(
                        record.value(QLatin1String(url)).toString().startsWith(FSite->baseUrl() + QLatin1Char('/')));
        }
    }

    // Searches by a card name and checks the card, group and posts sections of the answer. The
    // form's %1 is the keyword, %2 switches the group section on or off, and %3 is the uid whose
    // collection is searched. Every *_page is -1 and every *_pagesize is empty.
    void search()
    {
        // A card of one of demo's collected decks, searched by its Chinese and by its English name.
        const QJsonObject deck =
            api(QStringLiteral(
                    "/hs/api/collection/data?group_id=&pf_id=&page=1&pagesize=15&ignore=content|comment&uid=1024"))
                .value(QLatin1String("data"))
                .toArray()
                .at(0)
                .toObject();
        // Takes the last entry of the deck's card list, so the card searched for is surely in that
        // deck.
        const QJsonObject entry =
            QJsonDocument::fromJson(deck.value(QLatin1String("group_card_id")).toString().toUtf8())
                .array()
                .last()
                .toObject();
        const QString name = entry.value(QLatin1String("cn")).toString();
        const int cardId = entry.value(QLatin1String("card_id")).toInt();
        const QString form = QStringLiteral(
            "/hs/api/search/data?keyword=%1&group=%2&c_ignore=description|content|author&c_page=-1&c_pagesize="
            "&p_ignore=description|content|thumb|author|v_url&p_page=-1&p_pagesize=&g_group_id=&g_pf_id=&g_page=-1"
            "&g_pagesize=&g_ignore=content&g_uid=%3");
        // Gathers the given id field of every row in one section's "data".
        auto ids = [](const QJsonObject& section, const char* key) {
            QSet<int> found;
            for (const QJsonValue& v : section.value(QLatin1String("data")).toArray())
                found.insert(v.toObject().value(QLatin1String(key)).toInt());
            return found;
        };

        // The Chinese name is sent as percent-encoded UTF-8. group=1 with uid 1024 asks for the
        // group section too.
        const QJsonObject byName = api(form.arg(percentEncoded(name.toUtf8())).arg(1).arg(1024));
        const QJsonObject cards = byName.value(QLatin1String("card")).toObject();
        QVERIFY(ids(cards, "card_id").contains(cardId));
        // The card section must hand back all its matches at once, with no paging.
        QCOMPARE(cards.value(QLatin1String("total_rows")).toInt(), cards.value(QLatin1String("data")).toArray().size());
        QVERIFY(ids(byName.value(QLatin1String("group")).toObject(), "group_id")
                    .contains(deck.value(QLatin1String("group_id")).toInt()));
        // If the card is not among the results, this stays empty and the member checks below fail.
        QJsonObject card;
        for (const QJsonValue& v : cards.value(QLatin1String("data")).toArray())
            if (v.toObject().value(QLatin1String("card_id")).toInt() == cardId)
                card = v.toObject();
        for (const char* member :
             {"card_id", "cn", "en", "pf_id", "tp", "ry_lv", "ry_txt", "cs", "dp", "as", "ds", "st"})
            QVERIFY2(card.contains(QLatin1String(member)), member);

        // Lower-casing the English name checks that the match does not depend on letter case.
        const QString english = card.value(QLatin1String("en")).toString().toLower();
        const QJsonObject byEnglish = api(form.arg(percentEncoded(english.toUtf8())).arg(0).arg(QString()));
        QVERIFY(ids(byEnglish.value(QLatin1String("card")).toObject(), "card_id").contains(cardId));
        // With group=0, the answer has no group section at all, not even an empty one.
        QVERIFY(!byEnglish.contains(QLatin1String("group")));

        const QJsonObject news =
            api(QStringLiteral("/hs/api/posts/data?posts_id=&type=2&page=&pagesize=1&ignore=content"))
                .value(QLatin1String("data"))
                .toArray()
                .at(0)
                .toObject();
        const QJsonObject byTitle = api(
            form.arg(percentEncoded(news.value(QLatin1String("subject")).toString().toUtf8())).arg(0).arg(QString()));
        QVERIFY(ids(byTitle.value(QLatin1String("posts")).toObject(), "posts_id")
                    .contains(news.value(QLatin1String("posts_id")).toInt()));
        const QJsonObject post =
            byTitle.value(QLatin1String("posts")).toObject().value(QLatin1String("data")).toArray().at(0).toObject();
        QCOMPARE(post.value(QLatin1String("type")).toInt(), 2);
        // p_ignore lists thumb, so a matching post must come back without it.
        QVERIFY(!post.contains(QLatin1String("thumb")));

        // An empty keyword must give an explicit card total of 0, not a missing field.
        const QJsonObject empty = api(form.arg(QString()).arg(0).arg(QString()));
        QCOMPARE(empty.value(QLatin1String("card")).toObject().value(QLatin1String("total_rows")).toInt(-1), 0);
    }

    // On success, "msg" is the member's uid and "data" is empty; on failure, "msg" is 0 and "data"
    // carries the Chinese error text. The Chinese user name exercises the GBK encoding, and the
    // reserved-character row exercises percent-encoding. The bad-signature row uses the demo's
    // real password, so only the signature can cause its failure.
    void login_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("goodSign");
        QTest::addColumn<int>("msg");
        QTest::addColumn<QString>("data");
        QTest::newRow("demo") << "demo"
                              << "demo123" << true << 1024 << QString();
        QTest::newRow("chinese name") << QStringLiteral("玩家小明") << "xiaoming" << true << 123456789 << QString();
        QTest::newRow("tester") << "tester"
                                << "test" << true << 7 << QString();
        QTest::newRow("wrong password") << "tester"
                                        << "tset" << true << 0 << QStringLiteral("用户名或密码错误");
        QTest::newRow("unknown user, reserved characters")
            << "a&b=#+% c"
            << "p w&=" << true << 0 << QStringLiteral("用户名或密码错误");
        QTest::newRow("bad signature") << "demo"
                                       << "demo123" << false << 0 << QStringLiteral("签名校验失败，请稍后重试");
    }
    void login()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, goodSign);
        QFETCH(int, msg);
        QFETCH(QString, data);
        int status = 0;
        const QJsonObject answer =
            jsonObject(FSite->get(QString::fromLatin1(loginQuery(user, password, goodSign)), &status));
        // Refused logins still answer HTTP 200; the outcome is carried only in the JSON body.
        QCOMPARE(status, 200);
        QCOMPARE(answer.value(QLatin1String("msg")).toInt(-1), msg);
        QCOMPARE(answer.value(QLatin1String("data")).toString(), data);
    }

    // An invalid QSize marks a path that must answer 404. The card path uses the first card of the
    // first deck. The slide and thumbnail paths are taken from the lists' URLs with the base URL
    // cut off. Avatar paths zero-pad the uid to nine digits and split it 3/2/2/2, so 1024 becomes
    // 000/00/10/24 and 123456789 becomes 123/45/67/89.
    void pictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        const QJsonObject entry =
            QJsonDocument::fromJson(
                dataField(QStringLiteral("/hs/api/group/data?group_id=&pf_id=&page=1&pagesize=1&ignore=content"), 0,
                          "group_card_id")
                    .toString()
                    .toUtf8())
                .array()
                .at(0)
                .toObject();
        QTest::newRow("card")
            << QStringLiteral("/assets/hs/img/card/%1.png").arg(entry.value(QLatin1String("card_id")).toInt())
            << QSize(260, 365);
        const QString slide =
            dataField(QStringLiteral("/hs/api/slide/data?slide_id=&ignore=description|content&page=1&pagesize="), 4,
                      "img")
                .toString();
        // Row 4 of the slide list, which articleLists expects to hold 6 rows.
        QTest::newRow("slide") << slide.mid(FSite->baseUrl().size()) << QSize(370, 250);
        const QString thumb =
            dataField(QStringLiteral("/hs/api/video/data?video_id=&page=1&pagesize=10&ignore=content"), 9, "thumb")
                .toString();
        // Row 9, the last of a 10-row video page.
        QTest::newRow("thumbnail") << thumb.mid(FSite->baseUrl().size()) << QSize(120, 80);
        QTest::newRow("avatar of 1024") << "/uc_server/data/avatar/000/00/10/24_avatar_middle.jpg" << QSize(120, 120);
        QTest::newRow("avatar of 123456789")
            << "/uc_server/data/avatar/123/45/67/89_avatar_middle.jpg" << QSize(120, 120);
        QTest::newRow("unknown card") << "/assets/hs/img/card/1.png" << QSize();
        // The same layout for uid 99, which no login_data row uses, must not produce a picture.
        QTest::newRow("unknown member") << "/uc_server/data/avatar/000/00/00/99_avatar_middle.jpg" << QSize();
    }
    void pictures()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        int status = 0;
        const QByteArray body = FSite->get(path, &status);
        // A default-constructed QSize is invalid, which is how the data rows mark a missing
        // picture.
        if (!size.isValid()) {
            QCOMPARE(status, 404);
            return;
        }
        QCOMPARE(status, 200);
        // The decoded size proves the body is a complete image of the expected dimensions, not
        // just a non-empty answer.
        const QImage image = QImage::fromData(body);
        QCOMPARE(image.size(), size);
        if (path.endsWith(QLatin1String(".png"))) {
            // The first bytes of the PNG file signature.
            QVERIFY(body.startsWith("\x89PNG"));
            // The name band the deck list cuts out is painted, edge to edge.
            for (const QPoint p : {QPoint(56, 61), QPoint(227, 61), QPoint(56, 84), QPoint(227, 84), QPoint(140, 72)})
                QCOMPARE(image.pixelColor(p).alpha(), 255);
        }
    }

    // The built-in archive is expected to report version 1.13. The release row packs a folder made
    // here and asks for version 1.14 through --release-version.
    void updateSignature_data()
    {
        QTest::addColumn<bool>("release");
        QTest::addColumn<QByteArray>("version");
        QTest::newRow("built-in archive") << false << QByteArray("1.13");
        QTest::newRow("release folder") << true << QByteArray("1.14");
    }
    void updateSignature()
    {
        QFETCH(bool, release);
        QFETCH(QByteArray, version);
        QTemporaryDir dir;
        QStringList args;
        if (release) {
            // A nested folder plus a top-level file checks that the archive takes in sub-folders
            // and keeps their relative paths.
            QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Data/sub")));
            QFile program(dir.filePath(QStringLiteral("mirvahs")));
            QVERIFY(program.open(QIODevice::WriteOnly));
            program.write("#!/bin/sh\n");
            program.close();
            QFile nested(dir.filePath(QStringLiteral("Data/sub/notes.txt")));
            QVERIFY(nested.open(QIODevice::WriteOnly));
            nested.write("release notes\n");
            nested.close();
            args << QStringLiteral("--release") << dir.path() << QStringLiteral("--release-version")
                 << QString::fromLatin1(version);
        }
        // A site of its own, because the release options are accepted only at start-up.
        DemoSite site(args);
        QVERIFY2(site.isRunning(), qPrintable(site.errorText()));
        const QByteArray answer = site.get(QStringLiteral("/down/hs/getver.php"));
        // The answer must begin with exactly this text, so the version is written as a bare JSON
        // number straight after "ver", with "sig" next.
        QVERIFY2(answer.startsWith(QByteArray("{\"ver\":" + version + ",\"sig\":\"")), answer.constData());
        // The number is also checked after JSON parsing, in case the raw text matched but failed
        // to parse.
        QCOMPARE(jsonObject(answer).value(QLatin1String("ver")).toDouble(), version.toDouble());
        int status = 0;
        const QByteArray zip = site.get(QStringLiteral("/down/hs/mirvahs.zip"), &status);
        QCOMPARE(status, 200);
        // Every zip archive begins with this local file header signature.
        QVERIFY(zip.startsWith("PK\x03\x04"));
        if (release) {
            // Zip headers store entry names as plain text, so a byte search finds the nested path.
            QVERIFY(zip.contains("Data/sub/notes.txt"));
            QVERIFY(zip.contains("mirvahs"));
        }

        const QByteArray key = QByteArray::fromBase64(site.deployValue(QStringLiteral("UpdatePublicKey")).toLatin1());
        const QByteArray signature =
            QByteArray::fromBase64(jsonObject(answer).value(QLatin1String("sig")).toString().toLatin1());
        // These are the lengths of a libsodium crypto_sign public key and detached signature.
        QCOMPARE(key.size(), 32);
        QCOMPARE(signature.size(), 64);
        // Rebuilds the signed message as the 32-byte SHA-256 of the archive followed by the
        // version text. For 1.14, that is 32 + 4 = 36 bytes.
        auto verifies = [&](const QByteArray& archive, const QByteArray& ver) {
            const QByteArray message = QCryptographicHash::hash(archive, QCryptographicHash::Sha256) + ver;
            return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                               reinterpret_cast<const unsigned char*>(message.constData()),
                                               static_cast<unsigned long long>(message.size()),
                                               reinterpret_cast<const unsigned char*>(key.constData())) == 0;
        };
        QVERIFY(verifies(zip, version));
        // "1.13" becomes "1.131", so a changed version must fail even with the right archive.
        QVERIFY(!verifies(zip, version + "1"));
        QByteArray tampered = zip;
        // Flipping the lowest bit of the middle byte must be enough to break verification.
        tampered[tampered.size() / 2] = static_cast<char>(tampered.at(tampered.size() / 2) ^ 0x01);
        QVERIFY(!verifies(tampered, version));
    }

    // Every /_demo/ page needs the 32-character admin token. spec=status%3D500 is the escaped form
    // of status=500, a fault on path /x. "TOKEN" is a marker that the test swaps for the real
    // token at run time.
    void adminPagesWantTheToken_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("status");
        QTest::newRow("no token") << QStringLiteral("/_demo/fault?path=/x&spec=status%3D500") << 403;
        QTest::newRow("wrong token") << QStringLiteral("/_demo/fault?admin_token=00&path=/x&spec=status%3D500") << 403;
        QTest::newRow("right token length, wrong digits")
            << QStringLiteral("/_demo/fault?admin_token=%1&path=/x&spec=status%3D500")
                   .arg(QString(32, QLatin1Char('0')))
            << 403;
        QTest::newRow("reset without a token") << QStringLiteral("/_demo/reset") << 403;
        QTest::newRow("list without a token") << QStringLiteral("/_demo/faults") << 403;
        QTest::newRow("the printed token")
            << QStringLiteral("/_demo/fault?admin_token=TOKEN&path=/x&spec=status%3D500") << 200;
    }

    void adminPagesWantTheToken()
    {
        // Another program on the machine cannot change what the site answers.
        QFETCH(QString, query);
        QFETCH(int, status);
        QCOMPARE(FSite->adminToken().size(), 32);
        int got = 0;
        // QString(query) makes a copy, because the fetched row itself is const.
        FSite->get(QString(query).replace(QStringLiteral("TOKEN"), FSite->adminToken()), &got);
        QCOMPARE(got, status);
        int answered = 0;
        FSite->get(QStringLiteral("/x"), &answered);
        // /x fails with 500 exactly when the fault request was accepted, so a refused request must
        // have left no fault behind. An accepted one is cleared by cleanup's reset.
        QCOMPARE(answered == 500, status == 200);
    }

    void deployCarriesTheDemoKey()
    {
        // The program warns when it finds this key: it must be the one the site signs with.
        QCOMPARE(FSite->deployValue(QStringLiteral("UpdatePublicKey")),
                 QLatin1String(TDeploySettings::DemoUpdatePublicKey));
        // The deploy settings the site hands out must switch AllowPlainLogin on with the value
        // "1".
        QCOMPARE(FSite->deployValue(QStringLiteral("AllowPlainLogin")), QStringLiteral("1"));
        // writeDeploy returns the path of the file it wrote; loading that file back must detect
        // the demo update key.
        QVERIFY(TDeploySettings::LoadFile(FSite->writeDeploy(FDeployDir.path())).UsesDemoUpdateKey());
        // The built-in defaults must not carry the demo key.
        QVERIFY(!TDeploySettings::Defaults().UsesDemoUpdateKey());
    }

    // "outcome" names the body check. "text" and "garbage" need a non-empty body that is not JSON,
    // "empty" no body, "half" the first half of the normal body, and "whole" the normal body
    // unchanged. "close" expects status 0, as no HTTP status comes back.
    void faults_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("status with body") << "status=500" << 500 << "text";
        QTest::newRow("status without body") << "status=503,body=0" << 503 << "empty";
        QTest::newRow("garbage") << "garbage" << 200 << "garbage";
        QTest::newRow("truncate") << "truncate" << 200 << "half";
        QTest::newRow("close") << "close" << 0 << "empty";
        QTest::newRow("delay") << "delay=300" << 200 << "whole";
        QTest::newRow("hold") << "hold=300" << 200 << "whole";
    }
    void faults()
    {
        QFETCH(QString, settings);
        QFETCH(int, status);
        QFETCH(QString, outcome);
        const QString path =
            QStringLiteral("/hs/api/slide/data?slide_id=&ignore=description|content&page=1&pagesize=") +
            FSite->credentials();
        // The unfaulted body, taken before any fault is set, is what "half" and "whole" compare
        // with and what must return once the fault is cleared.
        const QByteArray whole = FSite->get(path);
        QVERIFY(jsonObject(whole).value(QLatin1String("total_rows")).toInt() > 0);

        // Faults are keyed by path prefix, and this one covers the slide list.
        QVERIFY(FSite->setFault(QStringLiteral("/hs/api/slide/"), settings));
        // Another path is not touched.
        int otherStatus = 0;
        FSite->get(QStringLiteral("/hs/api/pf/data?pf_id=&cn=&en=") + FSite->credentials(), &otherStatus);
        QCOMPARE(otherStatus, 200);

        QElapsedTimer clock;
        clock.start();
        // -1 is a start value that no row expects, so the "close" row proves get sets the status
        // to 0.
        int got = -1;
        const QByteArray body = FSite->get(path, &got);
        QCOMPARE(got, status);
        if (outcome == QLatin1String("text"))
            QVERIFY(!body.isEmpty() && QJsonDocument::fromJson(body).isNull());
        else if (outcome == QLatin1String("empty"))
            QVERIFY(body.isEmpty());
        else if (outcome == QLatin1String("garbage"))
            QVERIFY(!body.isEmpty() && QJsonDocument::fromJson(body).isNull());
        else if (outcome == QLatin1String("half"))
            QCOMPARE(body, whole.left(whole.size() / 2));
        else
            QCOMPARE(body, whole);
        // Both delay and hold must hold back the reply by at least their 300 milliseconds and
        // still deliver the whole body.
        if (settings.startsWith(QLatin1String("delay=")) || settings.startsWith(QLatin1String("hold=")))
            QVERIFY(clock.elapsed() >= 300);

        // An empty spec clears the fault, and the next answer must match the first byte for byte.
        QVERIFY(FSite->setFault(QStringLiteral("/hs/api/slide/"), QString()));
        QCOMPARE(FSite->get(path), whole);
    }

    // --fault takes "path:spec" and may be given more than once. "*" applies to every path, while
    // the /xueyuan/ rule gives that path its 404. setFault must refuse an unknown spec, and reset
    // must clear faults given at start-up too.
    void faultAtStartAndForEveryPath()
    {
        DemoSite site({QStringLiteral("--fault"), QStringLiteral("/xueyuan/:status=404"), QStringLiteral("--fault"),
                       QStringLiteral("*:garbage")});
        QVERIFY2(site.isRunning(), qPrintable(site.errorText()));
        int status = 0;
        site.get(QStringLiteral("/xueyuan/"), &status);
        QCOMPARE(status, 404);
        const QByteArray body = site.get(QStringLiteral("/down/hs/getver.php"), &status);
        QCOMPARE(status, 200);
        QVERIFY(QJsonDocument::fromJson(body).isNull());
        QVERIFY(!site.setFault(QStringLiteral("/x"), QStringLiteral("sideways")));
        QVERIFY(site.reset());
        QVERIFY(site.get(QStringLiteral("/down/hs/getver.php")).startsWith("{\"ver\":"));
    }

    // An unknown fault spec given at start-up keeps the site from running, and the error text
    // names it.
    void refusesBadOptions()
    {
        DemoSite site({QStringLiteral("--fault"), QStringLiteral("/x:sideways")});
        QVERIFY(!site.isRunning());
        QVERIFY2(site.errorText().contains(QLatin1String("sideways")), qPrintable(site.errorText()));
    }

    // Logged lines are the path and query exactly as sent, with escapes, '|' and '+' untouched.
    // The fault and reset calls in between must leave no line of their own, so the last two lines
    // are the two plain requests and no line begins with /_demo/.
    void requestLog()
    {
        const QString odd = QStringLiteral("/news/?a=%E4%B8%AD&b=x|y&c=1+2&d=%2F");
        FSite->get(odd);
        // A 1-millisecond delay makes /gl/ answer through the fault path while it is logged.
        FSite->setFault(QStringLiteral("/gl/"), QStringLiteral("delay=1"));
        FSite->get(QStringLiteral("/gl/"));
        FSite->reset();
        const QStringList lines = FSite->logLines();
        QVERIFY(lines.size() >= 2);
        QCOMPARE(lines.at(lines.size() - 2), odd);
        QCOMPARE(lines.last(), QStringLiteral("/gl/"));
        for (const QString& line : lines)
            QVERIFY2(!line.startsWith(QLatin1String("/_demo/")), qPrintable(line));
    }

    // The request log holds user names and login signatures: the owner's alone, whether the
    // site makes it or finds a world-readable one there.
    void requestLogOwnerOnly_data()
    {
        // With "existing", a log left at mode 0644 is in place before the site starts.
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("world-readable file there before") << true;
    }
    void requestLogOwnerOnly()
    {
        QFETCH(bool, existing);
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("requests.log"));
        if (existing) {
            QFile old(log);
            // write returns the number of bytes written, 4 for "old\n".
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old\n") == 4);
            old.close();
            QVERIFY(::chmod(QFile::encodeName(log).constData(), 0644) == 0);
        }
        // A site of its own, because the log path is taken only at start-up.
        DemoSite site({QStringLiteral("--log"), log});
        QVERIFY2(site.isRunning(), qPrintable(site.errorText()));
        int status = 0;
        // One request ensures the site has written to the log, so the size check below can pass.
        site.get(QStringLiteral("/news/"), &status);
        QCOMPARE(status, 200);
        struct stat st {
        };
        // lstat does not follow a symbolic link, so the mode checked is that of the log path
        // itself.
        QCOMPARE(::lstat(QFile::encodeName(log).constData(), &st), 0);
        // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits. Only owner read and write may remain.
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
        QVERIFY(st.st_size > 0);
    }

    // The guide and video pages are named by each item's "remark" plus ".shtml" under their own
    // section. The same guide name under /news/ must be 404, so pages are found by section as well
    // as by name.
    void zonePages_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        const QString remark =
            dataField(QStringLiteral("/hs/api/posts/data?posts_id=&type=1&page=&pagesize=1&ignore=content"), 0,
                      "remark")
                .toString();
        const QString video =
            dataField(QStringLiteral("/hs/api/video/data?video_id=&page=1&pagesize=1&ignore=content"), 0, "remark")
                .toString();
        // Each path is also the row's name.
        for (const char* path : {"/", "/news", "/news/", "/gl", "/video/", "/special/fx/", "/xueyuan/",
                                 "/member.php?mod=register.php&referer=http://127.0.0.1",
                                 "/member.php?mod=logging&action=login&viewlostpw=1"})
            QTest::newRow(path) << QString::fromLatin1(path) << 200;
        QTest::newRow("guide") << QStringLiteral("/gl/") + remark + QStringLiteral(".shtml") << 200;
        QTest::newRow("video") << QStringLiteral("/video/") + video + QStringLiteral(".shtml") << 200;
        QTest::newRow("guide under news") << QStringLiteral("/news/") + remark + QStringLiteral(".shtml") << 404;
        QTest::newRow("nothing") << QStringLiteral("/nothing/here") << 404;
    }
    void zonePages()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        int got = 0;
        const QByteArray body = FSite->get(path, &got);
        QCOMPARE(got, status);
        // Every page found must be an HTML document that declares UTF-8.
        if (status == 200)
            QVERIFY(body.startsWith("<!DOCTYPE html>") && body.contains("charset=\"utf-8\""));
    }

    // The card table the download host serves: every card the game can show (the collectible
    // cards and, flagged, the tokens, hero powers and enchantments of ids-all.tsv), and the sets'
    // Chinese names newest first.
    void cardTableHoldsEveryCard()
    {
        // The skip covers a missing ids-all.tsv or cards-all.json; this test then neither passes
        // nor fails.
        QFile ids(QStringLiteral(MIRVAHS_SHARED_DATA_DIR "/ids-all.tsv"));
        if (!ids.open(QIODevice::ReadOnly) || !QFile::exists(QStringLiteral(MIRVAHS_SHARED_DATA_DIR "/cards-all.json")))
            QSKIP("no shared card data");
        int status = 0;
        TCardTable::TReport report;
        // The table is parsed from the site's own answer, so this checks what the download host
        // serves rather than the file on disk.
        const auto table = TCardTable::Parse(FSite->get(QStringLiteral("/cards/cards.json"), &status), &report);
        QCOMPARE(status, 200);
        QVERIFY(table);
        // Every record the site serves must parse; none may be dropped.
        QCOMPARE(report.skipped, 0);
        int lines = 0;
        while (!ids.atEnd()) {
            // Each line holds three tab-separated fields: the card id, its dbfId and a third field
            // that is not read here.
            const QList<QByteArray> fields = ids.readLine().trimmed().split('\t');
            QCOMPARE(fields.size(), 3);
            const TCardTable::TCard* card = table->ByCardId(QString::fromUtf8(fields.at(0)));
            QVERIFY2(card, fields.at(0).constData());
            QCOMPARE(card->dbfId, fields.at(1).toInt());
            ++lines;
        }
        // Every line was found, and the counts match, so the table holds no cards beyond those in
        // ids-all.tsv.
        QCOMPARE(table->Size(), lines);
        int collectible = 0;
        for (const TCardTable::TCard& card : table->Cards())
            collectible += card.collectible;
        QCOMPARE(collectible, 7886);
        QCOMPARE(table->NameOf(QStringLiteral("TU4c_003")), QStringLiteral("木桶"));
        QVERIFY(!table->ByCardId(QStringLiteral("TU4c_003"))->collectible);
        QVERIFY(table->ByCardId(QStringLiteral("CS2_029"))->collectible);
        QCOMPARE(table->SetNameCn(QStringLiteral("CORE")), QStringLiteral("核心"));
        // Order 0 is the first, newest set.
        QCOMPARE(table->SetOrder(QStringLiteral("TIME_TRAVEL")), 0);
        // Every set of a deck's card is named.
        for (const QString& set : table->DeckSets())
            QVERIFY2(set.startsWith(QLatin1String("PLACEHOLDER")) || table->SetOrder(set) >= 0, qPrintable(set));
    }

    // Writes a card list of its own and starts a site on that folder with --data. It then checks
    // that pictures, search and deck building use only those cards.
    void cardDataFromFolder()
    {
        // A card list of our own: 10 cards for each class id 1 to 10, one legendary per class.
        QTemporaryDir dir;
        QJsonArray cards;
        for (int pf = 1; pf <= 10; ++pf) {
            for (int n = 0; n < 10; ++n) {
                const bool legendary = n == 9;
                // For example, class 3 card n=6 gets id 500000 + 300 + 6 = 500306, the picture
                // fetched below. Only n=9 is legendary, with a craft cost of 1600.
                const int id = 500000 + pf * 100 + n;
                cards.append(QJsonObject{{"card_id", id},
                                         {"cn", QStringLiteral("测试卡%1").arg(id)},
                                         {"en", QStringLiteral("Probe Card %1").arg(id)},
                                         {"pf_id", pf},
                                         {"tp", QStringLiteral("随从")},
                                         {"ry_lv", legendary ? QStringLiteral("传说") : QStringLiteral("普通")},
                                         {"ry_txt", QStringLiteral("经典")},
                                         {"cs", n},
                                         {"dp", legendary ? 400 : 5},
                                         {"as", legendary ? 1600 : 40},
                                         {"ds", QString()},
                                         {"st", QString()}});
            }
        }
        QFile file(dir.filePath(QStringLiteral("cards.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(cards).toJson(QJsonDocument::Compact));
        file.close();

        // A site of its own, because the data folder is taken only at start-up.
        DemoSite site({QStringLiteral("--data"), dir.path()});
        QVERIFY2(site.isRunning(), qPrintable(site.errorText()));
        int status = 0;
        site.get(QStringLiteral("/assets/hs/img/card/500306.png"), &status);
        QCOMPARE(status, 200);
        site.get(QStringLiteral("/assets/hs/img/card/90001.png"), &status); // not in this list
        QCOMPARE(status, 404);
        // The lower-case keyword must match exactly one English name, "Probe Card 500306".
        const QJsonObject found = jsonObject(site.get(
            QStringLiteral(
                "/hs/api/search/data?keyword=probe%20card%20500306&group=0&c_ignore=&c_page=-1&c_pagesize="
                "&p_ignore=&p_page=-1&p_pagesize=&g_group_id=&g_pf_id=&g_page=-1&g_pagesize=&g_ignore=&g_uid=") +
            site.credentials()));
        QCOMPARE(found.value(QLatin1String("card")).toObject().value(QLatin1String("total_rows")).toInt(), 1);
        const QJsonObject deck =
            jsonObject(site.get(QStringLiteral(
                                    "/hs/api/group/data?group_id=&pf_id=2&page=1&pagesize=&ignore=content&c_num=1") +
                                site.credentials()))
                .value(QLatin1String("data"))
                .toArray()
                .at(0)
                .toObject();
        int count = 0;
        for (const QJsonValue& entry :
             QJsonDocument::fromJson(deck.value(QLatin1String("group_card_id")).toString().toUtf8()).array()) {
            const int id = entry.toObject().value(QLatin1String("card_id")).toInt();
            // Dividing by 100 recovers 5000 + class, so every card must be from class 2 or from
            // class 10.
            QVERIFY(id / 100 == 5002 || id / 100 == 5010);
            count += entry.toObject().value(QLatin1String("num")).toInt();
        }
        // Class 2 and class 10 give 20 cards, with at most two copies each, which is enough for a
        // 30-card deck.
        QCOMPARE(count, 30);
    }
};

// Builds main with a QCoreApplication rather than a GUI application. QtTest runs initTestCase,
// then each test slot in the order declared, each with its data rows and cleanup, then
// cleanupTestCase.
QTEST_GUILESS_MAIN(TestDemoSite)
#include "tst_demosite.moc"
