/*
 * Drives the card-and-info preview popup against a local test site. Each test fills the preview
 * with a card record and then checks four things: the picture it ends up showing, how many picture
 * requests the site received, the label texts, and where the popup lands beside a panel.
 * initTestCase starts the site once and builds a single preview that every test shares, bound to
 * one picture cache and one class-name table. init clears site faults and the on-disk card cache,
 * and cleanup waits for every pending download before hiding the preview, so a late answer cannot
 * leak into the next test. The standalone picture window is also checked, and a composite
 * screenshot is written.
 */
#include "CardPictureCache.h"
#include "CardTestSite.h"
#include "ContentRecords.h"
#include "FontSubstitutions.h"
#include "HsFuncs.h"
#include "PfNames.h"
#include "PopupPlacement.h"
#include "uCardAndInfoPreview.h"
#include "uCardPreview.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Builds a card record with fixed texts and numbers under the given id. texts() expects these
// exact values in the labels, e.g. m_dp 5 and m_as 40.
TCardInfoRec makeCard(int id)
{
    TCardInfoRec card;
    card.m_id = id;
    card.m_cn = QStringLiteral("火球术");
    card.m_en = QStringLiteral("Fireball");
    card.m_pfid = 3;
    card.m_tp = QStringLiteral("法术");
    card.m_ry_lv = QStringLiteral("普通");
    card.m_ry_txt = QStringLiteral("基本");
    card.m_cs = 4;
    card.m_dp = 5;
    card.m_as = 40;
    card.m_ds = QStringLiteral("造成6点伤害。");
    card.m_st = QStringLiteral("这个法术很有用。");
    return card;
}

// Returns a null image when the bytes are not a readable picture. Tests compare the preview's
// picture against this decoding of the site's bytes.
QImage decoded(const QByteArray& bytes)
{
    QImage image;
    image.loadFromData(bytes);
    return image;
}

} // namespace

class TestCardPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void cachedPictureNeedsNoRequest();
    void missingPictureIsDownloadedOnce();
    void failedDownloadShowsNoOtherCard();
    void undecodableCacheFileShowsNoOtherCard();
    void texts_data();
    void texts();
    void placement_data();
    void placement();
    void lateDownloadOfAnotherCardOnlyFillsItsCache();
    void pressCloses();
    void deactivationHides();
    void cardPictureWindow();
    void screenshot();

private:
    void WaitForDownloads();

    TCardTestSite FSite;
    // The site's card ids in a fixed order; tests pick cards by position, up to index 5.
    QList<int> FIds;
    QWidget FPanel;
    // Built from FSite's paths and URLs, so FSite must be declared above it, because members
    // initialize in declaration order.
    TCardPictureCache FCardCache{FSite.Paths(), FSite.Urls()};
    TPfNames FPfNames;
    // Created once in initTestCase after the site is running; every test reuses this same window.
    std::unique_ptr<Tfrm_CardAndInfoPreview> FPreview;
};

void TestCardPreview::initTestCase()
{
    InstallFontSubstitutions();
    QVERIFY(FSite.Start());
    FIds = FSite.CardIds();
    // Tests use FIds.at(5), so fewer than six ids would fail them with an out-of-range access.
    QVERIFY(FIds.size() >= 6);
    FPanel.setObjectName(QStringLiteral("test_panel"));
    // The default panel geometry; placement() changes it per row and puts this value back
    // afterwards.
    FPanel.setGeometry(1056, 10, 280, 708);
    FPreview = std::make_unique<Tfrm_CardAndInfoPreview>(FCardCache, FPfNames);
    FPreview->SetMainPanel(&FPanel);
    // The fixed 575x370 size is what the placement rows use in their arithmetic (half height 185).
    QCOMPARE(FPreview->size(), QSize(575, 370));
}

void TestCardPreview::init()
{
    QVERIFY(FSite.ClearFaults());
    // Every test starts with no cached pictures, so whether a request happens depends only on what
    // the test writes.
    FSite.ClearCardCache();
}

void TestCardPreview::cleanup()
{
    // Downloads are awaited before hiding, so a picture one test requested lands in its cache
    // before the next init clears that cache.
    WaitForDownloads();
    FPreview->hide();
}

