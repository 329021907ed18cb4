#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Turns the remembered password into the text stored in an account's "PassWord" and back. The
// sealing key comes from the key source given at construction (the program gives the desktop's
// keyring, see TSecretKeyStore::PasswordProtection); without one nothing can be sealed or opened,
// so nothing is remembered. A cheap value: copy it freely.
class TPasswordProtection
{
public:
    // The sealing key, or empty when there is none; with create, a missing key is made first.
    using TKeySource = std::function<QByteArray(bool create)>;

    TPasswordProtection() = default;
    explicit TPasswordProtection(TKeySource keySource);

    // The sealed form; empty when it cannot be protected (no key): then nothing is remembered.
    QString Protect(const QString& password) const;
    // The password of a stored text. Also reads the legacy scrambled form; ok is false when the
    // stored text cannot be turned back into the password.
    QString Unprotect(const QString& stored, bool* ok = nullptr) const;
    static bool IsProtected(const QString& stored);
    // Overwrites the text's characters in place, then empties it: a password let go of leaves
    // no copy in this buffer.
    static void Wipe(QString& secret);
    static void Wipe(QByteArray& secret);

private:
    QByteArray Key(bool create) const;

    TKeySource FKeySource;
};
