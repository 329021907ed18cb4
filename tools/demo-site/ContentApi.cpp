/*
 * Answers the demo site's content requests. Picture paths are drawn by PictureRenderer, and paths
 * under /hs/api/ are matched to handlers that read DemoData. The list endpoints share the same
 * helpers: classMatches and idMatches filter, pageOf cuts one page, ignoreList names fields to
 * leave out, and JsonText::envelope wraps the total match count with that page's records. Known
 * API paths need the request's serial and sign to equal the values given to the constructor;
 * picture paths need neither. search builds its answer from several envelopes, and collect answers
 * a single status object.
 */
#include "ContentApi.h"

#include "DemoData.h"
#include "JsonText.h"
#include "PictureRenderer.h"

#include <QRegularExpression>

namespace {

// Splits on '|' and trims each piece, so "content| comment" leaves out both fields. Empty pieces
// are skipped before trimming, so a piece of only spaces adds an empty name.
QSet<QString> ignoreList(const DemoRequest& request, const QString& name)
{
    QSet<QString> names;
    for (const QString& part : request.text(name).split(QLatin1Char('|'), Qt::SkipEmptyParts))
        names.insert(part.trimmed());
    return names;
}

// The slice of a list a page asks for: page 1-based (empty or 0: 1; negative: everything),
// page size from the request (empty or invalid: 'fallback', at most 100).
template <typename T>
QList<T> pageOf(const QList<T>& all, const DemoRequest& request, const QString& pageName, const QString& sizeName)
{
    const qint64 page = request.number(pageName, 1);
    // A negative page returns the whole list unpaged, with no size cap.
    if (page < 0)
        return all;
    qint64 size = request.number(sizeName, ContentApi::DefaultPageSize);
    if (size <= 0)
        size = ContentApi::DefaultPageSize;
    // The size is capped at 100 after the fallback. Example: page 3 with pagesize 20 starts at
    // index 40 and returns up to 20 items; page 0 is treated as page 1; pagesize 500 becomes 100.
    size = std::min<qint64>(size, 100);
    const qint64 first = (std::max<qint64>(page, 1) - 1) * size;
    // A start past the end gives an empty page. Callers still report the full match count as the
    // total.
    if (first >= all.size())
        return {};
    return all.mid(static_cast<qsizetype>(first), static_cast<qsizetype>(size));
}

// A class filter: empty or 0 is every class; anything else must be a class id.
bool classMatches(const DemoRequest& request, const QString& name, int pfId)
{
    // Trimmed first. Text that is not a number, such as "abc", matches no class rather than every
    // class.
    const QByteArray raw = request.bytes(name).trimmed();
    if (raw.isEmpty() || raw == "0")
        return true;
    bool ok = false;
    const int wanted = raw.toInt(&ok);
    return ok && wanted == pfId;
}

// An id filter: empty matches everything.
bool idMatches(const DemoRequest& request, const QString& name, const QString& id)
{
    // Compared as text against the decimal form of numeric ids, so "007" does not match 7.
    const QString wanted = request.text(name).trimmed();
    return wanted.isEmpty() || wanted == id;
}

// Zero rows and an empty data array, with the message quoted under "error".
QByteArray errorEnvelope(const QString& message)
{
    return "{\"total_rows\":0,\"data\":[],\"error\":" + JsonText::quote(message) + '}';
}

} // namespace

ContentApi::ContentApi(DemoData& data, PictureRenderer& pictures, const QString& serial, const QString& sign)
    : m_data(data), m_pictures(pictures), m_serial(serial), m_sign(sign)
{
}

