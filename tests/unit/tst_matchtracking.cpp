// The match tracking as the program runs it: the settings turned on, a game folder laid out like
// a Wine prefix's, the log reader, the card table and the match state, with a recorded game. The
// view it hands out follows the game through what makes the reader begin anew (tracking turned
// off mid-game, a new session folder, a Power.log that starts over) and never reads a game the
// reader has thrown away (the sanitized suite runs this too). The deck: Decks.log's, until the
// player pastes one, which counts for that game only.
#include "CardTableSource.h"
#include "HsConfig.h"
#include "MatchLogReader.h"
#include "MatchState.h"
#include "MatchTracking.h"
#include "RecordedGame.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString HunterCode = QStringLiteral("AAECAR8GxwPJBLsFmQfZB/gIDI0B2AGoArUDhwSSBe0G6wfbCe0JgQr+DAA=");
// Another deck (a mage deck).
const QString MageCode = QStringLiteral("AAECAf0EBMABobcC3s0Cps4CDXHDAbsClQOrBJYF7AWjtgLXtgLpugKHvQLBwQKYxAIA");

QByteArray decksLog(const QString& name, const QString& code)
{
    return "I 13:38:15.4449870 Finding Game With Deck:\nI 13:38:15.4449870 ### " + name.toUtf8() +
           "\nI 13:38:15.4449870 # Deck ID: 1234\nI 13:38:15.4449870 " + code.toLatin1() + "\n";
}

bool writeFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile file(path);
    return file.open(mode) && file.write(bytes) == bytes.size();
}

} // namespace

class TestMatchTracking : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FDir;
    QString FGame;
    std::unique_ptr<THsConfig> FConfig;
    std::unique_ptr<TCardTableSource> FCards;
    std::unique_ptr<TMatchTracking> FTracking;
    QByteArray FLog;

    QString session(int n) const { return FGame + QStringLiteral("/Logs/Hearthstone_2026_12_17_0%1_00_00").arg(n); }
    const TMatchView& view() const { return FTracking->State().View(); }
    void readNow() { FTracking->Reader()->ReadNow(); }

