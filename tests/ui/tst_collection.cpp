// The collection page against the demo site: paging 31 decks into 3 pages, the class filter
// keeping the badge, the empty-collection tip, a row opening its deck, collecting twice with the
// badge growing once, a collect answer without "status", and the login prompt (declined, and
// Enter meaning "忽略").

#include "BitmapStateButton.h"
#include "CollectionRow.h"
#include "ContentApi.h"
#include "ContentParser.h"
#include "ExpectNothing.h"
#include "FakeMainPanelHost.h"
#include "ListBox.h"
#include "MainPanelPages.h"
#include "MainPanelTestEnv.h"
#include "MainPanelTestSite.h"
#include "TextLabel.h"
#include "uCollection.h"
#include "uDeckDetail.h"
#include "uLoginTips.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// The tests share one panel, page and deck detail, and they depend on running in slot order.
// collectAnswerWithoutStatus and loginPromptDeclined collect whatever deck FDetail still holds
// from collectTwiceGrowsBadgeOnce.
class TestCollection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void pagingThirtyOneDecks();
    void classFilterKeepsBadge();
    void emptyCollectionShowsTip();
    void rowOpensDeck();
    void collectTwiceGrowsBadgeOnce();
    void collectAnswerWithoutStatus();
    void loginPromptDeclined();
    void loginTipsAnswers();
    void collectThroughLoginPromptCounts();

private:
    void LogInAs(const QString& name, int uid);
    bool WaitLoaded(QSignalSpy& spy, int count);
    // Counts every collection-list request the site has recorded, so a test can show that an
    // action made no load.
    int CollectionRequests() const { return int(FSite.RequestsTo(QStringLiteral("/hs/api/collection/data")).size()); }

    TMainPanelTestEnv FEnv;
    // Started in FEnv's app directory, so FEnv must be declared and set up first.
    TMainPanelTestSite FSite;
    TFakeMainPanelHost FHost;
    // Parent of the badge, name label, detail and page; resetting it deletes them all, leaving the
    // raw pointers below dangling.
    std::unique_ptr<QWidget> FPanel;
    TTextLabel* FBadge = nullptr;
    TTextLabel* FUserName = nullptr;
    TCollectionPage* FPage = nullptr;
    TDeckDetailPage* FDetail = nullptr;
};

void TestCollection::initTestCase()
{
    QVERIFY(FEnv.Setup());
    QVERIFY(FSite.Start(FEnv.AppDir()));
    FHost.Use(FSite.Paths(), FSite.Urls());
    FPanel = std::make_unique<QWidget>();
    FPanel->resize(280, 700);
    // Starts hidden; only collectCountShown makes it visible.
    FBadge = new TTextLabel(QStringLiteral("lbl_MyCollectionCount"), TTextLabel::Song(9), Qt::white, FPanel.get());
    FBadge->hide();
    FUserName = new TTextLabel(QStringLiteral("lbl_UserName"), TTextLabel::Song(13), Qt::white, FPanel.get());
    FDetail = new TDeckDetailPage(&FHost, FHost.Services(), FPanel.get());
    FDetail->setGeometry(0, 0, 280, 457);
    FDetail->SetPictureWaitMs(200);
    FPage = new TCollectionPage(&FHost, FHost.Services(), FPanel.get());
    // The header as the panel shows the page's signals.
    connect(FPage, &TCollectionPage::collectCountShown, FBadge, [this](int count) {
        FBadge->SetText(QString::number(count));
        FBadge->show();
    });
    // Unlike collectCountShown, this only updates the text, so a hidden badge stays hidden.
    connect(FPage, &TCollectionPage::collectCountChanged, FBadge,
            [this](int count) { FBadge->SetText(QString::number(count)); });
    connect(FPage, &TCollectionPage::memberNameShown, FUserName, &TTextLabel::SetText);
    FPage->setGeometry(0, 0, 280, 600);
    // Links the page's collecting to the detail page, which is why the tests see the detail's
    // button and tip react to FPage->CollectDeck.
    TMainPanelPages::ConnectCollecting(FPage, FDetail);
    FPanel->show();
    QVERIFY(QTest::qWaitForWindowExposed(FPanel.get()));
}

void TestCollection::init()
{
    QVERIFY(FSite.ClearFaults());
    // Fresh prompt records each test, so loginsAsked and loginsRun count only that test's prompts.
    FHost.prompts = TAnsweredPrompts();
    FHost.page = PageDeckBrowser;
}

