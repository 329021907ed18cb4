/*
 * Holds an Ed25519 key pair that libsodium derives from a seed, and signs update archives with it.
 * The signed message is the archive's SHA-256 digest followed by the version text. versionAnswer
 * wraps the version and the Base64 signature in a small JSON object.
 */
#include "UpdateSigner.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <sodium.h>

UpdateSigner::UpdateSigner(const QByteArray& seed)
{
    m_publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    m_secretKey.resize(crypto_sign_SECRETKEYBYTES);
    // The seed is cut or zero-padded to exactly crypto_sign_SEEDBYTES bytes.
    QByteArray fullSeed = seed.left(crypto_sign_SEEDBYTES);
    fullSeed.append(QByteArray(crypto_sign_SEEDBYTES - fullSeed.size(), '\0'));
    crypto_sign_seed_keypair(reinterpret_cast<unsigned char*>(m_publicKey.data()),
                             reinterpret_cast<unsigned char*>(m_secretKey.data()),
                             reinterpret_cast<const unsigned char*>(fullSeed.constData()));
    // The padded copy of the seed is wiped once the keys exist.
    sodium_memzero(fullSeed.data(), static_cast<size_t>(fullSeed.size()));
}

UpdateSigner UpdateSigner::demoKey()
{
    return UpdateSigner(QCryptographicHash::hash("mirvahs demo site update key 1", QCryptographicHash::Sha256));
}

QByteArray UpdateSigner::sign(const QByteArray& archive, const QByteArray& versionText) const
{
    const QByteArray message = QCryptographicHash::hash(archive, QCryptographicHash::Sha256) + versionText;
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(message.constData()),
                         static_cast<unsigned long long>(message.size()),
                         reinterpret_cast<const unsigned char*>(m_secretKey.constData()));
    return signature.toBase64();
}

QByteArray UpdateSigner::versionAnswer(const QByteArray& archive, const QByteArray& versionText) const
{
    // ver is written unquoted, so versionText must be number text of the kind isVersionText
    // accepts.
    return "{\"ver\":" + versionText + ",\"sig\":\"" + sign(archive, versionText) + "\"}";
}

bool UpdateSigner::isVersionText(const QByteArray& text)
{
    // Accepts, for example, 3 or 1.20, and rejects 01 and "1.".
    static const QRegularExpression re(QStringLiteral("^(0|[1-9][0-9]*)(\\.[0-9]+)?$"));
    return re.match(QString::fromLatin1(text)).hasMatch();
}
