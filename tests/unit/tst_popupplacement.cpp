#include "PopupPlacement.h"

#include <QTest>

// Where the card popups stand beside the main panel.
class TestPopupPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void place_data();
    void place();
};

void TestPopupPlacement::place_data()
{
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<QSize>("popup");
    QTest::addColumn<QPoint>("expected");

    // The panel at its usual place on a 1366 x 728 work area: left of it, 10 pixels apart.
    QTest::newRow("card picture, room on the left") << QRect(1056, 10, 280, 708) << QSize(260, 365) << QPoint(786, 182);
    QTest::newRow("card and info, room on the left")
        << QRect(1056, 10, 280, 708) << QSize(575, 370) << QPoint(471, 179);
    // No room: right of the panel, 3 pixels from its right edge.
    QTest::newRow("panel at the far left") << QRect(0, 10, 280, 708) << QSize(260, 365) << QPoint(283, 182);
    QTest::newRow("left edge off the screen") << QRect(-40, 0, 280, 600) << QSize(260, 365) << QPoint(243, 118);
    // The border case: L - w = 0 is no room; one pixel more is.
    QTest::newRow("exactly the popup's width") << QRect(260, 10, 280, 708) << QSize(260, 365) << QPoint(543, 182);
    QTest::newRow("one pixel more") << QRect(261, 10, 280, 708) << QSize(260, 365) << QPoint(-9, 182);
    QTest::newRow("info, panel too far left") << QRect(575, 10, 280, 708) << QSize(575, 370) << QPoint(858, 179);
    // Odd heights: each half rounded toward zero on its own (707/2 = 353, 365/2 = 182).
    QTest::newRow("odd heights") << QRect(1056, 10, 280, 707) << QSize(260, 365) << QPoint(786, 181);
    // A panel above the screen's top edge keeps the arithmetic (no clamping).
    QTest::newRow("negative top") << QRect(1056, -100, 280, 201) << QSize(260, 365) << QPoint(786, -182);
    // A popup taller than the panel goes above its top.
    QTest::newRow("short panel") << QRect(1056, 10, 280, 100) << QSize(260, 365) << QPoint(786, -122);
}

void TestPopupPlacement::place()
{
    QFETCH(QRect, panel);
    QFETCH(QSize, popup);
    QFETCH(QPoint, expected);
    QCOMPARE(TPopupPlacement::Place(panel, popup), expected);
    QCOMPARE(TPopupPlacement::Left(panel.left(), panel.width(), popup.width()), expected.x());
    QCOMPARE(TPopupPlacement::Top(panel.top(), panel.height(), popup.height()), expected.y());
}

QTEST_APPLESS_MAIN(TestPopupPlacement)
#include "tst_popupplacement.moc"
