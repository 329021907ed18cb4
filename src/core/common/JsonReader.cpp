/*
 * Reads JSON leniently. ParseObject and ParseArray accept only a document of the wanted kind.
 * ReadInt and ReadText look up a key and pass its value to ValueToInt or ValueToText, which accept
 * numbers written as strings and turn other values into text. NumberText prints whole doubles
 * without a fraction. ToAsciiJson writes an object as compact JSON with every non-ASCII character
 * escaped.
 */
#include "JsonReader.h"

#include <QJsonDocument>
#include <QLocale>

#include <cmath>
#include <limits>

namespace {

bool doubleToInt(double d, qint32* out)
{
    // The value is truncated toward zero before the range test, so 2.9 gives 2 and -2.9 gives -2.
    // NaN, infinities and values outside qint32 fail and leave *out unchanged.
    if (!std::isfinite(d))
        return false;
    const double t = std::trunc(d);
    if (t < double(std::numeric_limits<qint32>::min()) || t > double(std::numeric_limits<qint32>::max()))
        return false;
    *out = qint32(t);
    return true;
}

} // namespace

bool TJsonReader::ParseObject(const QString& text, QJsonObject* out)
{
    // The text is re-encoded as UTF-8 and parsed like the byte form.
    return ParseObject(text.toUtf8(), out);
}

bool TJsonReader::ParseObject(const QByteArray& utf8, QJsonObject* out)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
    // Valid JSON that is an array or a scalar is refused too; *out changes only on success.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    *out = doc.object();
    return true;
}

bool TJsonReader::ParseArray(const QString& text, QJsonArray* out)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return false;
    *out = doc.array();
    return true;
}

bool TJsonReader::ReadInt(const QJsonObject& object, const QString& key, qint32* out)
{
    const auto it = object.constFind(key);
    return it != object.constEnd() && ValueToInt(*it, out);
}

bool TJsonReader::ValueToInt(const QJsonValue& value, qint32* out)
{
    // A JSON number goes through doubleToInt, so 3.7 reads as 3.
    if (value.isDouble())
        return doubleToInt(value.toDouble(), out);
    if (!value.isString())
        return false;
    const QString text = value.toString().trimmed();
    bool ok = false;
    // A string is tried as a decimal integer first, then as a C-locale number that is truncated: "
    // 42 " gives 42 after trimming, and "4.5e1" gives 45.
    const qlonglong whole = text.toLongLong(&ok, 10);
    if (ok) {
        // Integers outside qint32 fail rather than wrap around.
        if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
            return false;
        *out = qint32(whole);
        return true;
    }
    const double d = QLocale::c().toDouble(text, &ok);
    return ok && doubleToInt(d, out);
}

bool TJsonReader::ReadText(const QJsonObject& object, const QString& key, QString* out)
{
    const auto it = object.constFind(key);
    return it != object.constEnd() && ValueToText(*it, out);
}

bool TJsonReader::ValueToText(const QJsonValue& value, QString* out)
{
    // Every JSON kind except null and undefined becomes text: 5.0 gives "5", true gives "true",
    // and arrays and objects give their compact JSON.
    switch (value.type()) {
    case QJsonValue::String:
        *out = value.toString();
        return true;
    case QJsonValue::Double:
        *out = NumberText(value.toDouble());
        return true;
    case QJsonValue::Bool:
        *out = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        return true;
    case QJsonValue::Array:
        *out = QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        return true;
    case QJsonValue::Object:
        *out = QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        return true;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return false;
}

QString TJsonReader::NumberText(double value)
{
    // Whole numbers with a magnitude below 2^53 print as integers (3.0 gives "3"); all others get
    // the shortest text that reads back to the same double.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9007199254740992.0)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QByteArray TJsonReader::ToAsciiJson(const QJsonObject& object)
{
    // Qt writes non-ASCII characters as UTF-8; every such sequence is re-written as \u escapes.
    // Inside JSON text a byte of 0x80 or more can only belong to a string, so the bytes can be
    // converted one character at a time.
    const QString text = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    QByteArray out;
    out.reserve(text.size() + 16);
    static const char hex[] = "0123456789abcdef";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u";
            out += hex[(u >> 12) & 0xf];
            out += hex[(u >> 8) & 0xf];
            out += hex[(u >> 4) & 0xf];
            out += hex[u & 0xf];
        }
    }
    return out;
}
