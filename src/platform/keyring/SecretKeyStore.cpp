/*
 * Keeps a 32-byte key in the Secret Service through QtKeychain and, once known, in memory under a
 * mutex. Fetch runs a chain of keychain jobs: a read first; if the entry is missing and creation
 * was asked for, a write of random bytes and then a read-back. Finish ends every path and emits
 * answered. A generation counter makes late job answers return without effect. The callbacks from
 * PasswordProtection reach the store only through a shared pointer that the destructor clears.
 */
#include "SecretKeyStore.h"

#include <qt6keychain/keychain.h>
#include <sodium.h>

#include <QMutexLocker>
#include <QPointer>

namespace {

void wipe(QByteArray& bytes)
{
    if (!bytes.isEmpty())
        sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    bytes.clear();
}

} // namespace

TSecretKeyStore::TSecretKeyStore(QObject* parent)
    : TSecretKeyStore(QStringLiteral("mirvahs"), QStringLiteral("password-key"), parent)
{
}

TSecretKeyStore::TSecretKeyStore(const QString& service, const QString& name, QObject* parent)
    : QObject(parent), FService(service), FName(name), FSelf(std::make_shared<TSecretKeyStore*>(this))
{
    FLimit.setSingleShot(true);
    connect(&FLimit, &QTimer::timeout, this, [this] {
        // The keyring did not answer in time: no key this time; a late answer is dropped.
        ++FGeneration;
        Finish(QByteArray());
    });
}

// Clearing the shared pointer makes every protection handed out treat the store as gone; the
// generation bump turns away job answers still pending.
TSecretKeyStore::~TSecretKeyStore()
{
    *FSelf = nullptr;
    ++FGeneration;
    wipe(FWritten);
    QMutexLocker locker(&FMutex);
    wipe(FKey);
}

void TSecretKeyStore::Fetch(bool create)
{
    // A wish to create survives joined calls: if any caller asked for creation, the request under
    // way may create.
    FCreateWanted = FCreateWanted || create;
    if (FStep != Step::Idle)
        return; // joins the request under way
    // With a key held, or when libsodium cannot start, the answer is queued so that answered()
    // comes only after Fetch has returned.
    if (!Key().isEmpty() || sodium_init() < 0) {
        FCreateWanted = false;
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT answered(!Key().isEmpty()); }, Qt::QueuedConnection);
        return;
    }
    FLimit.start(TimeoutMs);
    StartRead(false);
}

QByteArray TSecretKeyStore::Key() const
{
    QMutexLocker locker(&FMutex);
    return FKey;
}

void TSecretKeyStore::ForgetKey()
{
    QMutexLocker locker(&FMutex);
    wipe(FKey);
}

void TSecretKeyStore::StartRead(bool readBack)
{
    FStep = readBack ? Step::ReadingBack : Step::Reading;
    auto* job = new QKeychain::ReadPasswordJob(FService);
    job->setKey(FName);
    job->setInsecureFallback(false); // never a copy in a plain settings file
    job->setAutoDelete(true);
    // Each job captures the generation it started under; a timeout or destruction in between bumps
    // it, and this answer is ignored.
    const quint64 generation = FGeneration;
    connect(job, &QKeychain::Job::finished, this, [this, generation, readBack](QKeychain::Job* done) {
        if (generation != FGeneration)
            return;
        const auto* read = static_cast<QKeychain::ReadPasswordJob*>(done);
        if (read->error() == QKeychain::NoError) {
            // An entry of another size is not a key of ours; it is left as it is.
            const QByteArray data = read->binaryData();
            Finish(data.size() == KeySize ? data : QByteArray());
        } else if (readBack) {
            // The write was accepted; only reading it again failed.
            Finish(read->error() == QKeychain::EntryNotFound ? QByteArray() : FWritten);
        } else if (read->error() == QKeychain::EntryNotFound && FCreateWanted) {
            // Only a read that found no entry, with creation wanted, goes on to a write; any other
            // read error ends with no key.
            StartWrite();
        } else {
            Finish(QByteArray());
        }
    });
    job->start();
}

void TSecretKeyStore::StartWrite()
{
    FStep = Step::Writing;
    FWritten = QByteArray(KeySize, '\0');
    randombytes_buf(FWritten.data(), static_cast<size_t>(FWritten.size()));
    auto* job = new QKeychain::WritePasswordJob(FService);
    job->setKey(FName);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setBinaryData(FWritten);
    const quint64 generation = FGeneration;
    connect(job, &QKeychain::Job::finished, this, [this, generation](QKeychain::Job* done) {
        if (generation != FGeneration)
            return;
        if (done->error() == QKeychain::NoError)
            StartRead(true);
        else
            Finish(QByteArray());
    });
    job->start();
}

void TSecretKeyStore::Finish(const QByteArray& key)
{
    FLimit.stop();
    // Only a result of KeySize replaces FKey; an empty one leaves a key already held, and
    // answered() reports whatever is held afterwards.
    if (key.size() == KeySize) {
        QMutexLocker locker(&FMutex);
        FKey = key;
    }
    wipe(FWritten);
    FStep = Step::Idle;
    FCreateWanted = false;
    Q_EMIT answered(!Key().isEmpty());
}

TPasswordProtection TSecretKeyStore::PasswordProtection()
{
    // The callbacks capture the shared pointer, not this: after the store is gone, source yields
    // an empty key and request queues ready at once.
    const std::shared_ptr<TSecretKeyStore*> self = FSelf;
    auto source = [self](bool) {
        TSecretKeyStore* store = *self;
        return store ? store->Key() : QByteArray();
    };
    auto request = [self](bool create, QObject* context, std::function<void()> ready) {
        TSecretKeyStore* store = *self;
        if (!store) {
            QMetaObject::invokeMethod(context, std::move(ready), Qt::QueuedConnection);
            return;
        }
        // Held already, or for opening only and known to be missing: nothing to ask.
        if (!store->Key().isEmpty()) {
            QMetaObject::invokeMethod(context, std::move(ready), Qt::QueuedConnection);
            return;
        }
        // The connection handle is shared with its own slot so the slot can disconnect itself, and
        // ready runs once, on the first answered() that follows.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection =
            QObject::connect(store, &TSecretKeyStore::answered, context, [connection, ready = std::move(ready)](bool) {
                // A local copy keeps ready callable after the disconnect releases the lambda that
                // holds it.
                const std::function<void()> run = ready;
                QObject::disconnect(*connection);
                run();
            });
        store->Fetch(create);
    };
    return TPasswordProtection(source, request);
}
