/*
 * Runs the history store on a low-priority thread of its own: the recorder's calls queue lambdas
 * onto the worker living there, and the worker queues signal emissions back onto the recorder's
 * thread. The worker opens the store on the first game or figures request and keeps it open. While
 * games stay kept in memory, a single-shot retry runs every RetryMs; keptInMemory is emitted once
 * per run of failures, reset when a write leaves nothing kept.
 */
#include "HistoryRecorder.h"

#include "HistoryFilter.h"
#include "HistoryQuery.h"
#include "HistoryStore.h"

#include <QThread>
#include <QTimer>

class THistoryRecorder::TWorker : public QObject
{
public:
    TWorker(QString storeFile, THistoryRecorder* owner) : FStore(std::move(storeFile)), FOwner(owner) {}

    void Record(const TGameRecord& record)
    {
        if (!Open())
            return;
        const THistoryStore::TAdded added = FStore.Add(record);
        // Known, a game already in the file, counts as written; only Kept does not.
        Settle(added != THistoryStore::TAdded::Kept);
    }

    void Retry()
    {
        // Nothing is retried unless games are still kept; Settle then schedules the next retry or
        // reports success.
        if (FStore.IsOpen() && FStore.KeptCount() > 0)
            Settle(FStore.Flush());
    }

    void Figures(const QString& deckCode)
    {
        TFigures figures;
        figures.deckCode = deckCode;
        if (Open()) {
            THistoryFilter today;
            today.period = THistoryFilter::TPeriod::Today;
            figures.today = THistoryQuery(FStore.Db(), today).Summary();
            if (!deckCode.isEmpty()) {
                THistoryFilter deck;
                deck.period = THistoryFilter::TPeriod::Season;
                deck.deckCode = deckCode;
                figures.deckSeason = THistoryQuery(FStore.Db(), deck).Summary();
            }
        }
        // The figures travel by copy and the signal is emitted on the owner's thread.
        QMetaObject::invokeMethod(FOwner, [owner = FOwner, figures] { Q_EMIT owner->figuresReady(figures); });
    }

private:
    bool Open()
    {
        if (FStore.IsOpen())
            return true;
        const bool open = FStore.Open();
        if (open) {
            FStore.SetDurable(true);
            if (!FStore.BrokenMovedTo().isEmpty())
                QMetaObject::invokeMethod(
                    FOwner, [owner = FOwner, file = FStore.BrokenMovedTo()] { Q_EMIT owner->brokenMovedAside(file); });
        }
        return open;
    }

    void Settle(bool written)
    {
        // Written with nothing left kept ends the failure run, so a later failure is reported
        // again.
        if (written && FStore.KeptCount() == 0) {
            FSaid = false;
            QMetaObject::invokeMethod(FOwner, [owner = FOwner] { Q_EMIT owner->recorded(); });
            return;
        }
        if (!FSaid) {
            FSaid = true;
            QMetaObject::invokeMethod(FOwner,
                                      [owner = FOwner, why = FStore.LastError()] { Q_EMIT owner->keptInMemory(why); });
        }
        // The timer runs on the worker's thread, the one this object lives on.
        QTimer::singleShot(RetryMs, this, [this] { Retry(); });
    }

    THistoryStore FStore;
    THistoryRecorder* FOwner;
    bool FSaid = false;
};

THistoryRecorder::THistoryRecorder(QString storeFile, QObject* parent)
    : QObject(parent), FThread(new QThread(this)), FWorker(new TWorker(std::move(storeFile), this))
{
    FThread->setObjectName(QStringLiteral("history"));
    FWorker->moveToThread(FThread);
    connect(FThread, &QThread::finished, FWorker, &QObject::deleteLater);
    FThread->start(QThread::LowPriority);
}

THistoryRecorder::~THistoryRecorder()
{
    // Quitting lets the game being written finish before the thread stops and the worker is
    // deleted.
    FThread->quit();
    FThread->wait();
}

void THistoryRecorder::Record(const TGameRecord& record)
{
    QMetaObject::invokeMethod(FWorker, [worker = FWorker, record] { worker->Record(record); });
}

void THistoryRecorder::AskFigures(const QString& deckCode)
{
    QMetaObject::invokeMethod(FWorker, [worker = FWorker, deckCode] { worker->Figures(deckCode); });
}
