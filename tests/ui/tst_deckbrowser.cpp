/*
 * Runs the deck browser page against the local test site, with a fake main panel host that records
 * loading, error and opened decks. initTestCase builds one page that every slot shares, and Qt
 * Test runs the slots in their declared order, so later tests rely on what earlier ones left:
 * loaded rows, the selected class button and the current page. New requests are spotted by
 * counting the site's log of group data requests before and after an action. Some tests feed
 * answers straight into DoUserCardGroupRecvData. Others set a site fault (a delay or status 500)
 * and clear it before they end.
 */
#include "BitmapStateButton.h"
#include "ContentApi.h"
#include "ContentParser.h"
#include "DeckRow.h"
#include "DeploySettings.h"
#include "ExpectNothing.h"
#include "FakeMainPanelHost.h"
#include "HsFuncs.h"
#include "ListBox.h"
#include "MainPanelTestEnv.h"
#include "MainPanelTestSite.h"
#include "PfButtons.h"
#include "PfNames.h"
#include "TextLabel.h"
#include "uDeckBrowser.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

// When the part is missing, it returns a text naming that part rather than an empty string, so a
// failed QCOMPARE shows which part was absent.
QString textOf(const TListRow* row, const char* part)
{
    const auto* label = row->Part<TTextLabel>(QLatin1String(part));
    return label ? label->Text() : QStringLiteral("<no part %1>").arg(QLatin1String(part));
}

// A deck list answer with the given total and elements.
QString deckAnswer(int total, const QString& elements)
{
    // The elements go in verbatim between the brackets: deckAnswer(3, QString()) gives
    // {"total_rows":3,"data":[]}.
    return QStringLiteral("{\"total_rows\":%1,\"data\":[%2]}").arg(total).arg(elements);
}

// When withComment is false, the "comment" key is left out; brokenElementDropsOnlyItsRow expects
// the parser to drop such an element.
QString deckElement(int groupId, int pfId, bool withComment = true)
{
    // Every %1 becomes groupId and %2 becomes pfId: deckElement(11, 2) gives group_id 11, pf_id 2,
    // subject 标题11 and author 作者11.
    QString text = QStringLiteral("{\"group_id\":%1,\"pf_id\":%2,\"subject\":\"标题%1\",\"author\":\"作者%1\","
                                  "\"c_num\":7,\"time\":\"2015-07-01\",\"as\":1200,\"group_card_id\":\"[]\"")
                       .arg(groupId)
                       .arg(pfId);
    if (withComment)
        text += QStringLiteral(",\"comment\":\"好\"");
    return text + QLatin1Char('}');
}

} // namespace

// The deck browser page against the demo site, with a stand-in for the main panel.
class TestDeckBrowser : public QObject
{
    Q_OBJECT

private:
    // Prepared first in initTestCase; its AppDir is where the site is started.
    TMainPanelTestEnv FEnv;
    // Serves the page's requests; its request log is what GroupRequests counts and faults are set
    // on.
    TMainPanelTestSite FSite;
    // Stands in for the main panel: the tests read its loading, error, errors and openedDecks to
    // see what the page reported.
    TFakeMainPanelHost FHost;
    // Created once in initTestCase and reset in cleanupTestCase before the site stops.
    std::unique_ptr<TDeckBrowserPage> FPage;

    // Each list fetch adds one entry, so comparing counts taken before and after an action tells
    // whether it sent a request.
    int GroupRequests() const { return int(FSite.RequestsTo(QStringLiteral("/hs/api/group/data")).size()); }
    QString LastGroupRequest() const
    {
        const QStringList requests = FSite.RequestsTo(QStringLiteral("/hs/api/group/data"));
        // Empty when no request was sent yet, so the startsWith and contains checks then fail with
        // an empty message.
        return requests.isEmpty() ? QString() : requests.last();
    }

    // Clicks a button and waits for the list to be filled again.
    void ClickAndWait(QWidget* button)
    {
        // The count is taken before the click, so the wait needs a new request and is not
        // satisfied by a list that was already shown.
        const int before = GroupRequests();
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(GroupRequests() > before, 20000);
        // Waiting for the host's loading flag to drop as well keeps the next step from seeing rows
        // while a fetch is still under way.
        QTRY_VERIFY_WITH_TIMEOUT(!FHost.loading && FPage->List()->RowCount() > 0, 20000);
    }

