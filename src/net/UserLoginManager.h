#pragma once

#include "PfNames.h"

#include <QImage>
#include <QObject>
#include <QString>

// The login session: who is logged in with the forum account, the forum user id (0 when
// logged out), the number of collected decks and the member's pictures. Read and changed on
// the UI thread only; the windows read the fields and change them through the operations.
class TUserLoginManager : public QObject
{
    Q_OBJECT

public:
    explicit TUserLoginManager(QObject* parent = nullptr);
    ~TUserLoginManager() override;

    QString FUserName;       // as typed at the successful login; empty when logged out
    QString FPassword;       // in memory only, so the settings window can save it later
    qint32 FUserId = 0;      // 0 when logged out
    qint32 FCollectCount = 0;
    // The picture while nobody is logged in or the member's picture cannot be had. The small
    // one shares the big one's data (one picture under two names).
    QImage FUserDefualtBigHead;
    QImage FUserDefualtSmallHead;
    QImage FUserBigHead;     // the member's picture (main window header)
    QImage FUserSmallHead;   // copy of FUserBigHead (start window)

    bool IsLoggedIn() const { return FUserId > 0; }
    // Name, password and user id emptied; pictures and collection count stay.
    void Logout();

    // A successful login: name, password and id replaced.
    void SetMember(const QString& userName, const QString& password, qint32 userId);
    // FUserBigHead := picture, FUserSmallHead := a copy of it.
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
    void sessionChanged();

private:
    TPfNames FPfNames;
};
