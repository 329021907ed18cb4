// The match tracker: the recorded games of ../shared/data/logs against the card moves a
// reference parser prints for them, the same bytes cut into odd pieces with other line ends,
// a small game written here for the rules, and the deck string of Decks.log.
#include "CardMove.h"
#include "DecksLog.h"
#include "LineSplitter.h"
#include "MatchTracker.h"
#include "ReplayLog.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The recorded logs come from a folder fixed at build time by MIRVAHS_SHARED_DATA_DIR. The tests
// that need them skip when it is absent.
const QString LogDir = QStringLiteral(MIRVAHS_SHARED_DATA_DIR "/logs");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives empty bytes, so a missing expectation file compares as no
    // lines.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The expected lines without trailing blanks and blank lines.
QByteArrayList expectedLines(const QString& path)
{
    // Trailing spaces, tabs and carriage returns are stripped and blank lines are dropped.
    // Expectation files with either line end or stray padding therefore still equal the tracker's
    // output.
    QByteArrayList lines;
    for (QByteArray line : readAll(path).split('\n')) {
        while (!line.isEmpty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t'))
            line.chop(1);
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

// The friendly moves of bytes fed in pieces of chunk bytes.
QByteArrayList replay(const QByteArray& bytes, qsizetype chunk)
{
    QByteArrayList lines;
    // The tracker calls this for each friendly card move, and the Line() text of each move becomes
    // one output line, in the order the moves are reported.
    TMatchTracker tracker([&lines](const TCardMove& move) { lines.append(move.Line()); });
    TLineSplitter splitter;
    const auto feed = [&tracker](QByteArrayView line) { tracker.ReadLine(line); };
    // Bytes go in slices of chunk size, with the last slice possibly shorter, so the splitter must
    // join lines across slices. For example, 10 bytes with chunk 4 give the slices 0–4, 4–8 and
    // 8–10.
    for (qsizetype at = 0; at < bytes.size(); at += chunk)
        splitter.Feed(QByteArrayView(bytes).sliced(at, qMin(chunk, bytes.size() - at)), feed);
    // The splitter's Finish passes on a last line that has no line end, and only then does the
    // tracker's Finish close the last game. Skipping either one could lose the end of the log.
    splitter.Finish(feed);
    tracker.Finish();
    return lines;
}

// The "--games" lines of bytes.
QByteArrayList games(const QByteArray& bytes)
{
    QByteArrayList lines;
    TMatchTracker tracker;
    // Each game the tracker leaves turns into one summary line, and a game for which GameLine
    // returns empty text is not listed.
    tracker.SetGameLeft([&lines](const TMatchGame& game) {
        const QByteArray line = TReplayLog::GameLine(game);
        if (!line.isEmpty())
            lines.append(line);
    });
    TLineSplitter splitter;
    const auto feed = [&tracker](QByteArrayView line) { tracker.ReadLine(line); };
    // All the bytes go in as one piece, because only the games' results are compared here, not how
    // lines survive cuts.
    splitter.Feed(bytes, feed);
    splitter.Finish(feed);
    tracker.Finish();
    return lines;
}

QByteArray withEnds(QByteArray bytes, const QByteArray& end)
{
    // Every CRLF first becomes LF, and LF then becomes the wanted end, so mixed input converts
    // evenly. With end \r, "a\r\nb\n" becomes "a\rb\r".
    bytes.replace("\r\n", "\n");
    if (end != "\n")
        bytes.replace("\n", end);
    return bytes;
}

QStringList sharedLogNames()
{
    // Only .log files are listed, sorted by name, so the rows come in a stable order. The
    // .expected and .games files beside them do not match *.log.
    return QDir(LogDir).entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
}

// A small game in the new layout: player 1 is the one whose cards this client sees.
const char* const SmallGame = R"(D 10:00:00.0000000 GameState.DebugPrintPower() - CREATE_GAME
D 10:00:00.0000000 GameState.DebugPrintPower() -     GameEntity EntityID=1
D 10:00:00.0000000 GameState.DebugPrintPower() -         tag=ZONE value=PLAY
D 10:00:00.0000000 GameState.DebugPrintPower() -     Player EntityID=2 PlayerID=1 GameAccountId=[hi=1 lo=11]
D 10:00:00.0000000 GameState.DebugPrintPower() -     Player EntityID=3 PlayerID=2 GameAccountId=[hi=1 lo=22]
D 10:00:00.0000000 GameState.DebugPrintPower() -     FULL_ENTITY - Creating ID=4 CardID=
D 10:00:00.0000000 GameState.DebugPrintPower() -         tag=ZONE value=DECK
D 10:00:00.0000000 GameState.DebugPrintPower() -         tag=CONTROLLER value=1
D 10:00:00.0000000 GameState.DebugPrintPower() -     FULL_ENTITY - Creating ID=5 CardID=
D 10:00:00.0000000 GameState.DebugPrintPower() -         tag=ZONE value=DECK
D 10:00:00.0000000 GameState.DebugPrintPower() -         tag=CONTROLLER value=2
D 10:00:00.0000000 GameState.DebugPrintPower() -     FULL_ENTITY - Creating ID=6 CardID=
D 10:00:00.0000000 GameState.DebugPrintPower() -         tag=ZONE value=DECK
D 10:00:00.0000000 GameState.DebugPrintPower() -         tag=CONTROLLER value=1
D 10:00:00.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=GameEntity tag=TURN value=1
D 10:00:00.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=5 tag=ZONE value=HAND
D 10:00:00.0000000 GameState.DebugPrintPower() - SHOW_ENTITY - Updating Entity=[entityName=UNKNOWN ENTITY [cardType=INVALID] id=4 zone=DECK zonePos=0 cardId= player=1] CardID=CS2_023
D 10:00:00.0000000 GameState.DebugPrintPower() -     tag=CONTROLLER value=1
D 10:00:00.0000000 GameState.DebugPrintPower() -     tag=ZONE value=HAND
D 10:00:00.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=[entityName=Arcane Intellect id=4 zone=HAND zonePos=1 cardId=CS2_023 player=1] tag=ZONE value=DECK
D 10:00:00.0000000 GameState.DebugPrintPower() - HIDE_ENTITY - Entity=[entityName=Arcane Intellect id=4 zone=HAND zonePos=1 cardId=CS2_023 player=1] tag=ZONE value=DECK
D 10:00:00.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=GameEntity tag=TURN value=2
D 10:00:00.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=4 tag=49 value=3
D 10:00:00.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=6 tag=ZONE value=HAND
D 10:00:00.0000000 GameState.DebugPrintPower() - BLOCK_START BlockType=PLAY Entity=[entityName=Arcane Intellect id=4 zone=HAND zonePos=1 cardId=CS2_023 player=1] EffectCardId=System.Collections.Generic.List`1[System.String] EffectIndex=0 Target=0 SubOption=-1
D 10:00:00.0000000 GameState.DebugPrintPower() -     TAG_CHANGE Entity=4 tag=ZONE value=PLAY
D 10:00:00.0000000 GameState.DebugPrintPower() - BLOCK_END
D 10:00:00.0000000 GameState.DebugPrintPower() - BLOCK_START BlockType=PLAY Entity=5 EffectCardId= EffectIndex=0 Target=0 SubOption=-1
D 10:00:00.0000000 GameState.DebugPrintPower() - BLOCK_END
)";

// A puzzle against the computer (account hi=0 lo=0): every card is known from the start, so
// nothing is ever revealed into a hand.
const char* const PuzzleGame = R"(D 09:00:00.0000000 GameState.DebugPrintPower() - CREATE_GAME
D 09:00:00.0000000 GameState.DebugPrintPower() -     GameEntity EntityID=1
D 09:00:00.0000000 GameState.DebugPrintPower() -         tag=ZONE value=PLAY
D 09:00:00.0000000 GameState.DebugPrintPower() -     Player EntityID=2 PlayerID=1 GameAccountId=[hi=144115198130930503 lo=15856412]
D 09:00:00.0000000 GameState.DebugPrintPower() -         tag=HERO_ENTITY value=4
D 09:00:00.0000000 GameState.DebugPrintPower() -     Player EntityID=3 PlayerID=2 GameAccountId=[hi=0 lo=0]
D 09:00:00.0000000 GameState.DebugPrintPower() -         tag=HERO_ENTITY value=5
D 09:00:00.0000000 GameState.DebugPrintPower() -     FULL_ENTITY - Creating ID=4 CardID=HERO_08
D 09:00:00.0000000 GameState.DebugPrintPower() -         tag=ZONE value=PLAY
D 09:00:00.0000000 GameState.DebugPrintPower() -         tag=CONTROLLER value=1
D 09:00:00.0000000 GameState.DebugPrintPower() -     FULL_ENTITY - Creating ID=5 CardID=BOTA_BOSS_01h
D 09:00:00.0000000 GameState.DebugPrintPower() -         tag=ZONE value=PLAY
D 09:00:00.0000000 GameState.DebugPrintPower() -         tag=CONTROLLER value=2
D 09:00:00.0000000 GameState.DebugPrintPower() -     FULL_ENTITY - Creating ID=6 CardID=CS2_029
D 09:00:00.0000000 GameState.DebugPrintPower() -         tag=ZONE value=HAND
D 09:00:00.0000000 GameState.DebugPrintPower() -         tag=CONTROLLER value=1
D 09:00:00.0000000 GameState.DebugPrintPower() -     FULL_ENTITY - Creating ID=7 CardID=CS2_168
D 09:00:00.0000000 GameState.DebugPrintPower() -         tag=ZONE value=PLAY
D 09:00:00.0000000 GameState.DebugPrintPower() -         tag=CONTROLLER value=2
D 09:00:00.0000000 GameState.DebugPrintGame() - GameType=GT_VS_AI
D 09:00:00.0000000 GameState.DebugPrintGame() - PlayerID=1, PlayerName=Puzzler#1234
D 09:00:00.0000000 GameState.DebugPrintGame() - PlayerID=2, PlayerName=The Puzzle
D 09:00:00.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=GameEntity tag=TURN value=1
D 09:00:00.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=2 tag=FIRST_PLAYER value=1
D 09:00:01.0000000 GameState.DebugPrintPower() - BLOCK_START BlockType=PLAY Entity=[entityName=Fireball id=6 zone=HAND zonePos=1 cardId=CS2_029 player=1] EffectCardId= EffectIndex=0 Target=7 SubOption=-1
D 09:00:01.0000000 GameState.DebugPrintPower() -     TAG_CHANGE Entity=6 tag=ZONE value=GRAVEYARD
D 09:00:01.0000000 GameState.DebugPrintPower() - BLOCK_END
D 09:00:02.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=Puzzler#1234 tag=PLAYSTATE value=WON
D 09:00:02.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=The Puzzle tag=PLAYSTATE value=LOST
)";

} // namespace

// Each slot builds its own splitter and tracker, directly or through replay and games, so the
// slots share no state.
class TestMatchTracker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The data table is built from whatever logs the shared folder holds, one row per file name.
    void sharedLogs_data()
    {
        QTest::addColumn<QString>("log");
        // With no shared logs, one empty row is added so the slots report a skip instead of
        // passing with no data.
        if (sharedLogNames().isEmpty())
            QTest::newRow("no shared logs") << QString();
        for (const QString& name : sharedLogNames())
            QTest::newRow(qPrintable(name)) << LogDir + QLatin1Char('/') + name;
    }

    // Each recorded game prints exactly the reference's lines.
    void sharedLogs()
    {
        QFETCH(QString, log);
        if (log.isEmpty())
            QSKIP("../shared/data/logs is not there");
        // A chunk of 1 << 20 bytes keeps the reads large. Small cuts and other line ends are
        // tested separately in lineEndsAndPieces.
        QCOMPARE(replay(readAll(log), 1 << 20), expectedLines(log + QStringLiteral(".expected")));
    }

    // Each recorded game ends as the reference says: result, starting heroes, turns, first.
    void sharedLogGames_data() { sharedLogs_data(); }

    void sharedLogGames()
    {
        QFETCH(QString, log);
        if (log.isEmpty())
            QSKIP("../shared/data/logs is not there");
        // The .games file beside each log holds the expected summary lines, trimmed the same way
        // as the .expected files.
        QCOMPARE(games(readAll(log)), expectedLines(log + QStringLiteral(".games")));
    }

    // Against the computer the other player is the friendly one, revealed cards or not.
    void puzzleAgainstComputer()
    {
        // Entity 6 is played by player 1 in turn 1 and printed, although no card was ever revealed
        // into a hand, because the other account is the computer.
        QCOMPARE(replay(PuzzleGame, 1 << 20), QByteArrayList{"g0 t1 PLAY 6 CS2_029"});
        // The summary gives the result, both starting hero card ids, the turn count and which
        // player went first, all taken from the log above.
        QCOMPARE(games(PuzzleGame), QByteArrayList{"g0 WON friendly=HERO_08 opponent=BOTA_BOSS_01h turns=1 first=1"});
        // Two human accounts and nothing revealed: still nobody.
        QByteArray humans = PuzzleGame;
        // With another account number, both sides are human. Nothing is revealed, so the friendly
        // side stays unknown and neither moves nor summaries come out.
        humans.replace("[hi=0 lo=0]", "[hi=1 lo=2]");
        QVERIFY(replay(humans, 1 << 20).isEmpty());
        QVERIFY(games(humans).isEmpty());
    }

    // The chunk sizes run from one byte to larger reads and do not line up with the lines, so cuts
    // fall inside lines and between \r and \n.
    void lineEndsAndPieces_data()
    {
        QTest::addColumn<QByteArray>("end");
        QTest::addColumn<int>("chunk");
        QTest::newRow("LF, whole") << QByteArray("\n") << (1 << 24);
        QTest::newRow("CRLF, 1 byte") << QByteArray("\r\n") << 1;
        QTest::newRow("CRLF, 4093 bytes") << QByteArray("\r\n") << 4093;
        QTest::newRow("CR only, 7 bytes") << QByteArray("\r") << 7;
        QTest::newRow("LF, 64 KiB") << QByteArray("\n") << 65536;
    }

    // Lines cut anywhere by the reads and any line end give the same moves.
    void lineEndsAndPieces()
    {
        QFETCH(QByteArray, end);
        QFETCH(int, chunk);
        const QString log = LogDir + QStringLiteral("/13619.log");
        if (!QFile::exists(log))
            QSKIP("../shared/data/logs is not there");
        // The rows reuse the same expectation file as the whole LF read, so every line end and
        // every cut must give identical moves.
        QCOMPARE(replay(withEnds(readAll(log), end), chunk), expectedLines(log + QStringLiteral(".expected")));
    }

    // Draw by SHOW_ENTITY, back into the deck, draw by a numeric tag, play; the other
    // player's draw and play are not printed.
    void smallGame()
    {
        // Player 1 is friendly because the SHOW_ENTITY reveals a card id into player 1's hand.
        // Entity 6 goes to the hand without a card id, so its draw line has none, and entity 5's
        // moves belong to player 2 and are not printed.
        const QByteArrayList lines = replay(SmallGame, 1 << 20);
        const QByteArrayList expected{"g0 t1 DRAW 4 CS2_023", "g0 t1 BACK_TO_DECK 4 CS2_023", "g0 t2 DRAW 4 CS2_023",
                                      "g0 t2 DRAW 6", "g0 t2 PLAY 4 CS2_023"};
        QCOMPARE(lines, expected);
    }

    // A second CREATE_GAME (a reconnect) starts game 1 with its own entities and turn.
    void secondGame()
    {
        // The same game appears twice in a row, so the second CREATE_GAME must start game 1 with
        // fresh entities instead of building on game 0's.
        QByteArray log = SmallGame;
        log += SmallGame;
        TMatchTracker tracker;
        TLineSplitter splitter;
        splitter.Feed(log, [&tracker](QByteArrayView line) { tracker.ReadLine(line); });
        // The splitter's Finish is not called because the log ends in a newline, so no partial
        // line is waiting.
        tracker.Finish();
        QCOMPARE(tracker.GameCount(), 2);
        QCOMPARE(tracker.Game()->Index(), 1);
        QCOMPARE(tracker.Game()->Turn(), 2);
        QCOMPARE(tracker.Game()->FriendlyPlayer(), 1);
        QCOMPARE(tracker.Game()->Entity(4)->zone, 1);
        // Each copy gives the five moves of smallGame, so ten lines in all.
        QCOMPARE(replay(log, 1 << 20).size(), 10);
    }

    // Nothing revealed into a hand: the friendly player cannot be told and nothing is printed.
    void friendlyUnknown()
    {
        QByteArray log = SmallGame;
        // The first reveal's target zone becomes DECK, so the card id never reaches a hand. The
        // search text runs into the start of the next line, so it matches only that one ZONE line.
        log.replace("tag=ZONE value=HAND\nD 10:00:00.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=[",
                    "tag=ZONE value=DECK\nD 10:00:00.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=[");
        QVERIFY(replay(log, 1 << 20).isEmpty());
    }

    void badLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        // The bad lines carry the usual prefix so that only their body is odd. The "no clock",
        // "binary" and "empty" rows drop the prefix as well.
        const QByteArray p = "D 10:00:00.0000000 GameState.DebugPrintPower() - ";
        QTest::newRow("unknown keyword") << p + "WIBBLE Entity=4 tag=ZONE value=HAND";
        QTest::newRow("entity never created") << p + "TAG_CHANGE Entity=99999 tag=ZONE value=HAND";
        QTest::newRow("huge entity id") << p + "FULL_ENTITY - Creating ID=999999999 CardID=X";
        // Ids far above the entity table's range must be ignored rather than grow or overrun the
        // table.
        QTest::newRow("id beyond the table") << p + "FULL_ENTITY - Creating ID=262145 CardID=X";
        QTest::newRow("value out of range") << p + "TAG_CHANGE Entity=4 tag=ZONE value=99999999999999";
        QTest::newRow("unknown zone name") << p + "TAG_CHANGE Entity=4 tag=ZONE value=NOWHERE";
        QTest::newRow("player name") << p + "TAG_CHANGE Entity=Some One#1234 tag=PLAYSTATE value=WON";
        QTest::newRow("cut entity") << p + "TAG_CHANGE Entity=[entityName=X id=4 zone=HA";
        QTest::newRow("cut tag") << p + "    tag=ZON";
        QTest::newRow("bracket without id") << p + "BLOCK_START BlockType=PLAY Entity=[x] EffectCardId= EffectIndex=0";
        QTest::newRow("no clock") << QByteArray("D GameState.DebugPrintPower() - CREATE_GAME");
        // The explicit length of 10 keeps the embedded zero byte and the bytes after it in the
        // line.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe(() - \x01", 10);
        QTest::newRow("empty") << QByteArray();
    }

    // Odd lines in the middle of a game change nothing.
    void badLines()
    {
        QFETCH(QByteArray, line);
        QByteArray log = SmallGame;
        const QByteArray at =
            "D 10:00:00.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=GameEntity tag=TURN value=2";
        // Each bad line goes in just before the turn-2 change, in the middle of the game. The
        // moves must still match the untouched game exactly.
        log.replace(at, QByteArray(line + "\n" + at));
        QCOMPARE(replay(log, 1 << 20), replay(SmallGame, 1 << 20));
    }

    // A line longer than the splitter keeps is dropped whole; the lines around it arrive.
    void overlongLine()
    {
        // MaxLine + 10 bytes, fed in 1000-byte pieces, overflow the splitter partway through the
        // line. The whole of that line up to its \n must be dropped, not sent on in part.
        QByteArray bytes = "first\n" + QByteArray(TLineSplitter::MaxLine + 10, 'x') + "\nlast\n";
        QByteArrayList lines;
        TLineSplitter splitter;
        for (qsizetype at = 0; at < bytes.size(); at += 1000)
            splitter.Feed(QByteArrayView(bytes).sliced(at, qMin<qsizetype>(1000, bytes.size() - at)),
                          [&lines](QByteArrayView line) { lines.append(line.toByteArray()); });
        QCOMPARE(lines, (QByteArrayList{"first", "last"}));
        // Nothing waits after the final \n, so the dropped line leaves no bytes behind in the
        // buffer.
        QVERIFY(splitter.Waiting() == 0);
    }

    // Each row gives a Decks.log excerpt with the deck name and code it should produce, or empty
    // strings when no deck should be taken.
    void decksLog_data()
    {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        // A deck string the reader accepts. The last row uses a string of similar form that it
        // rejects.
        const QByteArray code = "AAECAR8GxwPJBLsFmQfZB/gIDI0B2AGoArUDhwSSBe0G6wfbCe0JgQr+DAA=";
        // The ranked form: a game-start header, the ### name line, a # Deck ID line, then the code
        // line, all with CRLF ends.
        QTest::newRow("ranked") << "I 13:38:15.4449870 Finding Game With Deck:\r\n"
                                   "I 13:38:15.4449870 ### Hunter\r\n"
                                   "I 13:38:15.4449870 # Deck ID: 1384193475\r\n"
                                   "I 13:38:15.4449870 " +
                                       code + "\r\n"
                                << QStringLiteral("Hunter") << QString::fromLatin1(code);
        // The arena form has a different header and a "Decks.Log() - " prefix before each message,
        // and the name may be any text.
        QTest::newRow("arena, with a method") << "D 13:38:15.4449870 Decks.Log() - Starting Arena Game With Deck:\n"
                                                 "D 13:38:15.4449870 Decks.Log() - ### 竞技场\n"
                                                 "D 13:38:15.4449870 Decks.Log() - " +
                                                     code + "\n"
                                              << QStringLiteral("竞技场") << QString::fromLatin1(code);
        // A deck list without a game-start header yields no deck.
        QTest::newRow("deck list only") << "I 13:38:15.4449870 Deck Contents Received:\n"
                                           "I 13:38:15.4449870 ### Hunter\n"
                                           "I 13:38:15.4449870 " +
                                               code + "\n"
                                        << QString() << QString();
        // A short clock and a code line the reader rejects leave the deck empty.
        QTest::newRow("not a deck code")
            << QByteArray("I 1:1:1 Finding Game With Deck:\nI 1:1:1 ### A\nI 1:1:1 AAAAAAAAAAAA\n") << QString()
            << QString();
    }

    void decksLog()
    {
        QFETCH(QByteArray, log);
        QFETCH(QString, name);
        QFETCH(QString, code);
        TDecksLog decks;
        TLineSplitter splitter;
        splitter.Feed(log, [&decks](QByteArrayView line) { decks.ReadLine(line); });
        QCOMPARE(decks.Deck().name, name);
        QCOMPARE(decks.Deck().code, code);
        // serial is 0 when no deck was taken and 1 after one, and each row holds at most one deck.
        QCOMPARE(decks.Deck().serial, code.isEmpty() ? 0 : 1);
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication without widgets.
QTEST_GUILESS_MAIN(TestMatchTracker)
#include "tst_matchtracker.moc"
