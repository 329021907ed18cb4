#pragma once

#include <QByteArray>
#include <QString>

// Where this installation talks to: hosts, API credentials, salts and keys. Built-in defaults,
// overridden key by key by "deploy.ini" (section "Deploy"): beside the program, or for an installed
// program the first of beside it, /etc/mirvahs/deploy.ini and the user's config folder.
class TDeploySettings
{
public:
    QString contentHost; // base URL with scheme, no trailing slash
    QString forumHost;
    QString downloadHost;
    QString zoneSite;
    QString portalHome;
    QString maker;                // shown in "关于"; plain text, one line
    QString serial;               // 13 decimal digits
    QString sign;                 // 32 lower-case hex digits
    QString loginSalt;            // 24 ASCII characters
    QByteArray legacyPasswordKey; // 5 bytes
    QByteArray updatePublicKey;   // raw 32-byte Ed25519 key, or empty
    // A login over plain http:// (the password in clear on the wire) only when this says so
    // ("AllowPlainLogin=1"): the demo site on loopback.
    bool allowPlainLogin = false;

    // The demo site's update key (its signing key is public): an installation that trusts it
    // installs whatever anyone signs.
    static constexpr const char* DemoUpdatePublicKey = "qWu/ylhx+h1xUkdXeso6cMA1zp/zwqRO4mDCt5l6o1s=";
    bool UsesDemoUpdateKey() const;

    static TDeploySettings Defaults();

    // Defaults overridden by the keys of the file; a missing or unreadable file gives the
    // defaults, a malformed value keeps the default of that key.
    static TDeploySettings LoadFile(const QString& fileName);
};
