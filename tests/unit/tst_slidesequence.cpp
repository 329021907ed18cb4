#include "SlideSequence.h"

#include <QtTest>

// The slide show's order, the cached slides' slot order and the headline count.
class TestSlideSequence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ticks_data();
    void ticks();
    void showClamps();
    void cachedOrder();
    void headlineCount_data();
    void headlineCount();
};

// start: the slot shown before the timer's first tick (-1: none, the index as after Reset).
void TestSlideSequence::ticks_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("expected");
    // After loading slot 1 is on show; it stays for the first tick as well, then the show runs
    // on and wraps from 4 to 0.
    QTest::newRow("after loading") << 1 << QList<int>{1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1};
    // A switch click does not restart the timer: the chosen slide is shown again at the next
    // tick and the show goes on from it.
    QTest::newRow("switch to 3") << 3 << QList<int>{3, 4, 0, 1};
    QTest::newRow("switch to 4") << 4 << QList<int>{4, 0, 1};
    QTest::newRow("switch to 0") << 0 << QList<int>{0, 1, 2};
    QTest::newRow("reset, nothing shown") << -1 << QList<int>{0, 1, 2, 3, 4, 0};
}

void TestSlideSequence::ticks()
{
    QFETCH(int, start);
    QFETCH(QList<int>, expected);
    TSlideSequence sequence;
    sequence.Reset();
    if (start >= 0) {
        sequence.Show(start);
        QCOMPARE(sequence.CurIndex(), start);
    }
    QList<int> shown;
    for (qsizetype i = 0; i < expected.size(); ++i)
        shown.append(sequence.Tick());
    QCOMPARE(shown, expected);
}

void TestSlideSequence::showClamps()
{
    TSlideSequence sequence;
    sequence.Show(7);
    QCOMPARE(sequence.CurIndex(), 4);
    QCOMPARE(sequence.Tick(), 4);
    QCOMPARE(sequence.Tick(), 0);
    sequence.Show(-3);
    QCOMPARE(sequence.CurIndex(), 0);
}

void TestSlideSequence::cachedOrder()
{
    // The kept slides keep the site's order: slot 0 gets the first record, slot 4 the fifth.
    const QList<int> records{TSlideSequence::CachedRecordForSlot(0), TSlideSequence::CachedRecordForSlot(1),
                             TSlideSequence::CachedRecordForSlot(2), TSlideSequence::CachedRecordForSlot(3),
                             TSlideSequence::CachedRecordForSlot(4)};
    QCOMPARE(records, (QList<int>{0, 1, 2, 3, 4}));
}

void TestSlideSequence::headlineCount_data()
{
    QTest::addColumn<int>("listHeight");
    QTest::addColumn<int>("itemHeight");
    QTest::addColumn<int>("expected");
    QTest::newRow("designed list 157 / 25") << 157 << 25 << 13;
    QTest::newRow("exactly six rows") << 150 << 25 << 13;
    QTest::newRow("a pixel short of six") << 149 << 25 << 11;
    QTest::newRow("less than one row") << 24 << 25 << 1;
    QTest::newRow("no list") << 0 << 25 << 1;
    QTest::newRow("no row height") << 157 << 0 << 1;
}

void TestSlideSequence::headlineCount()
{
    QFETCH(int, listHeight);
    QFETCH(int, itemHeight);
    QFETCH(int, expected);
    QCOMPARE(TSlideSequence::HeadlineCount(listHeight, itemHeight), expected);
}

QTEST_GUILESS_MAIN(TestSlideSequence)
#include "tst_slidesequence.moc"
