/*
 * Serves the demo zone site's pages as HTML built from the shared DemoData. handle maps a request
 * path onto one page builder: first the exact index paths, with or without a trailing slash, then
 * article paths made of a prefix, a page name and ".shtml". Each builder joins list items from the
 * data, escaping every text field with esc, and wraps the result with page, which adds the common
 * head, navigation bar and footer. A path the site does not know gets no reply, while an unknown
 * article name gets a 404 page.
 */
#include "ZoneSite.h"

#include "DemoData.h"

namespace {

// Every string taken from DemoData passes through here before it enters the HTML. Numbers from
// QString::number go in unescaped.
QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

// The title is escaped in both the title element and the h1. body goes in unchanged, so callers
// must pass HTML whose text is already escaped.
QString page(const QString& title, const QString& body)
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>") + esc(title) +
           QStringLiteral(" - 岚鹿炉石专区（演示）</title><style>body{font-family:sans-serif;background:#f6dcb5;"
                          "color:#430a00;max-width:52em;margin:1em auto;padding:0 1em}a{color:#5c1e10}"
                          "nav a{margin-right:1em}li{margin:.3em 0}.date{color:#c00;margin-left:.5em}"
                          "table{border-collapse:collapse}td{padding:.1em .6em}</style></head><body>"
                          "<nav><a href=\"/\">首页</a><a href=\"/news/\">资讯</a><a href=\"/gl/\">攻略</a>"
                          "<a href=\"/video/\">视频</a><a href=\"/special/fx/\">卡组分享</a>"
                          "<a href=\"/xueyuan/\">卡匣学院</a></nav><h1>") +
           esc(title) + QStringLiteral("</h1>") + body +
           QStringLiteral("<hr><p><small>演示站点生成的内容，仅供测试。</small></p></body></html>\n");
}

// Type 1 maps to the guide directory; every other type, news included, maps to the news directory.
QString kindPath(int type)
{
    return type == 1 ? QStringLiteral("/gl/") : QStringLiteral("/news/");
}

} // namespace

std::optional<DemoReply> ZoneSite::handle(const DemoRequest& request) const
{
    const QString& path = request.path();
    if (path == QLatin1String("/") || path == QLatin1String("/index.html"))
        return DemoReply::html(home());
    if (path == QLatin1String("/news") || path == QLatin1String("/news/"))
        return DemoReply::html(postIndex(2));
    if (path == QLatin1String("/gl") || path == QLatin1String("/gl/"))
        return DemoReply::html(postIndex(1));
    if (path == QLatin1String("/video") || path == QLatin1String("/video/"))
        return DemoReply::html(videoIndex());
    if (path == QLatin1String("/special/fx/") || path == QLatin1String("/special/fx"))
        return DemoReply::html(shareDecks());
    if (path == QLatin1String("/xueyuan/") || path == QLatin1String("/xueyuan"))
        return DemoReply::html(academy());
    // The three prefixes don't overlap, so at most one matches. For "/gl/abc.shtml" (13
    // characters), the page name is mid(4, 13 - 4 - 6) = "abc".
    for (const char* kind : {"/news/", "/gl/", "/video/"}) {
        const QString prefix = QLatin1String(kind);
        if (path.startsWith(prefix) && path.endsWith(QLatin1String(".shtml"))) {
            const QString remark = path.mid(prefix.size(), path.size() - prefix.size() - 6);
            // A known article kind with an unknown name gets a 404 page rather than falling
            // through to no reply.
            if (const auto html = article(prefix, remark))
                return DemoReply::html(*html);
            return DemoReply::html(page(QStringLiteral("页面不存在"), QStringLiteral("<p>没有找到这篇文章。</p>")),
                                   404);
        }
    }
    // Any other path gets no reply at all, not a 404.
    return std::nullopt;
}

QString ZoneSite::home() const
{
    QString body = QStringLiteral("<h2>最新资讯</h2><ul>");
    int news = 0;
    int guides = 0;
    QString guideList;
    for (const DemoPost& post : m_data.posts()) {
        const QString item = QStringLiteral("<li><a href=\"") + kindPath(post.type) + esc(post.remark) +
                             QStringLiteral(".shtml\">") + esc(post.subject) +
                             QStringLiteral("</a><span class=\"date\">") + esc(post.addDate) +
                             QStringLiteral("</span></li>");
        // Each counter rises only for its own type, because && evaluates the right side only after
        // the type matches. So each list takes the first 8 posts of its type in data order.
        if (post.type == 2 && news++ < 8)
            body += item;
        else if (post.type == 1 && guides++ < 8)
            guideList += item;
    }
    body += QStringLiteral("</ul><h2>热门攻略</h2><ul>") + guideList + QStringLiteral("</ul><h2>最新视频</h2><ul>");
    for (qsizetype i = 0; i < m_data.videos().size() && i < 6; ++i) {
        const DemoVideo& video = m_data.videos().at(i);
        body += QStringLiteral("<li><a href=\"/video/") + esc(video.remark) + QStringLiteral(".shtml\">") +
                esc(video.subject) + QStringLiteral("</a></li>");
    }
    body += QStringLiteral("</ul>");
    return page(QStringLiteral("岚鹿炉石专区"), body);
}