    // No request is started by an action (checked after the event loop had time to send one).
    void ExpectNoRequest(const std::function<void()>& action)
    {
        const int before = GroupRequests();
        action();
        // before is captured by value, so the check compares against the count from just before
        // the action.
        QVERIFY(ExpectStill([this, before] { return GroupRequests() == before; }));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The order matters: the site needs the environment's directory, and the host needs the
        // site's paths and URLs before the page is built from its services.
        QVERIFY(FEnv.Setup());
        QVERIFY(FSite.Start(FEnv.AppDir()));
        FHost.Use(FSite.Paths(), FSite.Urls());
        FPage = std::make_unique<TDeckBrowserPage>(&FHost, FHost.Services(), nullptr);
        // 280 by 457 is the size the rects in pageLayout_data are computed from.
        FPage->resize(280, 457);
        FPage->show();
        QVERIFY(QTest::qWaitForWindowExposed(FPage.get()));
    }

    void cleanupTestCase()
    {
        // The page goes first, so nothing it owns is left waiting on a site that has already
        // stopped.
        FPage.reset();
        FSite.Stop();
    }

    void classNamesAreFetchedAtStart()
    {
        // The spy is made before the call, so a signal emitted during InitPfButtonTag is not
        // missed.
        QSignalSpy fetched(FPage.get(), &TDeckBrowserPage::pfNamesFetched);
        FPage->InitPfButtonTag();
        QVERIFY(fetched.wait(10000));
        QVERIFY(FHost.session.PfNames().Count() >= 10);
        // Exactly one request for the class table, sent with every filter left empty.
        QCOMPARE(FSite.RequestsTo(QStringLiteral("/hs/api/pf/data?pf_id=&cn=&en=&serial=")).size(), 1);
        // Every class button carries its id.
        for (const TPfButtons::TEntry& entry : TPfButtons::Table())
            QCOMPARE(TPfButtons::Tag(FPage->PfButton(entry.pfId)), entry.pfId);
    }

    void firstPageIsFilledFromTheSite()
    {
        // At start the 全部 button (class id 0) is the selected one.
        QCOMPARE(FPage->SelectedPfButton(), FPage->PfButton(0));
        QVERIFY(FPage->PfButton(0)->Select());
        FPage->ShowFirstPageIfEmpty();
        QTRY_VERIFY_WITH_TIMEOUT(!FHost.loading && FPage->List()->RowCount() > 0, 20000);
        QVERIFY2(LastGroupRequest().startsWith(QStringLiteral(
                     "/hs/api/group/data?group_id=&pf_id=&page=1&pagesize=&ignore=content&c_num=1&serial=")),
                 qPrintable(LastGroupRequest()));

        // Removing the content host prefix leaves the path FSite.Get serves, so the rows are
        // checked against the parser's own reading of the same answer rather than fixed site data.
        const QString path = FSite.Urls().DeckListURL(0, 1).mid(FSite.Urls().Deploy().contentHost.size());
        const TParsedList<TUserCardGroupData> expected =
            TContentParser::ParseDeckList(FSite.Get(path), FHost.session.PfNames());
        QVERIFY(expected.ok);
        QCOMPARE(FPage->List()->RowCount(), int(expected.records.size()));
        for (int i = 0; i < FPage->List()->RowCount(); ++i) {
            const auto* row = qobject_cast<TDeckRow*>(FPage->List()->Row(i));
            QVERIFY(row);
            const TUserCardGroupData& deck = expected.records.at(i);
            QCOMPARE(row->Record().m_Groupid, deck.m_Groupid);
            QCOMPARE(textOf(row, "TextPfName"), FHost.session.PfNames().GetPfName(deck.m_pfid));
            QCOMPARE(textOf(row, "TextCaption"), deck.m_subject);
            QCOMPARE(textOf(row, "author"), QStringLiteral("作者:") + deck.m_author);
            QCOMPARE(textOf(row, "date"), QStringLiteral("日期:") + deck.m_date);
            QCOMPARE(textOf(row, "collect"), QStringLiteral("收藏数:%1").arg(deck.m_collect));
            QVERIFY(!row->Part<QLabel>(QStringLiteral("image"))->pixmap().isNull());
        }
        // The hint is "1/N页", with N taken from GetPageCount on the answer's total_rows.
        QCOMPARE(FPage->PageHint(), QStringLiteral("1/%1页").arg(TContentApi::GetPageCount(expected.totalRows, 0)));
    }

    void rowTemplateGeometry()
    {
        // Uses the rows loaded by firstPageIsFilledFromTheSite.
        QVERIFY(FPage->List()->RowCount() > 0);
        const TListRow* row = FPage->List()->Row(0);
        QCOMPARE(row->height(), 137);
        QCOMPARE(row->FindPart(QStringLiteral("Image"))->geometry(), QRect(8, 24, 118, 97));
        QCOMPARE(row->FindPart(QStringLiteral("btnViewCardGroup"))->geometry(), QRect(132, 84, 112, 37));
        QCOMPARE(row->FindPart(QStringLiteral("author"))->geometry(), QRect(132, 27, 130, 17));
        QCOMPARE(row->FindPart(QStringLiteral("bottomline"))->geometry().height(), 2);
    }

