/*
 * Sends the login request once and emits finished with the decoded answer text. On a failed
 * request or an unknown character set the answer is empty and FErrorText holds the reason; the
 * object then deletes itself.
 */
#include "LoginRequest.h"

#include "HsFuncs.h"
#include "HttpDownload.h"

TLoginRequest::TLoginRequest(const QString& userName, const QString& password, QObject* parent)
    : QObject(parent), FUserName(userName), FPassword(password)
{
}

void TLoginRequest::Start()
{
    // Later calls do nothing, so each object sends once.
    if (FStarted)
        return;
    FStarted = true;
    auto* http = new THttpDownload(THsFuncs::GetLoginURL(FUserName, FPassword), this);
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
