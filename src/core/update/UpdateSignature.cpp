/*
 * Signs and checks update archives with libsodium. Both sides build the same message: the SHA-256
 * of the archive followed by the version text. Verify checks the key size, then decodes and sizes
 * the base64 signature before the Ed25519 detached check; Sign makes a base64 detached signature.
 * libsodium is initialised lazily, on the first call that needs it.
 */
#include "UpdateSignature.h"

#include <sodium.h>

namespace {

bool sodiumReady()
{
    // A function-local static, so sodium_init runs once; a failure is remembered and reported to
    // every later call.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

const unsigned char* bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

} // namespace

QByteArray TUpdateSignature::Sha256(const QByteArray& data)
{
    QByteArray digest(DigestSize, '\0');
    crypto_hash_sha256(reinterpret_cast<unsigned char*>(digest.data()), bytes(data), quint64(data.size()));
    return digest;
}

QByteArray TUpdateSignature::Message(const QByteArray& archive, const QByteArray& versionText)
{
    // The 32-byte digest, then the text: with "1.14" the message is 36 bytes, whatever the
    // archive's size.
    return Sha256(archive) + versionText;
}

TUpdateSignature::Result TUpdateSignature::Verify(const QByteArray& archive, const QByteArray& versionText,
                                                  const QString& signatureBase64, const QByteArray& publicKey)
{
    static_assert(PublicKeySize == crypto_sign_PUBLICKEYBYTES && SignatureSize == crypto_sign_BYTES &&
                  SecretKeySize == crypto_sign_SECRETKEYBYTES && DigestSize == crypto_hash_sha256_BYTES);
    if (publicKey.size() != PublicKeySize)
        return Result::NoKey;
    // Blank or whitespace-only counts as no signature rather than malformed; the trimmed text is
    // what gets decoded.
    if (signatureBase64.trimmed().isEmpty())
        return Result::NoSignature;
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(signatureBase64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != SignatureSize)
        return Result::Malformed;
    // A failed initialisation reports Mismatch, so the archive is refused.
    if (!sodiumReady())
        return Result::Mismatch;
    const QByteArray message = Message(archive, versionText);
    const int rc =
        crypto_sign_verify_detached(bytes(decoded.decoded), bytes(message), quint64(message.size()), bytes(publicKey));
    return rc == 0 ? Result::Ok : Result::Mismatch;
}

QString TUpdateSignature::Sign(const QByteArray& archive, const QByteArray& versionText, const QByteArray& secretKey)
{
    // Returns empty on a wrong-size key or failed initialisation; Verify treats an empty signature
    // as NoSignature.
    if (secretKey.size() != SecretKeySize || !sodiumReady())
        return QString();
    const QByteArray message = Message(archive, versionText);
    QByteArray signature(SignatureSize, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, bytes(message),
                         quint64(message.size()), bytes(secretKey));
    return QString::fromLatin1(signature.toBase64());
}
