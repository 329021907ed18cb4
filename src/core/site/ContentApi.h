#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What the content host's endpoints agree on: page sizes, the class id and keyword as sent, page
// counts and the collect answer's tips. The URLs themselves are TSiteUrls'.
class TContentApi
{
public:
    TContentApi() = delete;

    static constexpr int DeckPageSize = 10; // the server's default for "pagesize="
    static constexpr int CollectionPageSize = 15;
    static constexpr int MinArticlePageSize = 10;
    static constexpr int SearchKeywordBufferBytes = 255; // with its terminator

    // The class id as sent in "pf_id": decimal, empty for 0 (all classes).
    static QString PfText(int pfId);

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