std::optional<DemoReply> ContentApi::handle(const DemoRequest& request)
{
    const QString& path = request.path();
    // Pictures are served before any credential check.
    if (path.startsWith(QLatin1String("/assets/hs/img/card/")) || path.startsWith(QLatin1String("/uploads/hs/")))
        return picture(path);
    if (!path.startsWith(QLatin1String("/hs/api/")))
        return std::nullopt;

    using Handler = DemoReply (ContentApi::*)(const DemoRequest&);
    struct Route {
        const char* path;
        Handler handler;
    };
    // Routes match only by exact path. The class list is kept out of this table because its
    // handler takes no request and is const.
    static const Route routes[] = {
        {"/hs/api/group/data", &ContentApi::deckList},        {"/hs/api/collection/data", &ContentApi::collectionList},
        {"/hs/api/collection/collect", &ContentApi::collect}, {"/hs/api/posts/data", &ContentApi::postList},
        {"/hs/api/video/data", &ContentApi::videoList},       {"/hs/api/slide/data", &ContentApi::slideList},
        {"/hs/api/search/data", &ContentApi::search},
    };
    const bool classes = path == QLatin1String("/hs/api/pf/data");
    const Route* route = nullptr;
    for (const Route& r : routes)
        if (path == QLatin1String(r.path))
            route = &r;
    // An unknown path gets 404 before credentials are checked, so a wrong path with wrong
    // credentials still answers 404 rather than 403.
    if (!classes && !route)
        return DemoReply::json(errorEnvelope(QStringLiteral("no such endpoint")), 404);
    if (!credentialsOk(request))
        return DemoReply::json(errorEnvelope(QStringLiteral("serial or sign invalid")), 403);
    return classes ? classList() : (this->*route->handler)(request);
}

bool ContentApi::credentialsOk(const DemoRequest& request) const
{
    // Exact comparison with the constructor's values, with no trimming.
    return request.text(QStringLiteral("serial")) == m_serial && request.text(QStringLiteral("sign")) == m_sign;
}

DemoReply ContentApi::classList() const
{
    QList<QByteArray> records;
    // Always class ids 1 through 10, so the total is 10.
    for (int pf = 1; pf <= 10; ++pf)
        records.append(
            JsonText().add(QStringLiteral("pf_id"), pf).add(QStringLiteral("cn"), DemoData::className(pf)).toJson());
    return DemoReply::json(JsonText::envelope(records.size(), records));
}

QByteArray ContentApi::deckRecord(const DemoDeck& deck, bool withCollectCount, const QSet<QString>& leaveOut) const
{
    JsonText record;
    record.add(QStringLiteral("group_id"), deck.groupId)
        .add(QStringLiteral("pf_id"), deck.pfId)
        .add(QStringLiteral("subject"), deck.subject)
        .add(QStringLiteral("author"), deck.author);
    // c_num is present only when asked for, and costs one collectCount lookup per deck on the
    // page.
    if (withCollectCount)
        record.add(QStringLiteral("c_num"), m_data.collectCount(deck.groupId));
    record.add(QStringLiteral("time"), deck.time)
        .add(QStringLiteral("as"), deck.as)
        .add(QStringLiteral("comment"), deck.comment)
        .add(QStringLiteral("content"), deck.content)
        .add(QStringLiteral("group_card_id"), QString::fromUtf8(deck.groupCardJson));
    // Fields named in leaveOut are dropped from the record.
    return record.toJson(leaveOut);
}

DemoReply ContentApi::deckList(const DemoRequest& request)
{
    QList<const DemoDeck*> matching;
    // Pointers into m_data's lists are kept until the answer is built, so the data must not change
    // in between.
    for (const DemoDeck& deck : m_data.decks())
        if (classMatches(request, QStringLiteral("pf_id"), deck.pfId) &&
            idMatches(request, QStringLiteral("group_id"), QString::number(deck.groupId)))
            matching.append(&deck);
    // Only the exact value 1 turns on collect counts.
    const bool withCount = request.number(QStringLiteral("c_num"), 0) == 1;
    const QSet<QString> leaveOut = ignoreList(request, QStringLiteral("ignore"));
    QList<QByteArray> records;
    for (const DemoDeck* deck : pageOf(matching, request, QStringLiteral("page"), QStringLiteral("pagesize")))
        records.append(deckRecord(*deck, withCount, leaveOut));
    // The total is every matching deck, not just the page.
    return DemoReply::json(JsonText::envelope(matching.size(), records));
}

