#pragma once

#include <QByteArray>

// Signs update archives with Ed25519: the detached signature covers the SHA-256 of the archive
// followed by the version's text exactly as the version answer writes it.
class UpdateSigner
{
public:
    // The key made from a 32-byte seed.
    explicit UpdateSigner(const QByteArray& seed);
    // The demo site's own key: made from a fixed, published seed. Never use it for real releases.
    static UpdateSigner demoKey();

    QByteArray publicKey() const { return m_publicKey; }
    // Base64 of the 64-byte signature.
    QByteArray sign(const QByteArray& archive, const QByteArray& versionText) const;
    // {"ver":<versionText>,"sig":"..."}; versionText must be a JSON number's text.
    QByteArray versionAnswer(const QByteArray& archive, const QByteArray& versionText) const;

    // Whether the text is a plain decimal number (digits with at most one inner full stop).
    static bool isVersionText(const QByteArray& text);

private:
    QByteArray m_publicKey;
    QByteArray m_secretKey;
};