QString ZoneSite::postIndex(int type) const
{
    QString body = QStringLiteral("<ul>");
    // Posts keep the data's order. Any type other than 1 gets the news title.
    for (const DemoPost& post : m_data.posts())
        if (post.type == type)
            body += QStringLiteral("<li><a href=\"") + kindPath(type) + esc(post.remark) + QStringLiteral(".shtml\">") +
                    esc(post.subject) + QStringLiteral("</a><span class=\"date\">") + esc(post.addDate) +
                    QStringLiteral("</span></li>");
    body += QStringLiteral("</ul>");
    return page(type == 1 ? QStringLiteral("攻略") : QStringLiteral("资讯"), body);
}

QString ZoneSite::videoIndex() const
{
    QString body = QStringLiteral("<ul>");
    // Each item shows the thumbnail named after the numeric video id.
    for (const DemoVideo& video : m_data.videos())
        body += QStringLiteral("<li><img src=\"/uploads/hs/video/") + QString::number(video.videoId) +
                QStringLiteral(
                    ".jpg\" width=\"120\" height=\"80\" alt=\"\" style=\"vertical-align:middle\"> <a href=\"/video/") +
                esc(video.remark) + QStringLiteral(".shtml\">") + esc(video.subject) +
                QStringLiteral("</a><span class=\"date\">") + esc(video.addDate) + QStringLiteral("</span></li>");
    body += QStringLiteral("</ul>");
    return page(QStringLiteral("视频"), body);
}

std::optional<QString> ZoneSite::article(const QString& kind, const QString& remark) const
{
    // Videos are looked up by name alone, but posts by type and name, so a guide's name under the
    // news prefix is not found.
    if (kind == QLatin1String("/video/")) {
        const DemoVideo* video = m_data.videoByRemark(remark);
        if (!video)
            return std::nullopt;
        return page(video->subject, QStringLiteral("<p><img src=\"/uploads/hs/video/") +
                                        QString::number(video->videoId) +
                                        QStringLiteral(".jpg\" width=\"360\" height=\"240\" alt=\"\"></p><p>") +
                                        esc(video->author) + QStringLiteral(" · ") + esc(video->addDate) +
                                        QStringLiteral("</p><p>") + esc(video->description) + QStringLiteral("</p>"));
    }
    const DemoPost* post = m_data.postByRemark(kind == QLatin1String("/gl/") ? 1 : 2, remark);
    if (!post)
        return std::nullopt;
    return page(post->subject, QStringLiteral("<p>") + esc(post->author) + QStringLiteral(" · ") + esc(post->addDate) +
                                   QStringLiteral("</p><p>") + esc(post->content) + QStringLiteral("</p>"));
}

QString ZoneSite::shareDecks() const
{
    QString body = QStringLiteral("<p>把你的卡组分享给大家！下面是最近发布的卡组。</p>");
    // At most the first 12 decks are shown, in data order, each followed by its card table.
    for (qsizetype i = 0; i < m_data.decks().size() && i < 12; ++i) {
        const DemoDeck& deck = m_data.decks().at(i);
        body += QStringLiteral("<h3>[") + esc(DemoData::className(deck.pfId)) + QStringLiteral("] ") +
                esc(deck.subject) + QStringLiteral("</h3><p>作者：") + esc(deck.author) + QStringLiteral("　日期：") +
                esc(deck.time) + QStringLiteral("　奥术之尘：") + QString::number(deck.as) +
                QStringLiteral("</p><table>");
        for (const auto& entry : deck.cards) {
            // Each card entry pairs an index into the card list with a count. at() requires the
            // index to be in range.
            const DemoCard& card = m_data.cards().at(entry.first);
            body += QStringLiteral("<tr><td>") + QString::number(card.cs) + QStringLiteral("</td><td>") + esc(card.cn) +
                    QStringLiteral("</td><td>×") + QString::number(entry.second) + QStringLiteral("</td></tr>");
        }
        body += QStringLiteral("</table>");
    }
    return page(QStringLiteral("卡组分享"), body);
}

QString ZoneSite::academy() const
{
    // A fixed page that reads no data.
    return page(QStringLiteral("卡匣学院"),
                QStringLiteral("<p>卡匣学院为新手整理了入门教程，也提供平板版卡匣的下载说明。</p><ul>"
                               "<li><a href=\"/gl/\">全部攻略</a></li><li><a href=\"/video/\">教学视频</a></li></ul>"));
}
