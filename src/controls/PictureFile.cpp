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

// What `read` gets from the file with the format its name gives; with no format in the name, or
// one the content does not match, what it gets from a reader left to find the format. Empty
// (a default Result) for a file that is not there.
template <typename Result, typename Read, typename Usable>
Result readFile(const QString& fileName, Read read, Usable usable)
{
    if (!QFileInfo::exists(fileName))
        return Result();
    if (const QByteArray format = formatOf(fileName); !format.isEmpty()) {
        QImageReader named(fileName, format);
        named.setAutoDetectImageFormat(false);
        if (Result result = read(named); usable(result))
            return result;
    }
    QImageReader detected(fileName);
    return read(detected);
}

} // namespace

QImage TPictureFile::Read(const QString& fileName)
{
    return readFile<QImage>(
        fileName, [](QImageReader& reader) { return reader.read(); }, [](const QImage& image) { return !image.isNull(); });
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
    return readFile<QSize>(
        fileName, [](QImageReader& reader) { return reader.size(); }, [](const QSize& size) { return size.isValid(); });
}
