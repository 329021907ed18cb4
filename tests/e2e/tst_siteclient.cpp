/*
 * Runs the site client's parts (the HTTP worker, the endpoint URL builder, the content parsers,
 * the card picture cache and the login attempt with its member picture) against one demo site
 * started for the whole run. The site's request log and per-path fault settings are what the tests
 * read and steer. init gives each test a fresh portable app folder, clears every fault and moves
 * the log mark, so NewLog returns only that test's requests; cleanup clears faults again and waits
 * briefly before the folder is removed. Fetch wraps one worker transfer and records its callbacks
 * in the order they ran; Login wraps one attempt and can also wait for the member picture. Network
 * limits are shortened once for the run and restored at its end.
 */
#include "AccountStore.h"
#include "AppPaths.h"
#include "CardPictureBatch.h"
#include "CardPictureCache.h"
#include "ContentApi.h"
#include "ContentParser.h"
#include "DeploySettings.h"
#include "ExpectNothing.h"
#include "HsFuncs.h"
#include "HsUserLoginManager.h"
#include "HttpThread.h"
#include "LoginAttempt.h"
#include "LoginRequest.h"
#include "NetAccess.h"
#include "PfNames.h"
#include "PictureFetch.h"
#include "SiteUrls.h"
#include "TestKeyring.h"

#include "DemoSite.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The cache's batch for the cards, waited for: its pictures.
QHash<int, QImage> fetchAll(TCardPictureCache& cache, const QList<int>& cardIds, int waitMs)
{
    // The spy is connected only after FetchAll returns, so the batch must report finished from the
    // event loop and not inside FetchAll. The cached case in cardPictures, where no request is
    // made, depends on this too.
    TCardPictureBatch* batch = cache.FetchAll(cardIds, waitMs);
    QSignalSpy finished(batch, &TCardPictureBatch::finished);
    // The margin is 20 s beyond the batch's own wait, so a batch that uses up its whole wait still
    // has time to report. For example, lateCardPicture passes 100 ms, and the spy then waits 20100
    // ms.
    if (!finished.wait(waitMs + 20000))
        return {};
    // The pictures are the first argument of the first finished emission. An empty hash stands for
    // a batch that never reported.
    return finished.first().first().value<QHash<int, QImage>>();
}

} // namespace

// The site client against the demo site: the exact requests that reach the server, the order
// of the worker's events under injected faults, the card picture cache, and the forum login
// with the member picture.
class TestSiteClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void queries_data();
    void queries();
    void eventOrder_data();
    void eventOrder();
    void transfersFinishInTheirOwnOrder();
    void garbledAnswers();
    void classList();
    void cardPictures();
    void cardPictureFaults_data();
    void cardPictureFaults();
    void lateCardPicture();
    void login_data();
    void login();
    void plainLoginNeedsPermission_data();
    void plainLoginNeedsPermission();
    void loginFailuresAreSilent_data();
    void loginFailuresAreSilent();
    void avatarCacheAndFaults_data();
    void avatarCacheAndFaults();
    void lateAvatarOfAnotherMember();

private:
    TAppPaths FPaths;
    TSiteUrls FUrls;
    TPfNames FNames;
    // Members are built in declaration order, so FPaths and FUrls already exist when the cache is
    // built from them. The single cache serves every test that uses it.
    TCardPictureCache FCardCache{FPaths, FUrls};

    // order lists the callbacks that ran, by name, plus "no answer" when neither data nor error
    // came within 20 s. done is set only by the data or error callback.
    struct TResult {
        QStringList order;
        QString data;
        QString error;
        bool done = false;
    };
    TResult Fetch(const QString& url);
    QStringList NewLog();
    void SetFault(const QString& path, const QString& settings);
    void ResetFaults();
    QString TargetOf(const QString& url) const;
    TLoginAttempt::Result Login(THsUserLoginManager* session, const QString& name, const QString& password,
                                bool waitForPicture = true);

    std::unique_ptr<DemoSite> FSite;
    QTemporaryDir FDeployDir;
    std::unique_ptr<QTemporaryDir> FAppDir;
    QString FBase;
    // The number of log lines NewLog has already handed out; lines before this index belong to
    // earlier requests.
    qsizetype FLogMark = 0;
};

