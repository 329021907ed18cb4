/*
 * Finds Steam's library folders and the Proton prefixes inside them, and reads two small text
 * files that Steam writes. Libraries() walks SteamRoots() and reads each root's libraryfolders.vdf
 * through readSmallFile(). It parses that file with ParseLibraryFolders(), which is built on
 * tokenize(), and keeps each existing folder once by its canonical path. ProtonPrefixes() then
 * lists compatdata below each library. LibraryOfPrefix() works on path text alone, while
 * ProtonOfPrefix() reads config_info beside a prefix; no function keeps state between calls.
 */
#include "SteamLibraries.h"

#include "OutsideFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// A libraryfolders.vdf is a few kilobytes; anything far larger is not one.
constexpr qint64 MaxVdfSize = 1 << 20;

// Gives the bytes read, or an empty array when the reported size is above the limit, so an
// oversized file is treated as an empty one and parses to no entries.
QByteArray readSmallFile(const QString& path, qint64 limit)
{
    const TOutsideFile::TRead file = TOutsideFile::Read(path, limit);
    return file.size > limit ? QByteArray() : file.bytes;
}

// The tokens of a VDF text: quoted strings (with \\ and \" unescaped), "{" and "}".
struct TToken {
    enum { String, Open, Close } kind;
    QString text;
};

// Scans byte by byte: braces become Open or Close tokens, and // skips to the newline. A quote
// opens a string that runs to the next unescaped quote; a backslash is dropped and the byte after
// it kept. Every other byte (whitespace, unquoted words) is ignored, and a string left open at the
// end is still emitted. Example: "path" "D:\\x" gives String(path), String(D:\x).
QList<TToken> tokenize(const QByteArray& vdf)
{
    QList<TToken> tokens;
    for (qsizetype i = 0; i < vdf.size(); ++i) {
        const char c = vdf.at(i);
        if (c == '{' || c == '}') {
            tokens.append({c == '{' ? TToken::Open : TToken::Close, QString()});
        } else if (c == '/' && i + 1 < vdf.size() && vdf.at(i + 1) == '/') {
            while (i < vdf.size() && vdf.at(i) != '\n')
                ++i;
        } else if (c == '"') {
            QByteArray text;
            for (++i; i < vdf.size() && vdf.at(i) != '"'; ++i) {
                if (vdf.at(i) == '\\' && i + 1 < vdf.size())
                    ++i;
                text.append(vdf.at(i));
            }
            tokens.append({TToken::String, QString::fromUtf8(text)});
        }
    }
    return tokens;
}

// True only for text that converts to an unsigned int, so "0" or "12" match while "path", "-1" or
// an empty key do not.
bool isNumber(const QString& text)
{
    bool ok = false;
    text.toUInt(&ok);
    return ok;
}

} // namespace

// Depth counts open braces and never drops below zero on a stray close. In the current layout,
// "libraryfolders" { "0" { "path" "/x" } } puts path at depth 2; in the older one,
// "libraryfolders" { "1" "/x" } puts a numbered key at depth 1.
QStringList TSteamLibraries::ParseLibraryFolders(const QByteArray& vdf)
{
    QStringList paths;
    const QList<TToken> tokens = tokenize(vdf);
    int depth = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const TToken& token = tokens.at(i);
        if (token.kind == TToken::Open) {
            ++depth;
            continue;
        }
        if (token.kind == TToken::Close) {
            depth = qMax(0, depth - 1);
            continue;
        }
        // A string followed by a brace, or by nothing, names a section and carries no value.
        if (i + 1 >= tokens.size() || tokens.at(i + 1).kind != TToken::String)
            continue;
        // A key with a string value.
        const QString& value = tokens.at(i + 1).text;
        // The key match ignores case; any other key at either depth is passed over with its value.
        const bool path = depth == 2 && token.text.compare(QLatin1String("path"), Qt::CaseInsensitive) == 0;
        const bool oldLayout = depth == 1 && isNumber(token.text);
        if (path || oldLayout)
            paths.append(value);
        // Consumes the value too, so it is never read as the next key.
        ++i;
    }
    return paths;
}

