/*
 * Tests the deck detail page against a local card test site. A test host stands in for the main
 * panel and records page switches and load-indicator changes. The page and a card preview popup
 * are built once in initTestCase, and the popup is wired to the page's picture signals. Each test
 * builds a deck record with makeDeck, opens it through OpenAndWait, then checks rows, art strips,
 * cache files, site request counts, the curve strip or the copy tip. init clears site faults and
 * the picture cache and restores the wait limit, overlay and page; cleanup waits for the listed
 * cards' downloads, so a late fetch never reaches the next test. Tests that send real keys or
 * clicks drive xdotool, and the key-copy test reads selections with xclip.
 */
#include "AnsweredPrompts.h"
#include "BitmapStateButton.h"
#include "CardPictureCache.h"
#include "CardRow.h"
#include "CardTestSite.h"
#include "ContentRecords.h"
#include "CopyMark.h"
#include "DeckCode.h"
#include "ExpectNothing.h"
#include "FontSubstitutions.h"
#include "HsFuncs.h"
#include "HsUserLoginManager.h"
#include "ListBox.h"
#include "LoadIndicator.h"
#include "MainPanelHost.h"
#include "ManaCurveStrip.h"
#include "PopupPlacement.h"
#include "TextLabel.h"
#include "VexoToolTips.h"
#include "XDoTool.h"
#include "uCardPreview.h"
#include "uDeckDetail.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// The main panel as the page sees it: a window to stand beside, the indicators and the page
// switch recorded, the card-row overlay.
class TTestHost : public TMainPanelHost
{
public:
    // paths and urls are kept by reference, so the caller's objects must outlive the host.
    // cardCache is declared after them, so it is built from two members that are already bound.
    TTestHost(const TAppPaths& usedPaths, const TSiteUrls& usedUrls)
        : paths(usedPaths), urls(usedUrls), cardCache(paths, urls)
    {
        // The panel's left edge at x 1056 is what the popup placement checks in
        // cardClickShowsPopupBesideThePanel compute from.
        panel.setGeometry(1056, 10, 280, 708);
        // The tooltip object is a child of the panel, so the panel deletes it; the pointer here
        // does not own it.
        tips = new TVexoToolTips(&panel);
        // The program's own indicator object; the host records what it is told.
        QObject::connect(&indicator, &TLoadIndicator::changed, [this] {
            // Each change notice snapshots the indicator and bumps a counter.
            // deckWithoutCardsChangesNothing compares that counter to prove that a refused opening
            // never touched the indicator.
            loading = indicator.Loading();
            loadText = indicator.Text();
            ++loadTipsCalls;
        });
    }

    // Switching pages only records the request; tests compare the recorded page with
    // PageDeckDetail or with a value they set themselves.
    void GotoPage(TMainPage p) override { page = p; }
    TMainPage CurrentPage() const override { return page; }
    // Every class id gets a null pixmap, so no class art is drawn in these tests.
    QPixmap PfImage(int) const override { return QPixmap(); }
    // The page reads its strip overlay from here, which lets a test swap in its own image before
    // opening a deck.
    QImage BgTitImage() const override { return overlay; }
    TVexoToolTips* ToolTips() const override { return tips; }
    QWidget* PanelWindow() override { return &panel; }
    // Opening a deck through the host is always refused here.
    bool OpenDeck(const TUserCardGroupData&) override { return false; }

    QWidget panel;
    // Bundles the host's session, cache, paths, urls, indicator and prompts for the page's
    // constructor in initTestCase.
    TPageServices Services() { return TPageServices{session, cardCache, paths, urls, indicator, prompts}; }

    TAnsweredPrompts prompts;
    THsUserLoginManager session;
    const TAppPaths& paths;
    const TSiteUrls& urls;
    TCardPictureCache cardCache;
    TLoadIndicator indicator;
    TVexoToolTips* tips = nullptr;
    // Loaded from the program's resources; init reloads it because stripComesFromTheNameBand
    // replaces it.
    QImage overlay{QStringLiteral(":/skin/detail/bg_tit.png")};
    bool loading = false;
    QString loadText;
    int loadTipsCalls = 0;
    // Starts on the browser page; init resets it, so each test can tell whether its opening
    // switched pages.
    TMainPage page = PageDeckBrowser;
};

// One line of a deck's card list: the card id and how many copies of it.
struct TEntry {
    int cardId;
    int num;
};

// A deck whose card list holds the given entries, in order; each card's own "as" is 40, so a
// total built from the cards would differ from the deck's dust.
TUserCardGroupData makeDeck(int groupId, const QList<TEntry>& entries, int dust)
{
    QJsonArray cards;
    // Entry i gets cost i % 10: entries 0 to 9 cost 0 to 9, and entry 10 costs 0 again.
    // rowsAndTotal checks csnum against this, and curveCountsOnThePage builds its buckets from it.
    int cost = 0;
    for (const TEntry& entry : entries) {
        cards.append(QJsonObject{{QStringLiteral("card_id"), entry.cardId},
                                 {QStringLiteral("num"), entry.num},
                                 {QStringLiteral("cn"), QStringLiteral("卡牌%1").arg(entry.cardId)},
                                 {QStringLiteral("cs"), cost++ % 10},
                                 {QStringLiteral("as"), 40}});
    }
    // Subject, author and comment carry the group id, so header checks can tell two opened decks
    // apart.
    TUserCardGroupData deck;
    deck.m_Groupid = groupId;
    deck.m_pfid = 3;
    deck.m_pfname = QStringLiteral("法师");
    deck.m_subject = QStringLiteral("测试卡组 %1").arg(groupId);
    deck.m_author = QStringLiteral("作者%1").arg(groupId);
    deck.m_date = QStringLiteral("2015-07-01");
    // The deck's own dust is set independently of the per-card "as" values.
    deck.m_as = dust;
    deck.m_comment = QStringLiteral("点评 %1").arg(groupId);
    // The card list is stored as compact JSON text. Tests that need broken input rewrite this
    // string afterwards.
    deck.m_Group_Cardid = QString::fromUtf8(QJsonDocument(cards).toJson(QJsonDocument::Compact));
    return deck;
}

// The text of an X11 selection ("clipboard" or "primary") as another program reads it. This
// process owns the selection, so its event loop runs while xclip asks for it.
QString readSelection(const QString& selection)
{
    // xclip -o prints the named selection's current text on its standard output.
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), selection});
    // On failure a marker text is returned, so the caller's comparison fails and shows what went
    // wrong instead of hanging.
    if (!xclip.waitForStarted(3000))
        return QStringLiteral("<xclip did not start>");
    // Polls up to 5 s while processing events, so this process can answer xclip's request for the
    // selection it owns.
    if (!QTest::qWaitFor([&xclip] { return xclip.state() == QProcess::NotRunning; }, 5000))
        return QStringLiteral("<xclip did not end>");
    // The output is read only after xclip has exited, so it holds the whole selection text.
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

// The bar's height read upwards from the row above the base line at the bar's middle column.
int barHeightAt(const QImage& strip, int bucket)
{
    // The bar is measured at the horizontal centre of its bucket's slot.
    const int x = TManaCurveStrip::SlotRect(bucket).center().x();
    int height = 0;
    // Counting stops at the first pixel in page colour or at the top row. A bar three pixels tall
    // gives 3, and an empty slot gives 0 because the pixel right above the base line is already
    // page colour.
    for (int y = TManaCurveStrip::BaseLineY - 1; y >= 0 && strip.pixelColor(x, y) != TManaCurveStrip::PageColour; --y)
        ++height;
    return height;
}

// Reads a named text part of a card row. When the part is absent it returns "<missing>", so a
// comparison fails with that word.
QString partText(QWidget* row, const char* name)
{
    auto* label = qobject_cast<TCardRow*>(row)->Part<TTextLabel>(QLatin1String(name));
    return label ? label->Text() : QStringLiteral("<missing>");
}

} // namespace