void TestSiteClient::initTestCase()
{
    // The site serves the shared data folder, so deck lists, classes and cards are real records.
    FSite = std::make_unique<DemoSite>(QStringList{"--data", QStringLiteral(MIRVAHS_SHARED_DATA_DIR)});
    QVERIFY2(FSite->isRunning(), qPrintable(FSite->errorText()));
    FBase = FSite->baseUrl();
    const QString deploy = FSite->writeDeploy(FDeployDir.path());
    QVERIFY(!deploy.isEmpty());
    // Every URL below is built from the deploy file the site wrote. The next check makes sure that
    // its content host is FBase, which TargetOf strips off.
    FUrls = TSiteUrls(TDeploySettings::LoadFile(deploy));
    QCOMPARE(FUrls.Deploy().contentHost, FBase);
    // Short limits, so that a stalled server is noticed quickly.
    TNetAccess::SetLimits(1500, 15000, TNetAccess::DefaultMaxTextBytes, TNetAccess::DefaultMaxPictureBytes);
}

void TestSiteClient::cleanupTestCase()
{
    FSite.reset();
    // Limits go back to the defaults only after the site is gone.
    TNetAccess::ResetLimits();
}

void TestSiteClient::init()
{
    // A fresh folder per test means cached pictures and account records from an earlier test never
    // count. For example, loginFailuresAreSilent expects no account folders at all.
    FAppDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FAppDir->isValid());
    FPaths = TAppPaths::Portable(FAppDir->path());
    ResetFaults();
    // Drops the log lines of earlier tests, so the test's first NewLog returns its own requests
    // only.
    NewLog();
}

void TestSiteClient::cleanup()
{
    // Faults are cleared before the wait, so any transfer still running meets a normal server.
    ResetFaults();
    // Let late transfers of the test end before its folder goes.
    QTest::qWait(50);
    FAppDir.reset();
}

TestSiteClient::TResult TestSiteClient::Fetch(const QString& url)
{
    // The callbacks hold the result through their own shared pointer, so one that arrives after
    // Fetch has returned (after a timeout) still writes to live memory.
    auto result = std::make_shared<TResult>();
    THttpThread* t = THttpThread::Create(url);
    t->SetOnStart([result](THttpThread*) { result->order << QStringLiteral("start"); });
    t->SetOnFinish([result](THttpThread*) { result->order << QStringLiteral("finish"); });
    t->SetOnDataFinish([result](THttpThread*, const QString& data) {
        result->order << QStringLiteral("data");
        result->data = data;
        result->done = true;
    });
    t->SetOnError([result](THttpThread*, const QString& message) {
        result->order << QStringLiteral("error");
        result->error = message;
        result->done = true;
    });
    t->Start();
    // start and finish are only recorded; the wait ends on data or error.
    if (!QTest::qWaitFor([&] { return result->done; }, 20000))
        result->order << QStringLiteral("no answer");
    return *result;
}

QStringList TestSiteClient::NewLog()
{
    const QStringList all = FSite->logLines();
    const QStringList fresh = all.mid(FLogMark);
    FLogMark = all.size();
    return fresh;
}

void TestSiteClient::SetFault(const QString& path, const QString& settings)
{
    QVERIFY(FSite->setFault(path, settings));
}

void TestSiteClient::ResetFaults()
{
    QVERIFY(FSite->reset());
}

// Path and query of a URL as they go over the wire: what the builder made, with "|" in its
// percent-encoded form %7C (the form every HTTP client sends; the server reads the same value).
QString TestSiteClient::TargetOf(const QString& url) const
{
    // Example: FBase + "/hs/api/pf/data?ignore=a|b" becomes "/hs/api/pf/data?ignore=a%7Cb". Only
    // '|' is rewritten, and every occurrence of it; the builder has already encoded everything
    // else.
    return url.mid(FBase.size()).replace(QLatin1Char('|'), QStringLiteral("%7C"));
}

TLoginAttempt::Result TestSiteClient::Login(THsUserLoginManager* session, const QString& name, const QString& password,
                                            bool waitForPicture)
{
    // The folders already stored are passed as the known accounts, and the passwords come from the
    // test keyring.
    TLoginAttempt attempt(session, name, password, false, true, TAccountStore(FPaths).ListFolders(), TestPasswords(),
                          FPaths, FUrls);
    QSignalSpy finished(&attempt, &TLoginAttempt::finished);
    // Connected before Start, so a picture that lands during the login wait is counted and not
    // waited for again.
    QSignalSpy pictures(session, &TUserLoginManager::picturesChanged);
    attempt.Start();
    // Pending here only marks "no result in time"; the caller's comparison then fails.
    if (!finished.wait(20000))
        return TLoginAttempt::Result::Pending;
    // The login ends on the forum's answer; the member's picture follows on its own.
    if (waitForPicture && attempt.GetResult() == TLoginAttempt::Result::LoggedIn && pictures.isEmpty() &&
        !pictures.wait(20000))
        return TLoginAttempt::Result::Pending;
    return attempt.GetResult();
}

