#pragma once
// Builds zip archives in memory for the updater's tests, with libarchive's writer. Header only:
// include it only from tests that link libarchive.

#include <QByteArray>
#include <QList>
#include <QString>

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>

struct TTestZipEntry
{
    TTestZipEntry(const QString& n, const QByteArray& d = QByteArray(), unsigned m = AE_IFREG | 0644,
                  const QString& link = QString())
        : name(n), data(d), mode(m), linkTarget(link)
    {
    }
    QString name;
    QByteArray data;
    unsigned mode;      // type and permission bits
    QString linkTarget; // for AE_IFLNK
};

inline la_ssize_t testZipWrite(archive*, void* buffer, const void* data, size_t size)
{
    static_cast<QByteArray*>(buffer)->append(static_cast<const char*>(data), qsizetype(size));
    return la_ssize_t(size);
}

inline QByteArray buildTestZip(const QList<TTestZipEntry>& entries)
{
    QByteArray out;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_set_bytes_in_last_block(a, 1);
    archive_write_open(a, &out, nullptr, testZipWrite, nullptr);
    for (const TTestZipEntry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, e.name.toUtf8().constData());
        archive_entry_set_mode(entry, mode_t(e.mode));
        archive_entry_set_mtime(entry, 1700000000, 0);
        if ((e.mode & AE_IFMT) == AE_IFREG)
            archive_entry_set_size(entry, e.data.size());
        if ((e.mode & AE_IFMT) == AE_IFLNK)
            archive_entry_set_symlink_utf8(entry, e.linkTarget.toUtf8().constData());
        archive_write_header(a, entry);
        if ((e.mode & AE_IFMT) == AE_IFREG && !e.data.isEmpty())
            archive_write_data(a, e.data.constData(), size_t(e.data.size()));
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
    return out;
}

// Rewrites the type bits that the central directory stores for `name` (external attributes of a
// Unix-made entry): the way to make a zip that claims a device or a fifo.
inline bool patchTestZipMode(QByteArray& zip, const QString& name, unsigned mode)
{
    const QByteArray encoded = name.toUtf8();
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4)) {
        if (at + 46 > zip.size())
            return false;
        auto u16 = [&](qsizetype off) { return unsigned(quint8(zip[at + off])) | unsigned(quint8(zip[at + off + 1])) << 8; };
        const unsigned nameLen = u16(28);
        if (zip.mid(at + 46, nameLen) != encoded)
            continue;
        const quint32 attributes = quint32(mode) << 16;
        for (int i = 0; i < 4; ++i)
            zip[at + 38 + i] = char((attributes >> (8 * i)) & 0xff);
        return true;
    }
    return false;
}
