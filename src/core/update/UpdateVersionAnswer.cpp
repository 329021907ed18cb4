/*
 * Reads the version check answer in two passes. QJsonDocument first validates the whole body as an
 * object and supplies "sig". TMemberScanner then walks the raw text to find every "ver" member
 * with its exact source characters. The raw text matters because the signature covers a number as
 * written, and because counting members in the text shows a repeated "ver".
 */
#include "UpdateVersionAnswer.h"

#include "UpdateArgs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace {

// A minimal walk over the members of a top-level JSON object that keeps each value's source
// text. It runs only on text QJsonDocument has accepted as an object, so it may stay simple.
class TMemberScanner
{
public:
    explicit TMemberScanner(const QByteArray& text) : FText(text) {}

    // The source text of every value of the member `name`, in order of appearance.
    QList<QByteArray> Values(const QByteArray& name)
    {
        // Restarts from the beginning on each call, so one scanner can be asked for several names.
        QList<QByteArray> found;
        FPos = 0;
        skipSpace();
        if (!take('{'))
            return found;
        skipSpace();
        if (take('}'))
            return found;
        for (;;) {
            skipSpace();
            const qsizetype keyStart = FPos;
            if (!skipString())
                return {};
            const QByteArray key = decode(FText.mid(keyStart, FPos - keyStart)).toString().toUtf8();
            skipSpace();
            if (!take(':'))
                return {};
            skipSpace();
            const qsizetype valueStart = FPos;
            if (!skipValue())
                return {};
            if (key == name)
                found.append(FText.mid(valueStart, FPos - valueStart));
            skipSpace();
            if (take(','))
                continue;
            // Any structural surprise returns an empty list rather than a partial one; Parse
            // reports that as MissingVer.
            return take('}') ? found : QList<QByteArray>();
        }
    }

    // A value's source text as a JSON value.
    static QJsonValue decode(const QByteArray& source)
    {
        // Wrapped in brackets so a bare scalar parses as a document: "1.14" becomes [1.14] and its
        // sole element is returned. Anything that is not exactly one value gives an undefined
        // QJsonValue.
        const QJsonDocument doc = QJsonDocument::fromJson('[' + source + ']');
        return doc.isArray() && doc.array().size() == 1 ? doc.array().at(0) : QJsonValue();
    }

private:
    // A reference: the scanner must not outlive the text it was built on.
    const QByteArray& FText;
    qsizetype FPos = 0;

    bool atEnd() const { return FPos >= FText.size(); }
    char peek() const { return atEnd() ? '\0' : FText.at(FPos); }
    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++FPos;
        return true;
    }
    void skipSpace()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++FPos;
    }
    bool skipString()
    {
        if (!take('"'))
            return false;
        while (!atEnd()) {
            const char c = FText.at(FPos++);
            // The character after a backslash is skipped, so \" does not end the string; decode
            // gives the escapes their meaning.
            if (c == '\\')
                ++FPos;
            else if (c == '"')
                return true;
        }
        return false;
    }
    bool skipValue()
    {
        const char c = peek();
        if (c == '"')
            return skipString();
        if (c == '{' || c == '[') {
            // Nested containers: count brackets, stepping over strings.
            int depth = 0;
            while (!atEnd()) {
                const char d = peek();
                if (d == '"') {
                    if (!skipString())
                        return false;
                    continue;
                }
                ++FPos;
                if (d == '{' || d == '[')
                    ++depth;
                else if ((d == '}' || d == ']') && --depth == 0)
                    return true;
            }
            return false;
        }
        // Numbers and the literals true, false and null.
        const qsizetype start = FPos;
        // Reads up to a delimiter or whitespace, e.g. "1.14" or "true"; an empty run means no
        // value.
        while (!atEnd() && peek() != ',' && peek() != '}' && peek() != ']' && peek() != ' ' && peek() != '\t' &&
               peek() != '\n' && peek() != '\r')
            ++FPos;
        return FPos > start;
    }
};

} // namespace

TUpdateVersionAnswer TUpdateVersionAnswer::Parse(const QByteArray& body)
{
    TUpdateVersionAnswer answer;
    // A body of whitespace only also counts as empty.
    if (body.trimmed().isEmpty()) {
        answer.status = Status::Empty;
        return answer;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        answer.status = Status::NotObject;
        return answer;
    }

    TMemberScanner scanner(body);
    const QList<QByteArray> versions = scanner.Values("ver");
    // A repeated "ver" is refused: which one a reader takes must never be in doubt.
    if (versions.size() != 1) {
        answer.status = Status::MissingVer;
        return answer;
    }
    answer.status = Status::Ok;
    const QByteArray source = versions.first().trimmed();
    const QJsonValue value = TMemberScanner::decode(source);
    // A number keeps its own characters: "ver": 1.140 gives text "1.140" and version 1.14. A
    // string gives its decoded content: "1.14" gives "1.14". Values such as true or null keep
    // their text and read as 0.
    if (value.isDouble()) {
        answer.versionText = source;
        answer.version = value.toDouble();
    } else if (value.isString()) {
        answer.versionText = value.toString().toUtf8();
        answer.version = TUpdateArgs::ParseVersion(value.toString());
    } else {
        answer.versionText = source;
        answer.version = 0.0;
    }

    // Taken from the validated object; a "sig" that is not a string leaves the signature empty,
    // which Verify reports as NoSignature.
    const QJsonValue sig = doc.object().value(QLatin1String("sig"));
    if (sig.isString())
        answer.signature = sig.toString();
    return answer;
}
