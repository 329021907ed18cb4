// The match page on a real display while a writer plays a recorded game into a folder laid out
// like a Wine prefix's game folder: the log reader follows the file as it grows, the page shows
// the cards left of the deck the player declared, with names from cards-all.json, and the
// opponent's plays. The page at the end of the game is saved as match-page.png.
#include "CardsJsonTable.h"
#include "CardsLeft.h"
#include "ListBox.h"
#include "MatchLogReader.h"
#include "RecordedGame.h"
#include "TextLabel.h"
#include "uMatch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(qMin(values.size() - 1, qsizetype(double(values.size()) * p)));
}

} // namespace

class TestMatchPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writerPlaysAGame()
    {
        const QByteArray log = RecordedGame::ReadAll(RecordedGame::Upload + QStringLiteral(".power.log"));
        if (log.isEmpty())
            QSKIP("../shared/data/logs is not there");
        QTemporaryDir prefix;
        const QString game = prefix.filePath(QStringLiteral("drive_c/Program Files (x86)/Hearthstone"));
        const QString session = game + QStringLiteral("/Logs/Hearthstone_2026_12_17_08_00_00");
        QVERIFY(QDir().mkpath(session));
        QFile power(session + QStringLiteral("/Power.log"));
        QVERIFY(power.open(QIODevice::WriteOnly));

        const TCardsJsonTable cards(RecordedGame::DataDir + QStringLiteral("/cards-all.json"));
        TMatchPage page(cards);
        page.resize(280, 700);
        page.SetChosenDeck(QStringLiteral("上传的卡组"), RecordedGame::DeclaredDeck());
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        TMatchLogReader reader([] { return true; });
        QList<QPair<qint64, qint64>> written; // (end offset, nanoseconds) of each write not yet seen
        QList<double> latencies;
        QElapsedTimer clock;
        clock.start();
        connect(&reader, &TMatchLogReader::Changed, &page, [&] {
            page.ShowGame(reader.Tracker().Game(), reader.Tracker().Spectating());
            while (!written.isEmpty() && written.first().first <= reader.PowerOffset())
                latencies.append(double(clock.nsecsElapsed() - written.takeFirst().second) / 1e6);
        });
        reader.SetGameFolder(game);

        // The writer: about forty lines every 20 ms, as the game writes its bursts.
        const QByteArrayList lines = log.split('\n');
        qsizetype next = 0;
        QTimer writer;
        connect(&writer, &QTimer::timeout, &page, [&] {
            QByteArray burst;
            for (int i = 0; i < 40 && next < lines.size(); ++i)
                burst += lines[next++] + '\n';
            power.write(burst);
            power.flush();
            written.append({power.pos(), clock.nsecsElapsed()});
            if (next >= lines.size())
                writer.stop();
        });
        writer.start(20);
        QTRY_VERIFY_WITH_TIMEOUT(!writer.isActive() && written.isEmpty(), 60000);
        qInfo("line to page: %lld bursts, p50 %.1f ms, p95 %.1f ms, p99 %.1f ms, max %.1f ms",
              static_cast<long long>(latencies.size()), percentile(latencies, 0.5), percentile(latencies, 0.95),
              percentile(latencies, 0.99), percentile(latencies, 1.0));

        // The end of the recorded game: 23 of the 30 cards drawn, as the card-by-card count
        // of the cards-left test has it.
        QCOMPARE(page.View().drawn, 23);
        QCOMPARE(page.View().left, 7);
        QVERIFY(page.DeckList()->RowCount() >= RecordedGame::DeclaredDeck().size());
        QVERIFY(page.StateLabel()->Text().contains(QStringLiteral("牌库剩余 7 张")));
        QVERIFY(!page.View().opponentPlayed.isEmpty());
        QVERIFY(page.OpponentLabel()->Text().contains(cards.Name(page.View().opponentPlayed.last().cardId)));
        QVERIFY(!page.hasFocus() && !page.CodeEdit()->hasFocus());

        const QByteArray dir = qgetenv("MIRVAHS_SCREENSHOT_DIR");
        const QString file = (dir.isEmpty() ? QStringLiteral(MIRVAHS_BIN_DIR "/..") : QString::fromLocal8Bit(dir)) +
                             QStringLiteral("/match-page.png");
        QVERIFY(page.grab().save(file));
        qInfo("screenshot: %s", qPrintable(QFileInfo(file).absoluteFilePath()));
    }

    // A pasted deck code becomes the chosen deck; text that is none changes nothing.
    void pastedCode()
    {
        const TCardsJsonTable cards(RecordedGame::DataDir + QStringLiteral("/cards-all.json"));
        if (cards.Size() == 0)
            QSKIP("../shared/data is not there");
        TMatchPage page(cards);
        QVERIFY(!page.SetChosenDeckCode(QStringLiteral("not a code")));
        QCOMPARE(page.View().rows.size(), 0);
        QVERIFY(page.SetChosenDeckCode(QStringLiteral("AAECAR8GxwPJBLsFmQfZB/gIDI0B2AGoArUDhwSSBe0G6wfbCe0JgQr+DAA=")));
        QCOMPARE(page.View().left, 30);
        int copies = 0;
        for (const TCardsLeft::TRow& row : page.View().rows) {
            copies += row.inDeck;
            QVERIFY2(!cards.Name(row.cardId).isEmpty(), qPrintable(row.cardId));
        }
        QCOMPARE(copies, 30);
    }
};

QTEST_MAIN(TestMatchPage)
#include "tst_matchpage.moc"
