// The opponent's hand on a recorded game: the starting hand (the opponent goes first: three
// cards), the mulligan (the replacement is logged before the card it replaces), the first
// turn's draw, and the card sent back in the mulligan drawn again later.
#include "MatchTracker.h"
#include "OpponentHand.h"
#include "RecordedGame.h"

#include <QFile>
#include <QTest>

namespace {

const QString Log = RecordedGame::Upload + QStringLiteral(".power.log");

using THand = QList<TMatchView::THandCard>;

// The hand as "turn" per card, "m" after a card sent back in the mulligan, "r" after one that
// came for such a card: "0 0 0r 1".
QString describe(const THand& hand)
{
    QStringList cards;
    for (const TMatchView::THandCard& card : hand)
        cards.append(QString::number(card.turn) + (card.mulligan ? QStringLiteral("m") : QString()) +
                     (card.fromMulligan ? QStringLiteral("r") : QString()));
    return cards.join(QLatin1Char(' '));
}

} // namespace

class TestOpponentHand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!QFile::exists(Log))
            QSKIP("../shared/data/logs is not there");
    }

    void moments_data()
    {
        QTest::addColumn<int>("lines"); // of the log read
        QTest::addColumn<QString>("hand");
        QTest::newRow("no game yet") << 1 << QString();
        QTest::newRow("dealt") << 400 << QStringLiteral("0 0 0");
        QTest::newRow("mulligan done") << 430 << QStringLiteral("0 0 0r");
        QTest::newRow("first turn's draw") << 472 << QStringLiteral("0 0 0r 1");
    }

    void moments()
    {
        QFETCH(int, lines);
        QFETCH(QString, hand);
        TMatchTracker tracker;
        const QByteArrayList all = RecordedGame::ReadAll(Log).split('\n');
        for (int i = 0; i < lines && i < all.size(); ++i)
            tracker.ReadLine(all[i]);
        tracker.Finish();
        QCOMPARE(describe(TOpponentHand::Compute(tracker.Game())), hand);
    }

    // Entity 34 went back in the mulligan and is drawn again on line 4004.
    void sentBackDrawnAgain()
    {
        TMatchTracker tracker;
        const QByteArrayList all = RecordedGame::ReadAll(Log).split('\n');
        for (int i = 0; i < 4004; ++i)
            tracker.ReadLine(all[i]);
        tracker.Finish();
        const THand hand = TOpponentHand::Compute(tracker.Game());
        QVERIFY(!hand.isEmpty());
        QCOMPARE(hand.last().turn, tracker.Game()->Turn());
        QVERIFY(hand.last().mulligan);
        QCOMPARE(std::count_if(hand.cbegin(), hand.cend(), [](const auto& c) { return c.mulligan; }), 1);
        for (int i = 1; i < hand.size(); ++i)
            QVERIFY(hand[i - 1].turn <= hand[i].turn);
    }

    void nullGame() { QVERIFY(TOpponentHand::Compute(nullptr).isEmpty()); }
};

QTEST_GUILESS_MAIN(TestOpponentHand)
#include "tst_opponenthand.moc"
