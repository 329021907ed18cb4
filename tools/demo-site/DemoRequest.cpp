/*
 * Parses a GET request target once, at construction, into a decoded path and an ordered list of
 * query items. The lookups has(), bytes(), text() and number() then scan that list. All of them go
 * by the first item with a given name.
 */
#include "DemoRequest.h"

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

DemoRequest::DemoRequest(const QByteArray& target) : m_target(target)
{
    // Only the first '?' splits the target, so any later '?' stays in the query.
    const qsizetype mark = target.indexOf('?');
    const QByteArray rawPath = mark < 0 ? target : target.left(mark);
    // In the path, '+' stays a plus sign; only query keys and values read '+' as a blank.
    m_path = QString::fromUtf8(percentDecode(rawPath, false));
    if (mark < 0)
        return;
    const QByteArray query = target.mid(mark + 1);
    for (const QByteArray& part : query.split('&')) {
        // Empty pieces, such as the one between the two ampersands in "a=1&&b=2", are skipped.
        if (part.isEmpty())
            continue;
        const qsizetype eq = part.indexOf('=');
        const QByteArray key = eq < 0 ? part : part.left(eq);
        // An item without '=' gets an empty value, so has() reports it while bytes() returns
        // empty.
        const QByteArray value = eq < 0 ? QByteArray() : part.mid(eq + 1);
        // Duplicate names are all kept in order, and every lookup returns the first one.
        m_items.append({QString::fromUtf8(percentDecode(key, true)), percentDecode(value, true)});
    }
}

bool DemoRequest::has(const QString& name) const
{
    for (const auto& item : m_items)
        if (item.first == name)
            return true;
    return false;
}

QByteArray DemoRequest::bytes(const QString& name) const
{
    for (const auto& item : m_items)
        if (item.first == name)
            return item.second;
    return {};
}

QString DemoRequest::text(const QString& name) const
{
    return QString::fromUtf8(bytes(name));
}

qint64 DemoRequest::number(const QString& name, qint64 fallback) const
{
    bool ok = false;
    // Blanks around the number are trimmed: " 42 " gives 42, while "", "abc" or "4x" give
    // 'fallback'.
    const qint64 value = bytes(name).trimmed().toLongLong(&ok);
    return ok ? value : fallback;
}

QByteArray DemoRequest::percentDecode(const QByteArray& raw, bool plusIsBlank)
{
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw.at(i);
        // An escape is decoded only when two hex digits follow the '%'. Otherwise the '%' is
        // copied as it is, so "%zz" and a trailing "%4" pass through unchanged. With plusIsBlank,
        // "a%2Bb+c" becomes "a+b c", because a decoded '+' is never turned into a blank.
        if (c == '%' && i + 2 < raw.size() && hexValue(raw.at(i + 1)) >= 0 && hexValue(raw.at(i + 2)) >= 0) {
            out += static_cast<char>(hexValue(raw.at(i + 1)) * 16 + hexValue(raw.at(i + 2)));
            i += 2;
        } else if (c == '+' && plusIsBlank) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}