// All tests share one page, host and preview built in initTestCase. Each test leaves the page
// holding whatever deck it opened last.
class TestDeckDetail : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // Each _data function fills rows that its test runs once per row.
    void rowsAndTotal_data();
    void rowsAndTotal();
    void deckWithoutCardsChangesNothing_data();
    void deckWithoutCardsChangesNothing();
    void unreadableEntryIsLeftOut();
    void sameDeckTwiceDownloadsEachPictureOnce();
    void missingPictureLeavesNoStrip();
    void undecodableCacheFileCountsAsNoPicture();
    void stripComesFromTheNameBand();
    void stripOverlayCoversTheWholeStrip();
    void cardClickShowsPopupBesideThePanel();
    void totalRowCannotBeClicked();
    void slowPicturesAreFetchedTogether();
    void picturePastTheWaitStillFillsItsRow();
    void newerDeckWinsDuringTheWait();
    void commentBox_data();
    void commentBox();
    void shareOpensTheZoneSite();
    void editCopyOffersTheDeck();
    void collectButtonAndTip();
    void subjectHasItsTooltip();
    void curveSitsBetweenBannerAndList();
    void curveCountsOnThePage();
    void copyDeckCodeWithTheKeys_data();
    void copyDeckCodeWithTheKeys();
    void codeMenuByRightClick_data();
    void codeMenuByRightClick();
    void copyMarkOnTheBanner();
    void screenshot();

public Q_SLOTS:
    // QDesktopServices URL handler.
    void openUrl(const QUrl& url) { FOpenedUrls << url; }

private:
    // The first count card ids of the site, or fewer if the list is shorter.
    QList<int> Ids(int count) const { return FIds.mid(0, count); }
    // Blocks until none of the site's listed card ids is still downloading.
    void WaitForDownloads();
    // Opens the deck and waits for the opening to end (its pictures in, or its time limit).
    bool OpenAndWait(const TUserCardGroupData& deck);
    bool ActivatePanel();
    // button uses xdotool's numbering; the tests pass 1 for a left click and 3 for a right click.
    void PressAt(const QPoint& pagePoint, int button);

    // The local site serving card pictures and decks; started once for the whole run.
    TCardTestSite FSite;
    std::unique_ptr<TTestHost> FHost;
    // The page is a child of the host's panel, so resetting FHost deletes it too.
    TDeckDetailPage* FPage = nullptr;
    // A separate top-level window with no parent; cleanupTestCase destroys it before the host.
    std::unique_ptr<Tfrm_CardPrview> FPreview;
    // The site's card ids. Tests index up to position 29.
    QList<int> FIds;
    // URLs that QDesktopServices handed to openUrl while the http handler was installed.
    QList<QUrl> FOpenedUrls;
};

void TestDeckDetail::initTestCase()
{
    // Installed before any page widget is built.
    InstallFontSubstitutions();
    // If the site does not start, QVERIFY ends initTestCase, and with it the whole run.
    QVERIFY(FSite.Start());
    FIds = FSite.CardIds();
    // slowPicturesAreFetchedTogether uses 30 different cards, so fewer ids would index past the
    // end.
    QVERIFY2(FIds.size() >= 30, "the demo site lists at least 30 different cards in its decks");

    // The host gets the site's paths and urls, so the page's cache reads and writes the site's
    // card files.
    FHost = std::make_unique<TTestHost>(FSite.Paths(), FSite.Urls());
    // The page gets the host as its main panel, the host's services, and the panel as its parent.
    FPage = new TDeckDetailPage(FHost.get(), FHost->Services(), &FHost->panel);
    // The layout checks assume this size. The footer at y 397, 60 high, ends at 457, the page
    // height.
    FPage->setGeometry(0, 0, 280, 457);
    FPreview = std::make_unique<Tfrm_CardPrview>();
    // The card picture as the program shows the page's requests.
    connect(FPage, &TDeckDetailPage::cardPictureShown, FPreview.get(), &Tfrm_CardPrview::ShowBeside);
    // Pictures that arrive after the popup opened reach it through this signal.
    connect(FPage, &TDeckDetailPage::cardPictureArrived, FPreview.get(), &Tfrm_CardPrview::ShowArrived);
    connect(FPage, &TDeckDetailPage::cardPictureHidden, FPreview.get(), &Tfrm_CardPrview::HideShown);
    // The panel must be shown and exposed before any grab, window activation or xdotool click can
    // work.
    FHost->panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&FHost->panel));
}

void TestDeckDetail::init()
{
    // Faults set by the previous test, such as delays or 404s, would otherwise apply here too.
    QVERIFY(FSite.ClearFaults());
    // With the cache emptied, every test downloads afresh, so request counts and cache files start
    // from a known state.
    FSite.ClearCardCache();
    // picturePastTheWaitStillFillsItsRow lowers the wait to 300 ms; this restores the default.
    FPage->SetPictureWaitMs(TDeckDetailPage::DefaultPictureWaitMs);
    // stripComesFromTheNameBand swaps in a transparent overlay; this restores the resource image.
    FHost->overlay = QImage(QStringLiteral(":/skin/detail/bg_tit.png"));
    // Resets the recorded page so the next opening's switch to the detail page can be seen.
    FHost->page = PageDeckBrowser;
}

void TestDeckDetail::cleanup()
{
    // Tests such as newerDeckWinsDuringTheWait end with fetches still running. A fetch finishing
    // in the next test would add requests or cache files after init had cleared them.
    WaitForDownloads();
    // A popup left open would otherwise still be showing when the next test checks visibility.
    FPreview->hide();
}

void TestDeckDetail::cleanupTestCase()
{
    // The preview goes before the host, whose deletion also deletes the panel, the page and the
    // tooltips.
    FPreview.reset();
    FHost.reset();
}

void TestDeckDetail::WaitForDownloads()
{
    // Ids outside FIds, such as the unknown id or -5 used by some tests, are not checked here.
    TCardPictureCache* cache = &FHost->cardCache;
    // Retries for up to 20 s until no listed card is downloading.
    QTRY_VERIFY_WITH_TIMEOUT(
        std::none_of(FIds.cbegin(), FIds.cend(), [cache](int id) { return cache->IsDownloading(id); }), 20000);
}

bool TestDeckDetail::OpenAndWait(const TUserCardGroupData& deck)
{
    // The spy exists before OpenDeck is called, so an opened signal sent during the call itself is
    // caught too.
    QSignalSpy opened(FPage, &TDeckDetailPage::opened);
    // A refused deck gives false at once, without waiting.
    if (!FPage->OpenDeck(deck))
        return false;
    // If opened has already come, there is no wait; otherwise the spy waits up to 20 s for it.
    return !opened.isEmpty() || opened.wait(20000);
}

void TestDeckDetail::rowsAndTotal_data()
{
    // Copies per entry; each entry uses the next site card id.
    QTest::addColumn<QList<int>>("nums");
    // The expected count text: the sum of copies over 30.
    QTest::addColumn<QString>("count");

    // 15 entries × 2 = 30, shown as "30/30".
    QTest::newRow("15 entries of 2") << QList<int>(15, 2) << QStringLiteral("30/30");
    QList<int> short28(14, 2);
    // 14 × 2 = 28 cards, shown as "28/30".
    QTest::newRow("28 cards") << short28 << QStringLiteral("28/30");
    QList<int> long32(16, 2);
    // 16 × 2 = 32 cards: the count is shown as it is, "32/30", without being clamped to 30.
    QTest::newRow("32 cards") << long32 << QStringLiteral("32/30");
    QList<int> mixed(30, 1);
    // 30 entries of one copy each, 30 in all.
    QTest::newRow("30 single cards") << mixed << QStringLiteral("30/30");
}

