/*
 * Sends one login request and reports it through a single finished() signal: either a queued
 * refusal when the transport is not allowed, or the decoded answer of an HTTP download. FErrorText
 * is set before finished() is emitted, so a handler can read it, and the object deletes itself
 * right after.
 */
#include "LoginRequest.h"

#include "HttpDownload.h"
#include "PasswordProtection.h"

#include <QUrl>

TLoginRequest::TLoginRequest(const TSiteUrls& urls, const QString& userName, const QString& password, QObject* parent)
    : QObject(parent), FUrls(urls), FUserName(userName), FPassword(password)
{
}

TLoginRequest::~TLoginRequest()
{
    // The password copy is wiped when the request goes away, whether or not it was ever sent.
    TPasswordProtection::Wipe(FPassword);
}

QString TLoginRequest::PlainLoginRefusal()
{
    return QStringLiteral("论坛地址不是加密连接（https://），为保护密码已拒绝登录。");
}

void TLoginRequest::Start()
{
    if (FStarted)
        return;
    FStarted = true;
    if (!TransportAllowed()) {
        FErrorText = PlainLoginRefusal();
        FRefusedPlain = true;
        // Queued, so a caller that connects to finished() after Start() still receives it, with an
        // empty answer.
        QMetaObject::invokeMethod(
            this,
            [this] {
                Q_EMIT finished(QString());
                deleteLater();
            },
            Qt::QueuedConnection);
        return;
    }
    auto* http = new THttpDownload(FUrls.LoginURL(FUserName, FPassword), this);
    connect(http, &THttpDownload::finished, this, [this, http] {
        QString answer;
        if (!http->Ok())
            FErrorText = http->ErrorText();
        else if (!THttpDownload::DecodeText(http->Body(), http->ContentType(), &answer))
            FErrorText = QStringLiteral("unknown character set");
        Q_EMIT finished(answer);
        deleteLater();
    });
    http->Start();
}
