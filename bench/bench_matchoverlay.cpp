// The overlay over a running game, on a display: a stand-in for the game's window (the test's
// "Hearthstone.exe"), a writer appending a recorded game log at the pace of its own clock into
// a game folder laid out as a Wine prefix's, the log reader following it and the overlay shown
// over the stand-in with the match's view. Prints (a) the time from a line's write to the
// overlay painting it (p50, p95, max), (b) the processor time of this program per second of
// game, with the paints, (c) the resident memory the overlay added once shown, and (d) with no
// game, the processor time and context switches of the event loop with the overlay's control
// against without it.
// Usage: bench_matchoverlay [SECONDS [off]]   (each phase; 30 by default; "off": the same with
// the overlay turned off, the reader and the view alone)

#include "CardTable.h"
#include "CardsLeft.h"
#include "MatchLogReader.h"
#include "MatchOverlayControl.h"
#include "MatchState.h"
#include "OpponentHand.h"
#include "PowerLogLine.h"
#include "TextLabel.h"
#include "uMatchOverlay.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

const QString DataDir = QStringLiteral(MIRVAHS_BIN_DIR "/../../../shared/data");
const QString StandIn = QStringLiteral(MIRVAHS_BIN_DIR "/../tests/standin/Hearthstone.exe");
const QString Upload = DataDir + QStringLiteral("/logs/upload-2hwp7nDJMyWvrHQGBYTvVM");

struct TUsage {
    double cpuMs = 0;
    long switches = 0;
};

TUsage usage()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3,
            u.ru_nvcsw + u.ru_nivcsw};
}

long rssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(qMin(values.size() - 1, qsizetype(double(values.size()) * p)));
}

TUsage runFor(int ms)
{
    const TUsage before = usage();
    QTimer::singleShot(ms, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    const TUsage after = usage();
    return {after.cpuMs - before.cpuMs, after.switches - before.switches};
}

QList<TCardsLeft::TDeckCard> declaredDeck()
{
    QFile file(Upload + QStringLiteral(".descriptor.json"));
    file.open(QIODevice::ReadOnly);
    const QJsonArray cards = QJsonDocument::fromJson(file.readAll())
                                 .object()["upload_metadata"]
                                 .toObject()["player1"]
                                 .toObject()["deck"]
                                 .toArray();
    QList<TCardsLeft::TDeckCard> deck;
    for (const QJsonValue& card : cards)
        if (!deck.isEmpty() && deck.last().cardId == card.toString())
            ++deck.last().count;
        else
            deck.append({card.toString(), 1});
    return deck;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? qMax(5, atoi(argv[1])) : 30;
    QFile source(Upload + QStringLiteral(".power.log"));
    if (!source.open(QIODevice::ReadOnly) || !QFile::exists(StandIn)) {
        std::fprintf(stderr, "needs the recorded log under %s and the stand-in %s\n", qPrintable(DataDir),
                     qPrintable(StandIn));
        return 1;
    }
    const QByteArrayList lines = source.readAll().split('\n');
    const QList<TCardsLeft::TDeckCard> deck = declaredDeck();

    // The program's own windows are up before the overlay is (the fonts, the toolkit's caches).
    QLabel panel(QStringLiteral("岚鹿卡匣 对局 剩余 22 张 下一张"));
    panel.setFont(TTextLabel::YaHei(13));
    panel.resize(280, 700);
    panel.show();
    runFor(1000);

    // (d) No game: the event loop alone, then with the overlay's control turned on.
    const TUsage bare = runFor(seconds * 1000);
    TMatchOverlayControl control;
    TMatchOverlayOptions options;
    options.enabled = true;
    control.SetOptions(options);
    control.ShowView(TMatchView());
    const bool off = argc > 2 && QByteArray(argv[2]) == "off";
    const TUsage idle = runFor(seconds * 1000);
    std::printf("no game, %d s: processor %.1f ms and %ld context switches without the overlay, %.1f ms and %ld "
                "with it turned on\n",
                seconds, bare.cpuMs, bare.switches, idle.cpuMs, idle.switches);

    QProcess game;
    game.start(StandIn, {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1280"), QStringLiteral("720")});
    game.waitForReadyRead(5000);
    QTemporaryDir prefix;
    const QString folder = prefix.filePath(QStringLiteral("drive_c/Program Files (x86)/Hearthstone"));
    const QString session = folder + QStringLiteral("/Logs/Hearthstone_2026_12_17_08_00_00");
    QDir().mkpath(session);
    TMatchLogReader reader([] { return true; });
    // The view as the program makes it: the tracking side's state, named from the card table.
    TMatchState state([&]() -> const TMatchTracker& { return reader.Tracker(); });
    state.SetCards(TCardTable::ReadFile(DataDir + QStringLiteral("/cards-all.json")));
    state.ChooseCards(QStringLiteral("deck"), deck);
    QObject::connect(&state, &TMatchState::viewChanged, &control, &TMatchOverlayControl::ShowView);
    reader.SetGameFolder(folder);
    QFile power(session + QStringLiteral("/Power.log"));
    power.open(QIODevice::WriteOnly);

    QList<QPair<qint64, qint64>> written; // the log's size after a burst, when it was written
    QList<double> latencies;
    QElapsedTimer clock;
    clock.start();
    const long rssBefore = rssKb();
    long rssShown = 0;
    qint64 shownAt = -1;
    QObject::connect(&control, &TMatchOverlayControl::shownChanged, &control, [&](bool shown) {
        if (shown && shownAt < 0)
            shownAt = clock.elapsed();
    });
    QObject::connect(&reader, &TMatchLogReader::Changed, &control, [&] {
        state.Refresh();
        QList<qint64> covered;
        while (!written.isEmpty() && written.first().first <= reader.PowerOffset())
            covered.append(written.takeFirst().second);
        // The overlay paints in this pass of the event loop when the view changed.
        QTimer::singleShot(0, &control, [&, covered] {
            // Timed once the overlay is up; its first showing is printed apart.
            for (qint64 at : covered)
                if (shownAt >= 0 && at / 1000000 > shownAt)
                    latencies.append(double(clock.nsecsElapsed() - at) / 1e6);
        });
    });
    qsizetype next = 0;
    qint64 firstLineMs = -1;
    QTimer writer;
    writer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&writer, &QTimer::timeout, &control, [&] {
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
    if (off) {
        options.enabled = false;
        control.SetOptions(options);
    }
    writer.start(10);
    const TUsage used = runFor(seconds * 1000);
    rssShown = rssKb();
    const int paints = control.DeckWindow() ? control.DeckWindow()->PaintCount() : 0;
    std::printf("game at its pace, %d s, %lld lines, overlay %s (%s): line to overlay p50 %.1f ms, p95 %.1f ms, max "
                "%.1f ms (%lld bursts), %d paints\n",
                seconds, static_cast<long long>(next), control.Why().isEmpty() ? "shown" : "NOT shown",
                qPrintable(control.Why()), percentile(latencies, 0.5), percentile(latencies, 0.95),
                percentile(latencies, 1.0), static_cast<long long>(latencies.size()), paints);
    std::printf("overlay first shown %lld ms after the first line was written\n", static_cast<long long>(shownAt));
    std::printf("processor while the game runs: %.2f %% of one core\n", used.cpuMs / (seconds * 10.0));
    std::printf("resident memory: %ld kB before the game, %ld kB at its end (+%ld kB)\n", rssBefore, rssShown,
                rssShown - rssBefore);
    game.closeWriteChannel();
    game.waitForFinished(3000);
    return 0;
}
