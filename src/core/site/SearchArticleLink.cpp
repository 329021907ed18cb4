/*
 * Builds a search hit's page address from the folder of its type and the percent-encoded remark,
 * slashes kept; e.g. type 2 and "a b" give zoneSite + "/news/a%20b.shtml".
 */
#include "SearchArticleLink.h"

#include <QUrl>

QString TSearchArticleLink::ArticleURL(const QString& zoneSite, int type, const QString& remark)
{
    QString folder;
    if (type == TypeGuide)
        folder = QStringLiteral("/gl/");
    else if (type == TypeNews)
        folder = QStringLiteral("/news/");
    if (folder.isEmpty())
        return QString();
    const QString page = QString::fromLatin1(QUrl::toPercentEncoding(remark, "/"));
    return zoneSite + folder + page + QStringLiteral(".shtml");
}
