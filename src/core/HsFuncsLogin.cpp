#include "HsFuncs.h"

#include "DeploySettings.h"
#include "Md5.h"

#include <QDateTime>

qint64 THsFuncs::LoginTimestamp()
{
    const QDateTime now = QDateTime::currentDateTime();
    return now.toSecsSinceEpoch() + now.offsetFromUtc();
}

QString THsFuncs::GetLoginURL(const QString& userName, const QString& password)
{
    return GetLoginURLAt(userName, password, LoginTimestamp());
}

QString THsFuncs::GetLoginURLAt(const QString& userName, const QString& password, qint64 timestamp)
{
    // The forum checks MD5(MD5(name + password + time) + salt) over the GBK bytes, and gets the
    // very same bytes percent-encoded in the query. This URL holds the password: it is never
    // logged or shown.
    const QString time = QString::number(timestamp);
    const QString inner = MD5Hex(userName + password + time);
    const QString sign = MD5Hex(inner + TDeploySettings::Current().loginSalt);
    return TDeploySettings::Current().forumHost +
           QStringLiteral("/plugin.php?id=mirva_game&game=32gx&opt=login&sign=%1&timestamp=%2&username=%3&password=%4")
               .arg(sign, time, QString::fromLatin1(ToAnsiBytes(userName).toPercentEncoding()),
                    QString::fromLatin1(ToAnsiBytes(password).toPercentEncoding()));
}

QString THsFuncs::GetAvatarPath(qint64 userId)
{
    QString digits = QString::number(userId);
    if (digits.size() != 9)
        digits = QString(QStringLiteral("000000000") + digits).right(9);
    return digits.mid(0, 3) + QLatin1Char('/') + digits.mid(3, 2) + QLatin1Char('/') + digits.mid(5, 2) +
           QLatin1Char('/') + digits.mid(7, 2);
}
