// The last view when the site is down: after one good visit every list page (decks per class
// and page, news, guides, videos, the member's collection, the start window's headlines) shows
// its kept answer with its error indicator and the offline mark while the site fails, and the
// mark goes away with the next good answer.

#include "AnswerStore.h"
#include "BitmapStateButton.h"
#include "ExpectNothing.h"
#include "HsFuncs.h"
#include "HsUserLoginManager.h"
#include "ListBox.h"
#include "LoadIndicators.h"
#include "MainPanelTestEnv.h"
#include "MainPanelTestSite.h"
#include "MirvahsApp.h"
#include "OfflineMark.h"
#include "uArticles.h"
#include "uCollection.h"
#include "uDeckBrowser.h"
#include "uMain.h"
#include "uStart.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// One list of the program: how to ask for it again, how many entries it shows, its mark and
// its error indicator.
const QString HeadlinesView = QStringLiteral("headlines");

struct TListView {
    QString name;
    std::function<void()> load;
    std::function<int()> shown;
    std::function<TOfflineMark*()> mark;
    std::function<bool()> errorShown;
};

} // namespace

class TestOffline : public QObject
{
    Q_OBJECT

private:
    TMainPanelTestEnv FEnv;
    TMainPanelTestSite FSite;
    std::unique_ptr<TMirvahsApp> FApp;
    Tfrm_HsMain* FMain = nullptr;
    Tfrm_Start* FStart = nullptr;
    QList<TListView> FViews;

    bool StartFailureShown() const
    {
        auto* line = FStart->findChild<QLabel*>(QStringLiteral("lbl_loadfail"));
        return line && line->isVisibleTo(FStart);
    }

    void BuildViews()
    {
        TDeckBrowserPage* decks = FMain->DeckBrowser();
        TArticlesPage* articles = FMain->Articles();
        TCollectionPage* collection = FMain->Collection();
        auto mainError = [this] { return FMain->LoadErrorVisible(); };
        auto deckMark = [decks] { return decks->findChild<TOfflineMark*>(); };
        auto deckRows = [decks] { return decks->List()->RowCount(); };
        auto articleMark = [articles] { return articles->findChild<TOfflineMark*>(); };
        auto articleRows = [articles] { return articles->List()->RowCount(); };
        auto pf = [this, decks](int pfId) {
            return [this, decks, pfId] {
                FMain->GotoPage(PageDeckBrowser);
                decks->PfButtonClick(decks->PfButton(pfId));
            };
        };
        auto kind = [this, articles](TArticlesPage::TKind k) {
            return [this, articles, k] {
                FMain->GotoPage(PageArticles);
                articles->KindButtonClick(articles->KindButton(k));
            };
        };
        FViews = {
            {QStringLiteral("decks, all classes"), pf(0), deckRows, deckMark, mainError},
            {QStringLiteral("decks, mage"), pf(3), deckRows, deckMark, mainError},
            {QStringLiteral("decks, all classes, page 2"),
             [this, decks] {
                 FMain->GotoPage(PageDeckBrowser);
                 decks->PfButtonClick(decks->PfButton(0));
                 QTRY_VERIFY_WITH_TIMEOUT(!FMain->LoadTipsVisible(), 20000);
                 decks->NextPageClick();
             },
             deckRows, deckMark, mainError},
            {QStringLiteral("news"), kind(TArticlesPage::KindNews), articleRows, articleMark, mainError},
            {QStringLiteral("guides"), kind(TArticlesPage::KindGuides), articleRows, articleMark, mainError},
            {QStringLiteral("videos"), kind(TArticlesPage::KindVideos), articleRows, articleMark, mainError},
            {QStringLiteral("collection"),
             [this, collection] {
                 FMain->GotoPage(PageCollection);
                 collection->PfButtonClick(collection->PfButton(0));
             },
             [collection] { return collection->List()->RowCount(); },
             [collection] { return collection->findChild<TOfflineMark*>(); }, mainError},
            {HeadlinesView, [this] { FStart->findChild<TBitmapStateButton*>(QStringLiteral("btn_reflist"))->Click(); },
             [this] { return int(FStart->NewsItems().size()); }, [this] { return FStart->findChild<TOfflineMark*>(); },
             [this] { return StartFailureShown(); }},
        };
    }

