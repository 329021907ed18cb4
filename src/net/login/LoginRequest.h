#pragma once

#include <QObject>
#include <QString>

#include "SiteUrls.h"

// The forum login request: a GET of the signed login URL (TSiteUrls::LoginURL). finished()
// gives the answer text, decoded by the answer's charset (UTF-8 when none), or an empty text
// when the request failed in any way. The URL holds the password, so it is never logged and
// no error text names it. The object frees itself after finished().
class TLoginRequest : public QObject
{
    Q_OBJECT

public:
    TLoginRequest(const TSiteUrls& urls, const QString& userName, const QString& password, QObject* parent = nullptr);
    ~TLoginRequest() override;

    // Whether the password may be sent to the forum: over https://, or over plain http:// when
    // deploy.ini allows it (AllowPlainLogin=1).
    bool TransportAllowed() const { return FUrls.PlainLoginAllowed(); }
    // What the member is told when it may not.
    static QString PlainLoginRefusal();

    void Start();
    // Why the request failed (no URL in it); empty after success.
    QString ErrorText() const { return FErrorText; }
    // Nothing was sent: the forum is not reached over https:// and plain logins are not allowed.
    bool RefusedPlain() const { return FRefusedPlain; }

Q_SIGNALS:
    void finished(const QString& answer);

private:
    TSiteUrls FUrls;
    QString FUserName;
    QString FPassword;
    QString FErrorText;
    bool FStarted = false;
    bool FRefusedPlain = false;
};
