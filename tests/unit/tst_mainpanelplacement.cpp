#include "MainPanelPlacement.h"

#include <QTest>

// The main panel's place on the desktop work area.
class TestMainPanelPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void place_data()
    {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("1366x728 at the origin") << QRect(0, 0, 1366, 728) << QRect(1056, 10, 280, 708);
        QTest::newRow("1920x1040") << QRect(0, 0, 1920, 1040) << QRect(1610, 10, 280, 1020);
        // A panel on the left moves the right edge with it; the top stays 10 as designed.
        QTest::newRow("work area offset") << QRect(64, 24, 1302, 744) << QRect(1056, 10, 280, 724);
        QTest::newRow("second screen on the right") << QRect(1920, 0, 1280, 1024) << QRect(2890, 10, 280, 1004);
        QTest::newRow("tiny work area keeps a height") << QRect(0, 0, 300, 10) << QRect(-10, 10, 280, 1);
    }

    void place()
    {
        QFETCH(QRect, workArea);
        QFETCH(QRect, expected);
        QCOMPARE(TMainPanelPlacement::Place(workArea), expected);
    }
};

QTEST_GUILESS_MAIN(TestMainPanelPlacement)
#include "tst_mainpanelplacement.moc"