void TestSiteClient::queries_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("table"); // the request as the endpoint table writes it

    // Every endpoint ends with the deploy's serial and sign and an empty token.
    const QString tail = QStringLiteral("&serial=") + FUrls.Deploy().serial + QStringLiteral("&sign=") +
                         FUrls.Deploy().sign + QStringLiteral("&token=");
    QTest::newRow("deck list, all classes, page 1")
        << FUrls.DeckListURL(0, 1)
        << "/hs/api/group/data?group_id=&pf_id=&page=1&pagesize=&ignore=content&c_num=1" + tail;
    QTest::newRow("deck list, warlock, page 2")
        << FUrls.DeckListURL(9, 2)
        << "/hs/api/group/data?group_id=&pf_id=9&page=2&pagesize=&ignore=content&c_num=1" + tail;
    QTest::newRow("collection, class 3, page 2, user 12345")
        << FUrls.CollectionListURL(3, 2, 12345)
        << "/hs/api/collection/data?group_id=&pf_id=3&page=2&pagesize=15&ignore=content|comment&uid=12345" + tail;
    QTest::newRow("news")
        << FUrls.NewsListURL(13)
        << "/hs/api/posts/data?posts_id=&type=2&page=&pagesize=13&ignore=content|description|keywords" + tail;
    QTest::newRow("guides") << FUrls.GuideListURL(10)
                            << "/hs/api/posts/data?posts_id=&type=1&page=&pagesize=10&ignore=content|description" +
                                   tail;
    QTest::newRow("videos") << FUrls.VideoListURL(10)
                            << "/hs/api/video/data?video_id=&page=1&pagesize=10&ignore=content" + tail;
    QTest::newRow("slides") << FUrls.SlideListURL()
                            << "/hs/api/slide/data?slide_id=&ignore=description|content&page=1&pagesize=" + tail;
    QTest::newRow("class list") << FUrls.ClassListURL() << "/hs/api/pf/data?pf_id=&cn=&en=" + tail;
    const QString searchRest = QStringLiteral(
        "&c_ignore=description|content|author&c_page=-1&c_pagesize=&p_ignore=description|content|thumb|author|v_url"
        "&p_page=-1&p_pagesize=&g_group_id=&g_pf_id=&g_page=-1&g_pagesize=&g_ignore=content&g_uid=");
    // Reserved characters in the keyword are percent-encoded (space %20, & %26, # %23, + %2B, %
    // %25), so they cannot split the query.
    QTest::newRow("search logged out, reserved and Chinese characters")
        << FUrls.SearchURL(QStringLiteral("火球 a&b#c+d%"), false, 0)
        << "/hs/api/search/data?keyword=%E7%81%AB%E7%90%83%20a%26b%23c%2Bd%25&group=0" + searchRest + tail;
    // Logged in, group becomes 1 and the member id fills g_uid.
    QTest::newRow("search logged in") << FUrls.SearchURL(QStringLiteral("法师"), true, 1024)
                                      << "/hs/api/search/data?keyword=%E6%B3%95%E5%B8%88&group=1" + searchRest +
                                             "1024" + tail;
    // A 254-byte keyword is sent whole, but a 256-byte one is sent as an empty keyword.
    QTest::newRow("search, 254-byte keyword whole")
        << FUrls.SearchURL(QString(254, QLatin1Char('k')), false, 0)
        << "/hs/api/search/data?keyword=" + QString(254, QLatin1Char('k')) + "&group=0" + searchRest + tail;
    QTest::newRow("search, 256-byte keyword empty") << FUrls.SearchURL(QString(256, QLatin1Char('k')), false, 0)
                                                    << "/hs/api/search/data?keyword=&group=0" + searchRest + tail;
}

void TestSiteClient::queries()
{
    QFETCH(QString, url);
    QFETCH(QString, table);
    const TResult r = Fetch(url);
    // The last event must be data; an error row would mean the server rejected the request.
    QCOMPARE(r.order.last(), QStringLiteral("data"));
    QVERIFY2(r.data.startsWith(QLatin1Char('{')), qPrintable(r.data.left(200))); // credentials accepted
    const QStringList log = NewLog();
    // Exactly one request per fetch: no retry and no extra call.
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.at(0), TargetOf(url));
    // Read back, the request is the table's text exactly.
    QCOMPARE(QString(log.at(0)).replace(QStringLiteral("%7C"), QStringLiteral("|")), table);
}

