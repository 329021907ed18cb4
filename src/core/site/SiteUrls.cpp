/*
 * Builds every site address by joining strings onto a copy of the deployment settings, so later
 * changes to the caller's settings do not reach it. Content-host endpoints go through
 * WithCredentials, which appends the serial, the sign and an empty token. Picture, forum,
 * zone-site and download addresses carry no credentials. The login address is signed with two
 * chained MD5 hashes over the name, the password and a timestamp. Query values go in as given,
 * except the search keyword and the login name and password, which are percent-encoded.
 */
#include "SiteUrls.h"

#include "ContentApi.h"
#include "HsFuncs.h"
#include "Md5.h"
#include "SearchArticleLink.h"

#include <QUrl>

#include <array>

namespace {

// The zone site's folders of the article kinds 1 to 3.
const std::array<const char*, 4> KindPaths = {"", "/news", "/gl", "/video"};

} // namespace

TSiteUrls::TSiteUrls(const TDeploySettings& deploy) : FDeploy(deploy) {}

QString TSiteUrls::WithCredentials(const QString& pathAndQuery) const
{
    // Every endpoint path passed in already holds a "?" with parameters, so the leading "&" of the
    // credentials joins the same query.
    return FDeploy.contentHost + pathAndQuery + Credentials();
}

QString TSiteUrls::Credentials() const
{
    return QStringLiteral("&serial=") + FDeploy.serial + QStringLiteral("&sign=") + FDeploy.sign +
           QStringLiteral("&token=");
}

QString TSiteUrls::ClassListURL() const
{
    return WithCredentials(QStringLiteral("/hs/api/pf/data?pf_id=&cn=&en="));
}

QString TSiteUrls::DeckListURL(int pfId, int page) const
{
    // The %1 for group_id is filled with an empty string, so the deck list is not narrowed to one
    // deck; the class goes in as TContentApi::PfText gives it.
    return WithCredentials(
        QStringLiteral("/hs/api/group/data?group_id=%1&pf_id=%2&page=%3&pagesize=&ignore=content&c_num=1")
            .arg(QString(), TContentApi::PfText(pfId), QString::number(page)));
}

QString TSiteUrls::CollectionListURL(int pfId, int page, int uid) const
{
    return WithCredentials(
        QStringLiteral("/hs/api/collection/data?group_id=%1&pf_id=%2&page=%3&pagesize=15&ignore=content|comment&uid=%4")
            .arg(QString(), TContentApi::PfText(pfId), QString::number(page), QString::number(uid)));
}

QString TSiteUrls::CollectURL(int groupId, int uid) const
{
    return WithCredentials(QStringLiteral("/hs/api/collection/collect?group_id=%1&uid=%2")
                               .arg(QString::number(groupId), QString::number(uid)));
}

QString TSiteUrls::NewsListURL(int pageSize) const
{
    return WithCredentials(
        QStringLiteral("/hs/api/posts/data?posts_id=&type=2&page=&pagesize=%1&ignore=content|description|keywords")
            .arg(QString::number(pageSize)));
}

QString TSiteUrls::GuideListURL(int pageSize) const
{
    return WithCredentials(
        QStringLiteral("/hs/api/posts/data?posts_id=&type=1&page=&pagesize=%1&ignore=content|description")
            .arg(QString::number(pageSize)));
}

QString TSiteUrls::VideoListURL(int pageSize) const
{
    return WithCredentials(QStringLiteral("/hs/api/video/data?video_id=&page=1&pagesize=%1&ignore=content")
                               .arg(QString::number(pageSize)));
}

QString TSiteUrls::SlideListURL() const
{
    return WithCredentials(QStringLiteral("/hs/api/slide/data?slide_id=&ignore=description|content&page=1&pagesize="));
}

QString TSiteUrls::SearchURL(const QString& keyword, bool loggedIn, int uid) const
{
    // Only the keyword is encoded: TContentApi::SearchKeywordBytes picks its bytes, and
    // percent-encoding keeps an "&" or "=" in it from splitting the query.
    const QString encoded = QString::fromLatin1(TContentApi::SearchKeywordBytes(keyword).toPercentEncoding());
    return WithCredentials(
        QStringLiteral(
            "/hs/api/search/data?keyword=%1&group=%2&c_ignore=description|content|author&c_page=-1&c_pagesize="
            "&p_ignore=description|content|thumb|author|v_url&p_page=-1&p_pagesize=&g_group_id=&g_pf_id="
            "&g_page=-1&g_pagesize=&g_ignore=content&g_uid=%3")
            .arg(encoded, loggedIn ? QStringLiteral("1") : QStringLiteral("0"),
                 loggedIn ? QString::number(uid) : QString()));
}