void TestCardPreview::WaitForDownloads()
{
    TCardPictureCache* cache = &FCardCache;
    // Polls every known id for up to 20 seconds; only ids in FIds are checked.
    QTRY_VERIFY_WITH_TIMEOUT(
        std::none_of(FIds.cbegin(), FIds.cend(), [cache](int id) { return cache->IsDownloading(id); }), 20000);
}

void TestCardPreview::cachedPictureNeedsNoRequest()
{
    // The picture is written into the cache file before FillInfo, so the preview must show it from
    // disk without asking the site.
    const QByteArray bytes = FSite.CardPictureBytes(FIds.at(0));
    QFile file(FSite.Paths().CardImageFile(FIds.at(0)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // The request count is taken after CardPictureBytes, so its own fetch is not counted against
    // the preview.
    const int before = FSite.CardPictureRequests();

    FPreview->FillInfo(makeCard(FIds.at(0)));
    QVERIFY(FPreview->isVisible());
    QCOMPARE(FPreview->CardPicture(), decoded(bytes));
    QCOMPARE(FSite.CardPictureRequests(), before);
}

void TestCardPreview::missingPictureIsDownloadedOnce()
{
    const int id = FIds.at(1);
    const int before = FSite.CardPictureRequests();
    FPreview->FillInfo(makeCard(id));
    // One request; the picture shows when it arrives, and is cached.
    WaitForDownloads();
    QCOMPARE(FSite.RequestsTo(TCardTestSite::CardPicturePath(id)).size(), 1);
    QCOMPARE(FSite.CardPictureRequests() - before, 1);
    QVERIFY(!FPreview->CardPicture().isNull());
    QCOMPARE(FPreview->CardPicture(), decoded(FSite.CardPictureBytes(id)));
    QVERIFY(FSite.Paths().CardImageExists(id));

    // Showing the same card again must use the file the first download cached, so no new picture
    // request is made.
    FPreview->hide();
    FPreview->FillInfo(makeCard(id));
    // (CardPictureBytes above asked the site directly, once.)
    QCOMPARE(FSite.RequestsTo(TCardTestSite::CardPicturePath(id)).size(), 2);
}

void TestCardPreview::failedDownloadShowsNoOtherCard()
{
    FPreview->FillInfo(makeCard(FIds.at(2)));
    QTRY_VERIFY_WITH_TIMEOUT(!FPreview->CardPicture().isNull(), 20000);
    const QImage previous = FPreview->CardPicture();

    // A 500 answer for the second card's picture, after the first card's picture is already on
    // screen.
    QVERIFY(FSite.SetFault(TCardTestSite::CardPicturePath(FIds.at(3)), QStringLiteral("status=500")));
    TCardInfoRec failing = makeCard(FIds.at(3));
    failing.m_cn = QStringLiteral("失败的卡");
    FPreview->FillInfo(failing);
    WaitForDownloads();
    QVERIFY(FPreview->isVisible());
    QCOMPARE(FPreview->LabelText(QStringLiteral("lbl_CardName")), QStringLiteral("失败的卡"));
    // The texts of one card are never shown with the picture of another.
    QVERIFY(FPreview->CardPicture().isNull());
    // A failed download leaves no cache file, so a later FillInfo tries the site again.
    QVERIFY(!FSite.Paths().CardImageExists(FIds.at(3)));
}

void TestCardPreview::undecodableCacheFileShowsNoOtherCard()
{
    FPreview->FillInfo(makeCard(FIds.at(2)));
    WaitForDownloads();
    const QImage previous = FPreview->CardPicture();
    QFile file(FSite.Paths().CardImageFile(FIds.at(4)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A cache file that exists but holds no picture.
    file.write("no picture");
    file.close();
    const int before = FSite.CardPictureRequests();

    FPreview->FillInfo(makeCard(FIds.at(4)));
    QVERIFY(!previous.isNull());
    // The unreadable file is not replaced by the previous card's picture or by a fresh download,
    // and it is left on disk unchanged.
    QVERIFY(FPreview->CardPicture().isNull());
    QCOMPARE(FSite.CardPictureRequests(), before);
    QFile again(FSite.Paths().CardImageFile(FIds.at(4)));
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), QByteArray("no picture"));
}

void TestCardPreview::texts_data()
{
    QTest::addColumn<int>("pfId");
    QTest::addColumn<QString>("pfText");
    QTest::newRow("a class") << 3 << QStringLiteral("职业：法师");
    QTest::newRow("neutral") << 10 << QStringLiteral("职业：中立");
    QTest::newRow("an id without a name") << 77 << QStringLiteral("职业：");
}

void TestCardPreview::texts()
{
    QFETCH(int, pfId);
    QFETCH(QString, pfText);
    // Each row starts from a cleared name table, so the class label depends only on the row's id;
    // id 77 yields just the prefix.
    FPfNames.Clear();
    TCardInfoRec card = makeCard(FIds.at(0));
    card.m_pfid = pfId;
    FPreview->FillInfo(card);

    QCOMPARE(FPreview->LabelText(QStringLiteral("lbl_CardName")), QStringLiteral("火球术"));
    QCOMPARE(FPreview->LabelText(QStringLiteral("lbl_des")), QStringLiteral("造成6点伤害。"));
    QCOMPARE(FPreview->LabelText(QStringLiteral("lbl_cardtype")), QStringLiteral("卡牌类型：法术"));
    QCOMPARE(FPreview->LabelText(QStringLiteral("lbl_pf")), pfText);
    QCOMPARE(FPreview->LabelText(QStringLiteral("lbl_dp")), QStringLiteral("分解获得：5"));
    QCOMPARE(FPreview->LabelText(QStringLiteral("lbl_as")), QStringLiteral("合成需要：40"));
    QCOMPARE(FPreview->LabelText(QStringLiteral("lbl_st")), QStringLiteral("这个法术很有用。"));
    QCOMPARE(FPreview->LabelText(QStringLiteral("lbl_rarity")), QStringLiteral("普通"));
    QCOMPARE(FPreview->LabelText(QStringLiteral("lbl_raritytxt")), QStringLiteral("基本"));
}

void TestCardPreview::placement_data()
{
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<QPoint>("expected");
    // Worked numbers: x = 1056 - 575 - 10 = 471, and y = 179, which is the panel's vertical centre
    // 364 minus half the preview height, 185.
    QTest::newRow("room on the left") << QRect(1056, 10, 280, 708) << QPoint(1056 - 575 - 10, 10 + 354 - 185);
    // With no room on the left, the expected point is to the right of the panel at 0 + 280 + 3 =
    // 283.
    QTest::newRow("panel at the left edge") << QRect(0, 10, 280, 708) << QPoint(283, 10 + 354 - 185);
    QTest::newRow("panel less wide than the preview from the left")
        << QRect(575, 20, 280, 500) << QPoint(575 + 280 + 3, 20 + 250 - 185);
}

void TestCardPreview::placement()
{
    QFETCH(QRect, panel);
    QFETCH(QPoint, expected);
    FPanel.setGeometry(panel);
    FPreview->FillInfo(makeCard(FIds.at(0)));
    // Place is checked as a pure computation from panel and size, apart from where the window
    // manager moves the window.
    QCOMPARE(TPopupPlacement::Place(panel, FPreview->size()), expected);
    // Where the window lands is the window manager's last word when it would stick out of the
    // screen (openbox then moves it); inside the screen it is exactly where it was put, once the
    // display has answered the moves before it (an answer to an earlier one can be on its way).
    if (FPreview->screen()->geometry().contains(QRect(expected, FPreview->size())))
        QTRY_COMPARE_WITH_TIMEOUT(FPreview->pos(), expected, 20000);
    // Restores the default panel so later tests see the geometry set in initTestCase.
    FPanel.setGeometry(1056, 10, 280, 708);
}

void TestCardPreview::lateDownloadOfAnotherCardOnlyFillsItsCache()
{
    // Card A is slow; card B is chosen while A is still on its way.
    const int a = FIds.at(0);
    const int b = FIds.at(5);
    // B's picture is cached ahead of time, so B shows at once while A's download is still held by
    // the site.
    QFile file(FSite.Paths().CardImageFile(b));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(FSite.CardPictureBytes(b));
    file.close();
    // Keeps A's picture request in flight for 800 ms, long enough for the 100 ms timer to choose
    // B.
    QVERIFY(FSite.SetFault(TCardTestSite::CardPicturePath(a), QStringLiteral("delay=800")));

    // FillInfo(a) runs first; the timer fires later, during the polling in WaitForDownloads.
    QTimer::singleShot(100, FPreview.get(), [&] { FPreview->FillInfo(makeCard(b)); });
    FPreview->FillInfo(makeCard(a));
    WaitForDownloads();
    // The preview ends on B with B's picture; A's late answer only writes A's cache file.
    QCOMPARE(FPreview->CardId(), b);
    QCOMPARE(FPreview->CardPicture(), FCardCache.Cached(b));
    QVERIFY(FSite.Paths().CardImageExists(a));
}

void TestCardPreview::pressCloses()
{
    FPreview->FillInfo(makeCard(FIds.at(0)));
    QVERIFY(FPreview->isVisible());
    // A press anywhere inside the 575x370 preview hides it.
    QTest::mouseClick(FPreview.get(), Qt::LeftButton, {}, QPoint(400, 150));
    QVERIFY(!FPreview->isVisible());
}

void TestCardPreview::deactivationHides()
{
    QWidget other;
    other.setGeometry(100, 100, 200, 100);
    FPreview->FillInfo(makeCard(FIds.at(0)));
    // Deactivation can only be tested if the preview was active first, so the test skips when it
    // never is.
    if (!QTest::qWaitForWindowActive(FPreview.get(), 3000))
        QSKIP("the window manager did not activate the preview");
    other.show();
    other.activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(!FPreview->isVisible(), 20000);
}

void TestCardPreview::cardPictureWindow()
{
    Tfrm_CardPrview window;
    QCOMPARE(window.size(), QSize(260, 365));
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    const QImage card = decoded(FSite.CardPictureBytes(FIds.at(0)));
    window.SetFillPicture(card);
    window.PlaceBeside(QRect(1056, 10, 280, 708));
    // Worked numbers: x = 1056 - 260 - 10 = 786, and y = 10 + 354 - 182 = 182, using half of the
    // 365 height in integer arithmetic.
    QCOMPARE(window.pos(), QPoint(786, 182));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The picture is the window's background, at its own size from the top-left corner.
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Two sample points well inside 260x365 must match the source picture at the same coordinates.
    QCOMPARE(shown.pixelColor(130, 200), card.pixelColor(130, 200));
    QCOMPARE(shown.pixelColor(10, 300), card.pixelColor(10, 300));
    // As with the preview, a press on the picture window hides it.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(100, 100));
    QVERIFY(!window.isVisible());
}

void TestCardPreview::screenshot()
{
    FPfNames.Clear();
    // A card of the site with its own texts, from its search answer.
    TCardInfoRec card = makeCard(FIds.at(0));
    // The search answer's parsing also fills FPfNames, so the class label in the shot carries the
    // site's name.
    const QString answer = QString::fromUtf8(FSite.Get(FSite.Urls().SearchURL(QStringLiteral("火"), false, 0)));
    const TSearchResult result = TContentParser::ParseSearch(answer, FPfNames);
    if (!result.cards.isEmpty())
        card = result.cards.first();
    // Prefers the first result with m_st longer than 12 and m_ds longer than 8 characters;
    // otherwise the first result, or the made-up card if the search found none.
    for (const TCardInfoRec& each : result.cards)
        if (each.m_st.size() > 12 && each.m_ds.size() > 8) {
            card = each;
            break;
        }
    FPreview->FillInfo(card);
    // The card's picture comes from the site.
    QTRY_VERIFY_WITH_TIMEOUT(!FPreview->CardPicture().isNull(), 20000);
    Tfrm_CardPrview picture;
    picture.SetFillPicture(FPreview->CardPicture());

    const QPixmap info = FPreview->grab();
    const QPixmap single = picture.grab();
    // The two grabs are placed side by side with a 20 px gap, on a canvas as tall as the taller
    // one.
    QImage shot(info.width() + 20 + single.width(), qMax(info.height(), single.height()), QImage::Format_ARGB32);
    shot.fill(QColor(0x4E, 0x1F, 0x19));
    QPainter painter(&shot);
    painter.drawPixmap(0, 0, info);
    painter.drawPixmap(info.width() + 20, 0, single);
    painter.end();
    const QByteArray dir = qgetenv("MIRVAHS_SCREENSHOT_DIR");
    // The environment directory gets a '/' appended, while AppDir is used as it stands.
    const QString file = (dir.isEmpty() ? FSite.AppDir() : QString::fromLocal8Bit(dir) + QLatin1Char('/')) +
                         QStringLiteral("card-preview.png");
    QVERIFY(shot.save(file));
}

QTEST_MAIN(TestCardPreview)
#include "tst_cardpreview.moc"