void TestSiteClient::eventOrder_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("order");

    // There are three shapes. A completed answer gives start, finish, data; a fault status or cut
    // body that still came with a body gives start, finish, error; no body or no completed
    // transfer gives error alone.
    const QStringList data{"start", "finish", "data"};
    const QStringList errorWithBody{"start", "finish", "error"};
    const QStringList errorAlone{"error"};
    QTest::newRow("answer") << QString() << data;
    QTest::newRow("404 with body") << QStringLiteral("status=404") << errorWithBody;
    QTest::newRow("404 without body") << QStringLiteral("status=404,body=0") << errorAlone;
    QTest::newRow("500 with body") << QStringLiteral("status=500") << errorWithBody;
    QTest::newRow("500 without body") << QStringLiteral("status=500,body=0") << errorAlone;
    QTest::newRow("connection dropped") << QStringLiteral("close") << errorAlone;
    // The 4 s delay is longer than the short limits set in initTestCase, so the worker gives up.
    QTest::newRow("stalled server") << QStringLiteral("delay=4000") << errorAlone;
    QTest::newRow("truncated body") << QStringLiteral("truncate") << errorWithBody;
    // An empty 200 answer is still data, not an error.
    QTest::newRow("empty answer") << QStringLiteral("status=200,body=0") << data;
}

void TestSiteClient::eventOrder()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, order);
    if (!fault.isEmpty())
        SetFault(QStringLiteral("/hs/api/group/"), fault);
    const TResult r = Fetch(FUrls.DeckListURL(0, 1));
    QCOMPARE(r.order, order);
    if (order.last() == QLatin1String("error")) {
        QVERIFY(!r.error.isEmpty());
        // The error text shown to the user must name neither the server address nor the request's
        // signature.
        QVERIFY2(!r.error.contains(QStringLiteral("127.0.0.1")) && !r.error.contains(QStringLiteral("sign=")),
                 qPrintable(r.error));
    }
}

void TestSiteClient::transfersFinishInTheirOwnOrder()
{
    // Two requests started at once deliver their data in the order their transfers end, and a
    // path the content host does not serve is an error, not data.
    SetFault(QStringLiteral("/hs/api/posts/"), QStringLiteral("delay=700"));
    // Captured by reference; the QTRY below keeps this frame alive until all three callbacks have
    // run.
    QStringList arrivals;
    THttpThread* slow = THttpThread::Create(FUrls.NewsListURL(10));
    slow->SetOnDataFinish([&](THttpThread*, const QString&) { arrivals << QStringLiteral("slow"); });
    THttpThread* fast = THttpThread::Create(FUrls.VideoListURL(10));
    fast->SetOnDataFinish([&](THttpThread*, const QString&) { arrivals << QStringLiteral("fast"); });
    THttpThread* missing = THttpThread::Create(FBase + QStringLiteral("/hs/api/nothing/here"));
    missing->SetOnError([&](THttpThread*, const QString&) { arrivals << QStringLiteral("404"); });
    slow->Start();
    fast->Start();
    missing->Start();
    QTRY_COMPARE_WITH_TIMEOUT(arrivals.size(), 3, 20000);
    // The delayed news request is started first but must arrive last, so arrivals follow the
    // transfers' ends and not their starts.
    QCOMPARE(arrivals.last(), QStringLiteral("slow"));
    QVERIFY(arrivals.contains(QStringLiteral("404")));
}

void TestSiteClient::garbledAnswers()
{
    // A body that is no JSON reaches the data handler; the readers turn it into "nothing".
    SetFault(QStringLiteral("/hs/api/group/"), QStringLiteral("garbage"));
    const TResult r = Fetch(FUrls.DeckListURL(0, 1));
    QCOMPARE(r.order, (QStringList{"start", "finish", "data"}));
    // The transfer itself succeeds; it is the parser that reports ok as false with no records.
    const TParsedList<TUserCardGroupData> decks = TContentParser::ParseDeckList(r.data, FNames);
    QVERIFY(!decks.ok);
    QVERIFY(decks.records.isEmpty());
}

