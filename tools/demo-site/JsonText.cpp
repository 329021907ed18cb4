/*
 * Builds a JSON object as an ordered list of keys, each paired with ready-made value text. add and
 * addRaw append members, and toJson joins them in insertion order. quote, array and envelope are
 * static helpers that turn strings and lists into JSON text.
 */
#include "JsonText.h"

JsonText& JsonText::add(const QString& key, qint64 value)
{
    // Adding a key that already exists appends a second member. Use has to avoid duplicates.
    m_members.append({key, QByteArray::number(value)});
    return *this;
}

JsonText& JsonText::add(const QString& key, const QString& value)
{
    m_members.append({key, quote(value)});
    return *this;
}

JsonText& JsonText::addRaw(const QString& key, const QByteArray& json)
{
    m_members.append({key, json});
    return *this;
}

bool JsonText::has(const QString& key) const
{
    for (const auto& member : m_members)
        if (member.first == key)
            return true;
    return false;
}

QByteArray JsonText::toJson(const QSet<QString>& leaveOut) const
{
    QByteArray out("{");
    bool first = true;
    for (const auto& member : m_members) {
        // Skipped members do not affect the commas, because first is cleared only after a member
        // has been written.
        if (leaveOut.contains(member.first))
            continue;
        if (!first)
            out += ',';
        first = false;
        out += quote(member.first);
        out += ':';
        out += member.second;
    }
    out += '}';
    return out;
}

QByteArray JsonText::quote(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 8);
    out += '"';
    // Runs of plain bytes are copied in one append, from plainFrom up to the byte that needs
    // escaping.
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto u = static_cast<unsigned char>(utf8.at(i));
        // Bytes of 0x80 and above, the UTF-8 lead and continuation bytes, pass through unchanged.
        if (u >= 0x20 && u != '"' && u != '\\')
            continue;
        out.append(utf8.constData() + plainFrom, i - plainFrom);
        plainFrom = i + 1;
        switch (u) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default: {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 0xF];
        }
        }
    }
    out.append(utf8.constData() + plainFrom, utf8.size() - plainFrom);
    out += '"';
    return out;
}

QByteArray JsonText::array(const QList<QByteArray>& items)
{
    QByteArray out("[");
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ',';
        // Items are inserted as given, so each must already be JSON text. An empty list gives [].
        out += items.at(i);
    }
    out += ']';
    return out;
}

QByteArray JsonText::envelope(qint64 totalRows, const QList<QByteArray>& records)
{
    return "{\"total_rows\":" + QByteArray::number(totalRows) + ",\"data\":" + array(records) + '}';
}
