#pragma once

#include "PasswordProtection.h"

#include <QByteArray>
#include <QString>

// The per-user key that seals remembered passwords. It lives in the desktop's Secret Service
// (service "mirvahs", entry "password-key"), is created there on first use and, once read, is
// kept in memory for the rest of the run.
//
// The keyring is asked on the application's main thread, waiting in a local event loop bounded
// by TimeoutMs; a call from another thread hands the request to the main thread and waits for
// its answer, again bounded. No call waits forever. Nothing is ever written anywhere but the
// Secret Service: without a reachable keyring there is simply no key.
class TSecretKeyStore
{
public:
    TSecretKeyStore() = delete;

    static constexpr int KeySize = 32;
    static constexpr int TimeoutMs = 5000;

    // The key (KeySize bytes), or empty when the keyring cannot be reached, refuses, does not
    // answer in time, or holds no key and `create` is false. With `create`, a missing key is
    // made from random bytes and stored first. A stored entry of the wrong size is never
    // replaced (it reads as no key). Callable from any thread while a QCoreApplication exists.
    static QByteArray Key(bool create);

    // The Secret Service entry used; changing it forgets the key held in memory. Main thread.
    static void SetEntry(const QString& service, const QString& name);
    static QString Service();
    static QString EntryName();

    // Drops the key held in memory, so the next call asks the keyring again. Main thread.
    static void ForgetKey();

    // The remembered password's protection with its key kept here (created on first sealing).
    static TPasswordProtection PasswordProtection();
};
