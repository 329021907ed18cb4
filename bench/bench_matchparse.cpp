// Match tracker benchmark: the recorded game logs of ../shared/data/logs (all together, from
// memory) through the line splitter, the line parser and the game state, as MB/s (the median of
// the runs); then the resident size of "mirvahs --replay-log" on the largest log and on all the
// logs twice over in one file (over 20 games one after another).
// Usage: bench_matchparse [RUNS]

#include "BenchTiming.h"

#include "CardMove.h"
#include "LineSplitter.h"
#include "MatchTracker.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString LogDir = QStringLiteral(MIRVAHS_BIN_DIR "/../../../shared/data/logs");

// The moves printed and the games seen, as a check that the work was done.
struct TResult {
    qsizetype moves = 0;
    int games = 0;
};

TResult track(const QByteArrayList& logs)
{
    TResult result;
    for (const QByteArray& log : logs) {
        TMatchTracker tracker([&result](const TCardMove&) { ++result.moves; });
        TLineSplitter splitter;
        const auto feed = [&tracker](QByteArrayView line) { tracker.ReadLine(line); };
        splitter.Feed(log, feed);
        splitter.Finish(feed);
        tracker.Finish();
        result.games += tracker.GameCount();
    }
    return result;
}

// The peak resident size in MB of the program replaying path.
double replayRssMb(const QString& path)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        const QByteArray file = path.toLocal8Bit();
        execl(MIRVAHS_BIN_DIR "/mirvahs", "mirvahs", "--replay-log", file.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 15;
    const QDir dir(LogDir);
    QByteArrayList logs;
    qint64 bytes = 0;
    QString largest;
    qint64 largestSize = 0;
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.log")}, QDir::Files, QDir::Name)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        logs.append(file.readAll());
        bytes += logs.last().size();
        if (info.size() > largestSize) {
            largestSize = info.size();
            largest = info.filePath();
        }
    }
    if (logs.isEmpty()) {
        std::fprintf(stderr, "no logs in %s\n", qPrintable(LogDir));
        return 1;
    }
    QList<double> rates;
    TResult result;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        result = track(logs);
        rates.append(double(bytes) / 1e6 / (double(clock.nsecsElapsed()) / 1e9));
    }
    std::printf("%d logs, %.2f MB, %d games, %lld friendly moves\n", int(logs.size()), double(bytes) / 1e6,
                result.games, static_cast<long long>(result.moves));
    std::printf("parse + game state: median %.1f MB/s (runs %d, min %.1f, max %.1f)\n", median(rates), runs,
                *std::min_element(rates.begin(), rates.end()), *std::max_element(rates.begin(), rates.end()));

    QTemporaryDir scratch;
    QFile twice(scratch.filePath(QStringLiteral("twice.log")));
    if (twice.open(QIODevice::WriteOnly)) {
        for (int round = 0; round < 2; ++round)
            for (const QByteArray& log : logs)
                twice.write(log.endsWith('\n') ? log : log + '\n');
        twice.close();
    }
    std::printf("--replay-log RSS: largest log (%s, %.2f MB) %.1f MB; all logs twice (%d games) %.1f MB\n",
                qPrintable(QFileInfo(largest).fileName()), double(largestSize) / 1e6, replayRssMb(largest),
                result.games * 2, replayRssMb(twice.fileName()));
    return 0;
}
