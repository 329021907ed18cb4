#pragma once

#include "HistoryImport.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>

class QThread;

// An import of old logs off the calling thread, for a window: its signals arrive on the thread
// that made the job (the UI thread), progress at most every ProgressMs. Cancel stops it after the
// piece being read (the game in flight is not recorded); a later import completes it. The
// import writes through a store of its own, so the window's store stays usable meanwhile.
class THistoryImportJob : public QObject
{
    Q_OBJECT

public:
    static constexpr int ProgressMs = 100;

    THistoryImportJob(QString storeFile, QStringList paths, QObject* parent = nullptr);
    // Cancels and waits for the thread (a piece of a file at most).
    ~THistoryImportJob() override;

    void Start();
    void Cancel() { FCancel = true; }
    bool IsRunning() const;

Q_SIGNALS:
    void progress(qint64 done, qint64 total);
    void finished(const THistoryImport::TResult& result);

private:
    void run();

    QString FStoreFile;
    QStringList FPaths;
    std::atomic_bool FCancel = false;
    QThread* FThread = nullptr;
};

Q_DECLARE_METATYPE(THistoryImport::TResult)