    // Asks for the list again and waits until its answer (or failure) has been handled.
    void Reload(const TListView& view)
    {
        QSignalSpy headlines(FStart, &Tfrm_Start::newsSettled);
        view.load();
        // The headlines say when their answer is in. A panel list is emptied when asked for
        // again: it is answered once its rows are in or its failure is shown (the indicator is
        // shared with the other pages, whose own answers may end it meanwhile).
        if (view.name == HeadlinesView)
            QTRY_VERIFY_WITH_TIMEOUT(!headlines.isEmpty(), 20000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(!FMain->LoadTipsVisible() && (view.shown() > 0 || view.errorShown()), 20000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FEnv.Setup());
        QVERIFY(FSite.Start(FEnv.AppDir()));
        FApp = std::make_unique<TMirvahsApp>(FSite.Paths(), FSite.Deploy());
        FApp->Start();
        FMain = FApp->MainPanel();
        FStart = FApp->StartWindow();
        // "demo" of the site, with two decks in the collection.
        FApp->Session().SetMember(QStringLiteral("demo"), 1024);
        FMain->ShowMainPanel();
        QVERIFY(QTest::qWaitForWindowExposed(FMain));
        BuildViews();
    }

    void cleanupTestCase()
    {
        FApp.reset();
        FSite.Stop();
    }

    void keptAnswersStandInForAFailingSite_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("status 500") << QStringLiteral("status=500");
        QTest::newRow("garbage") << QStringLiteral("garbage");
        QTest::newRow("connection closed") << QStringLiteral("close");
        QTest::newRow("cut short") << QStringLiteral("truncate");
    }

    void keptAnswersStandInForAFailingSite()
    {
        QFETCH(QString, fault);
        QVERIFY(FSite.ClearFaults());

        // One good visit of every list.
        QList<int> good;
        for (const TListView& view : std::as_const(FViews)) {
            Reload(view);
            QVERIFY2(view.mark(), qPrintable(view.name));
            QVERIFY2(!view.mark()->isVisible(), qPrintable(view.name));
            QVERIFY2(!view.errorShown(), qPrintable(view.name));
            good.append(view.shown());
        }
        QVERIFY2(good.at(0) > 0 && good.at(3) > 0 && good.last() > 0,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(good.at(0)).arg(good.at(3)).arg(good.last())));

        // The site fails: each list shows what it showed, with the error indicator and the mark.
        QVERIFY(FSite.SetFault(QStringLiteral("/hs/api/"), fault));
        for (int i = 0; i < FViews.size(); ++i) {
            const TListView& view = FViews.at(i);
            Reload(view);
            QTRY_VERIFY2(view.errorShown(), qPrintable(view.name));
            QVERIFY2(
                view.shown() == good.at(i),
                qPrintable(view.name +
                           QStringLiteral(" %1 %2 %3").arg(view.shown()).arg(good.at(i)).arg(view.mark()->Text())));
            QVERIFY2(view.mark()->isVisible(), qPrintable(view.name));
            QVERIFY2(view.mark()->Text().startsWith(QStringLiteral("离线 · 更新于 ")), qPrintable(view.mark()->Text()));
        }