void TestCollection::cleanupTestCase()
{
    FPanel.reset();
}

void TestCollection::LogInAs(const QString& name, int uid)
{
    FHost.session.SetMember(name, uid);
    // The count is reset and the badge hidden, so each test sees the badge shown again by its own
    // load.
    FHost.session.SetCollectCount(0);
    FBadge->hide();
}

bool TestCollection::WaitLoaded(QSignalSpy& spy, int count)
{
    // The spy counts every emission in its lifetime, so callers pass cumulative totals (1, 2,
    // 3...).
    return QTest::qWaitFor([&] { return spy.size() >= count; }, 10000);
}

void TestCollection::pagingThirtyOneDecks()
{
    LogInAs(QStringLiteral("玩家小明"), 123456789);
    QSignalSpy loaded(FPage, &TCollectionPage::collectionLoaded);
    FPage->ShowMyCollection(true);
    QVERIFY(WaitLoaded(loaded, 1));
    QCOMPARE(FHost.page, PageCollection);
    QCOMPARE(FUserName->Text(), QStringLiteral("玩家小明"));
    // 31 decks at 15 per page give 15, 15 and 1 rows across 3 pages.
    QCOMPARE(FPage->List()->RowCount(), 15);
    QCOMPARE(FPage->PageHint(), QStringLiteral("1/3页"));
    QVERIFY(FBadge->isVisibleTo(FPanel.get()));
    QCOMPARE(FBadge->Text(), QStringLiteral("31"));
    QVERIFY(!FPage->EmptyTipVisible());

    const QList<int> rows{15, 1};
    for (int i = 0; i < rows.size(); ++i) {
        FPage->NextPageClick();
        QVERIFY(WaitLoaded(loaded, 2 + i));
        QCOMPARE(FPage->List()->RowCount(), rows.at(i));
        QCOMPARE(FPage->PageHint(), QStringLiteral("%1/3页").arg(2 + i));
    }
    QVERIFY(FSite.RequestsTo(QStringLiteral("/hs/api/collection/data"))
                .last()
                .contains(QLatin1String("page=3&pagesize=15")));
    // On the last page, Next must not request anything.
    const int requests = CollectionRequests();
    FPage->NextPageClick();
    QCOMPARE(CollectionRequests(), requests);
    // Going back from page 3 is the fourth load on this spy.
    FPage->PrevPageClick();
    QVERIFY(WaitLoaded(loaded, 4));
    QCOMPARE(FPage->PageHint(), QStringLiteral("2/3页"));
}

void TestCollection::classFilterKeepsBadge()
{
    LogInAs(QStringLiteral("demo"), 1024);
    QSignalSpy loaded(FPage, &TCollectionPage::collectionLoaded);
    FPage->ShowMyCollection(false);
    QVERIFY(WaitLoaded(loaded, 1));
    QCOMPARE(FBadge->Text(), QStringLiteral("20"));
    QCOMPARE(FPage->List()->RowCount(), 15);

    TBitmapStateButton* mage = FPage->PfButton(3);
    QVERIFY(mage);
    QTest::mouseClick(mage, Qt::LeftButton);
    QVERIFY(WaitLoaded(loaded, 2));
    // The class filter narrows the list to three rows, yet the badge keeps the member's whole
    // count of 20.
    QCOMPARE(FPage->List()->RowCount(), 3);
    QCOMPARE(FPage->PageHint(), QStringLiteral("1/1页"));
    QCOMPARE(FPage->SelectedPfButton(), mage);
    QVERIFY(!FPage->PfButton(0)->Select());
    QCOMPARE(FBadge->Text(), QStringLiteral("20"));
    QCOMPARE(FHost.session.CollectCount(), 20);
    for (int i = 0; i < FPage->List()->RowCount(); ++i)
        QCOMPARE(FPage->Row(i)->Record().m_pfid, 3);
}

void TestCollection::emptyCollectionShowsTip()
{
    LogInAs(QStringLiteral("tester"), 7);
    QSignalSpy loaded(FPage, &TCollectionPage::collectionLoaded);
    FPage->ShowMyCollection(false);
    QVERIFY(WaitLoaded(loaded, 1));
    // Member 7 has no collected decks; the badge stays hidden because LogInAs hid it and nothing
    // showed it.
    QVERIFY(FPage->EmptyTipVisible());
    QCOMPARE(FPage->List()->RowCount(), 0);
    QVERIFY(!FBadge->isVisibleTo(FPanel.get()));

    // Another member with decks: the hint goes with the next answer that has rows.
    LogInAs(QStringLiteral("demo"), 1024);
    FPage->ShowMyCollection(false);
    QVERIFY(WaitLoaded(loaded, 2));
    QVERIFY(!FPage->EmptyTipVisible());
}

