#pragma once
// Zip archives in memory for the updater's tests, made by the demo site's zip writer (compiled
// into the tests' helper library).

#include "../../tools/demo-site/ZipWriter.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <archive_entry.h>

#include <sys/stat.h>

struct TTestZipEntry {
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

inline QByteArray buildTestZip(const QList<TTestZipEntry>& entries)
{
    QList<ZipWriter::Entry> items;
    for (const TTestZipEntry& e : entries)
        items.append(ZipWriter::Entry{e.name, e.data, e.mode, 1700000000, e.linkTarget});
    QString error;
    return ZipWriter::fromEntries(items, &error);
}

// Rewrites the type bits that the central directory stores for `name` (external attributes of a
// Unix-made entry): the way to make a zip that claims a device or a fifo.
inline bool patchTestZipMode(QByteArray& zip, const QString& name, unsigned mode)
{
    const QByteArray encoded = name.toUtf8();
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4)) {
        if (at + 46 > zip.size())
            return false;
        auto u16 = [&](qsizetype off) {
            return unsigned(quint8(zip[at + off])) | unsigned(quint8(zip[at + off + 1])) << 8;
        };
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
