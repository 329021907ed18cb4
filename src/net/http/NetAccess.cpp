/*
 * Keeps the request limits in atomics, so any thread can read them while tests change them.
 * Manager builds network access managers lazily: one per UI pool, owned by the application, or one
 * per other thread. Each manager refuses redirects from https to http.
 */
#include "NetAccess.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QThread>
#include <QThreadStorage>

#include <array>
#include <atomic>

namespace {

std::atomic<int> idleTimeoutMs{TNetAccess::DefaultIdleTimeoutMs};
std::atomic<int> totalTimeoutMs{TNetAccess::DefaultTotalTimeoutMs};
std::atomic<qint64> maxTextBytes{TNetAccess::DefaultMaxTextBytes};
std::atomic<qint64> maxPictureBytes{TNetAccess::DefaultMaxPictureBytes};

QNetworkAccessManager* makeManager(QObject* parent)
{
    auto* manager = new QNetworkAccessManager(parent);
    manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    return manager;
}

} // namespace

QNetworkAccessManager* TNetAccess::Manager(int pool)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        static std::array<QPointer<QNetworkAccessManager>, UiPools> uiManagers;
        // Out-of-range pools are clamped, for example 5 to 1 and -1 to 0.
        QPointer<QNetworkAccessManager>& manager = uiManagers[static_cast<size_t>(qBound(0, pool, UiPools - 1))];
        // The QPointer turns null once its manager is deleted, and a new one is then made.
        if (!manager)
            manager = makeManager(app);
        return manager;
    }
    // Another thread with an event loop of its own gets a manager of its own, freed with it.
    static QThreadStorage<QNetworkAccessManager*> perThread;
    // QThreadStorage deletes the stored manager when its thread ends.
    if (!perThread.hasLocalData())
        perThread.setLocalData(makeManager(nullptr));
    return perThread.localData();
}

int TNetAccess::IdleTimeoutMs()
{
    return idleTimeoutMs;
}

int TNetAccess::TotalTimeoutMs()
{
    return totalTimeoutMs;
}

qint64 TNetAccess::MaxTextBytes()
{
    return maxTextBytes;
}

qint64 TNetAccess::MaxPictureBytes()
{
    return maxPictureBytes;
}

void TNetAccess::SetLimits(int idle, int total, qint64 text, qint64 picture)
{
    idleTimeoutMs = idle;
    totalTimeoutMs = total;
    maxTextBytes = text;
    maxPictureBytes = picture;
}

void TNetAccess::ResetLimits()
{
    SetLimits(DefaultIdleTimeoutMs, DefaultTotalTimeoutMs, DefaultMaxTextBytes, DefaultMaxPictureBytes);
}
