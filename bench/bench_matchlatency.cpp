// Match tracker beside a running game, on a display: a writer appends a recorded game log at
// the pace of its own clock into a game folder laid out as a Wine prefix's, the log reader
// follows it and the match page shows it. Prints (a) the time from a line's write to the page
// showing it (p50, p95, p99, max over the bursts written), (b) the processor time of this
// program per second of game (reader, page and writer together), and (c) the processor time
// while no game runs: the reader checking for the game's process every few seconds against the
// same program without the reader.
// Usage: bench_matchlatency [SECONDS]   (each of the three phases; 60 by default)

#include "CardTable.h"
#include "GameProcess.h"
#include "MatchLogReader.h"
#include "MatchState.h"
#include "PowerLogLine.h"
#include "uMatch.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

const QString DataDir = QStringLiteral(MIRVAHS_BIN_DIR "/../../../shared/data");

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(qMin(values.size() - 1, qsizetype(double(values.size()) * p)));
}

// The program's own event loop for ms milliseconds (no polling of ours); the processor time it took.
double runFor(int ms)
{
    const double before = cpuMs();
    QTimer::singleShot(ms, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    return cpuMs() - before;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? qMax(5, atoi(argv[1])) : 60;
    QFile source(DataDir + QStringLiteral("/logs/upload-2hwp7nDJMyWvrHQGBYTvVM.power.log"));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no recorded log under %s\n", qPrintable(DataDir));
        return 1;
    }
    const QByteArrayList lines = source.readAll().split('\n');

    // (c) first: no game.
    const double without = runFor(seconds * 1000);
    QTemporaryDir prefix;
    const QString game = prefix.filePath(QStringLiteral("drive_c/Program Files (x86)/Hearthstone"));
    const QString session = game + QStringLiteral("/Logs/Hearthstone_2026_12_17_08_00_00");
    QDir().mkpath(session);
    bool running = false;
    TMatchLogReader reader([&running] { return running || TGameProcess::IsRunning(); });
    TMatchState state([&]() -> const TMatchTracker& { return reader.Tracker(); });
    state.SetCards(TCardTable::ReadFile(DataDir + QStringLiteral("/cards-all.json")));
    TMatchPage page;
    page.resize(280, 700);
    page.show();
    QObject::connect(&state, &TMatchState::viewChanged, &page, &TMatchPage::ShowView);
    QObject::connect(&reader, &TMatchLogReader::Changed, &state, &TMatchState::Refresh);
    reader.SetGameFolder(game);
    const double with = runFor(seconds * 1000);
    std::printf("no game, %d s: processor %.1f ms without the reader, %.1f ms with it (watching the logs folder)\n",
                seconds, without, with);

    // (a) and (b): the game written at its own pace.
    QFile power(session + QStringLiteral("/Power.log"));
    power.open(QIODevice::WriteOnly);
    running = true;
    QList<QPair<qint64, qint64>> written;
    QList<double> latencies;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&reader, &TMatchLogReader::Changed, &page, [&] {
        while (!written.isEmpty() && written.first().first <= reader.PowerOffset())
            latencies.append(double(clock.nsecsElapsed() - written.takeFirst().second) / 1e6);
    });
    qsizetype next = 0;
    qint64 firstLineMs = -1;
    QTimer writer;
    writer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&writer, &QTimer::timeout, &page, [&] {
        QByteArray burst;
        while (next < lines.size()) {
            TPowerLogLine parts;
            const int ms = TPowerLogLine::Split(lines[next], &parts) ? parts.msOfDay : -1;
            if (ms >= 0 && firstLineMs < 0)
                firstLineMs = ms;
            if (ms >= 0 && ms - firstLineMs > clock.elapsed())
                break;
            burst += lines[next++] + '\n';
        }
        if (burst.isEmpty())
            return;
        power.write(burst);
        power.flush();
        written.append({power.pos(), clock.nsecsElapsed()});
    });
    writer.start(10);
    const double used = runFor(seconds * 1000);
    std::printf("game at its pace, %d s, %lld lines: line to page p50 %.1f ms, p95 %.1f ms, p99 %.1f ms, max %.1f ms "
                "(%lld bursts)\n",
                seconds, static_cast<long long>(next), percentile(latencies, 0.5), percentile(latencies, 0.95),
                percentile(latencies, 0.99), percentile(latencies, 1.0), static_cast<long long>(latencies.size()));
    std::printf("processor while the game runs: %.2f %% of one core\n", used / (seconds * 10.0));
    return 0;
}
