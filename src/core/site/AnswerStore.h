#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class TAppPaths;

// The last good answer of each list request, kept on disk so that a page can still show it when
// the site cannot be reached. One small file per request, named by a digest of the request's
// URL without its credentials ("serial", "sign", "token"), so no secret reaches the disk. Every
// folder of the pool shares one cap: when a new answer would pass it, the answers kept longest
// ago go first. Files are replaced in one step; a file that is cut, garbled, of another format
// or of another request reads as none.
class TAnswerStore
{
public:
    static constexpr qint64 DefaultCapBytes = 8 * 1024 * 1024;

    struct TKept {
        bool found = false;
        QByteArray body;
        QDateTime keptAt; // UTC
    };

    // folder: where this store keeps its files; pool: the other folders whose files count
    // against the same cap (and may be dropped to make room).
    explicit TAnswerStore(const QString& folder, const QStringList& pool = {}, qint64 capBytes = DefaultCapBytes);

    // The public lists (decks, news, guides, videos, headlines): "Answers" in the data folder.
    static TAnswerStore ForLists(const TAppPaths& paths);
    // A member's collection pages, kept only in that member's folder; a store that keeps and
    // finds nothing for an id that is no plain positive number.
    static TAnswerStore ForMember(const TAppPaths& paths, const QString& userId);
    // The data folder's store and every member's, which share the cap.
    static QStringList AllFolders(const TAppPaths& paths);

    // The URL without credentials, user information and fragment; empty for no valid URL.
    static QString RequestKey(const QString& url);
    // The file of a request's answer; empty when the URL or the store is unusable.
    QString FileFor(const QString& url) const;

    // Keeps a good answer, replacing the one kept before; false when it cannot be written or is
    // larger than the cap.
    bool Keep(const QString& url, const QByteArray& body,
              const QDateTime& keptAt = QDateTime::currentDateTimeUtc()) const;
    TKept Find(const QString& url) const;

    // Bytes the pool's kept answers take on disk.
    qint64 UsedBytes() const;
    QString Folder() const { return FFolder; }

    // "离线 · 更新于 HH:mm" in local time.
    static QString OfflineMark(const QDateTime& keptAt);

    // The file's contents for an answer; public for the tests of damaged files.
    static QByteArray Serialize(const QString& key, const QByteArray& body, const QDateTime& keptAt);
    static TKept Parse(const QByteArray& bytes, const QString& expectedKey);

private:
    struct TFileEntry {
        QString path;
        qint64 size = 0;
        qint64 keptMs = 0;
    };

    QList<TFileEntry> PoolFiles() const;
    bool MakeRoom(qint64 needed, const QString& replacing) const;

    QString FFolder;
    QStringList FPool;
    qint64 FCapBytes;
};