void TestDeckDetail::rowsAndTotal()
{
    QFETCH(QList<int>, nums);
    QFETCH(QString, count);

    QList<TEntry> entries;
    for (int i = 0; i < nums.size(); ++i)
        entries.append({FIds.at(i), nums.at(i)});
    // Dust 7380 stands apart from the 40 per card that makeDeck writes into each entry.
    const TUserCardGroupData deck = makeDeck(4711, entries, 7380);

    QSignalSpy rowsAdded(FPage, &TDeckDetailPage::rowsAdded);
    QVERIFY(OpenAndWait(deck));
    // All the rows arrive through a single rowsAdded signal.
    QCOMPARE(rowsAdded.size(), 1);
    // The opening switched the host to the detail page.
    QCOMPARE(FHost->page, PageDeckDetail);
    // The load indicator was cleared when the opening ended.
    QVERIFY(!FHost->loading);
    QCOMPARE(FPage->DeckId(), 4711);

    // Header.
    QCOMPARE(FPage->findChild<TTextLabel*>(QStringLiteral("lbl_UserCardGroup"))->Text(),
             QStringLiteral("[作者4711]的牌组"));
    QCOMPARE(FPage->findChild<TTextLabel*>(QStringLiteral("lbl_UserPushTime"))->Text(),
             QStringLiteral("发表时间:2015-07-01"));
    QCOMPARE(FPage->SubjectText()->Text(), QStringLiteral("测试卡组 4711"));
    QCOMPARE(FPage->findChild<TTextLabel*>(QStringLiteral("text_pfname"))->Text(), QStringLiteral("法师牌组"));

    // One row per entry in the deck's order, then the total row.
    TListBox* list = FPage->List();
    // One row per entry plus the total row: 15 entries give 16 rows.
    QCOMPARE(list->RowCount(), int(nums.size()) + 1);
    for (int i = 0; i < nums.size(); ++i) {
        TCardRow* row = FPage->CardRow(i);
        QVERIFY(row);
        QCOMPARE(row->TemplateName(), QStringLiteral("listboxitemstyle_card"));
        // Card rows carry tag 0; the total row carries -111.
        QCOMPARE(row->Tag(), 0);
        QCOMPARE(row->Record().m_cardid, FIds.at(i));
        QCOMPARE(partText(row, "CardName"), QStringLiteral("卡牌%1").arg(FIds.at(i)));
        QCOMPARE(partText(row, "textnum"), QString::number(nums.at(i)));
        // Matches makeDeck's cost i % 10, so entry 12 shows cost 2.
        QCOMPARE(partText(row, "csnum"), QString::number(i % 10));
        QCOMPARE(partText(row, "Text2"), QStringLiteral("x"));
        // Every picture was had (downloaded during the opening) and cut into the strip.
        QVERIFY(!row->CardImage(FHost->cardCache).isNull());
        // Every strip is 172 × 24, the same size MakeArtStrip gives in the strip tests.
        QCOMPARE(row->ArtStrip().size(), QSize(172, 24));
    }
    // The total row is always the last row.
    TCardRow* total = FPage->CardRow(list->RowCount() - 1);
    QVERIFY(total->IsTotal());
    // The templates' parts, found by name whatever the case.
    for (const char* part : {"background2", "background", "layshujing", "image", "csnum", "cardbackgournd", "cardname",
                             "laynum", "Text2", "textnum"})
        QVERIFY2(FPage->CardRow(0)->FindPart(QLatin1String(part)), part);
    for (const char* part : {"lytleft", "count", "lytright", "ascount"})
        QVERIFY2(total->FindPart(QLatin1String(part)), part);
    QCOMPARE(total->TemplateName(), QStringLiteral("listboxitemstyle_card2"));
    QCOMPARE(total->Tag(), -111);
    // The count text is the data row's expected value, such as "28/30".
    QCOMPARE(partText(total, "count"), count);
    // The deck's own dust, not the sum of the cards' (which would be 40 per card).
    QCOMPARE(partText(total, "ascount"), QStringLiteral("奥术之尘合计：7380"));

    // The list follows the newest row: the total row is in view at the bottom.
    QTRY_VERIFY_WITH_TIMEOUT(list->viewport()->rect().contains(list->visualItemRect(list->item(list->count() - 1))),
                             20000);
}

void TestDeckDetail::deckWithoutCardsChangesNothing_data()
{
    // Card-list texts that yield no cards.
    QTest::addColumn<QString>("cards");
    // A null string.
    QTest::newRow("empty text") << QString();
    // JSON cut off in the middle.
    QTest::newRow("not JSON") << QStringLiteral("[{\"card_id\":");
    // A valid array with no entries.
    QTest::newRow("empty array") << QStringLiteral("[]");
    // A JSON object where an array is expected.
    QTest::newRow("an object") << QStringLiteral("{\"card_id\":1}");
}

void TestDeckDetail::deckWithoutCardsChangesNothing()
{
    QFETCH(QString, cards);
    // A valid deck is shown first, so there is something that the refused opening must leave
    // untouched.
    QVERIFY(OpenAndWait(makeDeck(100, {{FIds.at(0), 2}, {FIds.at(1), 1}}, 500)));
    // The recorded page is moved off the detail page, so any page switch by the refused opening
    // would show.
    FHost->page = PageCollection;
    // Snapshot of the indicator notices; the comparison below proves the refused opening sent
    // none.
    const int calls = FHost->loadTipsCalls;

    TUserCardGroupData empty = makeDeck(200, {}, 0);
    // makeDeck's card text is replaced by the data row's text.
    empty.m_Group_Cardid = cards;
    // A different author, so any header update would be visible.
    empty.m_author = QStringLiteral("别人");
    QVERIFY(!FPage->OpenDeck(empty));

    // Deck 100 stays: 2 entries plus the total give 3 rows, and its header and comment remain.
    QCOMPARE(FHost->page, PageCollection);
    QCOMPARE(FHost->loadTipsCalls, calls);
    QCOMPARE(FPage->DeckId(), 100);
    QCOMPARE(FPage->List()->RowCount(), 3);
    QCOMPARE(FPage->findChild<TTextLabel*>(QStringLiteral("lbl_UserCardGroup"))->Text(),
             QStringLiteral("[作者100]的牌组"));
    QCOMPARE(FPage->Comment(), QStringLiteral("点评 100"));
}

void TestDeckDetail::unreadableEntryIsLeftOut()
{
    // The second entry lacks its name: it is left out, the others follow, the total counts what
    // was read.
    TUserCardGroupData deck = makeDeck(300, {{FIds.at(0), 2}, {FIds.at(1), 2}, {FIds.at(2), 1}}, 900);
    // The card text is parsed back, so one entry can be altered in place.
    QJsonArray cards = QJsonDocument::fromJson(deck.m_Group_Cardid.toUtf8()).array();
    QJsonObject broken = cards.at(1).toObject();
    // Entry 1 loses its name field.
    broken.remove(QStringLiteral("cn"));
    cards.replace(1, broken);
    deck.m_Group_Cardid = QString::fromUtf8(QJsonDocument(cards).toJson(QJsonDocument::Compact));

    QVERIFY(OpenAndWait(deck));
    // Two readable entries plus the total give 3 rows.
    QCOMPARE(FPage->List()->RowCount(), 3);
    QCOMPARE(FPage->CardRow(0)->Record().m_cardid, FIds.at(0));
    QCOMPARE(FPage->CardRow(1)->Record().m_cardid, FIds.at(2));
    QVERIFY(FPage->CardRow(2)->IsTotal());
    // The counts read were 2 + 1 = 3, shown as "3/30".
    QCOMPARE(partText(FPage->CardRow(2), "count"), QStringLiteral("3/30"));
}