private Q_SLOTS:
    void init()
    {
        FLog = RecordedGame::ReadAll(RecordedGame::Upload + QStringLiteral(".power.log"));
        if (FLog.isEmpty())
            QSKIP("../shared/data/logs is not there");
        FDir = std::make_unique<QTemporaryDir>();
        FGame = FDir->filePath(QStringLiteral("drive_c/Program Files (x86)/Hearthstone"));
        QVERIFY(QDir().mkpath(session(1)));
        QVERIFY(
            QDir().mkpath(FDir->filePath(QStringLiteral("drive_c/users/player/AppData/Local/Blizzard/Hearthstone"))));
        // The kept card table; the host is not there (the daily question fails quietly).
        const QString kept = FDir->filePath(QStringLiteral("cards/"));
        QVERIFY(QDir().mkpath(kept));
        QVERIFY(QFile::copy(RecordedGame::DataDir + QStringLiteral("/cards-all.json"),
                            kept + QStringLiteral("cards.json")));

        FConfig = std::make_unique<THsConfig>(FDir->filePath(QStringLiteral("mirvahs.ini")));
        FConfig->Set(&THSConfigVar::HS_MatchTrack, true);
        FConfig->Set(&THSConfigVar::HS_MatchConsented, true);
        FConfig->Set(&THSConfigVar::HS_MatchGameFolder, FGame);
        FCards = std::make_unique<TCardTableSource>(kept, QStringLiteral("http://127.0.0.1:9/cards/cards.json"));
        FTracking = std::make_unique<TMatchTracking>(*FConfig, *FCards);
        FTracking->Reader()->SetFolderCheckInterval(0);
    }

    void cleanup()
    {
        FTracking.reset();
        FCards.reset();
        FConfig.reset();
        FDir.reset();
    }

    // Without the deck builder ever opened: turned on, the tracking reads the card table itself,
    // and the names replace the ids on a view already handed out.
    void namesArriveWithoutTheBuilder()
    {
        QVERIFY(writeFile(session(1) + QStringLiteral("/Decks.log"), decksLog(QStringLiteral("Hunter"), HunterCode)));
        FTracking->Apply();
        QTRY_COMPARE(view().deckName, QStringLiteral("Hunter"));
        QTRY_VERIFY(FTracking->State().HasCards());
        int copies = 0;
        for (const TMatchView::TRow& row : view().rows) {
            copies += row.inDeck;
            QVERIFY2(row.name != row.cardId && row.cost >= 0, qPrintable(row.cardId));
            QVERIFY2(!row.cardId.front().isDigit(), qPrintable(row.cardId));
        }
        QCOMPARE(copies, 30);
    }

    // A game read to its end is announced once, with the deck it was played with, and read again
    // (the reader begun anew on the same log) it is not announced twice.
    void finishedGameAnnouncedOnce()
    {
        QVERIFY(writeFile(session(1) + QStringLiteral("/Decks.log"), decksLog(QStringLiteral("Hunter"), HunterCode)));
        QVERIFY(writeFile(session(1) + QStringLiteral("/Power.log"), FLog));
        QSignalSpy ended(&FTracking->State(), &TMatchState::gameEnded);
        FTracking->Apply();
        QTRY_COMPARE(ended.count(), 1);
        const TGameRecord record = ended.first().first().value<TGameRecord>();
        QCOMPARE(record.deckName, QStringLiteral("Hunter"));
        QCOMPARE(record.deckId, qint64(1234));
        QCOMPARE(record.start.date(), QDate(2026, 12, 17));
        QVERIFY(record.result != TGameRecord::TResult::None);
        QVERIFY(!view().result.isEmpty());
        QVERIFY(writeFile(session(1) + QStringLiteral("/Power.log"), FLog.first(100)));
        readNow();
        QVERIFY(writeFile(session(1) + QStringLiteral("/Power.log"), FLog));
        readNow();
        QTRY_VERIFY(view().complete);
        QCOMPARE(ended.count(), 1);
    }

    // Each way the reader begins anew after a game whose deck came from Decks.log.
    void readerBeginsAnew_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("tracking turned off") << "off";
        QTest::newRow("a new session folder") << "session";
        QTest::newRow("Power.log starts over") << "truncate";
    }
    void readerBeginsAnew()
    {
        QFETCH(QString, how);
        QVERIFY(writeFile(session(1) + QStringLiteral("/Decks.log"), decksLog(QStringLiteral("Hunter"), HunterCode)));
        QVERIFY(writeFile(session(1) + QStringLiteral("/Power.log"), FLog));
        FTracking->Apply();
        QTRY_VERIFY(view().hasGame && view().complete);
        QCOMPARE(view().deckName, QStringLiteral("Hunter"));
        QSignalSpy views(&FTracking->State(), &TMatchState::viewChanged);

        if (how == QLatin1String("off")) {
            FConfig->Set(&THSConfigVar::HS_MatchTrack, false);
            FTracking->Apply();
            QVERIFY(!view().hasGame);
            QVERIFY(!view().notice.isEmpty());
            QVERIFY(view().deckName.isEmpty());
            return;
        }
        if (how == QLatin1String("session")) {
            QVERIFY(QDir().mkpath(session(2)));
            QVERIFY(
                writeFile(session(2) + QStringLiteral("/Power.log"), FLog.first(FLog.indexOf("CREATE_GAME") + 200)));
        } else {
            QVERIFY(writeFile(session(1) + QStringLiteral("/Power.log"), FLog.first(FLog.size() / 4)));
        }
        readNow();
        QTRY_VERIFY(!views.isEmpty());
        // The old game is gone, its deck with it; what is read now is a game of its own.
        QTRY_VERIFY(view().hasGame && !view().complete);
        QVERIFY(view().deckName.isEmpty());
    }

    // A pasted code wins over Decks.log's deck for the game it was pasted in; the next deck
    // Decks.log names takes over again. Text that is no code changes nothing.
    void pastedCodeWinsForThisGame()
    {
        const QString decks = session(1) + QStringLiteral("/Decks.log");
        QVERIFY(writeFile(decks, decksLog(QStringLiteral("Hunter"), HunterCode)));
        QVERIFY(writeFile(session(1) + QStringLiteral("/Power.log"), FLog.first(FLog.size() / 2)));
        FTracking->Apply();
        QTRY_COMPARE(view().deckName, QStringLiteral("Hunter"));
        QTRY_VERIFY(FTracking->State().HasCards());

        QVERIFY(!FTracking->ChoosePastedCode(QStringLiteral("not a code")));
        QCOMPARE(view().deckName, QStringLiteral("Hunter"));
        QVERIFY(FTracking->ChoosePastedCode(MageCode));
        QCOMPARE(view().deckName, QStringLiteral("粘贴的卡组"));
        QVERIFY(view().rows.first().name != view().rows.first().cardId);
        readNow();
        QCOMPARE(view().deckName, QStringLiteral("粘贴的卡组"));

        QVERIFY(writeFile(decks, decksLog(QStringLiteral("Hunter again"), HunterCode), QIODevice::Append));
        readNow();
        QTRY_COMPARE(view().deckName, QStringLiteral("Hunter again"));
    }
};

QTEST_GUILESS_MAIN(TestMatchTracking)
#include "tst_matchtracking.moc"
