/*
 * Drives the articles page against a local demo site and checks three things: which list requests
 * the page sends, how its rows show the site's answers, and which pages it hands to the browser.
 * initTestCase prepares the environment and starts the site, points the fake host at it, routes
 * http and https opening to a catcher, and builds one shown page. Every test then shares that page
 * in order, so each one starts with the kind, rows and cache the one before left behind. Requests
 * are counted from the site's log. Each test that sets a fault on the site clears it again before
 * it ends.
 */
#include "AnswerStore.h"
#include "ArticleRow.h"
#include "BitmapStateButton.h"
#include "ContentApi.h"
#include "ContentParser.h"
#include "DeploySettings.h"
#include "ExpectNothing.h"
#include "FakeMainPanelHost.h"
#include "HsFuncs.h"
#include "ListBox.h"
#include "MainPanelTestEnv.h"
#include "MainPanelTestSite.h"
#include "SkinPicture.h"
#include "TextLabel.h"
#include "uArticles.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTest>

// Takes the pages the program hands to the browser.
class TUrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Every address handed over, in order; tests clear it before counting their own clicks.
    QList<QUrl> urls;
public Q_SLOTS:
    // QDesktopServices::setUrlHandler calls this by the name "openUrl", so it must stay a slot
    // taking a const QUrl&.
    void openUrl(const QUrl& url) { urls << url; }
};

// The articles page against the demo site, with a stand-in for the main panel.
class TestArticles : public QObject
{
    Q_OBJECT

private:
    TMainPanelTestEnv FEnv;
    TMainPanelTestSite FSite;
    TFakeMainPanelHost FHost;
    TUrlCatcher FBrowser;
    // Held in a unique_ptr so cleanupTestCase can destroy the page while the site it talks to is
    // still running.
    std::unique_ptr<TArticlesPage> FPage;

    // Both list endpoints count together, so a switch between news or guides and videos adds one
    // either way.
    int ListRequests() const
    {
        return int(FSite.RequestsTo(QStringLiteral("/hs/api/posts/data")).size() +
                   FSite.RequestsTo(QStringLiteral("/hs/api/video/data")).size());
    }
    // Keeps the last matching line from the whole log, query included; with no list request yet it
    // returns an empty string.
    QString LastListRequest() const
    {
        QString last;
        for (const QString& line : FSite.Requests())
            if (line.startsWith(QLatin1String("/hs/api/posts/data")) ||
                line.startsWith(QLatin1String("/hs/api/video/data")))
                last = line;
        // "|" travels percent-encoded.
        return QUrl::fromPercentEncoding(last.toUtf8());
    }

    // The first wait makes sure a new request reached the site, so rows left from the previous
    // list cannot satisfy the second wait early. before must be read before the action that sends
    // the request.
    void WaitForList(int before)
    {
        QTRY_VERIFY_WITH_TIMEOUT(ListRequests() > before, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!FHost.loading && FPage->List()->RowCount() > 0, 20000);
    }

    void ClickAndWait(TArticlesPage::TKind kind)
    {
        // Counted before the click, as WaitForList requires.
        const int before = ListRequests();
        QTest::mouseClick(FPage->KindButton(kind), Qt::LeftButton);
        WaitForList(before);
    }

