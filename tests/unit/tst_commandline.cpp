/*
 * Tests TCommandLine::Parse, which turns an argument list and a version string into an action, an
 * exit code and output text. It then runs the built program to check that the answers reach a real
 * process. Parse gets "9.8.7", so the version output can be matched exactly. Every refused row
 * exits with 2 and its output must also contain Usage(). The process test removes the display
 * variables to show that printing and refusing need no display.
 */
#include "CommandLine.h"

#include <QProcess>
#include <QTest>

using TAction = TCommandLine::TAction;

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("contains");

        // Actions are compared as ints, so the data columns are plain int.
        const int run = int(TAction::Run);
        const int print = int(TAction::Print);
        const int refuse = int(TAction::Refuse);
        QTest::newRow("none") << QStringList() << run << 0 << QString();
        QTest::newRow("version") << QStringList{"--version"} << print << 0 << "mirvahs 9.8.7\n";
        QTest::newRow("help") << QStringList{"--help"} << print << 0 << "Usage: mirvahs";
        QTest::newRow("-h") << QStringList{"-h"} << print << 0 << "Usage: mirvahs";
        // Help wins even after an unknown option.
        QTest::newRow("help after unknown") << QStringList{"--bogus", "--help"} << print << 0 << "Usage:";
        // Qt's own platform, display, style and reverse options are let through, and the program
        // still runs.
        QTest::newRow("qt platform") << QStringList{"-platform", "offscreen"} << run << 0 << QString();
        QTest::newRow("qt display, style, reverse")
            << QStringList{"-display", ":9", "-style", "Fusion", "-reverse"} << run << 0 << QString();
        // The word after -stylesheet is taken as its value, not as a request for help.
        QTest::newRow("value looks like help") << QStringList{"-stylesheet", "--help"} << run << 0 << QString();
        QTest::newRow("qt option without value") << QStringList{"-platform"} << refuse << 2 << "needs a value";
        QTest::newRow("unknown long") << QStringList{"--bogus"} << refuse << 2 << "unknown option --bogus";
        QTest::newRow("unknown short") << QStringList{"-v"} << refuse << 2 << "unknown option -v";
        // A Qt option outside the accepted few is refused like any unknown option.
        QTest::newRow("other qt option") << QStringList{"-qwindowgeometry", "1x1"} << refuse << 2 << "unknown option";
        // The name=value form is not split, so the whole word is an unknown option.
        QTest::newRow("joined value") << QStringList{"--version=1"} << refuse << 2 << "unknown option";
        QTest::newRow("positional") << QStringList{"file.txt"} << refuse << 2 << "unexpected argument file.txt";
        // An empty string still counts as a positional argument.
        QTest::newRow("empty") << QStringList{""} << refuse << 2 << "unexpected argument";
        QTest::newRow("replay a log") << QStringList{"--replay-log", "Power.log"} << int(TAction::ReplayLog) << 0
                                      << QString();
        QTest::newRow("replay without a file") << QStringList{"--replay-log"} << refuse << 2 << "needs a file";
        const int find = int(TAction::FindCard);
        QTest::newRow("find card") << QStringList{"--find-card", "hqs"} << find << 0 << QString();
        QTest::newRow("find card in file")
            << QStringList{"--cards", "/x/cards.json", "--find-card", "火球"} << find << 0 << QString();
        QTest::newRow("find card without keyword") << QStringList{"--find-card"} << refuse << 2 << "needs a value";
        // --cards only modifies --find-card and is refused on its own; the same rule ties --games
        // to --replay-log and --by to --history-stats.
        QTest::newRow("cards alone") << QStringList{"--cards", "a.json"} << refuse << 2 << "--cards needs --find-card";
        const int replay = int(TAction::ReplayLog);
        QTest::newRow("replay games") << QStringList{"--replay-log", "Power.log", "--games"} << replay << 0
                                      << QString();
        QTest::newRow("games alone") << QStringList{"--games"} << refuse << 2 << "--games needs --replay-log";
        // Import takes more than one path after the option.
        QTest::newRow("import") << QStringList{"--history-import", "a.log", "Logs"} << int(TAction::HistoryImport) << 0
                                << QString();
        QTest::newRow("import nothing") << QStringList{"--history-import"} << refuse << 2 << "needs a file or folder";
        const int stats = int(TAction::HistoryStats);
        QTest::newRow("stats") << QStringList{"--history-stats"} << stats << 0 << QString();
        QTest::newRow("stats by class with cards")
            << QStringList{"--history-stats", "--by", "opponent-class", "--cards", "c.json"} << stats << 0 << QString();
        // --by takes only a fixed set of keys, and hero is not one of them.
        QTest::newRow("stats by nonsense")
            << QStringList{"--history-stats", "--by", "hero"} << refuse << 2 << "--by takes";
        QTest::newRow("by alone") << QStringList{"--by", "deck"} << refuse << 2 << "--by needs --history-stats";
        QTest::newRow("export") << QStringList{"--history-export", "x.csv"} << int(TAction::HistoryExport) << 0
                                << QString();
        QTest::newRow("export without file") << QStringList{"--history-export"} << refuse << 2 << "needs a value";
        // Only one command is allowed per run.
        QTest::newRow("two commands") << QStringList{"--history-stats", "--replay-log", "x"} << refuse << 2 << "one of";
        // The escape character is shown as "?" in the message, so the error text does not carry
        // the raw control byte.
        QTest::newRow("control characters") << QStringList{"-\x1b[2J"} << refuse << 2 << "unknown option -?[2J";
    }

    void parse()
    {
        QFETCH(QStringList, args);
        QFETCH(int, action);
        QFETCH(int, exitCode);
        QFETCH(QString, contains);
        const TCommandLine line = TCommandLine::Parse(args, QStringLiteral("9.8.7"));
        QCOMPARE(int(line.action), action);
        QCOMPARE(line.exitCode, exitCode);
        // An empty expected text is contained in any output, so those rows check only the action
        // and the exit code.
        QVERIFY2(line.output.contains(contains), qPrintable(line.output));
        if (line.action == TAction::Refuse)
            QVERIFY(line.output.contains(TCommandLine::Usage()));
    }

    // The real program answers without a display and without the running copy's lock.
    void programPrintsWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("onStdout");
        QTest::newRow("version") << QStringList{"--version"} << 0 << true;
        QTest::newRow("help") << QStringList{"--help"} << 0 << true;
        QTest::newRow("unknown") << QStringList{"--nope"} << 2 << false;
        // A missing file or a folder exits with 1, not with the usage error 2.
        QTest::newRow("replay a missing log") << QStringList{"--replay-log", "/nonexistent/Power.log"} << 1 << false;
        QTest::newRow("replay a folder") << QStringList{"--replay-log", QStringLiteral(MIRVAHS_SOURCE_DIR)} << 1
                                         << false;
    }

    void programPrintsWithoutDisplay()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(bool, onStdout);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removing these variables leaves the program no display or platform plugin choice, so the
        // answer must come before any window setup.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(MIRVAHS_BIN_DIR "/mirvahs"), args);
        // A hang beyond ten seconds fails the row instead of blocking the suite.
        QVERIFY(program.waitForFinished(10000));
        // NormalExit rules out a crash, so the exit code below is the one the program chose.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        const QByteArray out = program.readAllStandardOutput();
        const QByteArray err = program.readAllStandardError();
        // Exactly one stream has output: stdout for printed answers, stderr for refusals and
        // errors.
        QCOMPARE(out.isEmpty(), !onStdout);
        QCOMPARE(err.isEmpty(), onStdout);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
