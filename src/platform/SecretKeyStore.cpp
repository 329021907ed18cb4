#include "SecretKeyStore.h"

#include <qt6keychain/keychain.h>
#include <sodium.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

// Where the one request to the keyring stands. A read that finds no entry goes on to a write
// (when a key may be created), and a write is read back, so that two programs that create the
// key at the same moment end up using the same one.
enum class Step { Idle, Reading, Writing, ReadingBack };

// A request handed over by another thread, answered when the request under way ends.
struct Handoff {
    QSemaphore done;
    QByteArray key;
};

struct StoreState {
    QMutex mutex; // guards key, service and name: any thread may look at the cache
    QByteArray key;
    QString service = QStringLiteral("mirvahs");
    QString name = QStringLiteral("password-key");

    // Main thread only.
    Step step = Step::Idle;
    bool createWanted = false; // a caller of the request under way may create the key
    quint64 generation = 0;    // answers of an earlier entry are dropped
    QByteArray written;        // the new key while it is being stored
    QList<QEventLoop*> waiters;
    QList<std::shared_ptr<Handoff>> handoffs;
};

StoreState& state()
{
    static StoreState s;
    return s;
}

void wipe(QByteArray& bytes)
{
    if (!bytes.isEmpty())
        sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    bytes.clear();
}

QByteArray cachedKey(StoreState& s)
{
    QMutexLocker locker(&s.mutex);
    return s.key;
}

void finish(StoreState& s, const QByteArray& key)
{
    if (key.size() == TSecretKeyStore::KeySize) {
        QMutexLocker locker(&s.mutex);
        s.key = key;
    }
    wipe(s.written);
    s.step = Step::Idle;
    s.createWanted = false;
    for (QEventLoop* loop : std::as_const(s.waiters))
        loop->quit();
    const QByteArray answer = cachedKey(s);
    const QList<std::shared_ptr<Handoff>> handoffs = std::exchange(s.handoffs, {});
    for (const auto& handoff : handoffs) {
        handoff->key = answer;
        handoff->done.release();
    }
}

void entry(StoreState& s, QString* service, QString* name)
{
    QMutexLocker locker(&s.mutex);
    *service = s.service;
    *name = s.name;
}

void startWrite(StoreState& s);

void startRead(StoreState& s, bool readBack)
{
    QString service, name;
    entry(s, &service, &name);
    s.step = readBack ? Step::ReadingBack : Step::Reading;
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setKey(name);
    job->setInsecureFallback(false); // never a copy in a plain settings file
    job->setAutoDelete(true);
    const quint64 generation = s.generation;
    QObject::connect(job, &QKeychain::Job::finished, job, [generation, readBack](QKeychain::Job* done) {
        StoreState& s = state();
        if (generation != s.generation)
            return;
        const auto* read = static_cast<QKeychain::ReadPasswordJob*>(done);
        if (read->error() == QKeychain::NoError) {
            // An entry of another size is not a key of ours; it is left as it is.
            const QByteArray data = read->binaryData();
            finish(s, data.size() == TSecretKeyStore::KeySize ? data : QByteArray());
        } else if (readBack) {
            // The write was accepted; only reading it again failed.
            finish(s, read->error() == QKeychain::EntryNotFound ? QByteArray() : s.written);
        } else if (read->error() == QKeychain::EntryNotFound && s.createWanted) {
            startWrite(s);
        } else {
            finish(s, QByteArray());
        }
    });
    job->start();
}

void startWrite(StoreState& s)
{
    QString service, name;
    entry(s, &service, &name);
    s.step = Step::Writing;
    s.written = QByteArray(TSecretKeyStore::KeySize, '\0');
    randombytes_buf(s.written.data(), static_cast<size_t>(s.written.size()));
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setKey(name);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setBinaryData(s.written);
    const quint64 generation = s.generation;
    QObject::connect(job, &QKeychain::Job::finished, job, [generation](QKeychain::Job* done) {
        StoreState& s = state();
        if (generation != s.generation)
            return;
        if (done->error() == QKeychain::NoError)
            startRead(s, true);
        else
            finish(s, QByteArray());
    });
    job->start();
}

// Main thread: starts the request, or joins the one under way.
void request(StoreState& s, bool create)
{
    s.createWanted = s.createWanted || create;
    if (s.step == Step::Idle)
        startRead(s, false);
}

// Main thread: starts one request (or joins the one under way) and waits for its end in a local
// event loop, never longer than the time-out. A nested call (an event handled during the wait
// asks again) joins the same request instead of starting a second one.
QByteArray keyOnMainThread(bool create)
{
    StoreState& s = state();
    const QDeadlineTimer deadline(TSecretKeyStore::TimeoutMs);
    bool attempted = false;
    for (;;) {
        const QByteArray key = cachedKey(s);
        if (!key.isEmpty())
            return key;
        if (s.step == Step::Idle) {
            if (attempted)
                return QByteArray();
            attempted = true;
            request(s, create);
            continue;
        }
        request(s, create); // joins the request under way
        if (deadline.hasExpired())
            return QByteArray();
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
        s.waiters.append(&loop);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        s.waiters.removeOne(&loop);
    }
}

} // namespace

QByteArray TSecretKeyStore::Key(bool create)
{
    StoreState& s = state();
    const QByteArray key = cachedKey(s);
    if (!key.isEmpty())
        return key;
    if (sodium_init() < 0)
        return QByteArray();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return QByteArray();
    if (QThread::currentThread() == app->thread())
        return keyOnMainThread(create);

    // Another thread: the keyring client lives on the main thread. The request is handed over
    // without making the main thread wait for it, and the answer comes back when the request
    // ends. This wait is bounded too, so a main thread that is blocked without handling events
    // only costs this call its answer.
    auto handoff = std::make_shared<Handoff>();
    QMetaObject::invokeMethod(
        app,
        [handoff, create]() {
            StoreState& s = state();
            const QByteArray key = cachedKey(s);
            if (!key.isEmpty()) {
                handoff->key = key;
                handoff->done.release();
                return;
            }
            s.handoffs.append(handoff);
            request(s, create);
        },
        Qt::QueuedConnection);
    if (!handoff->done.tryAcquire(1, 2 * TimeoutMs))
        return QByteArray();
    return handoff->key;
}

void TSecretKeyStore::SetEntry(const QString& service, const QString& name)
{
    StoreState& s = state();
    {
        QMutexLocker locker(&s.mutex);
        s.service = service;
        s.name = name;
        wipe(s.key);
    }
    ++s.generation;
    finish(s, QByteArray());
}

QString TSecretKeyStore::Service()
{
    StoreState& s = state();
    QMutexLocker locker(&s.mutex);
    return s.service;
}

QString TSecretKeyStore::EntryName()
{
    StoreState& s = state();
    QMutexLocker locker(&s.mutex);
    return s.name;
}

void TSecretKeyStore::ForgetKey()
{
    StoreState& s = state();
    QMutexLocker locker(&s.mutex);
    wipe(s.key);
}

TPasswordProtection TSecretKeyStore::PasswordProtection()
{
    return TPasswordProtection(&TSecretKeyStore::Key);
}
