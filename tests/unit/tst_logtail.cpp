// Reading the game's logs as they grow: complete lines only, a cut line waits, a file that
// shrinks or is replaced starts over, the clock runs on past midnight, a newer session folder
// begins the games anew, and nothing is read while no game runs.
#include "LineClock.h"
#include "LogFolder.h"
#include "LogTail.h"
#include "MatchLogReader.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

void append(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    QCOMPARE(file.write(bytes), bytes.size());
}

void rewrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

const QByteArray Game =
    "D 23:59:58.0000000 GameState.DebugPrintPower() - CREATE_GAME\n"
    "D 23:59:59.0000000 GameState.DebugPrintPower() -     GameEntity EntityID=1\n"
    "D 00:00:01.0000000 GameState.DebugPrintPower() -         tag=TURN value=3\n"
    "D 00:00:02.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=GameEntity tag=TURN value=4\n";

} // namespace

class TestLogTail : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void growingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Power.log"));
        QByteArrayList lines;
        int startedOver = 0;
        const auto sink = [&lines](QByteArrayView line) { lines.append(line.toByteArray()); };
        const auto over = [&startedOver] { ++startedOver; };
        TLogTail tail(path);
        QVERIFY(!tail.Read(sink, over)); // not there yet

        rewrite(path, "one\r\ntwo\r\nthr");
        QVERIFY(tail.Read(sink, over));
        QCOMPARE(lines, (QByteArrayList{"one", "two"}));
        QVERIFY(!tail.Read(sink, over)); // nothing new: the cut line waits
        append(path, "ee\r\nfour");
        QVERIFY(tail.Read(sink, over));
        QCOMPARE(lines, (QByteArrayList{"one", "two", "three"}));

        // Shrunk: from the start, the waiting part forgotten.
        lines.clear();
        rewrite(path, "new\n");
        QVERIFY(tail.Read(sink, over));
        QCOMPARE(startedOver, 1);
        QCOMPARE(lines, QByteArrayList{"new"});

        // Replaced by another file of the same name, even a longer one.
        lines.clear();
        QVERIFY(QFile::remove(path));
        rewrite(path, "other one\nother two\n");
        QVERIFY(tail.Read(sink, over));
        QCOMPARE(startedOver, 2);
        QCOMPARE(lines, (QByteArrayList{"other one", "other two"}));

        // A slice at a time.
        lines.clear();
        append(path, QByteArray(100, 'x') + "\n" + QByteArray(100, 'y') + "\n");
        QVERIFY(tail.Read(sink, over, 150));
        QVERIFY(tail.More());
        QVERIFY(tail.Read(sink, over, 150));
        QVERIFY(!tail.More());
        QCOMPARE(lines.size(), 2);
    }

    void midnight()
    {
        TLineClock clock;
        const int day = 24 * 3600 * 1000;
        QCOMPARE(clock.Read(day - 2000), qint64(day - 2000));
        QCOMPARE(clock.Read(day - 2500), qint64(day - 2500)); // a line slightly out of order
        QCOMPARE(clock.Read(-1), qint64(day - 2000));         // no time: the last one
        QCOMPARE(clock.Read(1000), qint64(day + 1000));
        QCOMPARE(clock.Read(2000), qint64(day + 2000));
    }

    void sessionFolders_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("found");
        QTest::newRow("older layout") << QStringList() << "Logs";
        QTest::newRow("newest by name") << QStringList{"Hearthstone_2026_12_16_23_00_00",
                                                       "Hearthstone_2026_12_17_01_02_03",
                                                       "Hearthstone_2026_12_17_01_02_0x", "Other"}
                                        << "Logs/Hearthstone_2026_12_17_01_02_03";
    }

    void sessionFolders()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, found);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Logs")));
        for (const QString& name : folders)
            QVERIFY(QDir(dir.filePath(QStringLiteral("Logs"))).mkdir(name));
        const TLogFolder::TFiles files = TLogFolder::Find(dir.path());
        QCOMPARE(files.folder, dir.filePath(found));
        QCOMPARE(files.power, dir.filePath(found + QStringLiteral("/Power.log")));
        QVERIFY(TLogFolder::Find(dir.filePath(QStringLiteral("nothing"))).folder.isEmpty());
    }

    // The reader: what is there at once, then only a watch while no game runs; a write wakes it
    // and it reads every poll; a newer session folder starts over; the game gone, it watches again.
    void reader()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("Logs/Hearthstone_2026_12_16_23_00_00"));
        QVERIFY(QDir().mkpath(first));
        rewrite(first + QStringLiteral("/Power.log"), Game);
        bool running = false;
        TMatchLogReader reader([&running] { return running; });
        reader.SetFolderCheckInterval(0);
        QSignalSpy started(&reader, &TMatchLogReader::GameStarted);
        QSignalSpy over(&reader, &TMatchLogReader::StartedOver);
        reader.SetGameFolder(dir.path());
        QTRY_COMPARE(reader.Tracker().GameCount(), 1);
        QCOMPARE(reader.Tracker().Game()->Turn(), 4);
        QCOMPARE(started.size(), 1);
        QCOMPARE(reader.LineTime(), qint64(24 * 3600 * 1000 + 2000));
        QVERIFY(!reader.Polling());

        running = true;
        append(first + QStringLiteral("/Power.log"),
               "D 00:00:03.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=GameEntity tag=TURN value=5\n");
        QTRY_COMPARE_WITH_TIMEOUT(reader.Tracker().Game()->Turn(), 5, 2000);
        QVERIFY(reader.Polling());
        append(first + QStringLiteral("/Power.log"),
               "D 00:00:04.0000000 GameState.DebugPrintPower() - TAG_CHANGE Entity=GameEntity tag=TURN value=6\n");
        QTRY_COMPARE_WITH_TIMEOUT(reader.Tracker().Game()->Turn(), 6, 1000);

        const int overBefore = int(over.size());
        const QString second = dir.filePath(QStringLiteral("Logs/Hearthstone_2026_12_17_08_00_00"));
        QVERIFY(QDir().mkpath(second));
        rewrite(second + QStringLiteral("/Power.log"), Game + Game);
        QTRY_COMPARE_WITH_TIMEOUT(reader.Tracker().GameCount(), 2, 2000);
        QCOMPARE(int(over.size()), overBefore + 1);
        QCOMPARE(reader.LogFolder(), second);

        running = false;
        QTRY_VERIFY_WITH_TIMEOUT(!reader.Polling(), TMatchLogReader::ProcessCheckMs + 2000);
    }
};

QTEST_GUILESS_MAIN(TestLogTail)
#include "tst_logtail.moc"
