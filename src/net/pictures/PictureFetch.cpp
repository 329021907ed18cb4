/*
 * Fetches a picture with a size-capped download in a chosen pool, decodes it, and stores the raw
 * bytes only after they have decoded. Decoding accepts only bytes whose start matches PNG, JPEG or
 * GIF, and names that format to the reader. LoadFile and ReadPicture share ReadAndDecode, which
 * applies the same size cap to files on disk.
 */
#include "PictureFetch.h"

#include "AtomicFile.h"
#include "HttpDownload.h"
#include "LogCategories.h"
#include "LogUrl.h"
#include "NetAccess.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

TPictureFetch::TPictureFetch(const QString& url, const QString& saveFile, QObject* parent)
    : QObject(parent), FUrl(url), FSaveFile(saveFile)
{
}

void TPictureFetch::Start()
{
    // A second Start does nothing, so one object never issues two requests.
    if (FStarted)
        return;
    FStarted = true;
    auto* http = new THttpDownload(FUrl, this);
    http->SetMaxBytes(TNetAccess::MaxPictureBytes());
    http->SetPool(FPool);
    connect(http, &THttpDownload::finished, this, [this, http] {
        QImage image;
        QByteArray bytes;
        bool saved = false;
        FRequestOk = http->Ok();
        // A failed request leaves image and bytes empty and saves nothing.
        if (FRequestOk) {
            bytes = http->Body();
            image = Decode(bytes);
            if (!image.isNull() && !FSaveFile.isEmpty())
                saved = SaveFile(FSaveFile, bytes);
        }
        Q_EMIT finished(image, bytes, saved);
        deleteLater();
    });
    http->Start();
}

QByteArray TPictureFetch::KnownFormat(const QByteArray& bytes)
{
    // Checks the eight-byte PNG signature, the JPEG start-of-image marker followed by a marker
    // byte, and both GIF header versions.
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("png");
    if (bytes.startsWith("\xff\xd8\xff"))
        return QByteArrayLiteral("jpeg");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    return QByteArray();
}

QImage TPictureFetch::Decode(const QByteArray& bytes)
{
    // Only PNG, JPEG and GIF reach a decoder: bytes from the network never choose among the
    // other image plug-ins.
    const QByteArray format = KnownFormat(bytes);
    if (format.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // The format named above is used as given rather than detected again from the content.
    reader.setDecideFormatFromContent(false);
    // Named, only the plug-in of that format is loaded (none for PNG), not every one to ask it.
    reader.setAutoDetectImageFormat(false);
    // QImageReader's allocation limit (128 MB by default) turns a picture that claims huge
    // dimensions into a failed read, not an exhausted memory.
    return reader.read();
}

QImage TPictureFetch::LoadFile(const QString& fileName)
{
    QByteArray bytes;
    return ReadAndDecode(fileName, bytes);
}

QByteArray TPictureFetch::ReadPicture(const QString& fileName)
{
    QByteArray bytes;
    // The bytes are returned only when they decoded, so callers never get bytes that LoadFile
    // would reject.
    return ReadAndDecode(fileName, bytes).isNull() ? QByteArray() : bytes;
}

QImage TPictureFetch::ReadAndDecode(const QString& fileName, QByteArray& bytes)
{
    if (fileName.isEmpty())
        return QImage();
    const QFileInfo info(fileName);
    // A missing file returns null without a warning; only a file that exists but cannot be used is
    // logged.
    if (!info.exists())
        return QImage();
    QFile file(fileName);
    if (!info.isFile() || info.size() > TNetAccess::MaxPictureBytes() || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcNet) << "Ignoring the picture file" << TLogUrl::SafePath(fileName)
                         << "(not a readable file of at most" << TNetAccess::MaxPictureBytes() << "bytes)";
        return QImage();
    }
    // Reads no more than the cap, even if the file grew after its size was checked.
    bytes = file.read(TNetAccess::MaxPictureBytes());
    const QImage image = Decode(bytes);
    if (image.isNull())
        qCWarning(lcNet) << "Ignoring the picture file" << TLogUrl::SafePath(fileName) << "(no picture in it)";
    return image;
}

bool TPictureFetch::SaveFile(const QString& fileName, const QByteArray& bytes)
{
    return TAtomicFile::WriteCache(fileName, bytes);
}
