#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The content host's endpoints: one URL builder per endpoint, each URL exactly as sent (the
// content host of the deployment settings, the path and query, then the credentials
// "&serial=...&sign=...&token="). Values go in unchanged; only the search keyword is encoded.
class TContentApi
{
public:
    TContentApi() = delete;

    static constexpr int DeckPageSize = 10;       // the server's default for "pagesize="
    static constexpr int CollectionPageSize = 15;
    static constexpr int MinArticlePageSize = 10;
    static constexpr int SearchKeywordBufferBytes = 255; // with its terminator

    // "&serial=<serial>&sign=<sign>&token=".
    static QString Credentials();
    // The class id as sent in "pf_id": decimal, empty for 0 (all classes).
    static QString PfText(int pfId);

    static QString ClassListURL();
    static QString DeckListURL(int pfId, int page);
    static QString CollectionListURL(int pfId, int page, int uid);
    static QString CollectURL(int groupId, int uid);
    static QString NewsListURL(int pageSize);
    static QString GuideListURL(int pageSize);
    static QString VideoListURL(int pageSize);
    static QString SlideListURL();
    // group 1 and g_uid = uid when logged in, else group 0 and an empty g_uid.
    static QString SearchURL(const QString& keyword, bool loggedIn, int uid);
    static QString CardPictureURL(int cardId);

    // The keyword's UTF-8 bytes as they fit the request's 255-byte buffer: up to 254 bytes
    // whole; exactly 255 bytes lose the last character; longer gives the empty keyword.
    static QByteArray SearchKeywordBytes(const QString& keyword);

    // Rows per page of the main window's article lists: rows that fit, at least 10.
    static int ArticlePageSize(int listHeight, int rowHeight);

    // Pages for a row total: size 0 (or less) means 10; rounded up; 0 for no rows.
    static int GetPageCount(int total, int size);

    // The tip of the collect action for an answer's "status".
    static QString CollectStatusText(int status);
};