void TestCollection::rowOpensDeck()
{
    LogInAs(QStringLiteral("demo"), 1024);
    QSignalSpy loaded(FPage, &TCollectionPage::collectionLoaded);
    FPage->ShowMyCollection(false);
    QVERIFY(WaitLoaded(loaded, 1));
    TCollectionRow* row = FPage->Row(0);
    QVERIFY(row);
    QCOMPARE(row->Title(), row->Record().m_subject);
    FHost.openedDecks.clear();
    QTest::mouseClick(row->ViewButton(), Qt::LeftButton);
    // Opening goes through the host and can finish later, so the test polls.
    QTRY_COMPARE_WITH_TIMEOUT(FHost.openedDecks.size(), 1, 20000);
    QCOMPARE(FHost.openedDecks.first().m_Groupid, row->Record().m_Groupid);
}

void TestCollection::collectTwiceGrowsBadgeOnce()
{
    LogInAs(QStringLiteral("tester"), 7);
    const TParsedList<TUserCardGroupData> decks = TContentParser::ParseDeckList(
        FSite.Get(FSite.Urls().DeckListURL(0, 1).mid(FSite.BaseUrl().size())), FHost.session.PfNames());
    QVERIFY(!decks.records.isEmpty());
    QVERIFY(FDetail->OpenDeck(decks.records.first()));
    QVERIFY(FDetail->DeckId() > 0);
    // The count starts at 4, so one successful collect shows 5.
    FHost.session.SetCollectCount(4);

    QSignalSpy collected(FPage, &TCollectionPage::collectFinished);
    FPage->CollectDeck(FDetail->DeckId());
    QVERIFY(FPage->CollectRunning());
    // While a collect is running, the detail's collect button stays disabled until
    // collectFinished.
    QVERIFY(!FDetail->CollectButton()->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return collected.size() == 1; }, 10000));
    QVERIFY(FDetail->CollectButton()->isEnabled());
    QCOMPARE(FDetail->CollectionTipText(), QStringLiteral("卡组收藏成功！"));
    QCOMPARE(FDetail->CollectionTipOpacity(), 1.0);
    QCOMPARE(FBadge->Text(), QStringLiteral("5"));

    // The same deck a second time gets the already-collected answer, and the count stays at 5.
    FPage->CollectDeck(FDetail->DeckId());
    QVERIFY(QTest::qWaitFor([&] { return collected.size() == 2; }, 10000));
    QCOMPARE(FDetail->CollectionTipText(), QStringLiteral("卡组已收藏过了！"));
    QCOMPARE(FHost.session.CollectCount(), 5);
    QCOMPARE(FBadge->Text(), QStringLiteral("5"));
    // The tip fades out after being shown at full opacity.
    QTRY_VERIFY_WITH_TIMEOUT(FDetail->CollectionTipOpacity() < 0.01, 20000);
}

void TestCollection::collectAnswerWithoutStatus()
{
    LogInAs(QStringLiteral("tester"), 7);
    QVERIFY(FDetail->DeckId() > 0);
    FHost.session.SetCollectCount(3);
    FDetail->ShowCollectionTip(QStringLiteral("x"));
    QSignalSpy collected(FPage, &TCollectionPage::collectFinished);
    // An answer without a status leaves the tip text and count as they were, but the button is
    // still re-enabled.
    QVERIFY(FSite.SetFault(QStringLiteral("/hs/api/collection/collect"), QStringLiteral("garbage")));
    FPage->CollectDeck(FDetail->DeckId());
    QVERIFY(QTest::qWaitFor([&] { return collected.size() == 1; }, 10000));
    QCOMPARE(FDetail->CollectionTipText(), QStringLiteral("x"));
    QCOMPARE(FHost.session.CollectCount(), 3);
    QVERIFY(FDetail->CollectButton()->isEnabled());
}

