#pragma once

#include "DeploySettings.h"

#include <QString>
#include <QtGlobal>

// Every address of the site this installation talks to, built from the deployment settings it
// is given: the content host's endpoints (the path and query, then the credentials
// "&serial=...&sign=...&token="; values go in unchanged, only the search keyword is encoded), the
// forum's login, member pictures and account pages, the zone site's pages and the download
// host's files. The program makes one and hands it to whatever asks the site for something.
class TSiteUrls
{
public:
    explicit TSiteUrls(const TDeploySettings& deploy = TDeploySettings::Defaults());

    const TDeploySettings& Deploy() const { return FDeploy; }

    // The content host. "&serial=<serial>&sign=<sign>&token=".
    QString Credentials() const;
    QString ClassListURL() const;
    QString DeckListURL(int pfId, int page) const;
    QString CollectionListURL(int pfId, int page, int uid) const;
    QString CollectURL(int groupId, int uid) const;
    QString NewsListURL(int pageSize) const;
    QString GuideListURL(int pageSize) const;
    QString VideoListURL(int pageSize) const;
    QString SlideListURL() const;
    // group 1 and g_uid = uid when logged in, else group 0 and an empty g_uid.
    QString SearchURL(const QString& keyword, bool loggedIn, int uid) const;
    QString CardPictureURL(int cardId) const;

    // The forum. The login URL holds the password: it is never logged or shown. The forum
    // checks MD5(MD5(name + password + time) + salt) over the GBK bytes and gets the very same
    // bytes percent-encoded in the query; LoginURL uses THsFuncs::LoginTimestamp.
    QString LoginURL(const QString& userName, const QString& password) const;
    QString LoginURLAt(const QString& userName, const QString& password, qint64 timestamp) const;
    // A login only over https://, or over plain http:// when the deployment allows it.
    bool PlainLoginAllowed() const;
    QString AvatarURL(qint64 userId) const;
    QString RegisterURL() const;
    QString LostPasswordURL() const;

    // The zone site: its home, the academy, the web deck builder, a news page by its name, an
    // article of the main panel's kinds (1 news, 2 guides, 3 videos; empty for any other) and their index
    // pages, an
    // article found by the search (its type and remark).
    QString ZoneHomeURL() const;
    QString AcademyURL() const;
    QString WebBuilderURL() const;
    QString NewsPageURL(const QString& page) const;
    QString ArticleURL(int kind, const QString& remark) const;
    QString ArticleIndexURL(int kind) const;
    QString SearchArticleURL(int type, const QString& remark) const;

    // The download host: the card table, the update's version answer and archive.
    QString CardTableURL() const;
    QString UpdateVersionURL() const;
    QString UpdateArchiveURL() const;

private:
    QString WithCredentials(const QString& pathAndQuery) const;

    TDeploySettings FDeploy;
};