    // The base that article and index paths are appended to in the expected addresses.
    QString Zone() const { return FSite.Urls().Deploy().zoneSite; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FEnv.Setup());
        QVERIFY(FSite.Start(FEnv.AppDir()));
        FHost.Use(FSite.Paths(), FSite.Urls());
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &FBrowser, "openUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &FBrowser, "openUrl");
        // No parent, so the page is a top-level window of its own.
        FPage = std::make_unique<TArticlesPage>(&FHost, FHost.Services(), nullptr);
        // A list 600 pixels high under the 106 pixels of the kind buttons and the label bar.
        FPage->resize(280, 706);
        FPage->show();
        // Clicks and sizes are only checked once the window is laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(FPage.get()));
    }

    void cleanupTestCase()
    {
        // Handlers go first so nothing is delivered to FBrowser afterwards; the page is destroyed
        // before the site stops.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        FPage.reset();
        FSite.Stop();
    }

    void startsEmptyWithNewsDown()
    {
        // Only true as the first test: Kind is still 0 while the News button already shows down,
        // in the down font colour, with the others in black.
        QCOMPARE(FPage->Kind(), 0);
        QVERIFY(FPage->KindButton(TArticlesPage::KindNews)->Down());
        QVERIFY(!FPage->KindButton(TArticlesPage::KindGuides)->Down());
        QCOMPARE(FPage->KindButton(TArticlesPage::KindNews)->FontColor(), QColor::fromRgba(0xFF631400));
        QCOMPARE(FPage->KindButton(TArticlesPage::KindVideos)->FontColor(), QColor::fromRgba(0xFF000000));
        // "<<更多" before any list does nothing.
        QTest::mouseClick(FPage->LinkMoreButton(), Qt::LeftButton);
        QCOMPARE(FBrowser.urls.size(), 0);
        // 706 minus the 106 pixels above the list.
        QCOMPARE(FPage->List()->height(), 600);
    }

    void pageSizesFollowTheListHeight()
    {
        // 600 / 53 rows: 11 news; videos are still counted with 53; news again with 120 -> 5,
        // raised to 10.
        int before = ListRequests();
        FPage->LoadNewsIfEmpty();
        WaitForList(before);
        QVERIFY2(
            LastListRequest().startsWith(QStringLiteral(
                "/hs/api/posts/data?posts_id=&type=2&page=&pagesize=11&ignore=content|description|keywords&serial=")),
            qPrintable(LastListRequest()));
        // News rows are 53 high, the value the first page size was reckoned from.
        QCOMPARE(FPage->List()->ItemHeight(), 53);
        QCOMPARE(FPage->CurselText(), QStringLiteral("资讯"));
        // Kind becomes 1 once the news list has loaded.
        QCOMPARE(FPage->Kind(), 1);

        ClickAndWait(TArticlesPage::KindVideos);
        QVERIFY2(LastListRequest().startsWith(
                     QStringLiteral("/hs/api/video/data?video_id=&page=1&pagesize=11&ignore=content&serial=")),
                 qPrintable(LastListRequest()));
        // Video rows are 120 high, and the row widgets take that height too.
        QCOMPARE(FPage->List()->ItemHeight(), 120);
        QCOMPARE(FPage->List()->Row(0)->height(), 120);

        ClickAndWait(TArticlesPage::KindNews);
        // The trailing "&" keeps pagesize=10 from matching a longer number that starts with 10.
        QVERIFY(LastListRequest().contains(QStringLiteral("type=2&page=&pagesize=10&")));
        QCOMPARE(FPage->List()->ItemHeight(), 53);

        ClickAndWait(TArticlesPage::KindGuides);
        // Guides ignore only content and description, where news also ignores keywords.
        QVERIFY2(LastListRequest().startsWith(QStringLiteral(
                     "/hs/api/posts/data?posts_id=&type=1&page=&pagesize=11&ignore=content|description&serial=")),
                 qPrintable(LastListRequest()));
    }

    void rowsOpenTheirArticles_data()
    {
        // kind is a TKind value from 1 to 3; path is the segment under the zone site for both the
        // articles and the index.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("path");
        QTest::newRow("资讯") << 1 << "资讯"
                              << "/news";
        QTest::newRow("攻略") << 2 << "攻略"
                              << "/gl";
        QTest::newRow("视频") << 3 << "视频"
                              << "/video";
    }

    void rowsOpenTheirArticles()
    {
        QFETCH(int, kind);
        QFETCH(QString, label);
        QFETCH(QString, path);
        // Runs after pageSizesFollowTheListHeight, so each row switches the page away from the
        // kind before it.
        ClickAndWait(TArticlesPage::TKind(kind));
        QCOMPARE(FPage->CurselText(), label);
        // Exactly the chosen kind's button is down.
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(FPage->KindButton(TArticlesPage::TKind(k))->Down(), k == kind);

        // The rows hold what the site answered, in its order.
        const QString request = LastListRequest();
        // The site's answer to the very request the page made is parsed again here, so the
        // expectations follow the demo data; the flag selects video parsing.
        const TParsedList<TVGIData> expected = TContentParser::ParseArticleList(FSite.Get(request), kind == 3);
        QVERIFY(expected.ok);
        QCOMPARE(FPage->List()->RowCount(), int(expected.records.size()));
        // Row 2 needs at least three rows; qobject_cast gives null if the row is not a
        // TArticleRow, which the next check catches.
        auto* row = qobject_cast<TArticleRow*>(FPage->List()->Row(2));
        QVERIFY(row);
        QCOMPARE(row->IsVideo(), kind == 3);
        QCOMPARE(row->TemplateName(), QLatin1String(kind == 3 ? "listboxitemstyle_video" : "listboxitem_VGI"));
        QCOMPARE(row->Text(), expected.records.at(2).m_remark);
        QCOMPARE(row->Part<TTextLabel>(QStringLiteral("subject"))->Text(), expected.records.at(2).m_Caption);
        QCOMPARE(row->Part<TTextLabel>(QStringLiteral("date"))->Text(), expected.records.at(2).m_date);
        // Video rows show their description after four spaces.
        if (kind == 3)
            QCOMPARE(row->Part<TTextLabel>(QStringLiteral("description"))->Text(),
                     QStringLiteral("    ") + expected.records.at(2).m_description);
        QVERIFY(!FPage->List()->SelectedRow());

        FBrowser.urls.clear();
        // One click inside the row opens exactly one address, built from the zone, the kind's path
        // and the row's Text, and it also selects the row.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(40, 10));
        QCOMPARE(FBrowser.urls.size(), 1);
        QCOMPARE(FBrowser.urls.first().toString(),
                 Zone() + path + QLatin1Char('/') + row->Text() + QStringLiteral(".shtml"));
        QCOMPARE(FPage->List()->SelectedRow(), row);

        // Once a list is shown, "<<更多" opens the kind's index page.
        QTest::mouseClick(FPage->LinkMoreButton(), Qt::LeftButton);
        QCOMPARE(FBrowser.urls.size(), 2);
        QCOMPARE(FBrowser.urls.last().toString(), Zone() + path);
    }

    void videoThumbnailsAreCached()
    {
        const QString cacheDir = FSite.Paths().TempDir();
        // Checked before the removal so that removeRecursively only ever deletes inside the test's
        // own temporary folder.
        QVERIFY(cacheDir.startsWith(FEnv.TempDir()));
        QDir(cacheDir).removeRecursively();

        ClickAndWait(TArticlesPage::KindVideos);
        const int rows = FPage->List()->RowCount();
        // True only when every row of the current list has a thumbnail.
        auto allThumbs = [this, rows] {
            for (int i = 0; i < rows; ++i)
                if (qobject_cast<TArticleRow*>(FPage->List()->Row(i))->Thumb().isNull())
                    return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(allThumbs(), 20000);
        const auto* first = qobject_cast<TArticleRow*>(FPage->List()->Row(0));
        // The cached file is named after the thumbnail address's file name and is joined to
        // cacheDir without a separator, so this path only exists when TempDir ends in one.
        const QString file = cacheDir + QUrl(first->Record().m_thumbUrl).fileName();
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        QCOMPARE(first->Part<TSkinPicture>(QStringLiteral("image"))->Picture().size(), first->Thumb().size());

        // Loaded again, every thumbnail comes from the cache at once.
        const int thumbRequests = int(FSite.RequestsTo(QStringLiteral("/uploads/")).size());
        // The emptied cache forced at least one download per row.
        QVERIFY(thumbRequests >= rows);
        ClickAndWait(TArticlesPage::KindVideos);
        QVERIFY(allThumbs());
        // The upload count is watched against thumbRequests for 200 ms after the reload.
        QVERIFY(ExpectNoRequest([this] { return FSite.RequestsTo(QStringLiteral("/uploads/")).size(); }, thumbRequests,
                                200));
    }

    void failedGuidesThenTheSwitchRequestsNews()
    {
        // Only guides requests match this prefix, and they answer with status 500.
        QVERIFY(FSite.SetFault(QStringLiteral("/hs/api/posts/data?posts_id=&type=1&"), QStringLiteral("status=500")));
        // Nothing kept from the earlier visits: the failure as the site alone makes it.
        QVERIFY(QDir(TAnswerStore::ForLists(FSite.Paths()).Folder()).removeRecursively());
        // Reset so the wait below sees the flag that this failure raises.
        FHost.errors = 0;
        QTest::mouseClick(FPage->KindButton(TArticlesPage::KindGuides), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(FHost.error, 20000);
        // The failure leaves the list empty, which is what LoadNewsIfEmpty tests for next.
        QCOMPARE(FPage->List()->RowCount(), 0);
        QVERIFY(FSite.ClearFaults());

        // The page switch finds the list empty: news, without touching the buttons.
        const int before = ListRequests();
        FPage->LoadNewsIfEmpty();
        WaitForList(before);
        QVERIFY(LastListRequest().contains(QStringLiteral("type=2&")));
        QCOMPARE(FPage->CurselText(), QStringLiteral("资讯"));
        // The buttons still show Guides down even though news rows are now shown.
        QVERIFY(FPage->KindButton(TArticlesPage::KindGuides)->Down());
        QVERIFY(!FPage->KindButton(TArticlesPage::KindNews)->Down());
        QVERIFY(!FHost.error);

        // With rows there, the switch requests nothing.
        FPage->LoadNewsIfEmpty();
        // before + 1 is the one news request just made; no further request may follow.
        QVERIFY(ExpectNoRequest([this] { return ListRequests(); }, before + 1, 200));
    }

    void anOvertakenAnswerIsDropped()
    {
        // Only the news answer is held back by 700 ms. News is clicked first and videos second, so
        // the videos answer arrives before it.
        QVERIFY(FSite.SetFault(QStringLiteral("/hs/api/posts/data?posts_id=&type=2&"), QStringLiteral("delay=700")));
        const int before = ListRequests();
        QTest::mouseClick(FPage->KindButton(TArticlesPage::KindNews), Qt::LeftButton);
        QTest::mouseClick(FPage->KindButton(TArticlesPage::KindVideos), Qt::LeftButton);
        // Both requests must have reached the site before rows are checked.
        QTRY_COMPARE_WITH_TIMEOUT(ListRequests(), before + 2, 20000);
        // True only when a list is loaded, loading is over and every row is a video row.
        const auto videoRows = [this] {
            if (FPage->List()->RowCount() == 0 || FHost.loading)
                return false;
            for (int i = 0; i < FPage->List()->RowCount(); ++i)
                if (!qobject_cast<TArticleRow*>(FPage->List()->Row(i))->IsVideo())
                    return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(videoRows(), 20000);
        // The news answer comes late and changes nothing.
        QVERIFY(ExpectStill(videoRows, 1200));
        QVERIFY(FSite.ClearFaults());
        // The page's kind stays at videos.
        QCOMPARE(FPage->Kind(), 3);
    }

    void articleAddresses_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("index");
        // Kinds 0 and 4 lie outside 1 to 3 and give no address at all.
        QTest::newRow("none") << 0 << ""
                              << "";
        QTest::newRow("news") << 1 << "/news/r1.shtml"
                              << "/news";
        QTest::newRow("guide") << 2 << "/gl/r1.shtml"
                               << "/gl";
        QTest::newRow("video") << 3 << "/video/r1.shtml"
                               << "/video";
        QTest::newRow("unknown") << 4 << ""
                                 << "";
    }

    void articleAddresses()
    {
        QFETCH(int, kind);
        QFETCH(QString, article);
        QFETCH(QString, index);
        // An empty expected string stands for a null QString, not for the zone address alone.
        QCOMPARE(FSite.Urls().ArticleURL(kind, QStringLiteral("r1")), article.isEmpty() ? QString() : Zone() + article);
        QCOMPARE(FSite.Urls().ArticleIndexURL(kind), index.isEmpty() ? QString() : Zone() + index);
    }
};

QTEST_MAIN(TestArticles)
#include "tst_articles.moc"
