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

    // Docked at the right: out to 1361 in 55 steps, back flush with the edge (1086) in 55: a
    // panel left 5 pixels past the edge loses its close mark and the end of its tips.
    QTest::newRow("right edge") << QRect(1086, 10, 280, 700) << 1366 << QPoint(1361, 10) << 55 << QPoint(1086, 10)
                                << 55;
    // Docked at the top: up to -695 in 139 steps, back to 0 in 139.
    QTest::newRow("top edge") << QRect(500, 0, 280, 700) << 1366 << QPoint(500, -695) << 139 << QPoint(500, 0) << 139;
    // One pixel short of the edge still counts as docked at the right; back flush, the last
    // step 4 pixels.
    QTest::newRow("right less one") << QRect(1085, 10, 280, 700) << 1366 << QPoint(1365, 10) << 56 << QPoint(1086, 10)
                                    << 56;
    // Dragged 4 pixels past the edge: back flush as well.
    QTest::newRow("past the edge") << QRect(1090, 10, 280, 700) << 1366 << QPoint(1365, 10) << 55 << QPoint(1086, 10)
                                   << 56;
    // A work area that does not start at 0 (a panel on the left of a second screen).
    QTest::newRow("second screen") << QRect(3006, 30, 280, 700) << 3286 << QPoint(3281, 30) << 55 << QPoint(3006, 30)
                                   << 55;
    // The top-right corner matches neither case.
    QTest::newRow("top-right corner") << QRect(1086, 0, 280, 700) << 1366 << QPoint(1086, 0) << 0 << QPoint(1086, 0)
                                      << 0;
    // Free on the desktop: no slide.
    QTest::newRow("free") << QRect(400, 100, 280, 700) << 1366 << QPoint(400, 100) << 0 << QPoint(400, 100) << 0;
    // Above the top already (T < 0) but not at the right: still the top case.
    QTest::newRow("above top") << QRect(500, -20, 280, 700) << 1366 << QPoint(500, -695) << 135 << QPoint(500, 0)
                               << 139;
    // Out from an odd start: up to -697, back to 0 with a last step of 2 pixels.
    QTest::newRow("odd start") << QRect(500, -22, 280, 700) << 1366 << QPoint(500, -697) << 135 << QPoint(500, 0)
                               << 140;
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
    // Back: 5 pixels a step, only the last one shorter.
    const QList<QPoint> back = TAutoHideGeometry::SlideBack(QRect(1365, 10, 280, 700), 1366);
    QVERIFY(!back.isEmpty());
    previous = QPoint(1365, 10);
    for (qsizetype i = 0; i < back.size(); ++i) {
        const int length = (back.at(i) - previous).manhattanLength();
        QVERIFY(i + 1 == back.size() ? length > 0 && length <= TAutoHideGeometry::Step
                                     : length == TAutoHideGeometry::Step);
        previous = back.at(i);
    }
}

QTEST_APPLESS_MAIN(TestAutoHideGeometry)
#include "tst_autohidegeometry.moc"