DemoReply ContentApi::collectionList(const DemoRequest& request)
{
    const qint64 uid = request.number(QStringLiteral("uid"), 0);
    QList<const DemoDeck*> matching;
    // The uid must fit an int. Zero, negative or oversized uids give an empty list with total 0.
    if (uid > 0 && uid <= INT_MAX) {
        for (int groupId : m_data.collection(static_cast<int>(uid))) {
            // Collected group ids that have no deck are skipped.
            const DemoDeck* deck = m_data.deckById(groupId);
            if (deck && classMatches(request, QStringLiteral("pf_id"), deck->pfId) &&
                idMatches(request, QStringLiteral("group_id"), QString::number(deck->groupId)))
                matching.append(deck);
        }
    }
    const bool withCount = request.number(QStringLiteral("c_num"), 0) == 1;
    const QSet<QString> leaveOut = ignoreList(request, QStringLiteral("ignore"));
    QList<QByteArray> records;
    for (const DemoDeck* deck : pageOf(matching, request, QStringLiteral("page"), QStringLiteral("pagesize")))
        records.append(deckRecord(*deck, withCount, leaveOut));
    return DemoReply::json(JsonText::envelope(matching.size(), records));
}

DemoReply ContentApi::collect(const DemoRequest& request)
{
    const qint64 uid = request.number(QStringLiteral("uid"), 0);
    const qint64 groupId = request.number(QStringLiteral("group_id"), 0);
    int status = 0;
    // Out-of-range ids leave status 0 without calling m_data.collect.
    if (uid > 0 && uid <= INT_MAX && groupId > 0 && groupId <= INT_MAX)
        status = m_data.collect(static_cast<int>(uid), static_cast<int>(groupId));
    // Status 1 and 2 select the success and already-collected messages; anything else gets the
    // failure message.
    const char* message = status == 1 ? "收藏成功" : status == 2 ? "已经收藏过了" : "收藏失败";
    return DemoReply::json(
        JsonText().add(QStringLiteral("status"), status).add(QStringLiteral("msg"), message).toJson());
}

QByteArray ContentApi::postRecord(const DemoPost& post, const QSet<QString>& leaveOut) const
{
    return JsonText()
        .add(QStringLiteral("posts_id"), post.postsId)
        .add(QStringLiteral("type"), post.type)
        .add(QStringLiteral("subject"), post.subject)
        .add(QStringLiteral("subject_s"), post.subjectShort)
        .add(QStringLiteral("author"), post.author)
        .add(QStringLiteral("add_date"), post.addDate)
        .add(QStringLiteral("remark"), post.remark)
        .add(QStringLiteral("description"), post.description)
        .add(QStringLiteral("keywords"), post.keywords)
        .add(QStringLiteral("content"), post.content)
        .toJson(leaveOut);
}

DemoReply ContentApi::postList(const DemoRequest& request)
{
    // Empty means any type. Otherwise it is compared with the decimal text of post.type.
    const QString type = request.text(QStringLiteral("type")).trimmed();
    QList<const DemoPost*> matching;
    for (const DemoPost& post : m_data.posts())
        if ((type.isEmpty() || type == QString::number(post.type)) &&
            idMatches(request, QStringLiteral("posts_id"), QString::number(post.postsId)))
            matching.append(&post);
    const QSet<QString> leaveOut = ignoreList(request, QStringLiteral("ignore"));
    QList<QByteArray> records;
    for (const DemoPost* post : pageOf(matching, request, QStringLiteral("page"), QStringLiteral("pagesize")))
        records.append(postRecord(*post, leaveOut));
    return DemoReply::json(JsonText::envelope(matching.size(), records));
}

QByteArray ContentApi::thumbUrl(const DemoVideo& video) const
{
    // m_baseUrl is prepended as is, so thumbnails point at the video picture path that picture()
    // serves. For example, id 12 gives the base followed by /uploads/hs/video/12.jpg.
    return (m_baseUrl + QStringLiteral("/uploads/hs/video/") + QString::number(video.videoId) + QStringLiteral(".jpg"))
        .toUtf8();
}

// v_url is built from the video's remark, not its id.
QByteArray ContentApi::videoRecord(const DemoVideo& video, const QSet<QString>& leaveOut) const
{
    return JsonText()
        .add(QStringLiteral("video_id"), video.videoId)
        .add(QStringLiteral("subject"), video.subject)
        .add(QStringLiteral("author"), video.author)
        .add(QStringLiteral("add_date"), video.addDate)
        .add(QStringLiteral("remark"), video.remark)
        .add(QStringLiteral("thumb"), QString::fromUtf8(thumbUrl(video)))
        .add(QStringLiteral("v_url"), m_baseUrl + QStringLiteral("/video/") + video.remark + QStringLiteral(".shtml"))
        .add(QStringLiteral("description"), video.description)
        .add(QStringLiteral("content"), video.content)
        .toJson(leaveOut);
}

