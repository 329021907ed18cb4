/*
 * Drives the match tracker from the game's logs. SetGameFolder resets everything and schedules a
 * first read. After that the reader polls on a timer (wake) while the game runs and rests on a
 * file-system watch (sleep) otherwise. Each ReadNow checks for a newer session folder, then reads
 * one slice each of Decks.log and Power.log, and schedules itself again while Power.log has more.
 * A new session folder or a log that starts over replaces the tracker through restart, which emits
 * StartedOver.
 */
#include "MatchLogReader.h"

#include "LogFolder.h"
#include "PowerLogLine.h"

#include <QFileInfo>

TMatchLogReader::TMatchLogReader(std::function<bool()> gameRunning, QObject* parent)
    : QObject(parent), FGameRunning(std::move(gameRunning)), FTracker(std::make_unique<TMatchTracker>())
{
    // Every interval check compares against this one clock's elapsed milliseconds.
    FSince.start();
    FTimer.setTimerType(Qt::CoarseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TMatchLogReader::tick);
    connect(&FWatcher, &QFileSystemWatcher::directoryChanged, this, &TMatchLogReader::wake);
    connect(&FWatcher, &QFileSystemWatcher::fileChanged, this, &TMatchLogReader::wake);
}

TMatchLogReader::~TMatchLogReader() = default;

void TMatchLogReader::SetGameFolder(const QString& folder)
{
    if (folder == FGameFolder)
        return;
    FGameFolder = folder;
    FLogFolder.clear();
    // Empty paths make both tails start again from offset 0 once checkFolder sets the session
    // files.
    FPower.SetPath(QString());
    FDecksTail.SetPath(QString());
    restart();
    FTimer.stop();
    if (!FWatcher.files().isEmpty() || !FWatcher.directories().isEmpty())
        FWatcher.removePaths(FWatcher.files() + FWatcher.directories());
    if (folder.isEmpty())
        return;
    // -1 makes the next checkFolder look at once, whatever the interval.
    FLastFolderCheck = -1;
    // What is there already, then awake or watching as the game runs or not.
    QTimer::singleShot(0, this, [this] {
        ReadNow();
        if (FGameRunning && FGameRunning())
            wake();
        else
            sleep();
    });
}

void TMatchLogReader::restart()
{
    FTracker = std::make_unique<TMatchTracker>();
    FDecks.Reset();
    FClock.Reset();
    Q_EMIT StartedOver();
}

void TMatchLogReader::wake()
{
    if (FTimer.isActive() || FGameFolder.isEmpty())
        return;
    // Watches are dropped while polling, so writes during a game queue no extra wakes.
    if (!FWatcher.files().isEmpty() || !FWatcher.directories().isEmpty())
        FWatcher.removePaths(FWatcher.files() + FWatcher.directories());
    FLastProcessCheck = FSince.elapsed();
    FTimer.start(GamePollMs);
    ReadNow();
}

void TMatchLogReader::sleep()
{
    FTimer.stop();
    QStringList paths;
    for (const QString& path : QStringList{FGameFolder + QStringLiteral("/Logs"), FLogFolder, FPower.Path()})
        if (!path.isEmpty() && QFileInfo::exists(path))
            paths.append(path);
    // With neither Logs nor a session folder there yet, the game folder is watched, so creating
    // Logs wakes the reader.
    if (paths.isEmpty() && QFileInfo::exists(FGameFolder))
        paths.append(FGameFolder);
    if (!paths.isEmpty())
        FWatcher.addPaths(paths);
}

void TMatchLogReader::tick()
{
    ReadNow();
    const qint64 now = FSince.elapsed();
    if (now - FLastProcessCheck < ProcessCheckMs)
        return;
    FLastProcessCheck = now;
    if (!FGameRunning || !FGameRunning())
        sleep(); // the last lines were read just now
}

void TMatchLogReader::checkFolder()
{
    const qint64 now = FSince.elapsed();
    // With 3000 ms and a last check at 10000, a call at 12000 returns early and one at 13000 looks
    // again.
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
    // Finding the first folder only sets the paths; only a switch from one folder to another
    // begins anew.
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
    // A long log is thus read one slice per event-loop turn.
    if (FPower.More())
        QTimer::singleShot(0, this, &TMatchLogReader::ReadNow);
}

void TMatchLogReader::readDecks()
{
    const int serial = FDecks.Deck().serial;
    // Decks.log starting over resets the deck reader before its lines are read again.
    FDecksTail.Read([this](QByteArrayView line) { FDecks.ReadLine(line); }, [this] { FDecks.Reset(); }, SliceBytes);
    if (FDecks.Deck().serial != serial)
        Q_EMIT Changed();
}

void TMatchLogReader::readPower()
{
    int games = FTracker->GameCount();
    bool any = false;
    const auto sink = [this, &games, &any](QByteArrayView line) {
        any = true;
        TPowerLogLine parts;
        // Only lines that split feed the clock; the tracker sees every line.
        if (TPowerLogLine::Split(line, &parts))
            FClock.Read(parts.msOfDay);
        FTracker->ReadLine(line);
        if (FTracker->GameCount() != games) {
            games = FTracker->GameCount();
            // When the count goes from 0 to 1 this emits index 0.
            Q_EMIT GameStarted(games - 1);
        }
    };
    const auto startedOver = [this, &games] {
        // restart replaces the tracker, so the game count is 0 again.
        restart();
        games = 0;
    };
    FPower.Read(sink, startedOver, SliceBytes);
    if (any)
        Q_EMIT Changed();
}
