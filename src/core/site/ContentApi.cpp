/*
 * Small helpers that turn values into what the content host's requests and answers expect.
 */
#include "ContentApi.h"

QString TContentApi::PfText(int pfId)
{
    return pfId == 0 ? QString() : QString::number(pfId);
}

QByteArray TContentApi::SearchKeywordBytes(const QString& keyword)
{
    // 254 bytes leave room for the buffer's terminator.
    constexpr qsizetype whole = SearchKeywordBufferBytes - 1;
    const QByteArray utf8 = keyword.toUtf8();
    if (utf8.size() <= whole)
        return utf8;
    // 256 bytes or more gives the empty keyword rather than a cut one.
    if (utf8.size() > SearchKeywordBufferBytes)
        return QByteArray();
    // Exactly 255 bytes: the last character goes (all its bytes, so the rest stays valid UTF-8).
    QString shorter = keyword;
    // A character outside the BMP is a surrogate pair in QString, so both halves go. A 3-byte
    // character at the end of 255 bytes leaves 252.
    shorter.chop(shorter.size() >= 2 && shorter.back().isLowSurrogate() ? 2 : 1);
    return shorter.toUtf8();
}

int TContentApi::ArticlePageSize(int listHeight, int rowHeight)
{
    // A row height of zero or less gives 0 rows, which falls back to the minimum; for example, 500
    // / 24 gives 20 rows.
    const int rows = rowHeight > 0 ? listHeight / rowHeight : 0;
    return rows >= MinArticlePageSize ? rows : MinArticlePageSize;
}

int TContentApi::GetPageCount(int total, int size)
{
    if (size <= 0)
        size = DeckPageSize;
    if (total <= 0)
        return 0;
    // Rounds up: 25 rows at 10 per page gives 2 + 1 = 3 pages.
    return total / size + (total % size != 0 ? 1 : 0);
}

QString TContentApi::CollectStatusText(int status)
{
    switch (status) {
    case 1:
        return QStringLiteral("卡组收藏成功！");
    case 2:
        return QStringLiteral("卡组已收藏过了！");
    default:
        return QStringLiteral("收藏出错啦！");
    }
}