DemoReply ContentApi::videoList(const DemoRequest& request)
{
    QList<const DemoVideo*> matching;
    for (const DemoVideo& video : m_data.videos())
        if (idMatches(request, QStringLiteral("video_id"), QString::number(video.videoId)))
            matching.append(&video);
    const QSet<QString> leaveOut = ignoreList(request, QStringLiteral("ignore"));
    QList<QByteArray> records;
    for (const DemoVideo* video : pageOf(matching, request, QStringLiteral("page"), QStringLiteral("pagesize")))
        records.append(videoRecord(*video, leaveOut));
    return DemoReply::json(JsonText::envelope(matching.size(), records));
}

DemoReply ContentApi::slideList(const DemoRequest& request)
{
    QList<const DemoSlide*> matching;
    for (const DemoSlide& slide : m_data.slides())
        if (idMatches(request, QStringLiteral("slide_id"), slide.slideId))
            matching.append(&slide);
    const QSet<QString> leaveOut = ignoreList(request, QStringLiteral("ignore"));
    QList<QByteArray> records;
    // The image path embeds the slide id as text. picture() finds it only when that id is one to
    // nine digits.
    for (const DemoSlide* slide : pageOf(matching, request, QStringLiteral("page"), QStringLiteral("pagesize")))
        records.append(JsonText()
                           .add(QStringLiteral("slide_id"), slide->slideId)
                           .add(QStringLiteral("subject"), slide->subject)
                           .add(QStringLiteral("img"), m_baseUrl + QStringLiteral("/uploads/hs/slide/") +
                                                           slide->slideId + QStringLiteral(".jpg"))
                           .add(QStringLiteral("link"), m_baseUrl + slide->linkPath)
                           .add(QStringLiteral("remark"), slide->remark)
                           .add(QStringLiteral("description"), slide->description)
                           .add(QStringLiteral("content"), slide->content)
                           .toJson(leaveOut));
    return DemoReply::json(JsonText::envelope(matching.size(), records));
}