// The list may name one folder twice through links; Libraries() drops such repeats by canonical
// path.
QStringList TSteamLibraries::SteamRoots(const QString& home)
{
    const QStringList bases{home, home + QStringLiteral("/.var/app/com.valvesoftware.Steam")};
    QStringList roots;
    for (const QString& base : bases)
        for (const char* relative : {"/.local/share/Steam", "/.steam/steam", "/.steam/root"})
            if (QFileInfo(base + QLatin1String(relative)).isDir())
                roots.append(base + QLatin1String(relative));
    return roots;
}

// Each root comes before its own vdf entries; a missing or oversized vdf adds nothing but the
// root.
QStringList TSteamLibraries::Libraries(const QString& home)
{
    QStringList ordered;
    for (const QString& root : SteamRoots(home)) {
        ordered.append(root);
        const QByteArray vdf = readSmallFile(root + QStringLiteral("/steamapps/libraryfolders.vdf"), MaxVdfSize);
        ordered += ParseLibraryFolders(vdf);
    }
    QStringList libraries;
    QSet<QString> seen;
    for (const QString& path : std::as_const(ordered)) {
        // Relative entries are dropped before the file system is asked about them.
        if (!QDir::isAbsolutePath(path))
            continue;
        // canonicalFilePath() resolves links and is empty for a missing path, so a link and its
        // target count once; the first spelling met is kept, cleaned but not resolved.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (canonical.isEmpty() || !QFileInfo(canonical).isDir() || seen.contains(canonical))
            continue;
        seen.insert(canonical);
        libraries.append(QDir::cleanPath(path));
    }
    return libraries;
}

// App id folders come in name order within each library; a folder without pfx/drive_c, or a
// library without compatdata, adds nothing.
QStringList TSteamLibraries::ProtonPrefixes(const QString& home)
{
    QStringList prefixes;
    for (const QString& library : Libraries(home)) {
        const QDir compat(library + QStringLiteral("/steamapps/compatdata"));
        const QStringList ids = compat.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& id : ids) {
            const QString pfx = compat.filePath(id) + QStringLiteral("/pfx");
            if (QFileInfo(pfx + QStringLiteral("/drive_c")).isDir())
                prefixes.append(pfx);
        }
    }
    return prefixes;
}

// Works on the cleaned path text only, nothing on disk. Example:
// /h/lib/steamapps/compatdata/123/pfx splits into "", h, lib, steamapps, compatdata, 123, pfx, so
// n is 7 and parts 0 to 2 join to /h/lib. A library at the root joins to empty and is returned as
// "/".
QString TSteamLibraries::LibraryOfPrefix(const QString& prefix)
{
    // <library>/steamapps/compatdata/<id>/pfx
    const QStringList parts = QDir::cleanPath(prefix).split(QLatin1Char('/'));
    const qsizetype n = parts.size();
    if (n < 5 || parts.at(n - 1) != QLatin1String("pfx") || parts.at(n - 3) != QLatin1String("compatdata") ||
        parts.at(n - 4) != QLatin1String("steamapps"))
        return QString();
    const QString library = parts.mid(0, n - 4).join(QLatin1Char('/'));
    return library.isEmpty() ? QStringLiteral("/") : library;
}

// Reads config_info in the prefix's parent, at most 64 KiB. For each line, /files/ is tried before
// /dist/; the line must be absolute and the marker must follow its first character. The text
// before the marker counts only if it holds a file named proton. Example: /s/common/Proton
// X/files/share/fonts/ gives /s/common/Proton X.
QString TSteamLibraries::ProtonOfPrefix(const QString& prefix)
{
    const QByteArray info = readSmallFile(QDir::cleanPath(prefix + QStringLiteral("/../config_info")), 64 * 1024);
    const QStringList lines = QString::fromUtf8(info).split(QLatin1Char('\n'));
    // After the version line come files of the build, like "<build>/files/share/fonts/".
    for (const QString& line : lines) {
        for (const char* marker : {"/files/", "/dist/"}) {
            const qsizetype at = line.indexOf(QLatin1String(marker));
            if (at <= 0 || !QDir::isAbsolutePath(line))
                continue;
            const QString build = QDir::cleanPath(line.left(at));
            if (QFileInfo(build + QStringLiteral("/proton")).isFile())
                return build;
        }
    }
    return QString();
}
