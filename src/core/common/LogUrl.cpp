/*
 * Safe cuts off the fragment and splits the query into pairs. A login request is replaced whole.
 * Otherwise credential values are masked and any user info before the host is removed. SafePath
 * masks a numeric folder after "User". Keys are compared percent-decoded, trimmed and in lower
 * case, so "Sign" and "%73ign" are masked as well.
 */
#include "LogUrl.h"

#include <QStringList>
#include <QUrl>

namespace {

QString decodedKey(const QString& pair)
{
    // The key is the text before the first '='; a pair without '=' is its own key.
    const QString key = pair.section(QLatin1Char('='), 0, 0);
    return QUrl::fromPercentEncoding(key.toLatin1()).trimmed().toLower();
}

bool isCredential(const QString& key)
{
    // Credentials, and what tells who the member is or what the member looked for.
    return key == QLatin1String("serial") || key == QLatin1String("sign") || key == QLatin1String("token") ||
           key == QLatin1String("keyword") || key == QLatin1String("uid") || key == QLatin1String("g_uid");
}

bool isLogin(const QStringList& pairs)
{
    for (const QString& pair : pairs) {
        const QString key = decodedKey(pair);
        if (key == QLatin1String("password") || key == QLatin1String("passwd") || key == QLatin1String("pwd"))
            return true;
        // The value of "opt" is compared as written (not percent-decoded), ignoring case.
        if (key == QLatin1String("opt") &&
            pair.section(QLatin1Char('='), 1).compare(QLatin1String("login"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isMemberId(const QString& part)
{
    if (part.isEmpty())
        return false;
    for (const QChar c : part)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QString TLogUrl::Safe(const QString& url)
{
    const QString withoutFragment = url.section(QLatin1Char('#'), 0, 0);
    const qsizetype mark = withoutFragment.indexOf(QLatin1Char('?'));
    const QString base = mark < 0 ? withoutFragment : withoutFragment.left(mark);
    QStringList pairs = mark < 0 ? QStringList() : withoutFragment.mid(mark + 1).split(QLatin1Char('&'));
    if (isLogin(pairs))
        return QLatin1String(LoginPlaceholder);
    for (QString& pair : pairs)
        if (isCredential(decodedKey(pair)))
            pair = pair.section(QLatin1Char('='), 0, 0) + QStringLiteral("=***");

    QString shownBase = base;
    const QUrl parsed(base, QUrl::TolerantMode);
    // When the tolerant parse finds no user info but an '@' is present, the whole base is hidden,
    // wherever the '@' stands.
    if (parsed.isValid() && !parsed.userInfo().isEmpty())
        shownBase = parsed.adjusted(QUrl::RemoveUserInfo).toString(QUrl::FullyEncoded);
    else if (base.contains(QLatin1Char('@')))
        shownBase = QStringLiteral("(URL with a user name)");
    // Pairs keep their order; "a?" stays "a?", because splitting an empty query yields one empty
    // pair.
    return mark < 0 ? shownBase : shownBase + QLatin1Char('?') + pairs.join(QLatin1Char('&'));
}

QString TLogUrl::SafePath(const QString& path)
{
    QStringList parts = path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i] != QLatin1String("User") || !isMemberId(parts[i + 1]))
            continue;
        const QString id = parts[i + 1];
        parts[i + 1] = QStringLiteral("***");
        if (i + 2 < parts.size())
            parts[i + 2].replace(id, QStringLiteral("***")); // "<id>_big.jpg"
    }
    return parts.join(QLatin1Char('/'));
}