void TestSiteClient::classList()
{
    // Cleared so that the count reflects this fetch alone.
    FNames.Clear();
    const TResult r = Fetch(FUrls.ClassListURL());
    TContentParser::FillPfNames(r.data, &FNames);
    QVERIFY(FNames.Count() >= 10);
    QVERIFY(!FNames.GetPfName(3).isEmpty());

    SetFault(QStringLiteral("/hs/api/pf/"), QStringLiteral("garbage"));
    TContentParser::FillPfNames(Fetch(FUrls.ClassListURL()).data, &FNames);
    // A garbled class list loads no names, yet GetPfName still answers for id 3, so the lookup has
    // its own fallback when nothing is loaded.
    QCOMPARE(FNames.Count(), 0);
    QCOMPARE(FNames.GetPfName(3), QStringLiteral("法师"));
}

// The distinct card ids of the first deck of the deck list.
static QList<int> firstDeckCards(const QString& deckListAnswer)
{
    // Empty class names are enough here, as only card ids are read from the deck.
    const TPfNames names;
    const TParsedList<TUserCardGroupData> decks = TContentParser::ParseDeckList(deckListAnswer, names);
    // An answer that does not parse, or holds no deck, gives no ids.
    if (decks.records.isEmpty())
        return {};
    QList<int> ids;
    // Ids are kept in first-seen order without repeats, so a deck holding two copies of a card
    // yields that card once and one request.
    for (const TViewCardDetailData& card :
         TContentParser::ParseDeckCards(decks.records.at(0).m_Group_Cardid, decks.records.at(0).m_Groupid).cards)
        if (!ids.contains(card.m_cardid))
            ids << card.m_cardid;
    return ids;
}

void TestSiteClient::cardPictures()
{
    const QList<int> ids = firstDeckCards(Fetch(FUrls.DeckListURL(0, 1)).data);
    QVERIFY(ids.size() >= 5);
    // Drops the deck list request, so the next log holds picture requests only.
    NewLog();

    // The whole deck at once: one request per card, each picture stored byte for byte.
    TCardPictureCache* cache = &FCardCache;
    const QHash<int, QImage> pictures = fetchAll(*cache, ids, TCardPictureCache::DeckWaitMs);
    QCOMPARE(pictures.size(), ids.size());
    QStringList expected;
    for (const int id : ids) {
        QVERIFY(!pictures.value(id).isNull());
        QVERIFY(FPaths.CardImageExists(id));
        expected << QStringLiteral("/assets/hs/img/card/%1.png").arg(id);
    }
    // Both lists are sorted because the downloads run at the same time and can reach the server in
    // any order.
    QStringList log = NewLog();
    log.sort();
    expected.sort();
    QCOMPARE(log, expected);

    QFile stored(FPaths.CardImageFile(ids.at(0)));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    // A direct binary fetch of the same URL gives the served bytes to compare with the stored
    // file.
    THttpThread* direct = THttpThread::Create(FUrls.CardPictureURL(ids.at(0)));
    direct->SetBinData(true);
    QByteArray served;
    direct->SetOnBinDataFinish([&](THttpThread*, const QByteArray& bytes) { served = bytes; });
    direct->Start();
    QTRY_VERIFY_WITH_TIMEOUT(!served.isEmpty(), 20000);
    QCOMPARE(stored.readAll(), served);
    // Drops the direct fetch's request from the log.
    NewLog();

    // Opening the deck again reads every picture from the cache, without a request.
    QCOMPARE(fetchAll(*cache, ids, TCardPictureCache::DeckWaitMs).size(), ids.size());
    QCOMPARE(NewLog(), QStringList());

    // A card asked for twice while its download runs makes one request.
    QFile::remove(FPaths.CardImageFile(ids.at(1)));
    QSignalSpy ready(cache, &TCardPictureCache::pictureReady);
    // Both calls return true: a card whose download is already running is accepted again without a
    // second request.
    QVERIFY(cache->Download(ids.at(1)));
    QVERIFY(cache->Download(ids.at(1)));
    QVERIFY(!cache->Download(ids.at(0))); // cached: nothing to do
    // One download gives one pictureReady, however many times the card was asked for.
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 20000);
    QCOMPARE(NewLog(), QStringList{QStringLiteral("/assets/hs/img/card/%1.png").arg(ids.at(1))});
}

void TestSiteClient::cardPictureFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("404") << QStringLiteral("status=404");
    QTest::newRow("truncated") << QStringLiteral("truncate");
    QTest::newRow("not a picture") << QStringLiteral("garbage");
    QTest::newRow("empty") << QStringLiteral("status=200,body=0");
    QTest::newRow("no connection") << QStringLiteral("close");
}

