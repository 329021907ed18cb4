#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The lenient reader of the site's JSON answers. The site is not strict about types: a number
// may come as a string holding it, a text as a number. Every read says whether the member was
// there and readable; a record missing a member it needs is broken.
class TJsonReader
{
public:
    TJsonReader() = delete;

    // The text as a JSON object; false for anything else (not JSON, an array, a number, ...).
    static bool ParseObject(const QString& text, QJsonObject* out);
    static bool ParseObject(const QByteArray& utf8, QJsonObject* out);
    // The text as a JSON array; false for anything else.
    static bool ParseArray(const QString& text, QJsonArray* out);

    // An integer: a JSON number (a fraction is cut toward zero) or a string holding a decimal
    // number (blanks around it allowed). False when missing, null, of another type, or outside
    // the 32-bit range (a value that does not fit is unreadable rather than wrapped).
    static bool ReadInt(const QJsonObject& object, const QString& key, qint32* out);
    static bool ValueToInt(const QJsonValue& value, qint32* out);

    // A text: a string as it stands; a number as its JSON text ("12", "1.5"); true and false as
    // "true" and "false"; an array or object as its compact JSON text. False when missing or
    // null.
    static bool ReadText(const QJsonObject& object, const QString& key, QString* out);
    static bool ValueToText(const QJsonValue& value, QString* out);

    // The number's JSON text, as the site wrote it for the usual values.
    static QString NumberText(double value);

    // Compact JSON of the object in which every character outside ASCII is written as a \u
    // escape (surrogate pairs for characters beyond the BMP), so the text is plain ASCII.
    static QByteArray ToAsciiJson(const QJsonObject& object);
};
