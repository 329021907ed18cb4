// The remembered password of an account ("PassWord" in its Config.ini).
//
// Protected form: "sbx1:" followed by the base64 of nonce || ciphertext, where the ciphertext is
// libsodium's secretbox (XSalsa20-Poly1305) of the password's UTF-8 bytes under a per-user key
// from the key source (in the program: the desktop's Secret Service). The file alone never reveals the
// password, and a changed byte makes the value unreadable rather than a different password.
//
// Legacy form: anything without that prefix, written by earlier installations: each UTF-16 code
// unit at 1-based position i XOR-ed with byte (i mod 5) of the deployment's legacy key. It is
// still read; callers write the password back in the protected form the next time they store it.
//
// Without a key nothing is remembered: Protect gives an empty text, so the
// file keeps no password at all (never a readable or merely scrambled one), and the user types
// the password again. A sealed value whose key cannot be had reads as not ok and empty; it is
// never turned into some other text that would be offered as the password.

#include "PasswordProtection.h"

#include "DeploySettings.h"

#include <sodium.h>

#include <QObject>
#include <QStringDecoder>

namespace {

const QLatin1String SealedPrefix("sbx1:");
constexpr qsizetype NonceSize = crypto_secretbox_NONCEBYTES;
constexpr qsizetype MacSize = crypto_secretbox_MACBYTES;

QString legacyUnscramble(const QString& stored, const QByteArray& key)
{
    if (key.isEmpty())
        return stored;
    QString out = stored;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const auto k = static_cast<unsigned char>(key.at((i + 1) % key.size()));
        out[i] = QChar(static_cast<char16_t>(out.at(i).unicode() ^ k));
    }
    return out;
}

void wipe(QByteArray& bytes)
{
    if (!bytes.isEmpty())
        sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
}

} // namespace

void TPasswordProtection::Wipe(QString& secret)
{
    // Only a buffer of our own is wiped: a shared one is detached (copied) first by data().
    if (!secret.isEmpty())
        sodium_memzero(secret.data(), size_t(secret.size()) * sizeof(QChar));
    secret.clear();
}

void TPasswordProtection::Wipe(QByteArray& secret)
{
    wipe(secret);
    secret.clear();
}

bool TPasswordProtection::IsProtected(const QString& stored)
{
    return stored.startsWith(SealedPrefix);
}

TPasswordProtection::TPasswordProtection(TKeySource keySource, TKeyRequest keyRequest)
    : FKeySource(std::move(keySource)), FKeyRequest(std::move(keyRequest))
{
}

void TPasswordProtection::Prepare(bool create, QObject* context, std::function<void()> ready) const
{
    if (FKeyRequest) {
        FKeyRequest(create, context, std::move(ready));
        return;
    }
    QMetaObject::invokeMethod(context, std::move(ready), Qt::QueuedConnection);
}

QByteArray TPasswordProtection::Key(bool create) const
{
    return FKeySource ? FKeySource(create) : QByteArray();
}

QString TPasswordProtection::Protect(const QString& password) const
{
    if (password.isEmpty() || sodium_init() < 0)
        return QString();
    const QByteArray key = Key(true);
    if (key.size() != crypto_secretbox_KEYBYTES)
        return QString();

    QByteArray plain = password.toUtf8();
    QByteArray sealed(NonceSize + MacSize + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(nonce, NonceSize);
    crypto_secretbox_easy(nonce + NonceSize, reinterpret_cast<const unsigned char*>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()), nonce,
                          reinterpret_cast<const unsigned char*>(key.constData()));
    wipe(plain);
    return SealedPrefix + QString::fromLatin1(sealed.toBase64());
}

QString TPasswordProtection::Unprotect(const QString& stored, bool* ok) const
{
    if (ok)
        *ok = false;
    if (!IsProtected(stored)) {
        if (ok)
            *ok = true;
        return legacyUnscramble(stored, FLegacyKey);
    }

    const QString body = stored.mid(SealedPrefix.size());
    for (const QChar c : body) {
        if (c.unicode() > 0x7f)
            return QString();
    }
    const auto decoded = QByteArray::fromBase64Encoding(body.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < NonceSize + MacSize || sodium_init() < 0)
        return QString();
    const QByteArray key = Key(false);
    if (key.size() != crypto_secretbox_KEYBYTES)
        return QString();

    const QByteArray& sealed = decoded.decoded;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    QByteArray plain(sealed.size() - NonceSize - MacSize, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + NonceSize,
                                   static_cast<unsigned long long>(sealed.size() - NonceSize), nonce,
                                   reinterpret_cast<const unsigned char*>(key.constData())) != 0)
        return QString();

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString password = utf8.decode(plain);
    const bool valid = !utf8.hasError();
    wipe(plain);
    if (!valid)
        return QString();
    if (ok)
        *ok = true;
    return password;
}