void TestSiteClient::cardPictureFaults()
{
    QFETCH(QString, fault);
    const QList<int> ids = firstDeckCards(Fetch(FUrls.DeckListURL(0, 1)).data);
    QVERIFY(!ids.isEmpty());
    SetFault(QStringLiteral("/assets/hs/img/card/"), fault);
    TCardPictureCache* cache = &FCardCache;
    const QHash<int, QImage> pictures = fetchAll(*cache, {ids.at(0)}, TCardPictureCache::PreviewWaitMs);
    // A failed card still gets an entry, holding a null image, unlike a card still downloading
    // when the wait ends (see lateCardPicture).
    QCOMPARE(pictures.size(), 1);
    QVERIFY(pictures.value(ids.at(0)).isNull());
    QVERIFY(!FPaths.CardImageExists(ids.at(0))); // nothing bad is cached

    // Once the site is well again the card downloads.
    ResetFaults();
    // The failure leaves nothing that blocks the card: the next request downloads it.
    QVERIFY(!fetchAll(*cache, {ids.at(0)}, TCardPictureCache::PreviewWaitMs).value(ids.at(0)).isNull());
}

void TestSiteClient::lateCardPicture()
{
    // A picture that comes after the wait still reaches its card.
    const QList<int> ids = firstDeckCards(Fetch(FUrls.DeckListURL(0, 1)).data);
    QVERIFY(!ids.isEmpty());
    // The 900 ms delay far exceeds the 100 ms wait below, so the batch ends first.
    SetFault(QStringLiteral("/assets/hs/img/card/"), QStringLiteral("delay=900"));
    TCardPictureCache* cache = &FCardCache;
    QSignalSpy ready(cache, &TCardPictureCache::pictureReady);
    const QHash<int, QImage> pictures = fetchAll(*cache, {ids.at(0)}, 100);
    // A picture still on its way when the wait ends gets no entry at all.
    QVERIFY(pictures.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 20000);
    // pictureReady carries the card id first and the picture second.
    QCOMPARE(ready.at(0).at(0).toInt(), ids.at(0));
    QVERIFY(!ready.at(0).at(1).value<QImage>().isNull());
}

void TestSiteClient::login_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("userId");
    // The name exactly as the login request's query must carry it, percent-encoded bytes included.
    QTest::addColumn<QString>("nameQuery");

    QTest::newRow("demo") << QStringLiteral("demo") << QStringLiteral("demo123") << 1024 << QStringLiteral("demo");
    QTest::newRow("Chinese name") << QStringLiteral("玩家小明") << QStringLiteral("xiaoming") << 123456789
                                  << QStringLiteral("%CD%E6%BC%D2%D0%A1%C3%F7");
    QTest::newRow("tester") << QStringLiteral("tester") << QStringLiteral("test") << 7 << QStringLiteral("tester");
}

void TestSiteClient::login()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(int, userId);
    QFETCH(QString, nameQuery);

    THsUserLoginManager session;
    // Login waits for the member picture as well, so the session's pictures are final here.
    QCOMPARE(Login(&session, name, password), TLoginAttempt::Result::LoggedIn);
    QCOMPARE(session.UserId(), userId);
    QCOMPARE(session.UserName(), name);
    QVERIFY(!session.BigHead().isNull());
    QVERIFY(session.BigHead() != session.DefaultBigHead());
    // Both the big and the small head come from the one fetched picture.
    QCOMPARE(session.SmallHead(), session.BigHead());
    TAccountStore::TAccount account;
    QVERIFY(TAccountStore(FPaths).ReadAccount(QString::number(userId), &account));
    QCOMPARE(account.userName, name);
    QVERIFY(QFileInfo(TAccountStore(FPaths).AvatarFile(userId)).isFile());

    const QStringList log = NewLog();
    // Two requests: the login first, then the member's middle-size avatar.
    QCOMPARE(log.size(), 2);
    QVERIFY(log.at(0).startsWith(QStringLiteral("/plugin.php?id=mirva_game&game=32gx&opt=login&sign=")));
    QVERIFY(log.at(0).contains(QStringLiteral("&username=") + nameQuery + QStringLiteral("&password=")));
    QCOMPARE(log.at(1),
             QStringLiteral("/uc_server/data/avatar/%1_avatar_middle.jpg").arg(THsFuncs::GetAvatarPath(userId)));

    // The next login of the same member uses the stored picture unchanged.
    QFile stored(TAccountStore(FPaths).AvatarFile(userId));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const QByteArray bytes = stored.readAll();
    stored.close();
    // The same session is reused after logging out; the stored avatar file is what the next login
    // uses.
    session.Logout();
    QCOMPARE(Login(&session, name, password), TLoginAttempt::Result::LoggedIn);
    // No avatar request this time, as the stored file is used.
    QCOMPARE(NewLog().size(), 1); // the login only
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), bytes);
}

