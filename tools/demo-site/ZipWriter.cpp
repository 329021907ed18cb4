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

struct Item
{
    QString name;
    QByteArray content;
    int mode = 0644;
    qint64 mtime = 0;
};

la_ssize_t appendBytes(struct archive*, void* client, const void* buffer, size_t length)
{
    static_cast<QByteArray*>(client)->append(static_cast<const char*>(buffer), static_cast<qsizetype>(length));
    return static_cast<la_ssize_t>(length);
}

QByteArray writeZip(const QList<Item>& items, QString* error)
{
    QByteArray out;
    struct archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_set_bytes_in_last_block(a, 1);
    if (archive_write_open(a, &out, nullptr, appendBytes, nullptr) != ARCHIVE_OK) {
        *error = QString::fromUtf8(archive_error_string(a));
        archive_write_free(a);
        return {};
    }
    bool ok = true;
    for (const Item& item : items) {
        struct archive_entry* entry = archive_entry_new();
        const QByteArray name = item.name.toUtf8();
        archive_entry_set_pathname_utf8(entry, name.constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, static_cast<mode_t>(item.mode));
        archive_entry_set_size(entry, item.content.size());
        archive_entry_set_mtime(entry, item.mtime, 0);
        if (archive_write_header(a, entry) != ARCHIVE_OK ||
            archive_write_data(a, item.content.constData(), static_cast<size_t>(item.content.size())) !=
                static_cast<la_ssize_t>(item.content.size())) {
            *error = QString::fromUtf8(archive_error_string(a));
            ok = false;
        }
        archive_entry_free(entry);
        if (!ok)
            break;
    }
    if (archive_write_close(a) != ARCHIVE_OK && ok) {
        *error = QString::fromUtf8(archive_error_string(a));
        ok = false;
    }
    archive_write_free(a);
    return ok ? out : QByteArray();
}

} // namespace

QByteArray ZipWriter::fromDirectory(const QString& dir, QString* error)
{
    const QDir root(dir);
    if (!root.exists()) {
        *error = QStringLiteral("no such directory: %1").arg(dir);
        return {};
    }
    QList<Item> items;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        if (info.isSymLink())
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
            return {};
        }
        Item item;
        item.name = root.relativeFilePath(path);
        item.content = file.readAll();
        item.mode = (info.permissions() & (QFile::ExeOwner | QFile::ExeUser)) ? 0755 : 0644;
        item.mtime = info.lastModified().toSecsSinceEpoch();
        items.append(item);
    }
    if (items.isEmpty()) {
        *error = QStringLiteral("no files in %1").arg(dir);
        return {};
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.name < b.name; });
    return writeZip(items, error);
}

QByteArray ZipWriter::singleFile(const QString& name, const QByteArray& content, QString* error)
{
    Item item;
    item.name = name;
    item.content = content;
    item.mtime = QDateTime(QDate(2015, 7, 1), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
    return writeZip({item}, error);
}