void TestDeckDetail::sameDeckTwiceDownloadsEachPictureOnce()
{
    // 12 entries naming 10 different cards (two appear twice).
    QList<TEntry> entries;
    for (int i = 0; i < 10; ++i)
        entries.append({FIds.at(i), 2});
    // Ids 3 and 7 appear a second time, making 12 entries for 10 cards.
    entries.append({FIds.at(3), 1});
    entries.append({FIds.at(7), 1});
    const TUserCardGroupData deck = makeDeck(400, entries, 1200);

    // The site counts requests over the whole run, so each card's count is taken before opening.
    QList<qsizetype> perCard;
    for (int i = 0; i < 10; ++i)
        perCard << FSite.RequestsTo(TCardTestSite::CardPicturePath(FIds.at(i))).size();
    const int before = FSite.CardPictureRequests();
    QVERIFY(OpenAndWait(deck));
    // 12 entries, but only 10 picture requests: a repeated card is fetched once.
    QCOMPARE(FSite.CardPictureRequests() - before, 10);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(FSite.RequestsTo(TCardTestSite::CardPicturePath(FIds.at(i))).size() - perCard.at(i), 1);
    for (int i = 0; i < 12; ++i) {
        QVERIFY(!FPage->CardRow(i)->CardImage(FHost->cardCache).isNull());
        // Each row's card, repeats included, has its picture file in the cache.
        QVERIFY(QFileInfo::exists(FSite.Paths().CardImageFile(FPage->CardRow(i)->Record().m_cardid)));
    }

    // The second opening reads every picture from the cache.
    QVERIFY(OpenAndWait(deck));
    QCOMPARE(FSite.CardPictureRequests() - before, 10);
    // 12 entries plus the total give 13 rows.
    QCOMPARE(FPage->List()->RowCount(), 13);
    for (int i = 0; i < 12; ++i)
        QVERIFY(!FPage->CardRow(i)->ArtStrip().isNull());
}

void TestDeckDetail::missingPictureLeavesNoStrip()
{
    // One picture answers 404, one answers garbage, one is unknown to the site.
    QVERIFY(FSite.SetFault(TCardTestSite::CardPicturePath(FIds.at(1)), QStringLiteral("status=404")));
    // Card 2's picture answers with garbage.
    QVERIFY(FSite.SetFault(TCardTestSite::CardPicturePath(FIds.at(2)), QStringLiteral("mode=garbage")));
    // An id that the site does not list.
    const int unknown = 987654321;
    const TUserCardGroupData deck =
        makeDeck(500, {{FIds.at(0), 2}, {FIds.at(1), 2}, {FIds.at(2), 1}, {unknown, 1}, {FIds.at(3), 2}}, 800);

    QVERIFY(OpenAndWait(deck));
    QCOMPARE(FPage->List()->RowCount(), 6);
    // Rows 1, 2 and 3 hold the 404, garbage and unknown cards.
    for (int i : {1, 2, 3}) {
        TCardRow* row = FPage->CardRow(i);
        QVERIFY(row->CardImage(FHost->cardCache).isNull());
        QVERIFY(row->ArtStrip().isNull());
        // The row's background part is still there even without a picture.
        QVERIFY(row->Part<QWidget>(QStringLiteral("cardbackgournd")));
        // Name, cost and count are still there.
        QVERIFY(partText(row, "CardName").startsWith(QStringLiteral("卡牌")));
        QVERIFY(!partText(row, "textnum").isEmpty());
        // Nothing that is no picture lands in the cache.
        QVERIFY(!QFileInfo::exists(FSite.Paths().CardImageFile(row->Record().m_cardid)));
    }
    // The cards with good pictures on each side still got their strips.
    QVERIFY(!FPage->CardRow(0)->ArtStrip().isNull());
    QVERIFY(!FPage->CardRow(4)->ArtStrip().isNull());
    QVERIFY(FPage->CardRow(5)->IsTotal());
    // Failed pictures do not leave the load indicator on.
    QVERIFY(!FHost->loading);

    // Its popup shows the card back: an empty fill picture.
    FPage->DoCardItemClick(FPage->CardRow(1));
    QVERIFY(FPreview->isVisible());
    QVERIFY(FPreview->FillPicture().isNull());
}

