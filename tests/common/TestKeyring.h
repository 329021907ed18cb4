#pragma once

// The key store of the session's keyring for a test program: one for the whole run, its key
// fetched (made when missing) and waited for before the protection is handed out.

#include "PasswordProtection.h"
#include "SecretKeyStore.h"

#include <QSignalSpy>

inline TSecretKeyStore& TestKeyStore()
{
    // Never deleted: it must outlive every protection handed out, to the end of the run.
    static auto* store = new TSecretKeyStore;
    return *store;
}

inline TPasswordProtection TestPasswords()
{
    TSecretKeyStore& store = TestKeyStore();
    if (store.Key().isEmpty()) {
        QSignalSpy answered(&store, &TSecretKeyStore::answered);
        store.Fetch(true);
        answered.wait(TSecretKeyStore::TimeoutMs + 5000);
    }
    return store.PasswordProtection();
}
