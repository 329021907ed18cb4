/*
 * Holds the session state. SetMember and Logout emit sessionChanged, and SetPictures,
 * SetDefaultPictures and ClearBigPicture emit picturesChanged. Setters replace values without
 * comparing them, so each such call signals even when nothing differs.
 */
#include "UserLoginManager.h"

TUserLoginManager::TUserLoginManager(QObject* parent) : QObject(parent) {}

TUserLoginManager::~TUserLoginManager() = default;

void TUserLoginManager::Logout()
{
    // A second Logout is silent: without a member, no sessionChanged is emitted.
    if (!IsLoggedIn())
        return;
    FUserId = 0;
    FUserName.clear();
    FSealedPassword.clear();
    Q_EMIT sessionChanged();
}

void TUserLoginManager::SetMember(const QString& userName, qint32 userId, const QString& sealedPassword)
{
    FUserName = userName;
    FSealedPassword = sealedPassword;
    FUserId = userId;
    Q_EMIT sessionChanged();
}

void TUserLoginManager::SetPictures(const QImage& picture)
{
    FUserBigHead = picture;
    FUserSmallHead = picture.copy();
    Q_EMIT picturesChanged();
}

void TUserLoginManager::SetDefaultPictures()
{
    SetPictures(FUserDefualtBigHead.copy());
}

void TUserLoginManager::SetCollectCount(qint32 count)
{
    FCollectCount = count;
}

void TUserLoginManager::SetDefaultPicture(const QImage& picture)
{
    FUserDefualtBigHead = picture;
    FUserDefualtSmallHead = picture;
}

void TUserLoginManager::ClearBigPicture()
{
    // Uses the default picture's size when no member picture is set. When both are null, the image
    // is null and is left unfilled.
    QImage cleared(FUserBigHead.isNull() ? FUserDefualtBigHead.size() : FUserBigHead.size(),
                   QImage::Format_ARGB32_Premultiplied);
    if (!cleared.isNull())
        cleared.fill(Qt::transparent);
    FUserBigHead = cleared;
    Q_EMIT picturesChanged();
}
