/*
 * Imports old Power.log files into the store. LogFiles expands files and folders into an ordered
 * list without repeats. Run totals the sizes, then calls ImportFile for each file; ImportFile
 * dates the file's first line, then feeds its lines to a TMatchTracker whose game-left callback
 * adds each recordable game and counts the outcome.
 */
#include "HistoryImport.h"

#include "GameRecord.h"
#include "HistoryStore.h"
#include "MatchTracker.h"
#include "PowerLogFile.h"
#include "PowerLogLine.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

constexpr qint64 Day = 24LL * 3600 * 1000;

// The time of day of the first and the last timed line among bytes; -1 when none.
void clockSpan(const QByteArray& bytes, int* first, int* last)
{
    // first takes the first timed line and last the latest one.
    for (const QByteArray& line : bytes.split('\n')) {
        TPowerLogLine parts;
        if (!TPowerLogLine::Split(line, &parts) || parts.msOfDay < 0)
            continue;
        // When both pointers are the same (the tail pass), only the last time is updated.
        if (*first < 0 && first != last)
            *first = parts.msOfDay;
        *last = parts.msOfDay;
    }
}

// The date of a file's first line, found before the games are read: from its folder's name,
// else from its modification date and the times of its first and last lines.
QDate firstLineDate(const QString& path)
{
    QFile file(path);
    int first = -1, last = -1;
    if (file.open(QIODevice::ReadOnly)) {
        // Only the first and last 64 KiB are read, so even a huge file is dated cheaply.
        const qint64 window = 64 * 1024;
        clockSpan(file.read(window), &first, &last);
        // The tail is read only when the file is larger than one window.
        if (file.size() > window && file.seek(file.size() - window))
            clockSpan(file.read(window), &last, &last);
    }
    // Assumed to span less than a day: the last line earlier than the first is the next day's.
    const qint64 lastClock = last < 0 ? -1 : last + (first >= 0 && last < first ? Day : 0);
    return TGameRecordContext::FirstLineDate(path, first, lastClock);
}

} // namespace

QStringList THistoryImport::LogFiles(const QStringList& paths, QStringList* unreadable)
{
    QStringList files;
    QSet<QString> seen;
    // Files are deduplicated by canonical path, and the first spelling given is kept.
    const auto add = [&files, &seen](const QString& file) {
        const QString canonical = QFileInfo(file).canonicalFilePath();
        if (!seen.contains(canonical)) {
            seen.insert(canonical);
            files.append(file);
        }
    };
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isFile() && info.isReadable()) {
            add(path);
        } else if (info.isDir() && info.isReadable()) {
            QStringList found;
            QDirIterator it(path, {QStringLiteral("Power.log")}, QDir::Files | QDir::Readable,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                found.append(it.next());
            found.sort(); // session folders by their names: oldest first
            for (const QString& file : found)
                add(file);
        } else {
            // Each rejected path is reported with its reason.
            unreadable->append(path +
                               (info.exists() ? QStringLiteral(": cannot be read") : QStringLiteral(": not found")));
        }
    }
    return files;
}

bool THistoryImport::ImportFile(THistoryStore& store, const QString& file, TResult* result,
                                const std::function<bool(qint64 bytesRead)>& progress)
{
    TGameRecordContext context;
    context.firstLineDate = firstLineDate(file);
    TMatchTracker tracker;
    // Called once each time a game is left; games that are not recordable are skipped.
    tracker.SetGameLeft([&](const TMatchGame& game) {
        if (!TGameRecord::Recordable(game))
            return;
        switch (store.Add(TGameRecord::Of(game, context))) {
        case THistoryStore::TAdded::Added:
            ++result->added;
            break;
        case THistoryStore::TAdded::Known:
            ++result->known;
            break;
        case THistoryStore::TAdded::Kept:
            ++result->kept;
            break;
        }
    });
    QString why;
    bool stopped = false;
    if (!TPowerLogFile::Read(
            file, [&tracker](QByteArrayView line) { tracker.ReadLine(line); }, &why, progress, &stopped)) {
        // A file that cannot be read is reported and counted in no total.
        result->unreadable.append(file + QStringLiteral(": ") + why);
        return false;
    }
    result->cancelled = stopped;
    // A cancelled file is not finished and not counted as read.
    if (!stopped) {
        tracker.Finish();
        ++result->files;
    }
    return true;
}

THistoryImport::TResult THistoryImport::Run(THistoryStore& store, const QStringList& files, const TProgress& progress)
{
    TResult result;
    // The total is known before reading begins, so progress can report a fraction.
    qint64 total = 0;
    for (const QString& file : files)
        total += QFileInfo(file).size();
    for (const QString& file : files) {
        // Progress is cumulative: after a 1,000-byte file, 300 bytes of the next report 1,300.
        const qint64 before = result.bytes;
        ImportFile(store, file, &result, [&](qint64 read) {
            result.bytes = before + read;
            // Without a callback, the import is never cancelled.
            return !progress || progress(result.bytes, total);
        });
        if (result.cancelled)
            break;
    }
    return result;
}