void TestSiteClient::plainLoginNeedsPermission_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::newRow("deploy.ini allows it") << true;
    QTest::newRow("not allowed") << false;
}

void TestSiteClient::plainLoginNeedsPermission()
{
    // The demo site speaks plain http://: without AllowPlainLogin=1 the password never leaves.
    QFETCH(bool, allowed);
    // A copy of the deploy settings with only the plain-login permission changed.
    TDeploySettings plain = FUrls.Deploy();
    plain.allowPlainLogin = allowed;
    THsUserLoginManager session;
    // No known account folders are passed; this test looks only at whether the login request is
    // sent.
    TLoginAttempt attempt(&session, QStringLiteral("demo"), QStringLiteral("demo123"), false, true, {}, TestPasswords(),
                          FPaths, TSiteUrls(plain));
    QSignalSpy finished(&attempt, &TLoginAttempt::finished);
    attempt.Start();
    const bool done = finished.wait(20000);
    QVERIFY(done);
    const QStringList log = NewLog();
    if (allowed) {
        QCOMPARE(attempt.GetResult(), TLoginAttempt::Result::LoggedIn);
        return;
    }
    QCOMPARE(attempt.GetResult(), TLoginAttempt::Result::Refused);
    QVERIFY2(attempt.RefusalMessage().contains(QStringLiteral("https://")), qPrintable(attempt.RefusalMessage()));
    QCOMPARE(session.UserId(), 0);
    // No logged request may carry the login operation, so the password never left.
    for (const QString& line : log)
        QVERIFY2(!line.contains(QStringLiteral("opt=login")), qPrintable(line));
}

void TestSiteClient::loginFailuresAreSilent_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("result");

    // A wrong password is Refused with a message; faults in transport or answer give Failed.
    QTest::newRow("wrong password") << QStringLiteral("wrong") << QString() << int(TLoginAttempt::Result::Refused);
    QTest::newRow("no connection") << QStringLiteral("demo123") << QStringLiteral("close")
                                   << int(TLoginAttempt::Result::Failed);
    QTest::newRow("HTTP 500") << QStringLiteral("demo123") << QStringLiteral("status=500")
                              << int(TLoginAttempt::Result::Failed);
    QTest::newRow("not JSON") << QStringLiteral("demo123") << QStringLiteral("garbage")
                              << int(TLoginAttempt::Result::Failed);
    QTest::newRow("stalled") << QStringLiteral("demo123") << QStringLiteral("delay=4000")
                             << int(TLoginAttempt::Result::Failed);
}

void TestSiteClient::loginFailuresAreSilent()
{
    QFETCH(QString, password);
    QFETCH(QString, fault);
    QFETCH(int, result);
    if (!fault.isEmpty())
        SetFault(QStringLiteral("/plugin.php"), fault);
    THsUserLoginManager session;
    TLoginAttempt attempt(&session, QStringLiteral("demo"), password, true, true, {}, TestPasswords(), FPaths, FUrls);
    QSignalSpy finished(&attempt, &TLoginAttempt::finished);
    attempt.Start();
    QVERIFY(finished.wait(20000));
    QCOMPARE(int(attempt.GetResult()), result);
    if (attempt.GetResult() == TLoginAttempt::Result::Refused)
        QVERIFY(!attempt.RefusalMessage().isEmpty());
    // A failed or refused login leaves no session and writes no account folder.
    QVERIFY(!session.IsLoggedIn());
    QVERIFY(TAccountStore(FPaths).ListFolders().isEmpty());

    // The failure's text never carries the URL or the password.
    if (!fault.isEmpty()) {
        // A separate raw request with a distinctive password, so its text can be searched for in
        // the error.
        TLoginRequest* request = new TLoginRequest(FUrls, QStringLiteral("demo"), QStringLiteral("s3cr#t-pw"));
        QString error;
        connect(request, &TLoginRequest::finished, this, [&](const QString& answer) {
            // The answer is empty for every fault except garbage, where a body does arrive.
            QVERIFY(answer.isEmpty() || fault == QLatin1String("garbage"));
            // The '.' is appended so error becomes non-empty once this handler has run, even when
            // ErrorText is empty; the QTRY below waits for exactly that.
            error = request->ErrorText() + QLatin1Char('.');
        });
        request->Start();
        QTRY_VERIFY_WITH_TIMEOUT(!error.isEmpty(), 20000);
        QVERIFY2(!error.contains(QStringLiteral("s3cr")) && !error.contains(QStringLiteral("plugin.php")),
                 qPrintable(error));
    }
}