    void pageLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("全部") << "btn_pf_All" << QRect(14, 10, 44, 44);
        QTest::newRow("法师") << "btn_pf_Master" << QRect(66, 10, 44, 44);
        QTest::newRow("战士") << "btn_pf_Soldier" << QRect(222, 10, 44, 44);
        QTest::newRow("小德") << "btn_pf_Druid" << QRect(14, 62, 44, 44);
        QTest::newRow("潜行") << "btn_pf_Stalker" << QRect(222, 62, 44, 44);
        // The list height is 457 - 120 - 77 = 260: the page height less the class buttons above
        // and the 77-pixel paging bar below, whose widgets sit at y = 380 plus their offset.
        QTest::newRow("list") << "lst_ViewUserCardGroup" << QRect(0, 120, 280, 457 - 120 - 77);
        QTest::newRow("prev") << "btn_ViewCardGroupPrev" << QRect(62, 457 - 77 + 7, 16, 25);
        QTest::newRow("page hint") << "lbl_PageHint" << QRect(82, 457 - 77 + 10, 117, 20);
        QTest::newRow("next") << "btn_ViewCardGroupNext" << QRect(202, 457 - 77 + 7, 16, 25);
        QTest::newRow("share") << "btn_ShareCardGroup" << QRect(91, 457 - 77 + 36, 103, 33);
    }

    void pageLayout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, expected);
        auto* widget = FPage->findChild<QWidget*>(name);
        QVERIFY(widget);
        // Positions are mapped into page coordinates, so widgets nested in containers compare
        // against page-relative rects.
        QCOMPARE(QRect(widget->mapTo(FPage.get(), QPoint(0, 0)), widget->size()), expected);
    }

    void classFilter_data()
    {
        QTest::addColumn<int>("pfId");
        QTest::addColumn<QString>("pfParameter");
        QTest::newRow("术士") << 9 << "pf_id=9&page=1&";
        QTest::newRow("法师") << 3 << "pf_id=3&page=1&";
        // Class 0 sends an empty pf_id, as the first page request does.
        QTest::newRow("全部") << 0 << "pf_id=&page=1&";
    }

    void classFilter()
    {
        QFETCH(int, pfId);
        QFETCH(QString, pfParameter);
        // Taken before the click, so the test can check that the old button lost its mark.
        TBitmapStateButton* previous = FPage->SelectedPfButton();
        TBitmapStateButton* button = FPage->PfButton(pfId);
        ClickAndWait(button);
        QVERIFY2(LastGroupRequest().contains(QStringLiteral("group_id=&") + pfParameter),
                 qPrintable(LastGroupRequest()));
        QCOMPARE(FPage->CurrentPfType(), pfId);
        QCOMPARE(FPage->PageNumber(), 1);
        QCOMPARE(FPage->SelectedPfButton(), button);
        QVERIFY(button->Select());
        if (previous != button)
            QVERIFY(!previous->Select());
        // The pfId > 0 guard skips the check for 全部, whose rows may be of any class.
        for (int i = 0; pfId > 0 && i < FPage->List()->RowCount(); ++i)
            QCOMPARE(qobject_cast<TDeckRow*>(FPage->List()->Row(i))->Record().m_pfid, pfId);
    }

    void pagingStopsAtBothEnds()
    {
        // The demo site holds 36 decks of every class: four pages.
        ClickAndWait(FPage->PfButton(9));
        // The site's 36 decks at 10 rows a page give pages of 10, 10, 10 and 6, which is why page
        // 4 holds 6 rows.
        QCOMPARE(FPage->PageHint(), QStringLiteral("1/4页"));
        // Prev on page 1 must neither send a request nor change the page number.
        ExpectNoRequest(
            [this] { QTest::mouseClick(FPage->findChild<QWidget*>("btn_ViewCardGroupPrev"), Qt::LeftButton); });
        QCOMPARE(FPage->PageNumber(), 1);

        auto* next = FPage->findChild<QWidget*>("btn_ViewCardGroupNext");
        for (int page = 2; page <= 4; ++page) {
            ClickAndWait(next);
            QCOMPARE(FPage->PageNumber(), page);
            QVERIFY(LastGroupRequest().contains(QStringLiteral("pf_id=9&page=%1&").arg(page)));
        }
        QCOMPARE(FPage->PageHint(), QStringLiteral("4/4页"));
        QCOMPARE(FPage->List()->RowCount(), 6);
        // Next on the last page behaves the same way.
        ExpectNoRequest([next] { QTest::mouseClick(next, Qt::LeftButton); });
        QCOMPARE(FPage->PageNumber(), 4);

        // A class chosen on page 4 of another one starts at its page 1.
        ClickAndWait(FPage->PfButton(3));
        QVERIFY(LastGroupRequest().contains(QStringLiteral("pf_id=3&page=1&")));
        QCOMPARE(FPage->PageHint(), QStringLiteral("1/4页"));
        QVERIFY(FPage->PfButton(3)->Select());
        QVERIFY(!FPage->PfButton(9)->Select());

        ClickAndWait(next);
        QCOMPARE(FPage->PageNumber(), 2);
        ClickAndWait(FPage->findChild<QWidget*>("btn_ViewCardGroupPrev"));
        QCOMPARE(FPage->PageNumber(), 1);
        QVERIFY(LastGroupRequest().contains(QStringLiteral("pf_id=3&page=1&")));
    }

    void pageCount_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("pageCount");
        // Pages are the total over 10 rounded up, with at least one: 25 and 30 give 3, 31 gives 4,
        // and 0 still shows 1/1页.
        QTest::newRow("25") << 25 << "1/3页" << 3;
        QTest::newRow("30") << 30 << "1/3页" << 3;
        QTest::newRow("31") << 31 << "1/4页" << 4;
        QTest::newRow("0") << 0 << "1/1页" << 1;
        QTest::newRow("1") << 1 << "1/1页" << 1;
    }

    void pageCount()
    {
        QFETCH(int, total);
        QFETCH(QString, hint);
        QFETCH(int, pageCount);
        FPage->List()->ClearListBox();
        FPage->List()->SetTag(1);
        // The answer goes straight to the page, so no request or site is involved; a zero total
        // sends an empty data array.
        FPage->DoUserCardGroupRecvData(deckAnswer(total, total > 0 ? deckElement(1, 2) : QString()));
        QCOMPARE(FPage->PageHint(), hint);
        QCOMPARE(FPage->PageCount(), pageCount);
        QCOMPARE(FPage->List()->RowCount(), total > 0 ? 1 : 0);
    }

    void unreadableAnswerChangesNothing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("no json") << "<html>busy</html>";
        QTest::newRow("no total_rows") << "{\"data\":[]}";
        QTest::newRow("empty") << "";
    }

    void unreadableAnswerChangesNothing()
    {
        FPage->List()->ClearListBox();
        // A good 31-row answer first sets the hint to 1/4页; the unreadable answer that follows
        // must leave that hint and count as they were.
        FPage->DoUserCardGroupRecvData(deckAnswer(31, deckElement(1, 2)));
        QFETCH(QString, answer);
        // Cleared between the two answers, so a row count of 0 shows the unreadable answer added
        // nothing.
        FPage->List()->ClearListBox();
        FPage->DoUserCardGroupRecvData(answer);
        QCOMPARE(FPage->PageHint(), QStringLiteral("1/4页"));
        QCOMPARE(FPage->PageCount(), 4);
        QCOMPARE(FPage->List()->RowCount(), 0);
    }

    void brokenElementDropsOnlyItsRow()
    {
        FPage->List()->ClearListBox();
        // Three elements; the middle one (group 12) has no comment, so groups 11 and 13 must stay,
        // in that order.
        FPage->DoUserCardGroupRecvData(deckAnswer(3, deckElement(11, 2) + QLatin1Char(',') + deckElement(12, 3, false) +
                                                         QLatin1Char(',') + deckElement(13, 10)));
        QCOMPARE(FPage->List()->RowCount(), 2);
        const auto* first = qobject_cast<TDeckRow*>(FPage->List()->Row(0));
        const auto* neutral = qobject_cast<TDeckRow*>(FPage->List()->Row(1));
        QCOMPARE(first->Record().m_Groupid, 11);
        QCOMPARE(neutral->Record().m_Groupid, 13);
        // A class outside 1 to 9 has no class picture and the name the class table gives.
        QVERIFY(neutral->Part<QLabel>(QStringLiteral("image"))->pixmap().isNull());
        QCOMPARE(textOf(neutral, "TextPfName"), FHost.session.PfNames().GetPfName(10));
        QVERIFY(!first->Part<QLabel>(QStringLiteral("image"))->pixmap().isNull());
    }

    void viewButtonOpensItsDeck()
    {
        ClickAndWait(FPage->PfButton(0));
        // Row 1 is used, so the test cannot pass just by opening the first deck.
        const auto* row = qobject_cast<TDeckRow*>(FPage->List()->Row(1));
        // Cleared, so the count starts at zero for this click.
        FHost.openedDecks.clear();
        QTest::mouseClick(row->ViewButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(FHost.openedDecks.size(), 1, 20000);
        QCOMPARE(FHost.openedDecks.first().m_Groupid, row->Record().m_Groupid);
        QCOMPARE(FHost.openedDecks.first().m_Group_Cardid, row->Record().m_Group_Cardid);
        // Only the button opens a deck, not the row.
        QTest::mouseClick(FPage->List()->Row(1), Qt::LeftButton, {}, QPoint(60, 60));
        QVERIFY(ExpectStill([this] { return FHost.openedDecks.size() == 1; }, 50));
    }

    void anOvertakenAnswerIsDropped()
    {
        // 法师 answers late; 术士, chosen after it, answers first. Only 术士 rows stay.
        QVERIFY(FSite.SetFault(QStringLiteral("/hs/api/group/data?group_id=&pf_id=3&"), QStringLiteral("delay=700")));
        const int before = GroupRequests();
        QTest::mouseClick(FPage->PfButton(3), Qt::LeftButton);
        QTest::mouseClick(FPage->PfButton(9), Qt::LeftButton);
        // Both clicks must have sent their request before the rows are checked.
        QTRY_COMPARE_WITH_TIMEOUT(GroupRequests(), before + 2, 20000);
        const auto warlockRows = [this] {
            if (FPage->List()->RowCount() != 10)
                return false;
            for (int i = 0; i < FPage->List()->RowCount(); ++i)
                if (qobject_cast<TDeckRow*>(FPage->List()->Row(i))->Record().m_pfid != 9)
                    return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(warlockRows() && !FHost.loading, 20000);
        // 法师's late answer changes nothing.
        QVERIFY(ExpectStill([&] { return warlockRows() && !FHost.loading; }, 1200));
        // Clearing the fault keeps the later tests free of the delay.
        QVERIFY(FSite.ClearFaults());
    }

    void serverErrorShowsTheErrorIndicator()
    {
        // Every list request now gets status 500.
        QVERIFY(FSite.SetFault(QStringLiteral("/hs/api/group/data"), QStringLiteral("status=500")));
        const QString hint = FPage->PageHint();
        // Reset, so exactly one reported error can be checked.
        FHost.errors = 0;
        QTest::mouseClick(FPage->PfButton(5), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(FHost.error, 20000);
        QVERIFY(!FHost.loading);
        QCOMPARE(FHost.errors, 1);
        QCOMPARE(FPage->List()->RowCount(), 0);
        // A failed request clears the rows but keeps the previous page hint.
        QCOMPARE(FPage->PageHint(), hint);

        // The next request that starts hides it again.
        QVERIFY(FSite.ClearFaults());
        ClickAndWait(FPage->PfButton(5));
        QVERIFY(!FHost.error);
    }

    void showingAnEmptyListMovesTheMarkToAll()
    {
        // A class whose request failed leaves the list empty; showing the panel then lists all
        // classes, and only 全部 carries the mark.
        QVERIFY(FSite.SetFault(QStringLiteral("/hs/api/group/data"), QStringLiteral("status=500")));
        // The failed request for class 6 leaves the list empty, which is the state
        // ShowFirstPageIfEmpty reacts to.
        QTest::mouseClick(FPage->PfButton(6), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(FHost.error, 20000);
        QVERIFY(FSite.ClearFaults());
        const int before = GroupRequests();
        // Called after the fault is cleared, so the request it starts for 全部 succeeds.
        FPage->ShowFirstPageIfEmpty();
        QTRY_VERIFY_WITH_TIMEOUT(GroupRequests() > before && FPage->List()->RowCount() > 0, 20000);
        QVERIFY(LastGroupRequest().contains(QStringLiteral("pf_id=&page=1&")));
        QCOMPARE(FPage->SelectedPfButton(), FPage->PfButton(0));
        for (const TPfButtons::TEntry& entry : TPfButtons::Table())
            QCOMPARE(FPage->PfButton(entry.pfId)->Select(), entry.pfId == 0);

        // With rows there, showing requests nothing.
        ExpectNoRequest([this] { FPage->ShowFirstPageIfEmpty(); });
    }
};

// Creates the application and runs the slots in order.
QTEST_MAIN(TestDeckBrowser)
#include "tst_deckbrowser.moc"
