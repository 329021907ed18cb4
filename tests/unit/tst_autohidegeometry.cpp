#include "AutoHideGeometry.h"

#include <QTest>

// The slide at the desktop's edge: where the window ends and in how many 5-pixel steps.
class TestAutoHideGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void slide_data();
    void slide();
    void stepsAreFivePixels();
};

void TestAutoHideGeometry::slide_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<int>("workRight");
    QTest::addColumn<QPoint>("outEnd");
    QTest::addColumn<int>("outSteps");
    QTest::addColumn<QPoint>("backEnd");
    QTest::addColumn<int>("backSteps");

    // Docked at the right: out to 1361 in 55 steps, back to 1091 (not 1086) in 54.
    QTest::newRow("right edge") << QRect(1086, 10, 280, 700) << 1366 << QPoint(1361, 10) << 55 << QPoint(1091, 10)
                                << 54;
    // Docked at the top: up to -695 in 139 steps, back to -5 (not 0) in 138.
    QTest::newRow("top edge") << QRect(500, 0, 280, 700) << 1366 << QPoint(500, -695) << 139 << QPoint(500, -5) << 138;
    // One pixel short of the edge still counts as docked at the right.
    QTest::newRow("right less one") << QRect(1085, 10, 280, 700) << 1366 << QPoint(1365, 10) << 56 << QPoint(1090, 10)
                                    << 55;
    // The top-right corner matches neither case.
    QTest::newRow("top-right corner") << QRect(1086, 0, 280, 700) << 1366 << QPoint(1086, 0) << 0 << QPoint(1086, 0)
                                      << 0;
    // Free on the desktop: no slide.
    QTest::newRow("free") << QRect(400, 100, 280, 700) << 1366 << QPoint(400, 100) << 0 << QPoint(400, 100) << 0;
    // Above the top already (T < 0) but not at the right: still the top case.
    QTest::newRow("above top") << QRect(500, -20, 280, 700) << 1366 << QPoint(500, -695) << 135 << QPoint(500, -5)
                               << 138;
    // A window shorter than a step at the top: no step up.
    QTest::newRow("tiny") << QRect(500, 0, 280, 4) << 1366 << QPoint(500, 0) << 0 << QPoint(500, 0) << 0;
}

void TestAutoHideGeometry::slide()
{
    QFETCH(QRect, window);
    QFETCH(int, workRight);
    QFETCH(QPoint, outEnd);
    QFETCH(int, outSteps);
    QFETCH(QPoint, backEnd);
    QFETCH(int, backSteps);

    const QList<QPoint> out = TAutoHideGeometry::SlideOut(window, workRight);
    QCOMPARE(out.size(), outSteps);
    const QPoint outPos = out.isEmpty() ? window.topLeft() : out.last();
    QCOMPARE(outPos, outEnd);

    const QList<QPoint> back = TAutoHideGeometry::SlideBack(QRect(outPos, window.size()), workRight);
    QCOMPARE(back.size(), backSteps);
    QCOMPARE(back.isEmpty() ? outPos : back.last(), backEnd);
}

void TestAutoHideGeometry::stepsAreFivePixels()
{
    QPoint previous(1086, 10);
    for (const QPoint& step : TAutoHideGeometry::SlideOut(QRect(1086, 10, 280, 700), 1366)) {
        QCOMPARE((step - previous).manhattanLength(), TAutoHideGeometry::Step);
        previous = step;
    }
}

QTEST_APPLESS_MAIN(TestAutoHideGeometry)
#include "tst_autohidegeometry.moc"