void TestCollection::loginPromptDeclined()
{
    FHost.session.Logout();
    const int collects = int(FSite.RequestsTo(QStringLiteral("/hs/api/collection/collect")).size());
    const int requests = CollectionRequests();
    // Logged out, both the collect and ShowLoginTips ask for a login; with the prompts reset in
    // init, neither runs a login.
    FPage->CollectDeck(FDetail->DeckId());
    FPage->ShowLoginTips(true);
    QCOMPARE(FHost.prompts.loginsAsked, 2);
    QCOMPARE(FHost.prompts.loginsRun, 0);
    QCOMPARE(FHost.page, PageDeckBrowser);
    // For 200 ms neither a collect nor a collection load may reach the site.
    QVERIFY(ExpectStill(
        [&] {
            return FSite.RequestsTo(QStringLiteral("/hs/api/collection/collect")).size() == collects &&
                   CollectionRequests() == requests;
        },
        200));
}

void TestCollection::loginTipsAnswers()
{
    Tfrm_LoginTips tips;
    // The timers fire inside the modal loop: Return gives ResultIgnore, and the OK button gives
    // ResultLogin.
    QTimer::singleShot(300, &tips, [&tips] { QTest::keyClick(&tips, Qt::Key_Return); });
    QCOMPARE(tips.ShowModalOver(FPanel.get()), int(Tfrm_LoginTips::ResultIgnore));
    QTimer::singleShot(300, &tips, [&tips] { QTest::mouseClick(tips.OkButton(), Qt::LeftButton); });
    QCOMPARE(tips.ShowModalOver(FPanel.get()), int(Tfrm_LoginTips::ResultLogin));
}

void TestCollection::collectThroughLoginPromptCounts()
{
    // Logged out, "收藏卡组", "登录" in the prompt: the login's collection load is answered as the
    // site stood before the collect but arrives after it. The badge and the list end as the
    // site's collection, the new deck in.
    FHost.session.Logout();
    const TParsedList<TUserCardGroupData> decks = TContentParser::ParseDeckList(
        FSite.Get(FSite.Urls().DeckListURL(0, 1).mid(FSite.BaseUrl().size())), FHost.session.PfNames());
    QVERIFY(decks.records.size() > 2);
    // Opens the third listed deck, a different deck from the earlier collect tests.
    QVERIFY(FDetail->OpenDeck(decks.records.at(2)));
    // Reads the collection total straight from the site, apart from the page.
    const auto siteTotal = [this] {
        return TContentParser::ParseCollectionList(
                   FSite.Get(FSite.Urls().CollectionListURL(0, 1, 7).mid(FSite.BaseUrl().size())),
                   FHost.session.PfNames())
            .totalRows;
    };
    const int before = siteTotal();
    // Holds every collection-list answer for 800 ms, so the load started by the login answers
    // after the collect.
    QVERIFY(FSite.SetFault(QStringLiteral("/hs/api/collection/data"), QStringLiteral("hold=800")));
    FHost.prompts.loginAnswers = {true};
    // The accepted prompt logs in as member 7, with the count reset as in LogInAs.
    FHost.prompts.login = [this] {
        FHost.session.SetMember(QStringLiteral("tester"), 7);
        FHost.session.SetCollectCount(0);
    };
    QSignalSpy collected(FPage, &TCollectionPage::collectFinished);
    QSignalSpy loaded(FPage, &TCollectionPage::collectionLoaded);
    FPage->CollectDeck(FDetail->DeckId());
    QVERIFY(QTest::qWaitFor([&] { return collected.size() == 1; }, 10000));
    QCOMPARE(FDetail->CollectionTipText(), QStringLiteral("卡组收藏成功！"));
    QVERIFY(WaitLoaded(loaded, 1));
    // The load the login started was overtaken by the collect: its late answer is dropped.
    QVERIFY(ExpectNoSignal(loaded, 1500));
    // Faults are cleared so the direct total reads below are not held.
    FSite.ClearFaults();
    QCOMPARE(siteTotal(), before + 1);
    QCOMPARE(FBadge->Text(), QString::number(before + 1));
    QCOMPARE(FHost.session.CollectCount(), before + 1);
    bool listed = false;
    for (int i = 0; i < FPage->List()->RowCount(); ++i)
        listed = listed || (FPage->Row(i) && FPage->Row(i)->Record().m_Groupid == decks.records.at(2).m_Groupid);
    // The new deck may sit on a later page, so being listed or having more than one page is
    // accepted.
    QVERIFY(listed || FPage->PageCount() > 1);
}

QTEST_MAIN(TestCollection)
#include "tst_collection.moc"