QString TSiteUrls::CardPictureURL(int cardId) const
{
    // The picture path is public, so no credentials are appended.
    return FDeploy.contentHost + QStringLiteral("/assets/hs/img/card/%1.png").arg(cardId);
}

QString TSiteUrls::LoginURL(const QString& userName, const QString& password) const
{
    return LoginURLAt(userName, password, THsFuncs::LoginTimestamp());
}

QString TSiteUrls::LoginURLAt(const QString& userName, const QString& password, qint64 timestamp) const
{
    // The same decimal time text goes into both the hash and the timestamp parameter, so the forum
    // can recompute the sign from what it receives.
    const QString time = QString::number(timestamp);
    const QString inner = MD5Hex(userName + password + time);
    // The outer hash covers the inner hash's hex text plus the deployment's salt, which never
    // appears in the URL.
    const QString sign = MD5Hex(inner + FDeploy.loginSalt);
    return FDeploy.forumHost +
           QStringLiteral("/plugin.php?id=mirva_game&game=32gx&opt=login&sign=%1&timestamp=%2&username=%3&password=%4")
               .arg(sign, time, QString::fromLatin1(ToAnsiBytes(userName).toPercentEncoding()),
                    QString::fromLatin1(ToAnsiBytes(password).toPercentEncoding()));
}

bool TSiteUrls::PlainLoginAllowed() const
{
    // Any scheme other than https, including a forum host that does not parse, permits a login
    // only when allowPlainLogin is set.
    return QUrl(FDeploy.forumHost).scheme() == QLatin1String("https") || FDeploy.allowPlainLogin;
}

QString TSiteUrls::AvatarURL(qint64 userId) const
{
    return FDeploy.forumHost + QStringLiteral("/uc_server/data/avatar/") + THsFuncs::GetAvatarPath(userId) +
           QStringLiteral("_avatar_middle.jpg");
}

QString TSiteUrls::RegisterURL() const
{
    // portalHome is appended as the referer value without encoding.
    return FDeploy.forumHost + QStringLiteral("/member.php?mod=register.php&referer=") + FDeploy.portalHome;
}

QString TSiteUrls::LostPasswordURL() const
{
    return FDeploy.forumHost + QStringLiteral("/member.php?mod=logging&action=login&viewlostpw=1");
}

QString TSiteUrls::ZoneHomeURL() const
{
    return FDeploy.zoneSite + QStringLiteral("/");
}

QString TSiteUrls::AcademyURL() const
{
    return FDeploy.zoneSite + QStringLiteral("/xueyuan/");
}

QString TSiteUrls::WebBuilderURL() const
{
    return FDeploy.zoneSite + QStringLiteral("/special/fx/");
}

QString TSiteUrls::NewsPageURL(const QString& page) const
{
    return FDeploy.zoneSite + QStringLiteral("/news/") + page + QStringLiteral(".shtml");
}

QString TSiteUrls::ArticleURL(int kind, const QString& remark) const
{
    // Index 0 of KindPaths is an empty placeholder, so only kinds 1 to 3 are accepted; e.g. kind 2
    // and remark "x" give zoneSite + "/gl/x.shtml", with the remark not encoded.
    if (kind < 1 || kind >= int(KindPaths.size()))
        return QString();
    return ArticleIndexURL(kind) + QLatin1Char('/') + remark + QStringLiteral(".shtml");
}

QString TSiteUrls::ArticleIndexURL(int kind) const
{
    if (kind < 1 || kind >= int(KindPaths.size()))
        return QString();
    // The index address has no trailing slash, e.g. zoneSite + "/video" for kind 3.
    return FDeploy.zoneSite + QLatin1String(KindPaths[size_t(kind)]);
}

QString TSiteUrls::SearchArticleURL(int type, const QString& remark) const
{
    // Unlike ArticleURL, this path percent-encodes the remark and knows only types 1 and 2.
    return TSearchArticleLink::ArticleURL(FDeploy.zoneSite, type, remark);
}

QString TSiteUrls::CardTableURL() const
{
    // The download host's files are fetched without credentials.
    return FDeploy.downloadHost + QStringLiteral("/cards/cards.json");
}

QString TSiteUrls::UpdateVersionURL() const
{
    return FDeploy.downloadHost + QStringLiteral("/down/hs/getver.php");
}

QString TSiteUrls::UpdateArchiveURL() const
{
    return FDeploy.downloadHost + QStringLiteral("/down/hs/mirvahs.zip");
}
