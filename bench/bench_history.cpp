// Match history benchmark: a store of 50,000 made-up games (HistoryGames.h: five years of a
// heavy player), then
// - a game's insert as a live game is written (synchronous=FULL) and in bulk (an import);
// - the file's size per game;
// - every figure the history window shows at once (summary, per opponent hero, per day, first
//   or second, the decks, the first page of the game list, one deck's card win rates), warm (the
//   same connection again) and cold (a new connection: the file opened and checked);
// - "mirvahs --history-stats --by opponent-class" against "mirvahs --version" on that store;
// - the import of the shared recorded logs, as MB/s.
// Usage: bench_history [GAMES] [RUNS]

#include "BenchTiming.h"

#include "HistoryGames.h"
#include "HistoryImport.h"
#include "HistoryQuery.h"
#include "HistoryStore.h"
#include "SqlStatement.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QString LogDir = QStringLiteral(MIRVAHS_BIN_DIR "/../../../shared/data/logs");

double ms(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// Everything the window shows at once (the overview and the first page of the game list); the
// number of rows, as a check.
qsizetype windowFigures(sqlite3* db)
{
    const THistoryQuery all(db, {});
    const THistoryQuery::TOverview overview = all.Overview();
    return overview.byOpponentHero.size() + overview.timeline.size() + overview.decks.size() + all.Games(0, 50).size();
}

double runProgram(const QString& program, const QStringList& args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    process.start(program, args);
    process.waitForFinished(60000);
    return process.exitCode() == 0 ? ms(clock) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int games = argc > 1 ? QByteArray(argv[1]).toInt() : 50000;
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 9;
    QTemporaryDir dir;
    dir.setAutoRemove(!qEnvironmentVariableIsSet("MIRVAHS_BENCH_KEEP"));
    const QString file = dir.filePath(QStringLiteral("Data/history.sqlite"));

    // Bulk inserts, then live ones.
    QElapsedTimer clock;
    {
        THistoryStore store(file);
        store.SetDurable(false);
        clock.start();
        for (int i = 0; i < games; ++i)
            store.Add(HistoryGames::Game(i));
        const double bulk = ms(clock) / games;
        store.SetDurable(true);
        QList<double> live;
        for (int i = games; i < games + 200; ++i) {
            clock.start();
            store.Add(HistoryGames::Game(i));
            live.append(ms(clock));
        }
        std::sort(live.begin(), live.end());
        std::printf("insert: bulk %.3f ms/game, live median %.2f ms, p95 %.2f ms\n", bulk, median(live),
                    live.at(live.size() * 95 / 100));
        TSqlStatement::Exec(store.Db(), "PRAGMA wal_checkpoint(TRUNCATE)");
    }
    const qint64 size = QFileInfo(file).size();
    std::printf("file: %.1f MB for %d games, %.0f bytes per game\n", size / 1e6, games + 200,
                double(size) / (games + 200));

    // The window's figures: cold (a new connection each time), then warm.
    QList<double> cold, open, warm;
    qsizetype rows = 0;
    for (int run = 0; run < runs; ++run) {
        clock.start();
        THistoryStore store(file);
        store.Open();
        open.append(ms(clock));
        if (run == 0) {
            QElapsedTimer check;
            check.start();
            store.Check();
            std::printf("full check of the store (imports only): %.1f ms\n", ms(check));
            continue;
        }
        rows = windowFigures(store.Db());
        cold.append(ms(clock));
    }
    THistoryStore store(file);
    store.Open();
    for (int run = 0; run < runs; ++run) {
        clock.start();
        windowFigures(store.Db());
        warm.append(ms(clock));
    }
    std::printf("window figures (%lld rows): warm %.1f ms, cold %.1f ms (of which opening the file %.1f ms)\n",
                qlonglong(rows), median(warm), median(cold), median(open));
    for (const auto& [name, query] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"overview by week", [&] { THistoryQuery(store.Db(), {}).Overview(true); }},
             {"game page at 25,000", [&] { THistoryQuery(store.Db(), {}).Games(25000, 50); }},
             {"a game's cards", [&] { THistoryQuery::Cards(store.Db(), 1234); }},
             {"deck card rates", [&] {
                  THistoryFilter deck;
                  deck.deckCode = HistoryGames::Game(0).deckCode;
                  THistoryQuery(store.Db(), deck).CardRates();
              }}}) {
        QList<double> times;
        for (int run = 0; run < runs; ++run) {
            clock.start();
            query();
            times.append(ms(clock));
        }
        std::printf("  %s: %.2f ms\n", name, median(times));
    }

    // The command line on that store, beside a copy of the program.
    const QString program = dir.filePath(QStringLiteral("mirvahs"));
    if (QFile::copy(QStringLiteral(MIRVAHS_BIN_DIR "/mirvahs"), program)) {
        QFile(dir.filePath(QStringLiteral("portable"))).open(QIODevice::WriteOnly);
        // The same program on an empty store: its start, Qt's and the store's opening.
        const QString emptyDir = dir.filePath(QStringLiteral("empty"));
        QDir().mkpath(emptyDir);
        const QString emptyProgram = emptyDir + QStringLiteral("/mirvahs");
        QFile::copy(program, emptyProgram);
        QFile(emptyDir + QStringLiteral("/portable")).open(QIODevice::WriteOnly);
        const QStringList args{QStringLiteral("--history-stats"), QStringLiteral("--by"),
                               QStringLiteral("opponent-class")};
        QList<double> stats, empty, version;
        for (int run = 0; run < runs; ++run) {
            version.append(runProgram(program, {QStringLiteral("--version")}));
            empty.append(runProgram(emptyProgram, args));
            stats.append(runProgram(program, args));
        }
        std::printf("--history-stats --by opponent-class: %.1f ms; on an empty store %.1f ms (%.1f ms beyond it); "
                    "--version %.1f ms\n",
                    median(stats), median(empty), median(stats) - median(empty), median(version));
    }

    // Import of the shared logs, all of them in one file, three times.
    const QStringList names = QDir(LogDir).entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
    QByteArray all;
    for (const QString& name : names) {
        QFile log(LogDir + QLatin1Char('/') + name);
        if (log.open(QIODevice::ReadOnly))
            all += log.readAll();
    }
    if (!all.isEmpty()) {
        // Three files of the same games: the second and the third are known games.
        QStringList files;
        for (int i = 0; i < 3; ++i) {
            files.append(dir.filePath(QStringLiteral("Power%1.log").arg(i)));
            QFile out(files.last());
            out.open(QIODevice::WriteOnly);
            out.write(all);
        }
        QList<double> rates;
        int added = 0, known = 0;
        for (int run = 0; run < qMax(1, runs / 3); ++run) {
            THistoryStore fresh(dir.filePath(QStringLiteral("import%1.sqlite").arg(run)));
            fresh.SetDurable(false);
            clock.start();
            const THistoryImport::TResult result = THistoryImport::Run(fresh, files);
            rates.append(double(result.bytes) / 1e6 / (ms(clock) / 1000));
            added = result.added;
            known = result.known;
        }
        std::printf("import: %.1f MB/s (%.1f MB, %d games added, %d known)\n", median(rates), 3 * all.size() / 1e6,
                    added, known);
    }
    return 0;
}
