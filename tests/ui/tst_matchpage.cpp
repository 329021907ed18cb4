// The match page on a real display while a writer plays a recorded game into a folder laid out
// like a Wine prefix's game folder: the log reader follows the file as it grows, the match state
// makes its view, and the page shows the cards left of the deck the player declared, with names
// from cards-all.json, and the opponent's plays. The page at the end of the game is saved as
// match-page.png.
#include "CardTable.h"
#include "CardsLeft.h"
#include "ListBox.h"
#include "MatchLogReader.h"
#include "MatchState.h"
#include "RecordedGame.h"
#include "TextLabel.h"
#include "uMatch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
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

        TMatchLogReader reader([] { return true; });
        TMatchState state([&]() -> const TMatchTracker& { return reader.Tracker(); });
        state.SetCards(TCardTable::ReadFile(RecordedGame::DataDir + QStringLiteral("/cards-all.json")));
        state.ChooseCards(QStringLiteral("上传的卡组"), RecordedGame::DeclaredDeck());
        TMatchPage page;
        page.resize(280, 700);
        page.ShowView(state.View());
        connect(&state, &TMatchState::viewChanged, &page, &TMatchPage::ShowView);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        QList<QPair<qint64, qint64>> written; // (end offset, nanoseconds) of each write not yet seen
        QList<double> latencies;
        QElapsedTimer clock;
        clock.start();
        connect(&reader, &TMatchLogReader::Changed, &page, [&] {
            state.Refresh();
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
        QVERIFY(page.OpponentLabel()->Text().contains(page.View().opponentPlayed.last().name));
        QVERIFY(page.View().opponentPlayed.last().name != page.View().opponentPlayed.last().cardId);
        QVERIFY(!page.hasFocus() && !page.CodeEdit()->hasFocus());

        const QByteArray dir = qgetenv("MIRVAHS_SCREENSHOT_DIR");
        const QString file = (dir.isEmpty() ? QStringLiteral(MIRVAHS_BIN_DIR "/..") : QString::fromLocal8Bit(dir)) +
                             QStringLiteral("/match-page.png");
        QVERIFY(page.grab().save(file));
        qInfo("screenshot: %s", qPrintable(QFileInfo(file).absoluteFilePath()));
    }

    // The state line keeps what matters most when the line is short: the game's end, then the
    // cards left; the odds keep a column of their own beside a long name.
    void stateLineAndOdds()
    {
        TMatchView view;
        view.hasGame = view.dealt = view.complete = view.spectating = true;
        view.turn = 12;
        view.left = 7;
        view.drawn = 23;
        view.deckName = QStringLiteral("上传的卡组");
        view.rows.append(
            {QStringLiteral("EX1_001"), QStringLiteral("一个名字非常非常长以至于放不下的随从牌"), 2, 2, 1, 1.0 / 7});
        TMatchPage page;
        page.resize(280, 700);
        page.ShowView(view);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* head = page.findChild<QWidget*>(QStringLiteral("lyt_MatchHead"));
        QVERIFY(head && head->isVisible());
        QCOMPARE(head->geometry(), QRect(0, 0, 280, 80));
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("btn_MatchHistory"))->isVisible());
        const QString state = page.StateLabel()->Text();
        QVERIFY2(state.startsWith(QStringLiteral("对局结束")), qPrintable(state));
        QVERIFY2(state.contains(QStringLiteral("牌库剩余 7 张")), qPrintable(state));
        QVERIFY2(!state.contains(QStringLiteral("…")), qPrintable(state));
        QVERIFY(QFontMetrics(page.StateLabel()->font()).horizontalAdvance(state) <= page.StateLabel()->width());

        auto* note = page.DeckList()->findChild<TTextLabel*>(QStringLiteral("CardNote"));
        auto* name = page.DeckList()->findChild<TTextLabel*>(QStringLiteral("CardName"));
        QVERIFY(note && name);
        QCOMPARE(note->Text(), QStringLiteral("14%"));
        QVERIFY(name->geometry().right() < note->geometry().left());
        QVERIFY(note->geometry().right() <= note->parentWidget()->width());
    }

    // A pasted code goes out to the program; refused, the text stays selected and the state
    // line says why; taken, the box empties.
    void pastedCode()
    {
        TMatchPage page;
        page.resize(280, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        bool take = false;
        QStringList entered;
        connect(&page, &TMatchPage::deckCodeEntered, &page, [&](const QString& code) {
            entered.append(code);
            if (!take)
                page.RefuseCode(QStringLiteral("这不是有效的卡组代码"));
        });
        page.CodeEdit()->setText(QStringLiteral("  not a code "));
        QTest::keyClick(page.CodeEdit(), Qt::Key_Return);
        QCOMPARE(entered, QStringList{QStringLiteral("not a code")});
        QCOMPARE(page.CodeEdit()->text(), QStringLiteral("  not a code "));
        QCOMPARE(page.StateLabel()->Text(), QStringLiteral("这不是有效的卡组代码"));
        take = true;
        page.CodeEdit()->setText(QStringLiteral("AAECAR8G"));
        QTest::keyClick(page.CodeEdit(), Qt::Key_Return);
        QCOMPARE(page.CodeEdit()->text(), QString());
    }
};

QTEST_MAIN(TestMatchPage)
#include "tst_matchpage.moc"
