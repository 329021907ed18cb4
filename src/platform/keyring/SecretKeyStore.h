#pragma once

#include "PasswordProtection.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

// The per-user key that seals remembered passwords. It lives in the desktop's Secret Service
// (by default service "mirvahs", entry "password-key"), is created there on first sealing and,
// once read, is kept in memory for the rest of the run. The program owns one.
//
// The keyring is asked asynchronously on the object's thread: Fetch starts one request (or
// joins the one under way) and answered() follows when it ends, fails, or has taken TimeoutMs.
// Key() only tells what is held and never waits. Nothing is ever written anywhere but the
// Secret Service: without a reachable keyring there is simply no key.
class TSecretKeyStore : public QObject
{
    Q_OBJECT

public:
    static constexpr int KeySize = 32;
    static constexpr int TimeoutMs = 5000;

    explicit TSecretKeyStore(QObject* parent = nullptr);
    TSecretKeyStore(const QString& service, const QString& name, QObject* parent = nullptr);
    ~TSecretKeyStore() override;

    // Asks the keyring for the key; answered() follows. With create, a missing key is made from
    // random bytes and stored first. A stored entry of the wrong size is never replaced (it
    // reads as no key). With a key held already, answered() follows from the event loop alone.
    void Fetch(bool create);
    bool IsFetching() const { return FStep != Step::Idle; }

    // The key held (KeySize bytes), or empty. Any thread.
    QByteArray Key() const;
    // Drops the key held in memory, so the next Fetch asks the keyring again.
    void ForgetKey();

    QString Service() const { return FService; }
    QString EntryName() const { return FName; }

    // The remembered password's protection with its key kept here: it seals and opens with the
    // key held, and its Prepare fetches the key (created for sealing) ahead of use.
    TPasswordProtection PasswordProtection();

Q_SIGNALS:
    // A Fetch has ended; the key is held when the keyring had or took it.
    void answered(bool haveKey);

private:
    // A read that finds no entry goes on to a write (when a key may be created), and a write
    // is read back, so that two programs that create the key at the same moment end up using
    // the same one.
    enum class Step { Idle, Reading, Writing, ReadingBack };

    void StartRead(bool readBack);
    void StartWrite();
    void Finish(const QByteArray& key);

    QString FService;
    QString FName;
    mutable QMutex FMutex; // guards FKey: any thread may look at it
    QByteArray FKey;
    Step FStep = Step::Idle;
    bool FCreateWanted = false;
    quint64 FGeneration = 0; // answers of an abandoned request are dropped
    QByteArray FWritten;     // the new key while it is being stored
    QTimer FLimit;
    // Shared with the protections handed out, which may outlive this object.
    std::shared_ptr<TSecretKeyStore*> FSelf;
};
