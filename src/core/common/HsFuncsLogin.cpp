/*
 * Computes the login timestamp and a user's avatar path.
 */
#include "HsFuncs.h"

#include <QDateTime>

qint64 THsFuncs::LoginTimestamp()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Adding the UTC offset shifts the epoch seconds: at UTC+8 the result is 28800 above the true
    // value.
    return now.toSecsSinceEpoch() + now.offsetFromUtc();
}

QString THsFuncs::GetAvatarPath(qint64 userId)
{
    QString digits = QString::number(userId);
    // Short ids are padded with zeros and long ones keep their last nine digits; 12345 gives
    // "000/01/23/45".
    if (digits.size() != 9)
        digits = QString(QStringLiteral("000000000") + digits).right(9);
    return digits.mid(0, 3) + QLatin1Char('/') + digits.mid(3, 2) + QLatin1Char('/') + digits.mid(5, 2) +
           QLatin1Char('/') + digits.mid(7, 2);
}
