/*
 * Keeps one file per list request under a byte cap shared by every pool folder. FileFor names the
 * file by the SHA-256 of the credential-free RequestKey. Keep serializes a text header (magic
 * line, key, kept time, body size, body digest) followed by the body, then calls MakeRoom, which
 * removes the pool files kept longest ago, and writes the file in one step. Find reads at most the
 * cap plus one byte and hands it to Parse, which checks every header line, the key and the body
 * digest, so any mismatch reads as not found. PoolFiles feeds both UsedBytes and MakeRoom, reading
 * kept times from headers alone.
 */
#include "AnswerStore.h"

#include "AppPaths.h"
#include "AtomicFile.h"
#include "LogCategories.h"
#include "PrivateDir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace {

// Changing the layout of a kept file changes this line; files of another version read as none.
const QByteArray Magic = QByteArrayLiteral("mirvahs-answer 1");
const QString Suffix = QStringLiteral(".answer");
const QString FolderName = QStringLiteral("Answers");
// Parse refuses a header whose blank-line separator lies past this offset, and keptMsOf reads no
// more than this many bytes to find the kept time.
constexpr qint64 MaxHeaderBytes = 4096;

// 64 lower-case hex digits (the request key) and the suffix.
bool isAnswerFileName(const QString& name)
{
    // A SHA-256 hex digest has 64 characters; with the 7-character ".answer" the name must be
    // exactly 71 long.
    constexpr qsizetype KeyLength = 64;
    if (name.size() != KeyLength + Suffix.size() || !name.endsWith(Suffix))
        return false;
    // Only lower-case hex passes, which is what toHex produces in FileFor; any other file in these
    // folders is never counted or removed.
    return std::all_of(name.cbegin(), name.cbegin() + KeyLength, [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

// The header lines "name value"; false when a line is missing, out of order or misnamed.
bool headerValue(const QList<QByteArray>& lines, int index, const QByteArray& name, QByteArray* value)
{
    // The space after the name keeps a longer name such as "sizes" from matching "size".
    if (index >= lines.size() || !lines.at(index).startsWith(QByteArray(name + ' ')))
        return false;
    *value = lines.at(index).mid(name.size() + 1);
    return true;
}

bool readNumber(const QByteArray& text, qint64* number)
{
    bool ok = false;
    *number = text.toLongLong(&ok);
    // The round trip through QByteArray::number refuses anything not written in canonical form:
    // "007" parses to 7 but prints as "7", so it fails, and negatives fail too.
    return ok && *number >= 0 && text == QByteArray::number(*number);
}

// The kept time of a file, read from its header only; -1 (dropped first) when it is unreadable.
qint64 keptMsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = file.read(MaxHeaderBytes).split('\n');
    QByteArray value;
    qint64 ms = -1;
    // Only the magic line and the kept line are checked here, not the digest, so a file with a
    // sound header but a damaged body still sorts by its kept time.
    if (lines.value(0) != Magic || !headerValue(lines, 2, "kept", &value) || !readNumber(value, &ms))
        return -1;
    return ms;
}

} // namespace

TAnswerStore::TAnswerStore(const QString& folder, const QStringList& pool, qint64 capBytes)
    : FFolder(folder), FPool(pool), FCapBytes(capBytes)
{
    // The own folder always joins the pool, so its files count against the cap and can be dropped.
    // An empty folder is left out, and FileFor then returns empty, so Keep and Find do nothing.
    if (!FFolder.isEmpty() && !FPool.contains(FFolder))
        FPool.prepend(FFolder);
}

TAnswerStore TAnswerStore::ForLists(const TAppPaths& paths)
{
    return TAnswerStore(paths.DataDir() + QLatin1Char('/') + FolderName, AllFolders(paths));
}

TAnswerStore TAnswerStore::ForMember(const TAppPaths& paths, const QString& userId)
{
    const QString userDir = paths.UserDir(userId);
    // An empty UserDir gives a store without a folder, whose Keep returns false and whose Find
    // returns not found.
    return TAnswerStore(userDir.isEmpty() ? QString() : userDir + FolderName, AllFolders(paths));
}

QStringList TAnswerStore::AllFolders(const TAppPaths& paths)
{
    QStringList folders{paths.DataDir() + QLatin1Char('/') + FolderName};
    // Every sub-folder name of the user root is offered to UserDir, which decides which ones give
    // a folder; folders that do not exist yet list no files later.
    const QStringList users = QDir(paths.UserRootDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& user : users) {
        const QString userDir = paths.UserDir(user);
        if (!userDir.isEmpty())
            folders.append(userDir + FolderName);
    }
    return folders;
}

QString TAnswerStore::RequestKey(const QString& url)
{
    // Tolerant: the content API's own URLs carry "|" in their queries.
    QUrl parsed(url, QUrl::TolerantMode);
    // A relative URL or one without a host gets no key, so nothing is kept or found for it.
    if (!parsed.isValid() || parsed.isRelative() || parsed.host().isEmpty())
        return QString();
    QUrlQuery query(parsed);
    // Every value of these three names is removed, so the same request with a fresh token maps to
    // the same key and file, and no credential reaches the header's key line.
    for (const QString& credential : {QStringLiteral("serial"), QStringLiteral("sign"), QStringLiteral("token")})
        query.removeAllQueryItems(credential);
    parsed.setQuery(query);
    parsed.setUserInfo(QString());
    parsed.setFragment(QString());
    // The key is both hashed for the file name and written verbatim into the header, where Parse
    // compares it against the expected key.
    return parsed.toString(QUrl::FullyEncoded);
}

QString TAnswerStore::FileFor(const QString& url) const
{
    const QString key = RequestKey(url);
    if (FFolder.isEmpty() || key.isEmpty())
        return QString();
    // For example, the result is "<folder>/" followed by 64 hex digits and ".answer".
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return FFolder + QLatin1Char('/') + QString::fromLatin1(digest) + Suffix;
}

QByteArray TAnswerStore::Serialize(const QString& key, const QByteArray& body, const QDateTime& keptAt)
{
    QByteArray bytes = Magic + '\n';
    bytes += "key " + key.toUtf8() + '\n';
    bytes += "kept " + QByteArray::number(keptAt.toMSecsSinceEpoch()) + '\n';
    bytes += "size " + QByteArray::number(body.size()) + '\n';
    bytes += "sha256 " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n';
    bytes += '\n';
    return bytes + body;
}

TAnswerStore::TKept TAnswerStore::Parse(const QByteArray& bytes, const QString& expectedKey)
{
    // The first empty line ends the header. The key is fully encoded and carries no raw newline,
    // so a good header splits into exactly five lines.
    const qsizetype headerEnd = bytes.indexOf("\n\n");
    if (headerEnd < 0 || headerEnd > MaxHeaderBytes)
        return TKept();
    const QList<QByteArray> lines = bytes.left(headerEnd).split('\n');
    QByteArray key, kept, size, digest;
    qint64 keptMs = 0, bodySize = 0;
    // The five lines must come in this fixed order; an extra, missing or renamed line fails.
    if (lines.size() != 5 || lines.at(0) != Magic || !headerValue(lines, 1, "key", &key) ||
        !headerValue(lines, 2, "kept", &kept) || !headerValue(lines, 3, "size", &size) ||
        !headerValue(lines, 4, "sha256", &digest) || !readNumber(kept, &keptMs) || !readNumber(size, &bodySize))
        return TKept();
    const QByteArray body = bytes.mid(headerEnd + 2);
    // The key check rejects another request's file found under this name, while the size and
    // digest checks catch a body that was cut short or altered.
    if (QString::fromUtf8(key) != expectedKey || body.size() != bodySize ||
        QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() != digest)
        return TKept();
    return TKept{true, body, QDateTime::fromMSecsSinceEpoch(keptMs, Qt::UTC)};
}

bool TAnswerStore::Keep(const QString& url, const QByteArray& body, const QDateTime& keptAt) const
{
    const QString file = FileFor(url);
    // Negative epoch times are refused because readNumber would refuse them when the file is read
    // back.
    if (file.isEmpty() || !keptAt.isValid() || keptAt.toMSecsSinceEpoch() < 0)
        return false;
    const QByteArray bytes = Serialize(RequestKey(url), body, keptAt);
    // The whole serialized size, header included, must fit the cap. A file too large on its own is
    // refused before any other file is removed, and room is made before the write, not after.
    if (bytes.size() > FCapBytes || !TPrivateDir::MakePath(FFolder) || !MakeRoom(bytes.size(), file))
        return false;
    QString error;
    if (!TAtomicFile::WriteCache(file, bytes, &error)) {
        qCWarning(lcCore) << "Cannot keep an answer in" << FFolder << ":" << error;
        return false;
    }
    return true;
}

TAnswerStore::TKept TAnswerStore::Find(const QString& url) const
{
    QFile file(FileFor(url));
    // A file larger than the cap reads as none without being read, and the read is bounded to cap
    // plus one byte.
    if (file.fileName().isEmpty() || file.size() > FCapBytes || !file.open(QIODevice::ReadOnly))
        return TKept();
    return Parse(file.read(FCapBytes + 1), RequestKey(url));
}

QList<TAnswerStore::TFileEntry> TAnswerStore::PoolFiles() const
{
    QList<TFileEntry> files;
    for (const QString& folder : FPool) {
        // Unfiltered: a name filter would be matched by a compiled pattern.
        const QFileInfoList infos = QDir(folder).entryInfoList(QDir::Files);
        for (const QFileInfo& info : infos)
            if (isAnswerFileName(info.fileName()) && !info.isSymLink())
                files.append(TFileEntry{info.filePath(), info.size(), keptMsOf(info.filePath())});
    }
    return files;
}

qint64 TAnswerStore::UsedBytes() const
{
    qint64 used = 0;
    for (const TFileEntry& entry : PoolFiles())
        used += entry.size;
    return used;
}

bool TAnswerStore::MakeRoom(qint64 needed, const QString& replacing) const
{
    QList<TFileEntry> files = PoolFiles();
    // The file about to be replaced is left out of both the total and the removal list. For
    // example, replacing a 3 KB answer with a 4 KB one, under a 5 KB cap with 1 KB elsewhere,
    // needs 1 + 4 = 5 KB, not 8.
    const QString replacingPath = QFileInfo(replacing).absoluteFilePath();
    files.removeIf([&](const TFileEntry& e) { return QFileInfo(e.path).absoluteFilePath() == replacingPath; });
    qint64 used = 0;
    for (const TFileEntry& entry : files)
        used += entry.size;
    // The oldest kept time goes first, and unreadable headers (-1) come before all of them. Equal
    // times fall back to the path, so the order does not change between runs.
    std::sort(files.begin(), files.end(), [](const TFileEntry& a, const TFileEntry& b) {
        return a.keptMs != b.keptMs ? a.keptMs < b.keptMs : a.path < b.path;
    });
    for (const TFileEntry& entry : files) {
        if (used + needed <= FCapBytes)
            break;
        // A file that cannot be removed keeps its bytes in the total, so the loop goes on to the
        // next one and the final check can still fail.
        if (QFile::remove(entry.path))
            used -= entry.size;
    }
    return used + needed <= FCapBytes;
}

QString TAnswerStore::OfflineMark(const QDateTime& keptAt)
{
    return QStringLiteral("离线 · 更新于 ") + keptAt.toLocalTime().toString(QStringLiteral("HH:mm"));
}
