// The mana curve's counting: copies per cost bucket (0 to 6, 7+) and the names of each bucket.
#include "ManaCurve.h"

#include <QTest>

// A type used as a QTest data column must be registered, so the card struct is declared here
// before counts_data puts it in a QList column.
Q_DECLARE_METATYPE(TViewCardDetailData)

namespace {

// Builds a card row with only the three fields these tests vary: cost, copy count and name.
TViewCardDetailData card(qint32 cost, qint32 num, const QString& name)
{
    TViewCardDetailData c;
    c.m_cs = cost;
    c.m_cardcount = num;
    c.m_cardname = name;
    return c;
}

} // namespace

class TestManaCurve : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void counts_data();
    void counts();
    void bucketOf_data();
    void bucketOf();
    void labels();
};

void TestManaCurve::counts_data()
{
    QTest::addColumn<QList<TViewCardDetailData>>("cards");
    QTest::addColumn<QList<qint64>>("copies");
    // Each row checks the name text of a single bucket, chosen to show that row's case.
    QTest::addColumn<int>("bucket"); // a bucket whose names are checked
    QTest::addColumn<QString>("names");

    QTest::newRow("no cards") << QList<TViewCardDetailData>() << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 0} << 0
                              << QString();
    // Cost 1 has rows with 2 and 1 copies, so its count is 3 and not 2 rows, and cost 3 has 2 + 2
    // = 4. A name gets " ×n" only when n is above 1, and names are joined by newlines.
    QTest::newRow("copies, not rows") << QList<TViewCardDetailData>{card(1, 2, "a"), card(1, 1, "b"), card(3, 2, "c"),
                                                                    card(3, 2, "d")}
                                      << QList<qint64>{0, 3, 0, 4, 0, 0, 0, 0} << 1 << QStringLiteral("a ×2\nb");
    QTest::newRow("7 and above share the last bar")
        << QList<TViewCardDetailData>{card(7, 1, "七"), card(8, 2, "八"), card(10, 1, "十"), card(25, 1, "巨")}
        << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 5} << 7 << QStringLiteral("七\n八 ×2\n十\n巨");
    QTest::newRow("cost 0 and 6 stay apart") << QList<TViewCardDetailData>{card(0, 2, "零"), card(6, 1, "六")}
                                             << QList<qint64>{2, 0, 0, 0, 0, 0, 1, 0} << 6 << QStringLiteral("六");
    // Rows with the same name merge into one entry whose count is the sum, so 1 + 1 shows as ×2.
    QTest::newRow("the same card in two rows adds up")
        << QList<TViewCardDetailData>{card(2, 1, "同"), card(2, 1, "同")} << QList<qint64>{0, 0, 2, 0, 0, 0, 0, 0} << 2
        << QStringLiteral("同 ×2");
    QTest::newRow("negative cost counts as 0") << QList<TViewCardDetailData>{card(-4, 1, "负")}
                                               << QList<qint64>{1, 0, 0, 0, 0, 0, 0, 0} << 0 << QStringLiteral("负");
    // Rows with zero or negative copies add nothing and leave no name.
    QTest::newRow("rows without copies are left out")
        << QList<TViewCardDetailData>{card(4, 0, "无"), card(4, -3, "负"), card(4, 1, "有")}
        << QList<qint64>{0, 0, 0, 0, 1, 0, 0, 0} << 4 << QStringLiteral("有");
    // Two rows of 2147483647 copies sum to 4294967294. That would wrap in a 32-bit int, so both
    // the count and the name suffix must be computed in 64 bits.
    QTest::newRow("huge counts do not wrap")
        << QList<TViewCardDetailData>{card(5, 2147483647, "多"), card(5, 2147483647, "多")}
        << QList<qint64>{0, 0, 0, 0, 0, qint64(2) * 2147483647, 0, 0} << 5 << QStringLiteral("多 ×4294967294");
}

void TestManaCurve::counts()
{
    QFETCH(QList<TViewCardDetailData>, cards);
    QFETCH(QList<qint64>, copies);
    QFETCH(int, bucket);
    QFETCH(QString, names);

    const TManaCurve curve = TManaCurve::FromCards(cards);
    // Total and maximum are worked out from the expected table. For "copies, not rows" that gives
    // a total of 7 and a maximum of 4, which TotalCopies and MaxCopies must match.
    qint64 total = 0, most = 0;
    for (int b = 0; b < TManaCurve::BucketCount; ++b) {
        QCOMPARE(curve.Copies(b), copies.at(b));
        total += copies.at(b);
        most = qMax(most, copies.at(b));
    }
    QCOMPARE(curve.TotalCopies(), total);
    QCOMPARE(curve.MaxCopies(), most);
    QCOMPARE(curve.NamesText(bucket), names);
}

void TestManaCurve::bucketOf_data()
{
    QTest::addColumn<int>("cost");
    QTest::addColumn<int>("bucket");
    // The extremes show the clamping: every cost below 0 falls in bucket 0, and every cost from 7
    // up to INT_MAX falls in bucket 7, with no overflow.
    QTest::newRow("min int") << int(INT_MIN) << 0;
    QTest::newRow("-1") << -1 << 0;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("6") << 6 << 6;
    QTest::newRow("7") << 7 << 7;
    QTest::newRow("max int") << int(INT_MAX) << 7;
}

void TestManaCurve::bucketOf()
{
    QFETCH(int, cost);
    QFETCH(int, bucket);
    QCOMPARE(TManaCurve::BucketOf(cost), bucket);
}

void TestManaCurve::labels()
{
    QCOMPARE(TManaCurve::BucketLabel(0), QStringLiteral("0"));
    QCOMPARE(TManaCurve::BucketLabel(6), QStringLiteral("6"));
    QCOMPARE(TManaCurve::BucketLabel(7), QStringLiteral("7+"));
    // A bucket outside the eight reads as the nearest one rather than past the end.
    const TManaCurve curve = TManaCurve::FromCards({card(9, 1, "x")});
    // Copies clamps its index. 42 reads bucket 7, where the cost-9 card sits, so it returns 1; -1
    // reads bucket 0, which is empty.
    QCOMPARE(curve.Copies(42), qint64(1));
    QCOMPARE(curve.Copies(-1), qint64(0));
}

// QTEST_APPLESS_MAIN creates no application object, which is enough for tests that only count
// data.
QTEST_APPLESS_MAIN(TestManaCurve)
#include "tst_manacurve.moc"
