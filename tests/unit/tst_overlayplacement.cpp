// Where the overlay's strips go over the game's window, and which windows are the game's by
// their class.
#include "GameWindowWatch.h"
#include "OverlayPlacement.h"

#include <QTest>

class TestOverlayPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the game window, its screen, a scale in percent and which strips are wanted,
    // then the expected window, strip widths and deck rows. An empty window means nothing is
    // placed. Traced: at 150 the widths grow from 220 to 330, that is 220 × 150 / 100, while the
    // rows fall from 30 to 27.
    void place_data()
    {
        QTest::addColumn<QRect>("game");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("deck");
        QTest::addColumn<bool>("opponent");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<int>("deckWidth"); // 0: left out
        QTest::addColumn<int>("opponentWidth");
        QTest::addColumn<int>("deckRows");
        const QRect fullHd(0, 0, 1920, 1080);
        QTest::newRow("design size") << fullHd << fullHd << 100 << true << true << fullHd << 220 << 220 << 30;
        QTest::newRow("player's 150 %") << fullHd << fullHd << 150 << true << true << fullHd << 330 << 330 << 27;
        // Half of full HD halves both widths, 220 to 110, and keeps 30 rows.
        QTest::newRow("half height") << QRect(100, 50, 960, 540) << fullHd << 100 << true << true
                                     << QRect(100, 50, 960, 540) << 110 << 110 << 30;
        // The game reaches past the screen on every side, so the expected window is the screen
        // alone.
        QTest::newRow("larger than the screen") << QRect(-200, -100, 3000, 2000) << QRect(0, 0, 1366, 768) << 100
                                                << true << true << QRect(0, 0, 1366, 768) << 407 << 407 << 14;
        QTest::newRow("deck off") << QRect(0, 0, 800, 1080) << fullHd << 100 << false << true << QRect(0, 0, 800, 1080)
                                  << 0 << 220 << 0;
        // At 800 wide the opponent strip alone still fits; at 480 wide nothing at all is placed.
        QTest::newRow("too narrow") << QRect(0, 0, 480, 1080) << fullHd << 100 << true << true << QRect() << 0 << 0
                                    << 0;
        QTest::newRow("too small") << QRect(0, 0, 120, 90) << fullHd << 100 << true << true << QRect() << 0 << 0 << 0;
        QTest::newRow("off the screen") << QRect(2000, 0, 800, 600) << fullHd << 100 << true << true << QRect() << 0
                                        << 0 << 0;
        // With neither strip wanted, no window is made even for a full-screen game.
        QTest::newRow("both sides off") << fullHd << fullHd << 100 << false << false << QRect() << 0 << 0 << 0;
        QTest::newRow("zero height") << QRect(0, 0, 800, 0) << fullHd << 100 << true << true << QRect() << 0 << 0 << 0;
    }

    void place()
    {
        QFETCH(QRect, game);
        QFETCH(QRect, screen);
        QFETCH(int, scale);
        QFETCH(bool, deck);
        QFETCH(bool, opponent);
        QFETCH(QRect, window);
        QFETCH(int, deckWidth);
        QFETCH(int, opponentWidth);
        QFETCH(int, deckRows);
        // Every row passes the same last two values, so only the fetched columns vary.
        const TOverlayPlacement::TLayout layout =
            TOverlayPlacement::Place({game, screen, scale, deck, opponent, 30, 8});
        QCOMPARE(layout.window, window);
        QCOMPARE(layout.deck.width(), deckWidth);
        QCOMPARE(layout.opponent.width(), opponentWidth);
        QCOMPARE(layout.deckRows, deckRows);
        // Strips use the window's own coordinates, so they are checked against a rectangle at the
        // origin. When the window is empty, any non-empty strip fails.
        const QRect inside(QPoint(0, 0), window.size());
        for (const QRect& strip : {layout.deck, layout.opponent})
            QVERIFY(strip.isEmpty() || inside.contains(strip));
        if (!layout.deck.isEmpty() && !layout.opponent.isEmpty())
            QVERIFY(!layout.deck.intersects(layout.opponent));
    }

    // Raw WM_CLASS bytes, instance then class, each ended by a NUL. The explicit lengths keep the
    // inner NULs, where the C-string constructor would stop at the first one. Rows expect a match
    // on either part in any case, even with no final NUL, but not on a longer name.
    void gameClass_data()
    {
        QTest::addColumn<QByteArray>("wmClass");
        QTest::addColumn<bool>("game");
        QTest::newRow("wine's") << QByteArray("hearthstone.exe\0hearthstone.exe\0", 32) << true;
        QTest::newRow("other case") << QByteArray("Hearthstone.exe\0Wine\0", 22) << true;
        QTest::newRow("class only") << QByteArray("x\0HEARTHSTONE.EXE", 17) << true;
        QTest::newRow("longer name") << QByteArray("hearthstone.exe.bak\0", 20) << false;
        QTest::newRow("launcher") << QByteArray("battle.net.exe\0battle.net.exe\0", 30) << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void gameClass()
    {
        QFETCH(QByteArray, wmClass);
        QFETCH(bool, game);
        QCOMPARE(TGameWindowWatch::IsGameClass(wmClass), game);
    }
};

QTEST_GUILESS_MAIN(TestOverlayPlacement)
#include "tst_overlayplacement.moc"
