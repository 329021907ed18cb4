/*
 * Builds zip archives in memory with libarchive. fromEntries does all the writing, streaming each
 * Entry through appendBytes into one QByteArray. fromDirectory and singleFile only build Entry
 * lists for it. Each function returns an empty array with *error set on failure.
 */
#include "ZipWriter.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>

namespace {

// libarchive's write callback appends to the QByteArray given as client data and reports the full
// length, so no write is ever short.
la_ssize_t appendBytes(struct archive*, void* client, const void* buffer, size_t length)
{
    static_cast<QByteArray*>(client)->append(static_cast<const char*>(buffer), static_cast<qsizetype>(length));
    return static_cast<la_ssize_t>(length);
}

} // namespace

QByteArray ZipWriter::fromEntries(const QList<Entry>& entries, QString* error)
{
    QByteArray out;
    struct archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    // Stops libarchive from zero-padding the last block, so the array ends exactly where the
    // archive ends.
    archive_write_set_bytes_in_last_block(a, 1);
    if (archive_write_open(a, &out, nullptr, appendBytes, nullptr) != ARCHIVE_OK) {
        *error = QString::fromUtf8(archive_error_string(a));
        archive_write_free(a);
        return {};
    }
    bool ok = true;
    for (const Entry& item : entries) {
        // The type bits decide what follows the header: a size and data for a regular file, a link
        // target for a symbolic link, and nothing for any other type.
        const unsigned type = item.mode & AE_IFMT;
        struct archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, item.name.toUtf8().constData());
        archive_entry_set_mode(entry, static_cast<mode_t>(item.mode));
        archive_entry_set_mtime(entry, item.mtime, 0);
        if (type == AE_IFREG)
            archive_entry_set_size(entry, item.content.size());
        if (type == AE_IFLNK)
            archive_entry_set_symlink_utf8(entry, item.linkTarget.toUtf8().constData());
        // Header warnings are let through. A header error or a short data write ends the loop.
        if (archive_write_header(a, entry) < ARCHIVE_WARN ||
            (type == AE_IFREG &&
             archive_write_data(a, item.content.constData(), static_cast<size_t>(item.content.size())) !=
                 static_cast<la_ssize_t>(item.content.size()))) {
            *error = QString::fromUtf8(archive_error_string(a));
            ok = false;
        }
        archive_entry_free(entry);
        if (!ok)
            break;
    }
    // Close runs even after a failed entry, and its error is kept only when no earlier error was
    // recorded.
    if (archive_write_close(a) != ARCHIVE_OK && ok) {
        *error = QString::fromUtf8(archive_error_string(a));
        ok = false;
    }
    archive_write_free(a);
    return ok ? out : QByteArray();
}

QByteArray ZipWriter::fromDirectory(const QString& dir, QString* error)
{
    const QDir root(dir);
    if (!root.exists()) {
        *error = QStringLiteral("no such directory: %1").arg(dir);
        return {};
    }
    QList<Entry> items;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // Symbolic links are left out entirely, whatever they point to.
        if (info.isSymLink())
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
            return {};
        }
        Entry item;
        item.name = root.relativeFilePath(path);
        item.content = file.readAll();
        // A file executable by its owner or by the current user gets 0755; every other file gets
        // 0644.
        item.mode = RegularFile | ((info.permissions() & (QFile::ExeOwner | QFile::ExeUser)) ? 0755 : 0644);
        item.mtime = info.lastModified().toSecsSinceEpoch();
        items.append(item);
    }
    if (items.isEmpty()) {
        *error = QStringLiteral("no files in %1").arg(dir);
        return {};
    }
    // Sorting by name makes the entry order independent of the order the directory listing
    // returns.
    std::sort(items.begin(), items.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return fromEntries(items, error);
}

QByteArray ZipWriter::singleFile(const QString& name, const QByteArray& content, QString* error)
{
    Entry item;
    item.name = name;
    item.content = content;
    // A fixed time keeps the archive bytes identical for the same name and content.
    item.mtime = QDateTime(QDate(2015, 7, 1), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
    return fromEntries({item}, error);
}
