#include "LoginAttempt.h"

#include "AccountStore.h"
#include "LogCategories.h"
#include "LogUrl.h"
#include "LoginAnswer.h"
#include "LoginRequest.h"
#include "PictureFetch.h"
#include "UserLoginManager.h"

#include <QFileInfo>

TLoginAttempt::TLoginAttempt(TUserLoginManager* session, const QString& userName, const QString& password,
                             bool autoLogin, bool savePwd, const QStringList& accountFolders,
                             const TPasswordProtection& protection, const TAppPaths& paths, const TSiteUrls& urls,
                             QObject* parent)
    : QObject(parent), FSession(session), FUserName(userName), FPassword(password), FAutoLogin(autoLogin),
      FSavePwd(savePwd), FAccountFolders(accountFolders), FProtection(protection), FPaths(paths), FUrls(urls)
{
}

TLoginAttempt::~TLoginAttempt()
{
    TPasswordProtection::Wipe(FPassword);
}

void TLoginAttempt::Start()
{
    if (FStarted)
        return;
    FStarted = true;
    auto* request = new TLoginRequest(FUrls, FUserName, FPassword, this);
    connect(request, &TLoginRequest::finished, this, [this, request](const QString& answer) {
        if (!request->RefusedPlain()) {
            HandleAnswer(answer);
        } else if (!FHandled) {
            FHandled = true;
            FRefusal = request->ErrorText();
            Finish(Result::Refused);
        }
    });
    request->Start();
}

void TLoginAttempt::HandleAnswer(const QString& text)
{
    if (FHandled)
        return;
    FHandled = true;
    const TLoginAnswer answer = TLoginAnswer::Parse(text);
    if (answer.kind == TLoginAnswer::Kind::Refused) {
        FRefusal = answer.message;
        Finish(Result::Refused);
        return;
    }
    if (answer.kind != TLoginAnswer::Kind::Success || !FSession) {
        Finish(Result::Failed);
        return;
    }

    FUserId = answer.userId;
    // The password is sealed now, with the key at hand (a login that remembers it has made the
    // key ready first), and let go of: the session and the record get the sealed form only.
    const QString sealed = FProtection.Protect(FPassword);
    TPasswordProtection::Wipe(FPassword);
    FSession->SetMember(FUserName, FUserId, sealed);
    // The login stands even when the record cannot be written; then nothing is remembered.
    FRecordWritten = TAccountStore(FPaths).WriteLoginRecord(FUserId, FUserName, sealed, FSavePwd, FAutoLogin);
    if (FAutoLogin)
        TAccountStore(FPaths).ClearOtherAutoLogins(FAccountFolders, FUserId);

    // The picture follows through the session's picturesChanged; the login is done now.
    LoadPicture(FSession, FUserId, FPaths, FUrls);
    Finish(Result::LoggedIn);
}

TPictureFetch* TLoginAttempt::LoadPicture(TUserLoginManager* session, qint32 userId, const TAppPaths& paths,
                                          const TSiteUrls& urls)
{
    const QString file = TAccountStore(paths).AvatarFile(userId);
    if (!file.isEmpty() && QFileInfo::exists(file) && !QFileInfo(file).isFile())
        qCWarning(lcNet) << "Ignoring the member picture" << TLogUrl::SafePath(file) << "(not a file)";
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        const QImage cached = TPictureFetch::LoadFile(file);
        if (!cached.isNull()) {
            session->SetPictures(cached);
            return nullptr;
        }
        // A cache file that is no picture is fetched again (and replaced by a good one).
    }
    auto* download = new TPictureFetch(urls.AvatarURL(userId), file, session);
    connect(download, &TPictureFetch::finished, session,
            [session, download, userId](const QImage& image, const QByteArray& bytes) {
                // A late picture of a member who has gone meanwhile is not shown for another.
                if (session->UserId() != userId)
                    return;
                if (!image.isNull())
                    session->SetPictures(image);
                else if (download->RequestOk() && bytes.isEmpty())
                    session->ClearBigPicture();
                else
                    session->SetDefaultPictures();
            });
    download->Start();
    return download;
}

void TLoginAttempt::Finish(Result result)
{
    if (FResult != Result::Pending)
        return;
    FResult = result;
    Q_EMIT finished();
}
