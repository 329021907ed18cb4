/*
 * Fetches one member's picture once, with the download capped at the picture size limit. An empty
 * successful body is Empty; a decodable body is Picture, and its bytes are saved to the account's
 * avatar file; anything else is Failed. The object deletes itself after emitting finished, so a
 * caller connects before Start.
 */
#include "AvatarDownload.h"

#include "AccountStore.h"
#include "DeploySettings.h"
#include "HsFuncs.h"
#include "HttpDownload.h"
#include "NetAccess.h"
#include "PictureFetch.h"

TAvatarDownload::TAvatarDownload(qint32 userId, QObject* parent) : QObject(parent), FUserId(userId)
{
}

QString TAvatarDownload::AvatarURL(qint64 userId)
{
    return TDeploySettings::Current().forumHost + QStringLiteral("/uc_server/data/avatar/") +
           THsFuncs::GetAvatarPath(userId) + QStringLiteral("_avatar_middle.jpg");
}

void TAvatarDownload::Start()
{
    // Only the first Start sends, so each object makes at most one request and emits at most one
    // finished.
    if (FStarted)
        return;
    FStarted = true;
    auto* http = new THttpDownload(AvatarURL(FUserId), this);
    http->SetMaxBytes(TNetAccess::MaxPictureBytes());
    connect(http, &THttpDownload::finished, this, [this, http] {
        Outcome outcome = Outcome::Failed;
        QImage image;
        if (http->Ok() && http->Body().isEmpty()) {
            outcome = Outcome::Empty;
        } else if (http->Ok()) {
            image = TPictureFetch::Decode(http->Body());
            if (!image.isNull()) {
                outcome = Outcome::Picture;
                const QString file = TAccountStore::AvatarFile(FUserId);
                // The received bytes are saved as they came, not re-encoded; an empty file name
                // skips saving.
                if (!file.isEmpty())
                    TPictureFetch::SaveFile(file, http->Body());
            }
        }
        Q_EMIT finished(FUserId, outcome, image);
        deleteLater();
    });
    http->Start();
}
