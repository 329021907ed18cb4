/*
 * Reads pictures through TPictureFetch. Pixmap loads a file and, for resource paths only, keeps it
 * in QPixmapCache under a prefixed key. Size reads just the header, with the reader held to the
 * format taken from the file's first bytes.
 */
#include "PictureFile.h"

#include "PictureFetch.h"

#include <QFile>
#include <QImageReader>
#include <QPixmapCache>

QPixmap TPictureFile::Pixmap(const QString& fileName)
{
    const bool library = fileName.startsWith(QLatin1String(":/"));
    const QString key = QStringLiteral("mirvahs.picture:") + fileName;
    QPixmap pixmap;
    if (library && QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap::fromImage(TPictureFetch::LoadFile(fileName));
    // A null result is never cached, so a missing resource is read again on the next call.
    if (library && !pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QSize TPictureFile::Size(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QSize();
    // The format the first bytes say, and only its plug-in asked for the header.
    const QByteArray format = TPictureFetch::KnownFormat(file.peek(16));
    if (format.isEmpty())
        return QSize();
    QImageReader reader(&file, format);
    // Turning off both kinds of detection keeps the reader to the format found from the bytes,
    // even if the content seems to say otherwise.
    reader.setDecideFormatFromContent(false);
    reader.setAutoDetectImageFormat(false);
    return reader.size();
}
