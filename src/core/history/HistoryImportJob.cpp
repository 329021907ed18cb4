/*
 * Runs a history import on a worker thread. Start creates the thread once; run lists the files,
 * opens the store, runs the import with progress signals at most every ProgressMs and a cancel
 * check, then emits finished. The destructor sets the cancel flag and waits for the thread.
 */
#include "HistoryImportJob.h"

#include "HistoryStore.h"

#include <QElapsedTimer>
#include <QThread>

THistoryImportJob::THistoryImportJob(QString storeFile, QStringList paths, QObject* parent)
    : QObject(parent), FStoreFile(std::move(storeFile)), FPaths(std::move(paths))
{
    // Registered so the result can travel in a queued signal across threads.
    qRegisterMetaType<THistoryImport::TResult>();
}

THistoryImportJob::~THistoryImportJob()
{
    // The flag is set before waiting, so run stops at its next progress callback.
    FCancel = true;
    if (FThread) {
        FThread->wait();
        delete FThread;
    }
}

bool THistoryImportJob::IsRunning() const
{
    return FThread && FThread->isRunning();
}

void THistoryImportJob::Start()
{
    // A second Start does nothing, even after the first run has finished.
    if (FThread)
        return;
    FThread = QThread::create([this] { run(); });
    FThread->start(QThread::LowPriority);
}

void THistoryImportJob::run()
{
    QStringList unreadable;
    const QStringList files = THistoryImport::LogFiles(FPaths, &unreadable);
    THistoryStore store(FStoreFile);
    store.SetDurable(false);
    store.Check();
    QElapsedTimer since;
    since.start();
    THistoryImport::TResult result = THistoryImport::Run(store, files, [this, &since](qint64 done, qint64 total) {
        // Progress signals are throttled; the cancel flag is still checked on every call.
        if (since.elapsed() >= ProgressMs) {
            since.restart();
            Q_EMIT progress(done, total);
        }
        return !FCancel.load();
    });
    // Paths that could not be listed come before files that failed to read.
    result.unreadable = unreadable + result.unreadable;
    // Games kept but not yet written add the store's last error to the report.
    if (result.kept > 0 && !store.LastError().isEmpty())
        result.unreadable.append(store.LastError());
    Q_EMIT finished(result);
}