void TestSiteClient::avatarCacheAndFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("expect"); // "default", "transparent" or "member"

    // A body that cannot be a picture gives the default head. An empty 200 body gives a
    // transparent picture of the earlier size. A slow but good answer gives the member's picture.
    QTest::newRow("404") << QStringLiteral("status=404") << QStringLiteral("default");
    QTest::newRow("not a picture") << QStringLiteral("garbage") << QStringLiteral("default");
    QTest::newRow("truncated") << QStringLiteral("truncate") << QStringLiteral("default");
    QTest::newRow("empty body") << QStringLiteral("status=200,body=0") << QStringLiteral("transparent");
    QTest::newRow("slow") << QStringLiteral("delay=1000") << QStringLiteral("member");
}

void TestSiteClient::avatarCacheAndFaults()
{
    QFETCH(QString, fault);
    QFETCH(QString, expect);
    SetFault(QStringLiteral("/uc_server/"), fault);
    THsUserLoginManager session;
    // A known 10×10 red picture held before the login, so any change the login makes is visible.
    QImage earlier(10, 10, QImage::Format_RGB32);
    earlier.fill(Qt::red);
    session.SetPictures(earlier);
    QSignalSpy pictures(&session, &TUserLoginManager::picturesChanged);
    // false: the attempt's end is checked before the picture comes.
    QCOMPARE(Login(&session, QStringLiteral("demo"), QStringLiteral("demo123"), false),
             TLoginAttempt::Result::LoggedIn);
    QCOMPARE(session.UserId(), 1024);
    // The attempt is over before the picture: the session still shows what it held.
    QCOMPARE(session.BigHead(), earlier);
    // Then at least one picturesChanged must follow, whatever the fault.
    QTRY_VERIFY_WITH_TIMEOUT(pictures.count() > 0, 20000);

    if (expect == QLatin1String("member")) {
        // The picture arrives later and is stored.
        QVERIFY(session.BigHead() != earlier && !session.BigHead().isNull());
        QVERIFY(QFileInfo(TAccountStore(FPaths).AvatarFile(1024)).isFile());
        return;
    }
    // In every case except the good one, no avatar file is written.
    QVERIFY(!QFileInfo::exists(TAccountStore(FPaths).AvatarFile(1024))); // nothing written
    if (expect == QLatin1String("default")) {
        QCOMPARE(session.BigHead(), session.DefaultBigHead());
        QCOMPARE(session.SmallHead(), session.DefaultBigHead());
    } else {
        // Transparent case: the big head keeps the earlier size with alpha 0 inside, and the small
        // head stays as it was.
        QCOMPARE(session.BigHead().size(), earlier.size());
        QCOMPARE(session.BigHead().pixelColor(3, 3).alpha(), 0);
        QCOMPARE(session.SmallHead(), earlier);
    }
}

void TestSiteClient::lateAvatarOfAnotherMember()
{
    // The first member's picture is slow; the second member logs in meanwhile. The first
    // picture is stored in its own account folder but never shown for the second member.
    SetFault(QStringLiteral("/uc_server/data/avatar/000/00/10/24"), QStringLiteral("delay=1200"));
    THsUserLoginManager session;
    // Does not wait for the first member's picture, which is still delayed.
    QCOMPARE(Login(&session, QStringLiteral("demo"), QStringLiteral("demo123"), false),
             TLoginAttempt::Result::LoggedIn);
    session.Logout();
    // Waits for the second member's own picture, so tester below is that member's head.
    QCOMPARE(Login(&session, QStringLiteral("tester"), QStringLiteral("test")), TLoginAttempt::Result::LoggedIn);
    const QImage tester = session.BigHead();
    QVERIFY(!tester.isNull());
    // The first member's late picture still lands in its own account folder.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(TAccountStore(FPaths).AvatarFile(1024)).isFile(), 20000);
    // For 100 ms after it, the session must still be member 7 showing member 7's picture.
    QVERIFY(ExpectStill([&] { return session.UserId() == 7 && session.BigHead() == tester; }, 100));
}

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestSiteClient)
#include "tst_siteclient.moc"