void TestDeckDetail::undecodableCacheFileCountsAsNoPicture()
{
    // init has cleared the cache, so this junk file is the only thing the cache holds for card 0.
    QFile file(FSite.Paths().CardImageFile(FIds.at(0)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is no picture");
    file.close();
    const int before = FSite.CardPictureRequests();

    QVERIFY(OpenAndWait(makeDeck(600, {{FIds.at(0), 2}}, 100)));
    // A file that does not decode counts as no picture, so there is no strip.
    QVERIFY(FPage->CardRow(0)->ArtStrip().isNull());
    // The file is there, so it is not fetched again.
    QCOMPARE(FSite.CardPictureRequests(), before);
}

void TestDeckDetail::stripComesFromTheNameBand()
{
    // A clear overlay leaves the band as it is on the card picture.
    QImage clear(140, 5, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    FHost->overlay = clear;
    QVERIFY(OpenAndWait(makeDeck(700, {{FIds.at(5), 1}}, 100)));

    QImage card;
    QVERIFY(card.loadFromData(FSite.CardPictureBytes(FIds.at(5))));
    // The site's card picture is 260 × 365.
    QCOMPARE(card.size(), QSize(260, 365));
    const QImage strip = FPage->CardRow(0)->ArtStrip().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(strip.size(), QSize(172, 24));
    // The strip equals the 172 × 24 band of the card whose top-left corner is at (56, 61).
    const QImage band = card.copy(56, 61, 172, 24).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(strip, band);
    // And not from a neighbouring region.
    QVERIFY(strip != card.copy(56, 62, 172, 24).convertToFormat(QImage::Format_ARGB32));

    // With the program's overlay the row's strip is the band shaded by it.
    FHost->overlay = QImage(QStringLiteral(":/skin/detail/bg_tit.png"));
    QVERIFY(OpenAndWait(makeDeck(701, {{FIds.at(5), 1}}, 100)));
    // With the real overlay, the row's strip is exactly what MakeArtStrip gives for this card and
    // the host's overlay.
    QCOMPARE(FPage->CardRow(0)->ArtStrip(), TCardRow::MakeArtStrip(card, FHost->overlay));
}

void TestDeckDetail::stripOverlayCoversTheWholeStrip()
{
    // A white card and a black overlay: every strip pixel is 30 % white, the right-most
    // column included (the 140-pixel overlay is stretched over all 172 pixels).
    QImage card(260, 365, QImage::Format_ARGB32);
    card.fill(Qt::white);
    QImage overlay(140, 5, QImage::Format_ARGB32);
    overlay.fill(Qt::black);
    // 30 % of 255 is 76.5, so red 77 within 2 allows for rounding.
    const QImage strip = TCardRow::MakeArtStrip(card, overlay).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(strip.size(), QSize(172, 24));
    // All four corners and the centre are checked, so a 140-pixel overlay left unstretched would
    // leave the right edge pure white.
    for (const QPoint p : {QPoint(0, 0), QPoint(85, 12), QPoint(171, 23), QPoint(171, 0), QPoint(0, 23)}) {
        const QColor c = strip.pixelColor(p);
        QVERIFY2(qAbs(c.red() - 77) <= 2 && c.alpha() == 255,
                 qPrintable(QStringLiteral("%1,%2: %3").arg(p.x()).arg(p.y()).arg(c.name())));
    }
    // No picture, no strip.
    QVERIFY(TCardRow::MakeArtStrip(QImage(), overlay).isNull());
}

void TestDeckDetail::cardClickShowsPopupBesideThePanel()
{
    QVERIFY(OpenAndWait(makeDeck(800, {{FIds.at(0), 2}, {FIds.at(1), 2}}, 100)));
    TListBox* list = FPage->List();

    // A real click on the first row.
    TCardRow* first = FPage->CardRow(0);
    // A real mouse click at (100, 10) inside the first row.
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(100, 10));
    QVERIFY(FPreview->isVisible());
    // The popup shows the same image as the row's cached picture.
    QCOMPARE(FPreview->FillPicture(), first->CardImage(FHost->cardCache));
    // The popup's position comes from TPopupPlacement::Place for the panel's geometry and the
    // popup's size.
    QCOMPARE(FPreview->pos(), TPopupPlacement::Place(FHost->panel.geometry(), FPreview->size()));
    // 1056 − 260 − 10 = 786 and 10 + 354 − 182 = 182, so the popup sits at (786, 182), left of the
    // panel.
    QCOMPARE(FPreview->pos(), QPoint(1056 - 260 - 10, 10 + 354 - 182));

    // The next click replaces the picture and keeps the popup.
    QTest::mouseClick(FPage->CardRow(1), Qt::LeftButton, {}, QPoint(100, 10));
    QVERIFY(FPreview->isVisible());
    QCOMPARE(FPreview->FillPicture(), FPage->CardRow(1)->CardImage(FHost->cardCache));

    // The pointer leaving the list hides it.
    QEvent leave(QEvent::Leave);
    // A Leave event is sent straight to the list, standing for the pointer moving out of it.
    QCoreApplication::sendEvent(list, &leave);
    QVERIFY(!FPreview->isVisible());

    // Something that is not a row hides it too.
    FPage->DoCardItemClick(first);
    QVERIFY(FPreview->isVisible());
    // The list itself is not a card row, so handing it over hides the popup.
    FPage->DoCardItemClick(list);
    QVERIFY(!FPreview->isVisible());

    // With the panel at the far left the popup opens 3 pixels right of it.
    const QRect saved = FHost->panel.geometry();
    // With the panel at x 0 there is no room to its left.
    FHost->panel.setGeometry(0, 10, 280, 708);
    FPage->DoCardItemClick(first);
    // 0 + 280 + 3 = 283; the vertical position stays 182.
    QCOMPARE(FPreview->pos(), QPoint(283, 182));
    // The panel's geometry is restored for the tests that follow.
    FHost->panel.setGeometry(saved);

    // A press on the popup closes it.
    QTest::mouseClick(FPreview.get(), Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(!FPreview->isVisible());
}

void TestDeckDetail::totalRowCannotBeClicked()
{
    QVERIFY(OpenAndWait(makeDeck(900, {{FIds.at(0), 2}}, 100)));
    TCardRow* total = FPage->CardRow(1);
    QVERIFY(total->IsTotal());
    // The total row lets mouse events pass through, so it never gets a press.
    QVERIFY(total->testAttribute(Qt::WA_TransparentForMouseEvents));

    QSignalSpy clicked(total, &TListRow::clicked);
    // A point 40, 10 inside the total row, mapped into the viewport that actually receives the
    // click.
    const QPoint inList = total->mapTo(FPage->List()->viewport(), QPoint(40, 10));
    QTest::mouseClick(FPage->List()->viewport(), Qt::LeftButton, {}, inList);
    // No clicked signal, no popup and no hover state come from that click.
    QCOMPARE(clicked.size(), 0);
    QVERIFY(!FPreview->isVisible());
    QVERIFY(!total->IsHovered());

    // Even when handed over directly it shows no popup.
    FPage->DoCardItemClick(total);
    QVERIFY(!FPreview->isVisible());
}

void TestDeckDetail::slowPicturesAreFetchedTogether()
{
    // Every picture 150 ms late: a deck of 30 different cards still opens with all of them.
    QVERIFY(FSite.SetFault(QStringLiteral("/assets/hs/img/card/"), QStringLiteral("delay=150")));
    QList<TEntry> entries;
    for (int i = 0; i < 30; ++i)
        entries.append({FIds.at(i), 1});
    // 30 different cards, 30 in all.
    QVERIFY(OpenAndWait(makeDeck(1000, entries, 4000)));
    QCOMPARE(FPage->List()->RowCount(), 31);
    for (int i = 0; i < 30; ++i)
        QVERIFY2(!FPage->CardRow(i)->ArtStrip().isNull(), qPrintable(QString::number(i)));
    QVERIFY(!FHost->loading);
    // The opening has ended: IsOpening is false and the load indicator is off.
    QVERIFY(!FPage->IsOpening());
}

void TestDeckDetail::picturePastTheWaitStillFillsItsRow()
{
    // The page waits at most 300 ms for pictures before ending the opening.
    FPage->SetPictureWaitMs(300);
    // Card 1's picture comes after 1500 ms, well past the 300 ms limit.
    QVERIFY(FSite.SetFault(TCardTestSite::CardPicturePath(FIds.at(1)), QStringLiteral("delay=1500")));
    QVERIFY(OpenAndWait(makeDeck(1100, {{FIds.at(0), 2}, {FIds.at(1), 2}}, 100)));
    // The opening has ended without the slow picture...
    QVERIFY(!FHost->loading);
    QVERIFY(!FPage->CardRow(0)->ArtStrip().isNull());
    QVERIFY(FPage->CardRow(1)->ArtStrip().isNull());
    // ...a click shows the popup without it, and the picture fills row and popup when it comes.
    FPage->DoCardItemClick(FPage->CardRow(1));
    // The popup opens with no picture yet.
    QVERIFY(FPreview->FillPicture().isNull());
    // Retries for up to 20 s until the late picture reaches the row.
    QTRY_VERIFY_WITH_TIMEOUT(!FPage->CardRow(1)->ArtStrip().isNull(), 20000);
    // The popup took the same picture through cardPictureArrived.
    QCOMPARE(FPreview->FillPicture(), FPage->CardRow(1)->CardImage(FHost->cardCache));
}

void TestDeckDetail::newerDeckWinsDuringTheWait()
{
    // A second deck clicked while the first one's pictures are still coming.
    QVERIFY(FSite.SetFault(QStringLiteral("/assets/hs/img/card/"), QStringLiteral("delay=400")));
    const TUserCardGroupData older = makeDeck(1200, {{FIds.at(0), 2}, {FIds.at(1), 2}, {FIds.at(2), 2}}, 111);
    const TUserCardGroupData newer = makeDeck(1201, {{FIds.at(3), 1}, {FIds.at(4), 1}}, 222);

    // One spy covers both openings, so a stray opened signal from the older deck would be counted.
    QSignalSpy opened(FPage, &TDeckDetailPage::opened);
    QVERIFY(FPage->OpenDeck(older));
    // The call is back at once with the rows on show; the pictures are on their way.
    QVERIFY(FPage->IsOpening());
    QVERIFY(FHost->loading);
    // Three entries plus the total give 4 rows, shown before any picture arrives.
    QCOMPARE(FPage->List()->RowCount(), 4);
    // IsOpening must stay true for 100 ms, well under the 400 ms delay, so the second deck really
    // arrives during the wait.
    QVERIFY(ExpectStill([this] { return FPage->IsOpening(); }, 100));
    QVERIFY(FPage->OpenDeck(newer));
    // Waits up to 20 s for the newer deck's opening to end.
    QVERIFY(opened.wait(20000));

    // Only the newer opening ends; the page shows the newer deck only, whole, total row last.
    QCOMPARE(opened.size(), 1);
    // The signal's first argument is the deck id of the opening that ended: 1201, not 1200.
    QCOMPARE(opened.first().first().toInt(), 1201);
    QCOMPARE(FPage->DeckId(), 1201);
    // Two entries plus the total give 3 rows; none of the older deck's rows are left.
    QCOMPARE(FPage->List()->RowCount(), 3);
    QCOMPARE(FPage->CardRow(0)->Record().m_cardid, FIds.at(3));
    QCOMPARE(FPage->CardRow(1)->Record().m_cardid, FIds.at(4));
    QVERIFY(!FPage->CardRow(0)->ArtStrip().isNull());
    QVERIFY(!FPage->CardRow(1)->ArtStrip().isNull());
    QVERIFY(FPage->CardRow(2)->IsTotal());
    // The total shows the newer deck's dust, 222, not 111.
    QCOMPARE(partText(FPage->CardRow(2), "ascount"), QStringLiteral("奥术之尘合计：222"));
    QCOMPARE(FPage->SubjectText()->Text(), QStringLiteral("测试卡组 1201"));
    QVERIFY(!FPage->IsOpening());
    QVERIFY(!FHost->loading);
    // The older deck's pictures still reach the cache, and touch no row of the newer one.
    WaitForDownloads();
    // Card 0 belongs only to the older deck, so its cached file shows that those fetches were
    // completed, not dropped.
    QVERIFY(FSite.Paths().CardImageExists(FIds.at(0)));
    // The late pictures added no rows and no second opened signal.
    QCOMPARE(FPage->List()->RowCount(), 3);
    QCOMPARE(opened.size(), 1);
}

void TestDeckDetail::commentBox_data()
{
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("shown");
    // Markup in a comment is shown as literal text, because the box uses plain text.
    QTest::newRow("a review") << QStringLiteral("快攻法师，<b>注意</b>节奏。")
                              << QStringLiteral("快攻法师，<b>注意</b>节奏。");
    // An empty comment gets a fixed message instead.
    QTest::newRow("no review (a collected deck)") << QString() << QStringLiteral("当前卡组无编辑点评！");
}

void TestDeckDetail::commentBox()
{
    QFETCH(QString, comment);
    QFETCH(QString, shown);
    TUserCardGroupData deck = makeDeck(1300, {{FIds.at(0), 2}}, 100);
    deck.m_comment = comment;
    QVERIFY(OpenAndWait(deck));

    // The comment button's click handler is called directly, not through the mouse.
    FPage->CommentButton()->Click();
    // The box is looked up by object name among the panel's children.
    QMessageBox* box = FHost->panel.findChild<QMessageBox*>(QStringLiteral("msg_Comment"));
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowTitle(), QStringLiteral("编辑点评"));
    QCOMPARE(box->text(), shown);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    // One button only, and it is OK.
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->standardButtons(), QMessageBox::Ok);
    box->button(QMessageBox::Ok)->click();
    // findChild also finds hidden children, so the box must be destroyed, not just hidden, before
    // this passes.
    QTRY_VERIFY_WITH_TIMEOUT(!FHost->panel.findChild<QMessageBox*>(QStringLiteral("msg_Comment")), 20000);
}

void TestDeckDetail::shareOpensTheZoneSite()
{
    // http URLs go to this object's openUrl slot instead of a browser.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
    FOpenedUrls.clear();
    FPage->ShareButton()->Click();
    // The handler is removed right away, so later tests open nothing through it.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(FOpenedUrls.size(), 1);
    // The single URL is the site's base address plus "/special/fx/".
    QCOMPARE(FOpenedUrls.at(0).toString(), FSite.BaseUrl() + QStringLiteral("/special/fx/"));
}

// "编辑副本" hands the shown deck, as its code, to whoever opens the deck builder.
void TestDeckDetail::editCopyOffersTheDeck()
{
    // A deck served by the site is used, not one built by makeDeck.
    const QList<TUserCardGroupData> decks = FSite.Decks();
    QVERIFY(!decks.isEmpty());
    QVERIFY(OpenAndWait(decks.first()));
    QSignalSpy copy(FPage, &TDeckDetailPage::editCopyRequested);
    // Action 1 is "编辑副本", as codeMenuByRightClick confirms by its text.
    FPage->CodeMenu()->actions().at(1)->trigger();
    QCOMPARE(copy.size(), 1);
    // The signal's argument decodes as a deck code without error and lists cards.
    const TDeckCode::TDecoded decoded = TDeckCode::Decode(copy.first().first().toString());
    QCOMPARE(decoded.error, TDeckCode::TDecodeError::None);
    QVERIFY(!decoded.deck.cards.isEmpty());
}

void TestDeckDetail::collectButtonAndTip()
{
    // Checks the button's label.
    QCOMPARE(FPage->CollectButton()->Text(), QStringLiteral("收藏卡组"));
    // A click only emits collectClicked; the tip is shown separately through ShowCollectionTip.
    QSignalSpy collect(FPage, &TDeckDetailPage::collectClicked);
    FPage->CollectButton()->Click();
    QCOMPARE(collect.size(), 1);

    FPage->ShowCollectionTip(QStringLiteral("卡组收藏成功！"));
    QCOMPARE(FPage->CollectionTipText(), QStringLiteral("卡组收藏成功！"));
    QVERIFY(FPage->CollectionTipOpacity() > 0.9);
    // Retries up to 20 s until the first tip has started to fade.
    QTRY_VERIFY_WITH_TIMEOUT(FPage->CollectionTipOpacity() < 0.9, 20000);
    // A second tip starts at full opacity again, and fades out completely.
    FPage->ShowCollectionTip(QStringLiteral("卡组已收藏过了！"));
    QCOMPARE(FPage->CollectionTipText(), QStringLiteral("卡组已收藏过了！"));
    QVERIFY(FPage->CollectionTipOpacity() > 0.9);
    // The opacity must reach exactly 0.0 within 20 s.
    QTRY_COMPARE_WITH_TIMEOUT(FPage->CollectionTipOpacity(), 0.0, 20000);
}

void TestDeckDetail::subjectHasItsTooltip()
{
    TUserCardGroupData deck = makeDeck(1400, {{FIds.at(0), 2}}, 100);
    // A title long enough that the label has to cut it.
    deck.m_subject = QStringLiteral("一个很长很长很长很长很长很长很长很长很长很长很长很长很长的卡组标题");
    QVERIFY(OpenAndWait(deck));
    TTextLabel* subject = FPage->SubjectText();
    // The subject label is registered with the host's tooltip object.
    QVERIFY(FHost->tips->IndexOfControl(subject) >= 0);
    // The label's "Text" property holds the whole title, as the tip shows it.
    QCOMPARE(subject->property("Text").toString(), deck.m_subject);
    // The label cuts the title; the tip has it whole.
    QVERIFY(subject->ShownText() != deck.m_subject);
}

// Active for the window manager, and for Qt too: keys sent before Qt has taken the focus in are
// lost (seen once in the sanitized run).
bool TestDeckDetail::ActivatePanel()
{
    // xdotool gets the panel's native window id in decimal; Qt's own active flag is then awaited
    // for up to 20 s.
    return TXDoTool::Activate(QString::number(FHost->panel.winId())) &&
           QTest::qWaitFor([this] { return FHost->panel.isActiveWindow(); }, 20000);
}

void TestDeckDetail::PressAt(const QPoint& pagePoint, int button)
{
    // xdotool moves the real pointer, so the page point is turned into screen coordinates.
    const QPoint global = FPage->mapToGlobal(pagePoint);
    TXDoTool::Run({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
    TXDoTool::Run({QStringLiteral("click"), QString::number(button)});
}

void TestDeckDetail::curveSitsBetweenBannerAndList()
{
    // The strip takes 40 pixels under the class banner; the list starts that much lower and
    // ends where it did; the header, title and footer stay where they were.
    TManaCurveStrip* strip = FPage->CurveStrip();
    // The strip spans the full width at y 155 and is 40 high, so it ends at 195.
    QCOMPARE(QRect(strip->mapTo(FPage, QPoint(0, 0)), strip->size()), QRect(0, 155, 280, 40));
    // The list starts at 195, right under the strip, and is 202 high, so it ends at 397.
    QCOMPARE(QRect(FPage->List()->mapTo(FPage, QPoint(0, 0)), FPage->List()->size()), QRect(14, 195, 266, 202));
    // The footer runs from 397 to 457, the bottom of the 457-high page.
    QCOMPARE(FPage->findChild<QWidget*>(QStringLiteral("lyt15"))->geometry(), QRect(0, 397, 280, 60));
    QCOMPARE(FPage->findChild<QWidget*>(QStringLiteral("img_pfplate"))->geometry(), QRect(33, 6, 214, 48));
    // The tip box is 113 wide from x 162, so its right edge is 162 + 113 − 1 = 274.
    QCOMPARE(FPage->CollectionTipGeometry(), QRect(162, 30, 113, 25));
}

void TestDeckDetail::curveCountsOnThePage()
{
    // Costs follow the entries 0, 1, 2, ...: buckets 0-6 get one entry each, 7+ the last three.
    const QList<int> nums{1, 2, 2, 1, 2, 1, 2, 2, 1, 2};
    QList<TEntry> entries;
    for (int i = 0; i < nums.size(); ++i)
        entries.append({FIds.at(i), nums.at(i)});
    QVERIFY(OpenAndWait(makeDeck(1500, entries, 900)));
    // Costs 0 to 6 map one entry each to buckets 0 to 6; entries 7, 8 and 9 add 2 + 1 + 2 = 5 to
    // bucket 7.
    const QList<qint64> expected{1, 2, 2, 1, 2, 1, 2, 5};

    TManaCurveStrip* strip = FPage->CurveStrip();
    // The whole page is grabbed and the strip's area cut out, so the bars are measured as painted
    // on the page.
    const QImage page = FPage->grab().toImage();
    const QImage pixels = page.copy(QRect(strip->mapTo(FPage, QPoint(0, 0)), strip->size()));
    for (int bucket = 0; bucket < TManaCurve::BucketCount; ++bucket) {
        QCOMPARE(strip->Curve().Copies(bucket), expected.at(bucket));
        // Each bar is scaled against the deck's largest bucket, 5.
        QCOMPARE(barHeightAt(pixels, bucket), TManaCurveStrip::BarHeight(expected.at(bucket), 5));
    }
    // Bucket 7 holds the largest count, so its bar is the full height.
    QCOMPARE(barHeightAt(pixels, 7), TManaCurveStrip::MaxBarHeight);
    // Entry 9, which costs 9, is named in bucket 7's list.
    QVERIFY(strip->Curve().NamesText(7).contains(QStringLiteral("卡牌%1").arg(FIds.at(9))));
}

void TestDeckDetail::copyDeckCodeWithTheKeys_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("pfId");
    QTest::addColumn<bool>("badId");
    // The tip text the copy must show.
    QTest::addColumn<QString>("tip");

    // 15 × 2 = 30 cards for class 3.
    QTest::newRow("whole deck") << 15 << 2 << 3 << false << QStringLiteral("卡组代码已复制");
    // 14 × 2 = 28 cards, less than 30.
    QTest::newRow("short deck") << 14 << 2 << 9 << false << QStringLiteral("卡组不足30张，代码已复制");
    // Class 10, for which the tip reports an unknown class.
    QTest::newRow("no class") << 15 << 2 << 10 << false << QStringLiteral("职业未知，代码已复制");
    // 10 × 3 = 30 cards, each with 3 copies.
    QTest::newRow("three copies") << 10 << 3 << 1 << false << QStringLiteral("有卡牌超过2张，代码已复制");
    // Entry 3's id is replaced by -5, and nothing is copied.
    QTest::newRow("negative card id") << 15 << 2 << 3 << true << QStringLiteral("卡组含无效卡牌编号，未复制代码");
}

void TestDeckDetail::copyDeckCodeWithTheKeys()
{
    QFETCH(int, entries);
    QFETCH(int, num);
    QFETCH(int, pfId);
    QFETCH(bool, badId);
    QFETCH(QString, tip);
    // Without either tool the row is skipped, not failed.
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xclip and xdotool are needed");

    QList<TEntry> list;
    for (int i = 0; i < entries; ++i)
        list.append({FIds.at(i), num});
    if (badId)
        list[3].cardId = -5;
    TUserCardGroupData deck = makeDeck(1600, list, 2000);
    deck.m_pfid = pfId;
    QVERIFY(OpenAndWait(deck));

    // Known text goes into both selections, so an unchanged selection can be told apart from a
    // copied one.
    const QString before = QStringLiteral("这不是卡组代码");
    QGuiApplication::clipboard()->setText(before, QClipboard::Clipboard);
    QGuiApplication::clipboard()->setText(before, QClipboard::Selection);
    // The panel must be active, or the key press reaches no Qt widget.
    QVERIFY(ActivatePanel());
    // xdotool types the copy shortcut into the active window.
    TXDoTool::Run({QStringLiteral("key"), QStringLiteral("ctrl+shift+c")});
    QTRY_COMPARE_WITH_TIMEOUT(FPage->CollectionTipText(), tip, 20000);
    // Opacity above 0.5 means the tip is still fresh rather than faded.
    QVERIFY(FPage->CollectionTipOpacity() > 0.5);
    // The tip has room for its text.
    const QRect tipRect = FPage->CollectionTipGeometry();
    // The tip text, measured in 12-point YaHei, fits within the tip's width.
    QVERIFY(QFontMetrics(TTextLabel::YaHei(12)).horizontalAdvance(tip) < tipRect.width());
    QCOMPARE(tipRect.right(), 274);

    // Both selections are read as another program sees them.
    const QString clipboard = readSelection(QStringLiteral("clipboard"));
    const QString primary = readSelection(QStringLiteral("primary"));
    if (badId) {
        // A deck with an invalid id leaves both selections holding the earlier text.
        QCOMPARE(clipboard, before);
        QCOMPARE(primary, before);
        return;
    }
    // The code goes to the clipboard and the primary selection alike.
    QCOMPARE(primary, clipboard);
    const TDeckCode::TDecoded decoded = TDeckCode::Decode(clipboard);
    QCOMPARE(decoded.error, TDeckCode::TDecodeError::None);
    // The code always carries the Wild format.
    QCOMPARE(decoded.deck.format, qint64(TDeckCode::Wild));
    const qint64 hero = TDeckCode::HeroForPf(pfId);
    // One hero when HeroForPf gives a nonzero id for the class, else an empty list.
    QCOMPARE(decoded.deck.heroes, hero ? QList<qint64>{hero} : QList<qint64>{});
    QList<TDeckCode::TCard> expected;
    for (const TEntry& entry : std::as_const(list))
        expected.append({entry.cardId, entry.num, 0});
    // Both lists are sorted by id, so the check does not depend on the order cards appear in the
    // code.
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    QList<TDeckCode::TCard> cards = decoded.deck.cards;
    std::sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    QCOMPARE(cards, expected);
}

void TestDeckDetail::codeMenuByRightClick_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("offered");

    // Right-clicking the header, title, banner or total row offers the code menu.
    QTest::newRow("header") << QStringLiteral("header") << true;
    QTest::newRow("title") << QStringLiteral("title") << true;
    QTest::newRow("class banner") << QStringLiteral("banner") << true;
    QTest::newRow("total row") << QStringLiteral("total") << true;
    // A card row and the curve strip do not.
    QTest::newRow("card row") << QStringLiteral("card") << false;
    QTest::newRow("curve") << QStringLiteral("curve") << false;
}

void TestDeckDetail::codeMenuByRightClick()
{
    QFETCH(QString, where);
    QFETCH(bool, offered);
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is needed");

    QVERIFY(OpenAndWait(makeDeck(1700, {{FIds.at(0), 2}, {FIds.at(1), 2}, {FIds.at(2), 1}}, 300)));
    // A known tip is set first; if it is unchanged afterwards, the right-click started no copy.
    FPage->ShowCollectionTip(QStringLiteral("卡组收藏成功！"));
    QVERIFY(ActivatePanel());
    // Row 3 is the total row after three entries.
    const QRect total(FPage->CardRow(3)->mapTo(FPage, QPoint(0, 0)), FPage->CardRow(3)->size());
    const QRect card(FPage->CardRow(1)->mapTo(FPage, QPoint(0, 0)), FPage->CardRow(1)->size());
    // Points in page coordinates: y 50, 78 and 120 for header, title and banner, and y 175 inside
    // the 155 to 195 curve strip.
    const QHash<QString, QPoint> points{
        {QStringLiteral("header"), QPoint(100, 50)},  {QStringLiteral("title"), QPoint(120, 78)},
        {QStringLiteral("banner"), QPoint(140, 120)}, {QStringLiteral("total"), total.center()},
        {QStringLiteral("card"), card.center()},      {QStringLiteral("curve"), QPoint(140, 175)}};
    // A right click, button 3.
    PressAt(points.value(where), 3);
    QMenu* menu = FPage->CodeMenu();
    if (!offered) {
        // ExpectStill checks that the menu stays hidden over its time span.
        QVERIFY(ExpectStill([menu] { return !menu->isVisible(); }));
        QCOMPARE(FPage->CollectionTipText(), QStringLiteral("卡组收藏成功！"));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 20000);
    // Three actions, checked by text in order.
    QCOMPARE(menu->actions().size(), 3);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("复制卡组代码"));
    QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("编辑副本"));
    // The second hands the deck on show to the match page, as its deck code.
    QCOMPARE(menu->actions().last()->text(), QStringLiteral("记牌用这套"));
    QSignalSpy track(FPage, &TDeckDetailPage::trackDeckRequested);
    menu->actions().last()->trigger();
    QCOMPARE(track.size(), 1);
    // The signal's second argument decodes to the deck's 3 cards.
    QCOMPARE(TDeckCode::Decode(track.first().at(1).toString()).deck.cards.size(), 3);
    // Chosen with the pointer, as a player would.
    const QPoint item = menu->mapToGlobal(menu->actionGeometry(menu->actions().first()).center());
    TXDoTool::Run({QStringLiteral("mousemove"), QString::number(item.x()), QString::number(item.y())});
    TXDoTool::Run({QStringLiteral("click"), QStringLiteral("1")});
    // 5 cards is under 30, so the tip reports a short deck.
    QTRY_COMPARE_WITH_TIMEOUT(FPage->CollectionTipText(), QStringLiteral("卡组不足30张，代码已复制"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), 20000);
    // The clipboard holds a valid code for the 3 cards.
    const TDeckCode::TDecoded decoded = TDeckCode::Decode(QGuiApplication::clipboard()->text());
    QCOMPARE(decoded.error, TDeckCode::TDecodeError::None);
    QCOMPARE(decoded.deck.cards.size(), 3);
}

