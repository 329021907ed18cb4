#include "CardPictureBatch.h"
#include "CardPictureCache.h"
#include "ContentParser.h"
#include "DeckRow.h"
#include "ExpectNothing.h"
#include "FakeMainPanelHost.h"
#include "HsFuncs.h"
#include "ListBox.h"
#include "MainPanelTestEnv.h"
#include "MainPanelTestSite.h"
#include "uDeckBrowser.h"

#include <QCursor>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

// The cache's batch for the cards, waited for: its pictures.
QHash<int, QImage> fetchAll(TCardPictureCache& cache, const QList<int>& cardIds, int waitMs)
{
    TCardPictureBatch* batch = cache.FetchAll(cardIds, waitMs);
    QSignalSpy finished(batch, &TCardPictureBatch::finished);
    if (!finished.wait(waitMs + 20000))
        return {};
    return finished.first().first().value<QHash<int, QImage>>();
}

const QString PicturePrefix = QStringLiteral("/assets/hs/img/card/");
// Long enough that the pictures of a deck cannot all have been asked for within a test step.
const int PictureDelayMs = 600;
const int SlowPictureDelayMs = 3000;

int cardIdOf(const QString& request)
{
    return request.mid(PicturePrefix.size()).section(QLatin1Char('.'), 0, 0).toInt();
}

} // namespace

// Fetching a deck's card pictures ahead from the deck list, seen from the demo site's request
// log: the pointer resting on a row, the first row of a page, leaving a row, one deck ahead.
class TestPrefetch : public QObject
{
    Q_OBJECT

private:
    TMainPanelTestEnv FEnv;
    TMainPanelTestSite FSite;
    TFakeMainPanelHost FHost;
    std::unique_ptr<TDeckBrowserPage> FPage;
    qsizetype FForgotten = 0; // requests made before cache files were dropped on purpose

    QList<int> Requested() const
    {
        QList<int> ids;
        for (const QString& request : FSite.RequestsTo(PicturePrefix))
            ids << cardIdOf(request);
        return ids;
    }

    // The deck's distinct cards without a cache file.
    QList<int> MissingCards(int rowIndex) const
    {
        const auto* row = qobject_cast<TDeckRow*>(FPage->List()->Row(rowIndex));
        if (!row)
            return {};
        const TDeckCards cards = TContentParser::ParseDeckCards(row->Record().m_Group_Cardid, row->Record().m_Groupid);
        QList<int> ids;
        for (const TViewCardDetailData& card : cards.cards)
            if (!ids.contains(card.m_cardid) && !FSite.Paths().CardImageExists(card.m_cardid))
                ids << card.m_cardid;
        return ids;
    }

    void PointAt(int rowIndex)
    {
        QWidget* row = FPage->List()->Row(rowIndex);
        QCursor::setPos(row->mapToGlobal(row->rect().center()));
        QTRY_VERIFY_WITH_TIMEOUT(row->underMouse(), 20000);
    }

    void PointAway()
    {
        QCursor::setPos(FPage->mapToGlobal(QPoint(FPage->width() + 50, FPage->height() + 50)));
        QTRY_VERIFY_WITH_TIMEOUT(!FPage->List()->Row(0)->underMouse() && !FPage->List()->Row(1)->underMouse(), 20000);
    }

    // Drops the cache files of the deck's cards: the deck needs all its pictures again.
    void ForgetCards(int rowIndex)
    {
        const auto* row = qobject_cast<TDeckRow*>(FPage->List()->Row(rowIndex));
        QVERIFY(row);
        const TDeckCards cards = TContentParser::ParseDeckCards(row->Record().m_Group_Cardid, row->Record().m_Groupid);
        for (const TViewCardDetailData& card : cards.cards)
            QFile::remove(FSite.Paths().CardImageFile(card.m_cardid));
        FForgotten = Requested().size();
    }

    void WaitForDownloads() { QTRY_VERIFY_WITH_TIMEOUT(FHost.Cache().PrefetchQueued() == 0, 60000); }
    // True when none of the pictures asked for is still on its way.
    bool DownloadsEnded()
    {
        for (const int id : Requested())
            if (FHost.Cache().IsDownloading(id))
                return false;
        return true;
    }

