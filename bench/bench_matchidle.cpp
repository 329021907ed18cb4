// Match tracking's cost in the whole program (the application object with its windows, against
// the demo site on loopback, the main panel shown), on a display:
// (a) processor time and context switches of the program while no game runs, over SECONDS,
//     with "对局记牌" off, then on (watching a game folder laid out as a Wine prefix's), then off
//     again (the two "off" phases show the noise);
// (b) GAMES recorded games replayed one after another into one Power.log of a session folder,
//     with a process of the game's name running, the match page shown: the program's resident
//     memory before the first game, after the first and after the last (and some between), and
//     its processor time over the replay. The writer appends each game at WRITE_KBPS (faster
//     than the game writes) and waits for the reader to have read it before the next.
// Usage: bench_matchidle [SECONDS (60)] [GAMES (20)] [WRITE_KBPS (400)]

#include "../tests/ui/MainPanelTestEnv.h"
#include "../tests/ui/MainPanelTestSite.h"

#include "AppLifetime.h"
#include "DeckCode.h"
#include "MatchLogReader.h"
#include "MatchTracking.h"
#include "MirvahsApp.h"
#include "uMain.h"
#include "uStart.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

const QString DataDir = QStringLiteral(MIRVAHS_BIN_DIR "/../../../shared/data");
const QString Upload = DataDir + QStringLiteral("/logs/upload-2hwp7nDJMyWvrHQGBYTvVM");

struct TUsage {
    double cpuMs = 0;
    long switches = 0; // voluntary and involuntary context switches: the wake-ups
};

TUsage usage()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3,
            u.ru_nvcsw + u.ru_nivcsw};
}

double rssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The program's own event loop for ms milliseconds; what it used meanwhile.
TUsage runFor(int ms)
{
    const TUsage before = usage();
    QTimer::singleShot(ms, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    const TUsage after = usage();
    return {after.cpuMs - before.cpuMs, after.switches - before.switches};
}

// Runs the event loop until done() or the timeout; whether done() came true.
bool runUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        runFor(20);
    }
    return true;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The deck the recorded game's player declared, as a deck code (cards named by the shared table).
QString declaredDeckCode()
{
    QHash<QString, qint64> dbfOf;
    for (const QJsonValue& card : QJsonDocument::fromJson(readAll(DataDir + QStringLiteral("/cards-all.json"))).array())
        dbfOf.insert(card.toObject().value("id").toString(), card.toObject().value("dbf").toInteger());
    const QJsonArray cards = QJsonDocument::fromJson(readAll(Upload + QStringLiteral(".descriptor.json")))
                                 .object()
                                 .value("upload_metadata")
                                 .toObject()
                                 .value("player1")
                                 .toObject()
                                 .value("deck")
                                 .toArray();
    TDeckCode::TDeck deck;
    deck.heroes.append(TDeckCode::HeroForPf(1));
    for (const QJsonValue& card : cards) {
        const qint64 dbf = dbfOf.value(card.toString());
        if (dbf <= 0)
            continue;
        if (!deck.cards.isEmpty() && deck.cards.last().id == dbf)
            ++deck.cards.last().copies;
        else
            deck.cards.append({dbf, 1, 0});
    }
    return TDeckCode::Encode(deck);
}

