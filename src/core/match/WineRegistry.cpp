/*
 * Looks up string values in the text of a Wine registry file and turns Windows paths into paths
 * inside a Wine prefix. Value walks the text line by line and tracks whether the last "[...]"
 * header, read by keyOf, names the wanted key. Under a matching header it reads each quoted value
 * name with quoted, which also unescapes the value itself. UnixPath works on its own.
 */
#include "WineRegistry.h"

#include <QDir>
#include <QList>

#include <cctype>

namespace {

// The text between the quotes starting at 'at' (just after the opening quote), unescaped;
// *end is set after the closing quote, -1 when there is none.
QString quoted(const QByteArray& line, qsizetype at, qsizetype* end)
{
    QByteArray raw;
    QString text;
    *end = -1;
    for (qsizetype i = at; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            text += QString::fromUtf8(raw);
            *end = i + 1;
            return text;
        }
        if (c != '\\' || i + 1 >= line.size()) {
            raw += c;
            continue;
        }
        const char e = line[++i];
        // Up to four hex digits make one UTF-16 unit, so "\x41" gives 0x41, 'A'. Bytes gathered so
        // far are decoded as UTF-8 first, so the unit lands after them.
        if (e == 'x') {
            qsizetype n = 0;
            uint code = 0;
            while (n < 4 && i + 1 < line.size() && isxdigit(static_cast<unsigned char>(line[i + 1]))) {
                code = code * 16 + uint(QByteArray(1, line[++i]).toUInt(nullptr, 16));
                ++n;
            }
            text += QString::fromUtf8(raw);
            raw.clear();
            text += QChar(char16_t(code));
        } else {
            // Other escapes keep the escaped byte, so "\\" gives one backslash and "\"" a quote
            // that does not end the text.
            raw += e == 'n' ? '\n' : e == 't' ? '\t' : e == '0' ? '\0' : e;
        }
    }
    return text;
}

// The key a "[...]" line opens, unescaped; empty when the line opens none.
QString keyOf(const QByteArray& line)
{
    if (!line.startsWith('['))
        return QString();
    // The last ']' ends the key, so a number written after it on the header line is ignored.
    const qsizetype close = line.lastIndexOf(']');
    if (close < 1)
        return QString();
    QByteArray key = line.sliced(1, close - 1);
    key.replace("\\\\", "\\");
    return QString::fromUtf8(key);
}

} // namespace

QString TWineRegistry::Value(const QByteArray& regText, const QString& key, const QString& name)
{
    bool inKey = false;
    qsizetype start = 0;
    while (start < regText.size()) {
        qsizetype end = regText.indexOf('\n', start);
        if (end < 0)
            end = regText.size();
        QByteArray line = regText.sliced(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith('[')) {
            // Each header resets the match, so only lines under the latest header are read, and
            // the first matching name found wins.
            inKey = keyOf(line).compare(key, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inKey || !line.startsWith('"'))
            continue;
        qsizetype after = -1;
        const QString valueName = quoted(line, 1, &after);
        if (after < 0 || valueName.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QByteArray rest = line.sliced(after);
        // A "str(2)" value is read like a plain string by dropping that tag; any other type, such
        // as a dword, gives empty.
        if (rest.startsWith("=str(2):"))
            rest = '=' + rest.sliced(8);
        if (!rest.startsWith("=\""))
            return QString();
        return quoted(rest, 2, &after);
    }
    return QString();
}

QString TWineRegistry::UnixPath(const QString& prefix, const QString& windowsPath)
{
    if (windowsPath.size() < 3 || windowsPath.at(1) != QLatin1Char(':') || windowsPath.at(2) != QLatin1Char('\\') ||
        !windowsPath.at(0).isLetter())
        return QString();
    // E.g. prefix "/p" and "D:\Games\x" give "/p/dosdevices/d:/Games/x"; empty parts from doubled
    // backslashes are dropped.
    const QStringList parts = windowsPath.mid(3).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString& part : parts)
        if (part == QLatin1String("..") || part == QLatin1String(".") || part.contains(QLatin1Char('/')))
            return QString();
    const QChar drive = windowsPath.at(0).toLower();
    const QString root = drive == QLatin1Char('c') ? QDir(prefix).filePath(QStringLiteral("drive_c"))
                                                   : QDir(prefix).filePath(QStringLiteral("dosdevices/%1:").arg(drive));
    return parts.isEmpty() ? root : root + QLatin1Char('/') + parts.join(QLatin1Char('/'));
}
