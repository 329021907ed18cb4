#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "AppPaths.h"
#include "PasswordProtection.h"
#include "SiteUrls.h"

class TPictureFetch;
class TUserLoginManager;

// One forum login from request to handled answer, without the window: the request, the
// answer's rules, and on success the session, the account record, the other accounts'
// automatic login and the member's picture (the cached file at once, else a download that
// reaches the session through its picturesChanged while the same member is still logged in).
//
// The login window creates one per attempt, keeps its button disabled, and on finished() (which
// follows the forum's answer, not the picture) reads GetResult(): on LoggedIn it tells the
// program, which updates the windows; on Refused it shows RefusalMessage(); on Failed it
// does nothing. The caller frees the attempt after finished().
class TLoginAttempt : public QObject
{
    Q_OBJECT

public:
    enum class Result { Pending, Failed, Refused, LoggedIn };

    // accountFolders: the account folders the login window listed (its user table); empty when
    // the window has not been shown yet. protection seals the password the record remembers.
    // paths: where the account records are; urls: the forum's login and member pictures.
    TLoginAttempt(TUserLoginManager* session, const QString& userName, const QString& password, bool autoLogin,
                  bool savePwd, const QStringList& accountFolders, const TPasswordProtection& protection,
                  const TAppPaths& paths, const TSiteUrls& urls, QObject* parent = nullptr);
    ~TLoginAttempt() override;

    // Sends the login request; finished() follows.
    void Start();
    // Handles an answer text as the request would (also for an answer got elsewhere).
    void HandleAnswer(const QString& answer);

    Result GetResult() const { return FResult; }
    QString RefusalMessage() const { return FRefusal; }
    qint32 UserId() const { return FUserId; }
    // The account record could be written (a read-only program folder keeps the login but
    // remembers nothing).
    bool RecordWritten() const { return FRecordWritten; }

    // The member's picture into the session: the cached file when it is a picture, else a
    // download (returned; nullptr when the cache served). A downloaded picture
    // is stored unchanged as the account's picture file; an empty body means "no picture"; a
    // failed request or bytes that are no picture mean "use the default". The download's result
    // reaches the session only while the same member is logged in.
    static TPictureFetch* LoadPicture(TUserLoginManager* session, qint32 userId, const TAppPaths& paths,
                                      const TSiteUrls& urls);

Q_SIGNALS:
    void finished();

private:
    void Finish(Result result);

    QPointer<TUserLoginManager> FSession;
    QString FUserName;
    QString FPassword;
    bool FAutoLogin;
    bool FSavePwd;
    QStringList FAccountFolders;
    TPasswordProtection FProtection;
    TAppPaths FPaths;
    TSiteUrls FUrls;
    Result FResult = Result::Pending;
    QString FRefusal;
    qint32 FUserId = 0;
    bool FRecordWritten = false;
    bool FStarted = false;
    bool FHandled = false;
};
