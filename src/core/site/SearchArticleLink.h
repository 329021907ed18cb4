#pragma once

#include <QString>

// The zone site's page of an article found by the search: type 1 is a guide ("/gl/"), type 2
// a news item ("/news/"); any other type has no page. The page name comes from the site's
// answer, so it is percent-encoded (its slashes kept): it can name a page, never a query, a
// fragment or another host.
class TSearchArticleLink
{
public:
    TSearchArticleLink() = delete;

    static constexpr int TypeGuide = 1;
    static constexpr int TypeNews = 2;

    // Empty for a type without a page.
    static QString ArticleURL(const QString& zoneSite, int type, const QString& remark);
};