void TestDeckDetail::copyMarkOnTheBanner()
{
    // The banner shows that the code can be copied: a mark right of the class plate, whose
    // tooltip names the keys, and a click on it copies.
    QVERIFY(FPage->OpenDeck(makeDeck(1701, {{FIds.at(0), 2}, {FIds.at(1), 1}}, 300)));
    QVERIFY(ActivatePanel());
    TCopyMark* mark = FPage->CopyMark();
    QVERIFY(mark && mark->isVisible());
    const QRect onPage(mark->mapTo(FPage, QPoint(0, 0)), mark->size());
    // The mark lies within the band from y 95 to y 154.
    QVERIFY(onPage.top() >= 95 && onPage.bottom() < 95 + 60);
    // The mark does not overlap the class plate.
    QVERIFY(
        !onPage.intersects(QRect(FPage->findChild<QWidget*>(QStringLiteral("img_pfplate"))->mapTo(FPage, QPoint(0, 0)),
                                 FPage->findChild<QWidget*>(QStringLiteral("img_pfplate"))->size())));
    // The hint names both the key shortcut and the right-click way to copy.
    QVERIFY(mark->Hint().contains(QLatin1String("Ctrl+Shift+C")));
    QVERIFY(mark->Hint().contains(QStringLiteral("右键")));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"), QClipboard::Clipboard);
    // A left click on the mark's centre.
    PressAt(onPage.center(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(FPage->CollectionTipText(), QStringLiteral("卡组不足30张，代码已复制"), 20000);
    const TDeckCode::TDecoded decoded = TDeckCode::Decode(QGuiApplication::clipboard()->text());
    QCOMPARE(decoded.error, TDeckCode::TDecodeError::None);
    // Both of the deck's cards are in the copied code.
    QCOMPARE(decoded.deck.cards.size(), 2);
    // The picture is saved only when this variable names a folder.
    const QString dir = qEnvironmentVariable("MIRVAHS_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QTest::qWait(200);
        // Saves the 100-pixel band from y 60 to y 159.
        QVERIFY(FPage->grab(QRect(0, 60, 280, 100)).save(dir + QStringLiteral("/deck-copy-mark.png")));
    }
}

void TestDeckDetail::screenshot()
{
    // The page with a deck of the site, and the popup of its third card.
    const QList<TUserCardGroupData> decks = FSite.Decks();
    QVERIFY(!decks.isEmpty());
    TUserCardGroupData deck = decks.first();
    // The first site deck with at least 12 parsed cards, or the first deck if none has that many.
    for (const TUserCardGroupData& each : decks)
        if (TContentParser::ParseDeckCards(each.m_Group_Cardid, each.m_Groupid).cards.size() >= 12) {
            deck = each;
            break;
        }
    QVERIFY(OpenAndWait(deck));
    // Row 2 is the deck's third card.
    FPage->DoCardItemClick(FPage->CardRow(2));
    QVERIFY(FPreview->isVisible());
    FPage->ShowCollectionTip(QStringLiteral("卡组收藏成功！"));
    QTest::qWait(300);

    const QPixmap page = FPage->grab();
    const QPixmap popup = FPreview->grab();
    QVERIFY(!page.isNull() && !popup.isNull());
    // Popup, a 10-pixel gap and the page side by side, as tall as the taller of the two.
    QImage shot(popup.width() + 10 + page.width(), qMax(page.height(), popup.height()), QImage::Format_ARGB32);
    shot.fill(QColor(0x30, 0x30, 0x30));
    QPainter painter(&shot);
    // The popup is centred vertically.
    painter.drawPixmap(0, (shot.height() - popup.height()) / 2, popup);
    // The page goes right of the gap, at the top.
    painter.drawPixmap(popup.width() + 10, 0, page);
    painter.end();

    const QByteArray dir = qgetenv("MIRVAHS_SCREENSHOT_DIR");
    // The screenshot folder if one is set, otherwise the site's app directory.
    const QString folder = dir.isEmpty() ? FSite.AppDir() : QString::fromLocal8Bit(dir) + QLatin1Char('/');
    QVERIFY(shot.save(folder + QStringLiteral("deck-detail.png")));

    // The curve, and the tip of a copied deck code.
    FPreview->hide();
    // The list is scrolled back to its first row before the second shot.
    FPage->List()->verticalScrollBar()->setValue(0);
    // The copy must not be refused for an uncodable id, so its tip appears in the shot.
    QVERIFY(FPage->CopyDeckCode().oddities != TDeckCode::UncodableId);
    QTest::qWait(150);
    QVERIFY(FPage->grab().save(folder + QStringLiteral("deck-curve-and-code-tip.png")));
}

// Creates the application object and runs every test slot in order.
QTEST_MAIN(TestDeckDetail)
#include "tst_deckdetail.moc"
