#pragma once

#include "PfNames.h"

#include <QImage>
#include <QObject>
#include <QString>

// The login session: who is logged in with the forum account, the forum user id (0 when
// logged out), the number of collected decks, the member's pictures and the site's class names.
// Read and changed on the UI thread only. The password itself never reaches the session: a login
// hands over only its sealed form (empty when it could not be sealed), which the member's later
// choice to remember it stores.
class TUserLoginManager : public QObject
{
    Q_OBJECT

public:
    explicit TUserLoginManager(QObject* parent = nullptr);
    ~TUserLoginManager() override;

    // As typed at the successful login; empty when logged out.
    QString UserName() const { return FUserName; }
    qint32 UserId() const { return FUserId; }
    qint32 CollectCount() const { return FCollectCount; }
    // The password as sealed at the login (see TPasswordProtection); empty when none.
    QString SealedPassword() const { return FSealedPassword; }
    // The picture while nobody is logged in or the member's picture cannot be had. The small
    // one shares the big one's data (one picture under two names).
    QImage DefaultBigHead() const { return FUserDefualtBigHead; }
    QImage DefaultSmallHead() const { return FUserDefualtSmallHead; }
    // The member's picture (main window header) and its copy (start window).
    QImage BigHead() const { return FUserBigHead; }
    QImage SmallHead() const { return FUserSmallHead; }

    bool IsLoggedIn() const { return FUserId > 0; }
    // Name, sealed password and user id emptied; pictures and collection count stay.
    void Logout();

    // A successful login: name, id and the sealed password replaced.
    void SetMember(const QString& userName, qint32 userId, const QString& sealedPassword = QString());
    // BigHead := picture, SmallHead := a copy of it.
    void SetPictures(const QImage& picture);
    // The default picture as the member's picture.
    void SetDefaultPictures();
    // The big picture cleared to fully transparent (same size); the small one stays.
    void ClearBigPicture();
    // The number of collected decks as the collection last counted it.
    void SetCollectCount(qint32 count);

    // The site's class names as this session has them (filled by the class-list fetch).
    TPfNames& PfNames() { return FPfNames; }
    const TPfNames& PfNames() const { return FPfNames; }

Q_SIGNALS:
    // The member's pictures changed (also late, after a slow picture download).
    void picturesChanged();
    // A member logged in, or the member logged out.
    void sessionChanged();

protected:
    // The picture shown while nobody is logged in.
    void SetDefaultPicture(const QImage& picture);

private:
    QString FUserName;
    QString FSealedPassword;
    qint32 FUserId = 0;
    qint32 FCollectCount = 0;
    QImage FUserDefualtBigHead;
    QImage FUserDefualtSmallHead;
    QImage FUserBigHead;
    QImage FUserSmallHead;
    TPfNames FPfNames;
};
