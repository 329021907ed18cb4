/*
 * Builds each endpoint's URL by filling a fixed path-and-query template with QString::arg and
 * passing it to withCredentials. That adds the deployment's content host in front and the
 * credentials after. TDeploySettings::Current() is read on every call, so a URL reflects the
 * settings at the moment it is built. The remaining helpers size the search keyword, the article
 * pages and the page count, and give the collect tip.
 */
#include "ContentApi.h"

#include "DeploySettings.h"

namespace {

QString withCredentials(const QString& pathAndQuery)
{
    // The credentials begin with "&", so each template already carries a "?" query for them to
    // join.
    return TDeploySettings::Current().contentHost + pathAndQuery + TContentApi::Credentials();
}

} // namespace

QString TContentApi::Credentials()
{
    const TDeploySettings& d = TDeploySettings::Current();
    // The token key is always sent with no value.
    return QStringLiteral("&serial=") + d.serial + QStringLiteral("&sign=") + d.sign + QStringLiteral("&token=");
}

QString TContentApi::PfText(int pfId)
{
    return pfId == 0 ? QString() : QString::number(pfId);
}

QString TContentApi::ClassListURL()
{
    return withCredentials(QStringLiteral("/hs/api/pf/data?pf_id=&cn=&en="));
}

QString TContentApi::DeckListURL(int pfId, int page)
{
    // The empty pagesize leaves the size to the server; DeckPageSize mirrors that size for
    // GetPageCount.
    return withCredentials(QStringLiteral("/hs/api/group/data?group_id=%1&pf_id=%2&page=%3&pagesize=&ignore=content&c_num=1")
                               .arg(QString(), PfText(pfId), QString::number(page)));
}

QString TContentApi::CollectionListURL(int pfId, int page, int uid)
{
    return withCredentials(
        QStringLiteral("/hs/api/collection/data?group_id=%1&pf_id=%2&page=%3&pagesize=15&ignore=content|comment&uid=%4")
            .arg(QString(), PfText(pfId), QString::number(page), QString::number(uid)));
}

QString TContentApi::CollectURL(int groupId, int uid)
{
    return withCredentials(QStringLiteral("/hs/api/collection/collect?group_id=%1&uid=%2")
                               .arg(QString::number(groupId), QString::number(uid)));
}

QString TContentApi::NewsListURL(int pageSize)
{
    return withCredentials(
        QStringLiteral("/hs/api/posts/data?posts_id=&type=2&page=&pagesize=%1&ignore=content|description|keywords")
            .arg(QString::number(pageSize)));
}

QString TContentApi::GuideListURL(int pageSize)
{
    return withCredentials(QStringLiteral("/hs/api/posts/data?posts_id=&type=1&page=&pagesize=%1&ignore=content|description")
                               .arg(QString::number(pageSize)));
}

QString TContentApi::VideoListURL(int pageSize)
{
    return withCredentials(
        QStringLiteral("/hs/api/video/data?video_id=&page=1&pagesize=%1&ignore=content").arg(QString::number(pageSize)));
}

QString TContentApi::SlideListURL()
{
    return withCredentials(QStringLiteral("/hs/api/slide/data?slide_id=&ignore=description|content&page=1&pagesize="));
}

QString TContentApi::SearchURL(const QString& keyword, bool loggedIn, int uid)
{
    // The bytes are percent-encoded after sizing: unreserved characters stay and every other byte
    // becomes %XX; a space, for example, gives "%20".
    const QString encoded = QString::fromLatin1(SearchKeywordBytes(keyword).toPercentEncoding());
    return withCredentials(
        QStringLiteral("/hs/api/search/data?keyword=%1&group=%2&c_ignore=description|content|author&c_page=-1&c_pagesize="
                       "&p_ignore=description|content|thumb|author|v_url&p_page=-1&p_pagesize=&g_group_id=&g_pf_id="
                       "&g_page=-1&g_pagesize=&g_ignore=content&g_uid=%3")
            .arg(encoded, loggedIn ? QStringLiteral("1") : QStringLiteral("0"),
                 loggedIn ? QString::number(uid) : QString()));
}

QString TContentApi::CardPictureURL(int cardId)
{
    return TDeploySettings::Current().contentHost + QStringLiteral("/assets/hs/img/card/%1.png").arg(cardId);
}

QByteArray TContentApi::SearchKeywordBytes(const QString& keyword)
{
    // 254 bytes, the most that fit beside the terminator.
    constexpr qsizetype whole = SearchKeywordBufferBytes - 1;
    const QByteArray utf8 = keyword.toUtf8();
    if (utf8.size() <= whole)
        return utf8;
    // Anything over 255 bytes is dropped entirely, so only exactly 255 bytes reaches the chop
    // below.
    if (utf8.size() > SearchKeywordBufferBytes)
        return QByteArray();
    // Exactly 255 bytes: the last character goes (all its bytes, so the rest stays valid UTF-8).
    QString shorter = keyword;
    // chop removes one UTF-16 unit, or both units of a surrogate pair. A final 3-byte CJK
    // character leaves 252 bytes; a final 4-byte character outside the BMP leaves 251.
    shorter.chop(shorter.size() >= 2 && shorter.back().isLowSurrogate() ? 2 : 1);
    return shorter.toUtf8();
}

int TContentApi::ArticlePageSize(int listHeight, int rowHeight)
{
    // For example, height 500 with rows of 30 gives 16 rows; 200/30 gives 6, raised to 10; a row
    // height of 0 also gives 10.
    const int rows = rowHeight > 0 ? listHeight / rowHeight : 0;
    return rows >= MinArticlePageSize ? rows : MinArticlePageSize;
}

int TContentApi::GetPageCount(int total, int size)
{
    if (size <= 0)
        size = DeckPageSize;
    if (total <= 0)
        return 0;
    // Rounds up. For example, total 21 with size 10 gives 2 + 1 = 3 pages; total 20 gives 2.
    return total / size + (total % size != 0 ? 1 : 0);
}

QString TContentApi::CollectStatusText(int status)
{
    // Every status other than 1 and 2, including 0 and negatives, gets the error text.
    switch (status) {
    case 1:
        return QStringLiteral("卡组收藏成功！");
    case 2:
        return QStringLiteral("卡组已收藏过了！");
    default:
        return QStringLiteral("收藏出错啦！");
    }
}
