#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class THistoryStore;

// Records the finished games of old logs into the history: the files named, and every
// "Power.log" under the folders named (the game's session folders, or its whole "Logs" folder).
// A game recorded before (live, or by an earlier import) is counted as known; a game without an
// end, or watched as a spectator, is not recorded. Any file, however hostile, is read to its end
// with little memory: lines over TLineSplitter::MaxLine are dropped, names are cut and cleaned.
class THistoryImport
{
public:
    struct TResult {
        int files = 0; // read to their end
        int added = 0;
        int known = 0;
        int kept = 0; // could not be written yet (THistoryStore::TAdded::Kept)
        qint64 bytes = 0;
        QStringList unreadable; // "path: why"
        bool cancelled = false;
    };
    // Told after each piece read with the bytes read of all the files; false cancels.
    using TProgress = std::function<bool(qint64 done, qint64 total)>;

    THistoryImport() = delete;

    // The logs named by paths, in order, each once; what cannot be read goes to unreadable.
    static QStringList LogFiles(const QStringList& paths, QStringList* unreadable);
    static TResult Run(THistoryStore& store, const QStringList& files, const TProgress& progress = {});
    // One file's games into store, added to result; false when the file cannot be read.
    static bool ImportFile(THistoryStore& store, const QString& file, TResult* result,
                           const std::function<bool(qint64 bytesRead)>& progress = {});
};
