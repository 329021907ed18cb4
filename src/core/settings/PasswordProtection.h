#pragma once

#include "DeploySettings.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QObject;

// Turns the remembered password into the text stored in an account's "PassWord" and back. The
// sealing key comes from the key source given at construction (the program gives the desktop's
// keyring, see TSecretKeyStore::PasswordProtection); without one nothing can be sealed or opened,
// so nothing is remembered. The key source answers at once with the key it holds; a source that
// has to ask someone else for it (the keyring) gets the question ahead of use through Prepare.
// A cheap value: copy it freely.
class TPasswordProtection
{
public:
    // The sealing key, or empty when there is none; with create, a missing key is made first.
    using TKeySource = std::function<QByteArray(bool create)>;
    // Gets the key at hand without waiting (with create, a missing key is made first) and then
    // calls ready from the event loop, unless context is gone by then.
    using TKeyRequest = std::function<void(bool create, QObject* context, std::function<void()> ready)>;

    TPasswordProtection() = default;
    explicit TPasswordProtection(TKeySource keySource, TKeyRequest keyRequest = {});

    // Makes the key ready for Protect (create) or Unprotect; ready follows from the event loop
    // once the source has answered (at once for a source that needs no asking).
    void Prepare(bool create, QObject* context, std::function<void()> ready) const;

    // The sealed form; empty when it cannot be protected (no key): then nothing is remembered.
    QString Protect(const QString& password) const;
    // The password of a stored text. Also reads the legacy scrambled form; ok is false when the
    // stored text cannot be turned back into the password.
    QString Unprotect(const QString& stored, bool* ok = nullptr) const;
    static bool IsProtected(const QString& stored);
    // The key of the old scrambled form (the deployment settings' "LegacyPasswordKey"; the
    // built-in one until set).
    void SetLegacyKey(const QByteArray& key) { FLegacyKey = key; }
    // Overwrites the text's characters in place, then empties it: a password let go of leaves
    // no copy in this buffer.
    static void Wipe(QString& secret);
    static void Wipe(QByteArray& secret);

private:
    QByteArray Key(bool create) const;

    TKeySource FKeySource;
    TKeyRequest FKeyRequest;
    QByteArray FLegacyKey = TDeploySettings::Defaults().legacyPasswordKey;
};
