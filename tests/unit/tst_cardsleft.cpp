// The cards left in the friendly player's deck, on a recorded game (with the 30 cards the
// player declared for it) at three moments, and the card names of cards-all.json.
#include "CardMove.h"
#include "CardTable.h"
#include "CardsLeft.h"
#include "LineSplitter.h"
#include "MatchState.h"
#include "MatchTracker.h"
#include "RecordedGame.h"

#include <QFile>
#include <QTest>

namespace {

const QString Log = RecordedGame::Upload + QStringLiteral(".power.log");

int leftOf(const TCardsLeft::TView& view, const QString& cardId)
{
    for (const TCardsLeft::TRow& row : view.rows)
        if (row.cardId == cardId)
            return row.left;
    return -1;
}

} // namespace

class TestCardsLeft : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!QFile::exists(Log))
            QSKIP("../shared/data/logs is not there");
    }

    void threeMoments_data()
    {
        QTest::addColumn<double>("share"); // of the log's lines read
        QTest::addColumn<int>("drawn");
        QTest::addColumn<int>("turn");
        QTest::newRow("a third in") << 1.0 / 3 << 12 << 12;
        QTest::newRow("two thirds in") << 2.0 / 3 << 19 << 18;
        QTest::newRow("the end") << 1.0 << 23 << 23;
    }

    // What is left agrees with the moves the tracker prints (checked against the reference
    // elsewhere): the deck minus what was drawn and not put back, card by card.
    void threeMoments()
    {
        QFETCH(double, share);
        QFETCH(int, drawn);
        QFETCH(int, turn);
        const QList<TCardsLeft::TDeckCard> deck = RecordedGame::DeclaredDeck();
        QCOMPARE(deck.size() > 0, true);
        QHash<QString, int> drawnOf;
        int moved = 0;
        TMatchTracker tracker([&](const TCardMove& move) {
            const int step = move.kind == TCardMove::TKind::Draw         ? 1
                             : move.kind == TCardMove::TKind::BackToDeck ? -1
                                                                         : 0;
            moved += step;
            drawnOf[QString::fromLatin1(move.cardId)] += step;
        });
        const QByteArrayList lines = RecordedGame::ReadAll(Log).split('\n');
        const qsizetype upTo = qsizetype(double(lines.size()) * share);
        for (qsizetype i = 0; i < upTo; ++i)
            tracker.ReadLine(lines[i]);
        tracker.Finish();
        const TCardsLeft::TView view = TCardsLeft::Compute(deck, tracker.Game());
        QCOMPARE(tracker.Game()->Turn(), turn);
        QCOMPARE(moved, drawn);
        QCOMPARE(view.drawn, drawn);
        QCOMPARE(view.left, 30 - drawn);
        QVERIFY(view.added.isEmpty());
        double chances = 0;
        for (const TCardsLeft::TRow& row : view.rows) {
            QCOMPARE(row.left, row.inDeck - drawnOf.value(row.cardId));
            chances += row.drawChance;
        }
        QVERIFY(qAbs(chances - 1.0) < 1e-9);
        QCOMPARE(leftOf(view, QStringLiteral("CS2_106")), 2 - drawnOf.value(QStringLiteral("CS2_106")));
    }

    void noGameYet()
    {
        const TCardsLeft::TView view = TCardsLeft::Compute(RecordedGame::DeclaredDeck(), nullptr);
        QCOMPARE(view.left, 30);
        QCOMPARE(view.rows.first().drawChance, double(view.rows.first().inDeck) / 30);
    }

    // The view's names and costs come from the card table once there is one; a card it does not
    // know keeps its id; a deck code's numbers become the game's card ids.
    void cardNames()
    {
        const std::shared_ptr<const TCardTable> table =
            TCardTable::ReadFile(RecordedGame::DataDir + QStringLiteral("/cards-all.json"));
        if (!table)
            QSKIP("../shared/data is not there");
        const TMatchTracker tracker;
        TMatchState state([&]() -> const TMatchTracker& { return tracker; });
        state.ChooseCards(QStringLiteral("deck"), {{QStringLiteral("CS1_113"), 1}, {QStringLiteral("NOPE_1"), 2}});
        QCOMPARE(state.View().rows.first().name, QStringLiteral("CS1_113"));
        QCOMPARE(state.View().rows.first().cost, -1);
        state.SetCards(table);
        QCOMPARE(state.View().rows.first().name, QStringLiteral("精神控制"));
        QCOMPARE(state.View().rows.first().cost, 9);
        QCOMPARE(state.View().rows.last().name, QStringLiteral("NOPE_1"));
        QCOMPARE(state.View().left, 3);

        const QList<TCardsLeft::TDeckCard> deck = TMatchState::DeckOfCode(
            QStringLiteral("AAECAR8GxwPJBLsFmQfZB/gIDI0B2AGoArUDhwSSBe0G6wfbCe0JgQr+DAA="), table.get());
        int copies = 0;
        for (const TCardsLeft::TDeckCard& card : deck) {
            QVERIFY2(table->ByCardId(card.cardId), qPrintable(card.cardId));
            copies += card.count;
        }
        QCOMPARE(copies, 30);
        QVERIFY(TMatchState::DeckOfCode(QStringLiteral("not a code"), table.get()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCardsLeft)
#include "tst_cardsleft.moc"