    static bool Contains(const QList<int>& list, const QList<int>& wanted)
    {
        for (const int id : wanted)
            if (!list.contains(id))
                return false;
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FEnv.Setup());
        QVERIFY(FSite.Start(FEnv.AppDir()));
        FHost.Use(FSite.Paths(), FSite.Urls());
        FSite.Paths().ForceDataDirs();
        QVERIFY(FSite.SetFault(PicturePrefix, QStringLiteral("delay=%1").arg(PictureDelayMs)));
        QCursor::setPos(0, 0);
        FPage = std::make_unique<TDeckBrowserPage>(&FHost, FHost.Services(), nullptr);
        FPage->resize(280, 600);
        FPage->move(200, 100);
        FPage->show();
        QVERIFY(QTest::qWaitForWindowExposed(FPage.get()));
    }

    void cleanupTestCase()
    {
        FPage.reset();
        FSite.Stop();
    }

    void firstRowOfAFreshPageIsFetchedAhead()
    {
        FPage->ShowFirstPageIfEmpty();
        QTRY_VERIFY_WITH_TIMEOUT(FPage->List()->RowCount() >= 3, 20000);
        const QList<int> first = MissingCards(0);
        QVERIFY(first.size() > TCardPictureCache::MaxParallel);
        QTRY_VERIFY_WITH_TIMEOUT(Contains(Requested(), first), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(MissingCards(0).isEmpty(), 20000);
        // Only that deck's cards.
        for (const int id : Requested())
            QVERIFY2(first.contains(id), qPrintable(QString::number(id)));
    }

    void aPassingPointerFetchesNothing()
    {
        const qsizetype before = Requested().size();
        PointAt(1);
        QTest::qWait(TPagedClassList::PrefetchDwellMs / 3);
        PointAway();
        QVERIFY(ExpectNoRequest([this] { return Requested().size(); }, before, TPagedClassList::PrefetchDwellMs + 300));
    }

    void leavingARowCancelsWhatHasNotStarted()
    {
        const QList<int> second = MissingCards(1);
        QVERIFY(second.size() > TCardPictureCache::MaxParallel);
        const qsizetype before = Requested().size();
        PointAt(1);
        // The first wave goes out after the dwell; the pointer leaves while it is under way.
        QTRY_VERIFY_WITH_TIMEOUT(Requested().size() > before, 20000);
        PointAway();
        QCOMPARE(FHost.Cache().PrefetchQueued(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(DownloadsEnded(), 20000);
        // The wave's end starts nothing of what the pointer left behind.
        QVERIFY(ExpectNoRequest([this] { return Requested().size(); }, Requested().size(), PictureDelayMs));
        const QList<int> asked = Requested().mid(before);
        QVERIFY2(asked.size() <= TCardPictureCache::MaxParallel, qPrintable(QString::number(asked.size())));
        QVERIFY(asked.size() < second.size());
        for (const int id : asked)
            QVERIFY(second.contains(id));
    }

    void oneDeckAheadAtMost()
    {
        WaitForDownloads();
        QTRY_VERIFY_WITH_TIMEOUT(DownloadsEnded(), 20000);
        // More pictures than one wave takes: what the pointer left behind was started or dropped.
        ForgetCards(1);
        const QList<int> second = MissingCards(1);
        const QList<int> third = MissingCards(2);
        QVERIFY(second.size() > TCardPictureCache::MaxParallel);
        QVERIFY(!third.isEmpty());
        // Slow pictures here: the pointer's move and the next row's dwell must fit into the first
        // wave's download however loaded the machine is.
        QVERIFY(FSite.SetFault(PicturePrefix, QStringLiteral("delay=%1").arg(SlowPictureDelayMs)));
        const qsizetype before = Requested().size();
        PointAt(1);
        QTRY_VERIFY_WITH_TIMEOUT(Requested().size() > before, 20000);
        const qsizetype firstWave = Requested().size() - before;
        // The pointer moves on: the second deck's pictures not yet asked for are dropped for
        // the third's.
        PointAt(2);
        QTRY_VERIFY_WITH_TIMEOUT(Contains(Requested(), third), 20000);
        WaitForDownloads();
        const QList<int> asked = Requested().mid(before);
        qsizetype fromSecond = 0;
        for (const int id : asked) {
            QVERIFY(second.contains(id) || third.contains(id));
            if (second.contains(id) && !third.contains(id))
                ++fromSecond;
        }
        QVERIFY2(fromSecond < second.size(), "the second deck was fetched whole");
        QVERIFY(firstWave <= TCardPictureCache::MaxParallel);
        QTRY_VERIFY_WITH_TIMEOUT(MissingCards(2).isEmpty(), 60000);
        PointAway();
        QVERIFY(FSite.SetFault(PicturePrefix, QStringLiteral("delay=%1").arg(PictureDelayMs)));
    }

    void nothingIsFetchedTwice()
    {
        // The deck fetched ahead opens from the cache alone.
        const auto* row = qobject_cast<TDeckRow*>(FPage->List()->Row(2));
        QVERIFY(row);
        QList<int> ids;
        for (const TViewCardDetailData& card :
             TContentParser::ParseDeckCards(row->Record().m_Group_Cardid, row->Record().m_Groupid).cards)
            ids << card.m_cardid;
        const qsizetype before = Requested().size();
        const QHash<int, QImage> pictures = fetchAll(FHost.Cache(), ids, 1000);
        for (const int id : ids)
            QVERIFY(!pictures.value(id).isNull());
        QCOMPARE(Requested().size(), before);
        // Each picture asked for once, before and after the files dropped on purpose.
        for (const QList<int>& part : {Requested().mid(0, FForgotten), Requested().mid(FForgotten)})
            QCOMPARE(QSet<int>(part.begin(), part.end()).size(), part.size());
    }
};

QTEST_MAIN(TestPrefetch)
#include "tst_prefetch.moc"
