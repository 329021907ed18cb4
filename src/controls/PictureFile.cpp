#include "PictureFile.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

namespace {

QByteArray formatOf(const QString& fileName)
{
    if (fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return QByteArrayLiteral("png");
    if (fileName.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ||
        fileName.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive))
        return QByteArrayLiteral("jpeg");
    if (fileName.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive))
        return QByteArrayLiteral("gif");
    return QByteArray();
}

// A reader of the format the name gives; false when the name gives none.
bool nameFormat(QImageReader& reader, const QString& fileName)
{
    const QByteArray format = formatOf(fileName);
    if (format.isEmpty())
        return false;
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
    return true;
}

} // namespace

QImage TPictureFile::Read(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return QImage();
    QImageReader reader(fileName);
    if (nameFormat(reader, fileName)) {
        const QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    // No format in the name, or one the content does not match: as Qt finds it.
    return QImage(fileName);
}

QPixmap TPictureFile::Pixmap(const QString& fileName)
{
    const bool library = fileName.startsWith(QLatin1String(":/"));
    const QString key = QStringLiteral("mirvahs.picture:") + fileName;
    QPixmap pixmap;
    if (library && QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap::fromImage(Read(fileName));
    if (library && !pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QSize TPictureFile::Size(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return QSize();
    QImageReader reader(fileName);
    if (nameFormat(reader, fileName)) {
        const QSize size = reader.size();
        if (size.isValid())
            return size;
    }
    return QImageReader(fileName).size();
}
