/*
 * Encodes the text as GBK with QStringEncoder, using Latin-1 when that codec is unavailable, and
 * hashes those bytes with MD5.
 */
#include "Md5.h"

#include <QCryptographicHash>
#include <QStringEncoder>

QByteArray ToAnsiBytes(const QString& text)
{
    QStringEncoder encoder("GBK");
    if (!encoder.isValid())
        return text.toLatin1();
    return encoder.encode(text);
}

QString MD5Hex(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(ToAnsiBytes(text), QCryptographicHash::Md5).toHex());
}