        // Back again: the next good answer takes the mark away.
        QVERIFY(FSite.ClearFaults());
        for (const TListView& view : std::as_const(FViews)) {
            Reload(view);
            QTRY_VERIFY2(!view.mark()->isVisible(), qPrintable(view.name));
        }
    }

    // Over a page that shows its kept rows the red failure line goes after a moment; the mark
    // stays beside the header and the rows stay.
    void failureLineLeavesKeptRows_data()
    {
        QTest::addColumn<int>("view");
        QTest::newRow("decks") << 0;
        QTest::newRow("news") << 3;
    }

    void failureLineLeavesKeptRows()
    {
        QFETCH(int, view);
        const TListView& list = FViews.at(view);
        QVERIFY(FSite.ClearFaults());
        Reload(list);
        const int rows = list.shown();
        QVERIFY(rows > 0);
        QVERIFY(FSite.SetFault(QStringLiteral("/hs/api/"), QStringLiteral("status=500")));
        Reload(list);
        QVERIFY(list.mark()->isVisible());
        QVERIFY(FMain->LoadErrorVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!FMain->LoadErrorVisible(), TLoadIndicators::KeptAnswerErrorMs + 2000);
        QVERIFY(list.mark()->isVisible());
        QCOMPARE(list.shown(), rows);
        QVERIFY(FSite.ClearFaults());
    }

    void nothingKeptMeansTheUsualFailure()
    {
        // A class never visited has nothing kept: the list stays empty, without a mark.
        QVERIFY(FSite.SetFault(QStringLiteral("/hs/api/"), QStringLiteral("status=500")));
        TDeckBrowserPage* decks = FMain->DeckBrowser();
        FMain->GotoPage(PageDeckBrowser);
        decks->PfButtonClick(decks->PfButton(7));
        QTRY_VERIFY_WITH_TIMEOUT(FMain->LoadErrorVisible(), 20000);
        QCOMPARE(decks->List()->RowCount(), 0);
        QVERIFY(!decks->findChild<TOfflineMark*>()->isVisible());
        // Nothing under it: the failure line stays.
        QVERIFY(ExpectStill([this] { return FMain->LoadErrorVisible(); }, TLoadIndicators::KeptAnswerErrorMs + 500));
        QVERIFY(FSite.ClearFaults());
    }

    void collectionIsKeptInTheMembersFolder()
    {
        const QString memberAnswers = FSite.Paths().UserDir(QStringLiteral("1024")) + QStringLiteral("Answers");
        QVERIFY(!QDir(memberAnswers).entryList(QDir::Files).isEmpty());
        // Another member finds nothing of it.
        FApp->Session().SetMember(QStringLiteral("tester"), 7);
        QVERIFY(FSite.SetFault(QStringLiteral("/hs/api/collection/"), QStringLiteral("status=500")));
        TCollectionPage* collection = FMain->Collection();
        FMain->GotoPage(PageCollection);
        collection->PfButtonClick(collection->PfButton(0));
        QTRY_VERIFY_WITH_TIMEOUT(FMain->LoadErrorVisible(), 20000);
        QCOMPARE(collection->List()->RowCount(), 0);
        QVERIFY(!collection->findChild<TOfflineMark*>()->isVisible());
        QVERIFY(FSite.ClearFaults());
        FApp->Session().SetMember(QStringLiteral("demo"), 1024);
    }

    void screenshot()
    {
        // The news list kept from the last visit while the site answers 500.
        const TListView& news = FViews.at(3);
        QVERIFY(FSite.ClearFaults());
        Reload(news);
        QVERIFY(FSite.SetFault(QStringLiteral("/hs/api/"), QStringLiteral("status=500")));
        Reload(news);
        QTRY_VERIFY_WITH_TIMEOUT(news.mark()->isVisible(), 20000);
        QTest::qWait(200);
        const QByteArray dir = qgetenv("MIRVAHS_SCREENSHOT_DIR");
        const QString folder = dir.isEmpty() ? FEnv.AppDir() : QString::fromLocal8Bit(dir) + QLatin1Char('/');
        QVERIFY(FMain->grab().save(folder + QStringLiteral("offline-news.png")));
        QVERIFY(FSite.ClearFaults());
    }
};

QTEST_MAIN(TestOffline)
#include "tst_offline.moc"