void printUsage(const char* what, const TUsage& used, int seconds)
{
    std::printf("%-28s processor %8.1f ms (%.3f %% of one core), %6ld context switches\n", what, used.cpuMs,
                used.cpuMs / (seconds * 10.0), used.switches);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? qMax(5, atoi(argv[1])) : 60;
    const int games = argc > 2 ? qMax(1, atoi(argv[2])) : 20;
    const int kbps = argc > 3 ? qMax(10, atoi(argv[3])) : 400;
    const QByteArray game = readAll(Upload + QStringLiteral(".power.log"));
    const QString code = declaredDeckCode();
    if (game.isEmpty() || code.isEmpty()) {
        std::fprintf(stderr, "no recorded game under %s\n", qPrintable(DataDir));
        return 1;
    }

    TAppLifetime::ConfigureApplication();
    TMainPanelTestEnv env;
    TMainPanelTestSite site;
    if (!env.Setup() || !site.Start(env.AppDir())) {
        std::fprintf(stderr, "bench_matchidle: the demo site does not start\n");
        return 1;
    }
    TMirvahsApp mirvahs(site.Paths(), site.Deploy());
    mirvahs.Start();
    if (!runUntil([&] { return mirvahs.StartWindow()->isVisible(); }, 20000)) {
        std::fprintf(stderr, "bench_matchidle: no start window\n");
        return 1;
    }
    mirvahs.EnterMainPanel();
    mirvahs.MainPanel()->ShowMainPanel();
    THsConfig& config = mirvahs.Config();
    TMatchTracking& tracking = *mirvahs.MatchTracking();
    // The panel's lists and pictures are in before anything is measured.
    runFor(10000);

    // A Wine prefix with the game and its settings folder.
    QTemporaryDir prefix;
    const QString gameFolder = prefix.filePath(QStringLiteral("drive_c/Program Files (x86)/Hearthstone"));
    const QString session = gameFolder + QStringLiteral("/Logs/Hearthstone_2026_12_17_08_00_00");
    QDir().mkpath(session);
    QDir().mkpath(prefix.filePath(QStringLiteral("drive_c/users/player/AppData/Local/Blizzard/Hearthstone")));
    const auto turn = [&](bool on) {
        config.Set(&THSConfigVar::HS_MatchTrack, on);
        config.Set(&THSConfigVar::HS_MatchConsented, true);
        config.Set(&THSConfigVar::HS_MatchShowPage, true);
        config.Set(&THSConfigVar::HS_MatchGameFolder, gameFolder);
        tracking.Apply();
        runFor(2000);
    };

    std::printf("no game, %d s each (load before: %s)\n", seconds,
                qPrintable(QString::fromUtf8(readAll(QStringLiteral("/proc/loadavg"))).trimmed()));
    turn(false);
    printUsage("  tracking off:", runFor(seconds * 1000), seconds);
    turn(true);
    if (tracking.Reader()->GameFolder().isEmpty() ||
        !QFile::exists(
            prefix.filePath(QStringLiteral("drive_c/users/player/AppData/Local/Blizzard/Hearthstone/log.config"))))
        std::fprintf(stderr, "bench_matchidle: tracking did not start on the prefix\n");
    printUsage("  tracking on, watching:", runFor(seconds * 1000), seconds);
    turn(false);
    printUsage("  tracking off again:", runFor(seconds * 1000), seconds);

    // (b) The games, with the game's process running.
    QTemporaryDir bin;
    const QString gameProcess = bin.filePath(QStringLiteral("Hearthstone.exe"));
    QFile::copy(QStringLiteral("/bin/sleep"), gameProcess);
    QProcess running;
    running.start(gameProcess, {QStringLiteral("3600")});
    if (!running.waitForStarted(10000)) {
        std::fprintf(stderr, "bench_matchidle: no game process\n");
        return 1;
    }
    turn(true);
    QFile power(session + QStringLiteral("/Power.log"));
    QFile decks(session + QStringLiteral("/Decks.log"));
    if (!power.open(QIODevice::WriteOnly) || !decks.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "bench_matchidle: cannot write the logs\n");
        return 1;
    }
    const qint64 chunk = qint64(kbps) * 1024 / 100; // per 10 ms
    TMatchLogReader& reader = *tracking.Reader();
    const double before = rssMb();
    std::printf("%d games of %lld bytes, written at %d KB/s\n", games, static_cast<long long>(game.size()), kbps);
    std::printf("  RSS before the first game: %.1f MB\n", before);
    double afterFirst = before;
    QElapsedTimer wall;
    wall.start();
    const TUsage replayStart = usage();
    for (int g = 1; g <= games; ++g) {
        decks.write("I 08:00:00.0000000 Finding Game With Deck:\nI 08:00:00.0000000 ### Bench\n"
                    "I 08:00:00.0000000 # Deck ID: 1\nI 08:00:00.0000000 " +
                    code.toLatin1() + '\n');
        decks.flush();
        qint64 at = 0;
        while (at < game.size()) {
            // Whole lines only, as the game writes them.
            qint64 end = qMin(game.size(), at + chunk);
            const qint64 newline = game.indexOf('\n', end - 1);
            end = newline < 0 ? game.size() : newline + 1;
            power.write(game.constData() + at, end - at);
            power.flush();
            at = end;
            runFor(10);
        }
        if (!runUntil([&] { return reader.PowerOffset() == power.size(); }, 30000))
            std::fprintf(stderr, "bench_matchidle: game %d not read in 30 s\n", g);
        runFor(200);
        if (g == 1)
            afterFirst = rssMb();
        if (g == 1 || g == 5 || g == 10 || g == games)
            std::printf("  RSS after game %2d: %.1f MB (page %s)\n", g, rssMb(),
                        mirvahs.MainPanel()->CurrentPage() == PageMatch ? "shown" : "not shown");
    }
    const TUsage replay = usage();
    const double replaySeconds = double(wall.elapsed()) / 1000.0;
    std::printf("  growth from game 1 to game %d: %+.1f MB; from before the first: %+.1f MB\n", games,
                rssMb() - afterFirst, rssMb() - before);
    std::printf("  replay %.1f s: processor %.0f ms (%.1f %% of one core, writer included)\n", replaySeconds,
                replay.cpuMs - replayStart.cpuMs, (replay.cpuMs - replayStart.cpuMs) / (replaySeconds * 10.0));
    running.kill();
    running.waitForFinished(10000);
    return 0;
}