DemoReply ContentApi::search(const DemoRequest& request)
{
    // A keyword that is empty after trimming searches nothing, so the card and post sections both
    // come back with total 0.
    const QString keyword = request.text(QStringLiteral("keyword")).trimmed();
    // Case-insensitive substring match.
    auto has = [&](const QString& text) { return text.contains(keyword, Qt::CaseInsensitive); };

    QList<const DemoCard*> cards;
    QList<const DemoPost*> posts;
    if (!keyword.isEmpty()) {
        for (const DemoCard& card : m_data.cards())
            if (has(card.cn) || has(card.en))
                cards.append(&card);
        for (const DemoPost& post : m_data.posts())
            if (has(post.subject) || has(post.subjectShort) || has(post.keywords))
                posts.append(&post);
    }

    QList<QByteArray> cardRecords;
    const QSet<QString> cardLeaveOut = ignoreList(request, QStringLiteral("c_ignore"));
    // Each section pages with its own prefixed parameters (c_, p_, g_), so one request can page
    // cards, posts and decks independently.
    for (const DemoCard* card : pageOf(cards, request, QStringLiteral("c_page"), QStringLiteral("c_pagesize")))
        cardRecords.append(JsonText()
                               .add(QStringLiteral("card_id"), card->cardId)
                               .add(QStringLiteral("cn"), card->cn)
                               .add(QStringLiteral("en"), card->en)
                               .add(QStringLiteral("pf_id"), card->pfId)
                               .add(QStringLiteral("tp"), card->tp)
                               .add(QStringLiteral("ry_lv"), card->ryLv)
                               .add(QStringLiteral("ry_txt"), card->ryTxt)
                               .add(QStringLiteral("cs"), card->cs)
                               .add(QStringLiteral("dp"), card->dp)
                               .add(QStringLiteral("as"), card->as)
                               .add(QStringLiteral("ds"), card->ds)
                               .add(QStringLiteral("st"), card->st)
                               .toJson(cardLeaveOut));

    QList<QByteArray> postRecords;
    const QSet<QString> postLeaveOut = ignoreList(request, QStringLiteral("p_ignore"));
    for (const DemoPost* post : pageOf(posts, request, QStringLiteral("p_page"), QStringLiteral("p_pagesize")))
        postRecords.append(postRecord(*post, postLeaveOut));

    // The object is left open here, because the optional group section and the closing brace
    // follow.
    QByteArray answer = "{\"card\":" + JsonText::envelope(cards.size(), cardRecords) +
                        ",\"posts\":" + JsonText::envelope(posts.size(), postRecords);

    // The member's own collected decks: only for a logged-in search.
    const qint64 uid = request.number(QStringLiteral("g_uid"), 0);
    // The group key appears only with group=1 and a uid that fits an int. Otherwise it is left out
    // entirely, not sent empty.
    if (request.number(QStringLiteral("group"), 0) == 1 && uid > 0 && uid <= INT_MAX) {
        QList<const DemoDeck*> decks;
        if (!keyword.isEmpty()) {
            for (int groupId : m_data.collection(static_cast<int>(uid))) {
                const DemoDeck* deck = m_data.deckById(groupId);
                if (!deck || !classMatches(request, QStringLiteral("g_pf_id"), deck->pfId) ||
                    !idMatches(request, QStringLiteral("g_group_id"), QString::number(deck->groupId)))
                    continue;
                // A deck matches on subject, author, or the Chinese name of any card it holds, and
                // the loop stops at the first hit. Each card's first member indexes
                // m_data.cards(), so it must be a valid position there.
                bool found = has(deck->subject) || has(deck->author);
                for (qsizetype i = 0; !found && i < deck->cards.size(); ++i)
                    found = has(m_data.cards().at(deck->cards.at(i).first).cn);
                if (found)
                    decks.append(deck);
            }
        }
        const QSet<QString> deckLeaveOut = ignoreList(request, QStringLiteral("g_ignore"));
        QList<QByteArray> deckRecords;
        for (const DemoDeck* deck : pageOf(decks, request, QStringLiteral("g_page"), QStringLiteral("g_pagesize")))
            deckRecords.append(deckRecord(*deck, false, deckLeaveOut));
        answer += ",\"group\":" + JsonText::envelope(decks.size(), deckRecords);
    }
    answer += '}';
    return DemoReply::json(answer);
}

DemoReply ContentApi::picture(const QString& path)
{
    // One to nine digits keeps toInt within int range.
    static const QRegularExpression cardPath(QStringLiteral("^/assets/hs/img/card/([0-9]{1,9})\\.png$"));
    static const QRegularExpression thumbPath(QStringLiteral("^/uploads/hs/video/([0-9]{1,9})\\.jpg$"));
    static const QRegularExpression slidePath(QStringLiteral("^/uploads/hs/slide/([0-9]{1,9})\\.jpg$"));
    QRegularExpressionMatch m = cardPath.match(path);
    if (m.hasMatch()) {
        const DemoCard* card = m_data.cardById(m.captured(1).toInt());
        // An unknown id answers notFound rather than an empty image.
        return card ? DemoReply::binary(m_pictures.cardPng(*card), "image/png") : DemoReply::notFound();
    }
    m = thumbPath.match(path);
    if (m.hasMatch()) {
        const DemoVideo* video = m_data.videoById(m.captured(1).toInt());
        return video ? DemoReply::binary(m_pictures.thumbJpeg(*video), "image/jpeg") : DemoReply::notFound();
    }
    m = slidePath.match(path);
    if (m.hasMatch()) {
        const QList<DemoSlide>& slides = m_data.slides();
        // Slides are found by comparing their id text. Their position in the list is passed to
        // slideJpeg as well.
        for (qsizetype i = 0; i < slides.size(); ++i)
            if (slides.at(i).slideId == m.captured(1))
                return DemoReply::binary(m_pictures.slideJpeg(slides.at(i), static_cast<int>(i)), "image/jpeg");
    }
    // Any picture path that matches no pattern, or names an unknown slide, ends here.
    return DemoReply::notFound();
}
