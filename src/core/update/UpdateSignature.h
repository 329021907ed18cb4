#pragma once

#include <QByteArray>
#include <QString>

// The signature that lets the updater trust a downloaded archive: an Ed25519 detached signature
// (base64 in the version answer) over the SHA-256 of the archive's bytes followed by the version
// text exactly as the version answer writes it. It binds the archive to the version announced.
class TUpdateSignature
{
public:
    enum class Result {
        Ok,
        NoKey,       // no public key configured (or not 32 bytes)
        NoSignature, // the answer carries no signature
        Malformed,   // not base64, or not 64 bytes
        Mismatch,    // does not verify: other key, other archive, other version, a truncated download
    };

    static constexpr int PublicKeySize = 32;
    static constexpr int SecretKeySize = 64;
    static constexpr int SignatureSize = 64;
    static constexpr int DigestSize = 32;

    static Result Verify(const QByteArray& archive, const QByteArray& versionText, const QString& signatureBase64,
                         const QByteArray& publicKey);

    // The bytes that are signed: SHA-256(archive) followed by the version text.
    static QByteArray Message(const QByteArray& archive, const QByteArray& versionText);
    static QByteArray Sha256(const QByteArray& data);

    // The base64 signature made with a 64-byte secret key (the signing side and tests); empty on a
    // bad key.
    static QString Sign(const QByteArray& archive, const QByteArray& versionText, const QByteArray& secretKey);
};
