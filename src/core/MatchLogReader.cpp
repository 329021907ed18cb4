/*
 * Follows the game's log files. A timer calls tick, which polls fast while the game runs and
 * slowly otherwise. ReadNow looks for a changed log folder, then reads the decks tail and the
 * power tail, each in slices of SliceBytes. Each power line feeds the clock and the match tracker.
 * Signals report a new game, new data, and state that was started over.
 */
#include "MatchLogReader.h"

#include "LogFolder.h"
#include "PowerLogLine.h"

TMatchLogReader::TMatchLogReader(std::function<bool()> gameRunning, QObject* parent)
    : QObject(parent), FGameRunning(std::move(gameRunning)), FTracker(std::make_unique<TMatchTracker>())
{
    FSince.start();
    FTimer.setTimerType(Qt::CoarseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TMatchLogReader::tick);
}

TMatchLogReader::~TMatchLogReader() = default;

void TMatchLogReader::SetGameFolder(const QString& folder)
{
    // Setting the same folder again does nothing, so tracked state is kept.
    if (folder == FGameFolder)
        return;
    FGameFolder = folder;
    FLogFolder.clear();
    FPower.SetPath(QString());
    FDecksTail.SetPath(QString());
    restart();
    if (folder.isEmpty()) {
        FTimer.stop();
        return;
    }
    // -1 makes the first checkFolder search at once instead of waiting FFolderCheckMs.
    FLastFolderCheck = -1;
    FTimer.start(IdleCheckMs);
    // A zero-delay tick starts reading at once instead of after the first IdleCheckMs.
    QTimer::singleShot(0, this, &TMatchLogReader::tick);
}

void TMatchLogReader::restart()
{
    FTracker = std::make_unique<TMatchTracker>();
    FDecks.Reset();
    FClock.Reset();
    Q_EMIT StartedOver();
}

void TMatchLogReader::tick()
{
    const bool running = FGameRunning && FGameRunning();
    // Idle before and idle now: only the slow interval is kept.
    if (!running && !FWasRunning) {
        FTimer.setInterval(IdleCheckMs);
        return;
    }
    // One last read after the game ended: its final lines.
    FWasRunning = running;
    FTimer.setInterval(running ? GamePollMs : IdleCheckMs);
    ReadNow();
}

void TMatchLogReader::checkFolder()
{
    const qint64 now = FSince.elapsed();
    // Limits the folder search to once every FFolderCheckMs.
    if (FLastFolderCheck >= 0 && now - FLastFolderCheck < FFolderCheckMs)
        return;
    FLastFolderCheck = now;
    const TLogFolder::TFiles files = TLogFolder::Find(FGameFolder);
    if (files.folder == FLogFolder)
        return;
    const bool hadFolder = !FLogFolder.isEmpty();
    FLogFolder = files.folder;
    FPower.SetPath(files.power);
    FDecksTail.SetPath(files.decks);
    // The first folder found needs no restart, since the state is still fresh. A switch to another
    // folder discards the tracked match, because lines now come from other files.
    if (hadFolder)
        restart();
}

void TMatchLogReader::ReadNow()
{
    if (FGameFolder.isEmpty())
        return;
    checkFolder();
    readDecks();
    readPower();
    // Leftover data queues another pass through the event loop instead of reading on, so other
    // events run between slices.
    if (FPower.More())
        QTimer::singleShot(0, this, &TMatchLogReader::ReadNow);
}

void TMatchLogReader::readDecks()
{
    const int serial = FDecks.Deck().serial;
    FDecksTail.Read([this](QByteArrayView line) { FDecks.ReadLine(line); }, [this] { FDecks.Reset(); }, SliceBytes);
    if (FDecks.Deck().serial != serial)
        Q_EMIT Changed();
}

void TMatchLogReader::readPower()
{
    // Kept locally so that GameStarted fires once per new game with a zero-based index; for
    // example, a count going from 0 to 1 emits 0.
    int games = FTracker->GameCount();
    bool any = false;
    const auto sink = [this, &games, &any](QByteArrayView line) {
        any = true;
        TPowerLogLine parts;
        if (TPowerLogLine::Split(line, &parts))
            FClock.Read(parts.msOfDay);
        FTracker->ReadLine(line);
        if (FTracker->GameCount() != games) {
            games = FTracker->GameCount();
            Q_EMIT GameStarted(games - 1);
        }
    };
    // When the power tail starts over, the tracker is replaced and the count reset, so the next
    // game again emits 0.
    const auto startedOver = [this, &games] {
        restart();
        games = 0;
    };
    FPower.Read(sink, startedOver, SliceBytes);
    if (any)
        Q_EMIT Changed();
}
