/*
 * Checks TPictureFetch's two static calls on bytes held in memory. KnownFormat names a format from
 * the leading bytes, and Decode turns the bytes into a QImage, or a null one on failure. Each row
 * feeds the same bytes to both calls, so naming and decoding are checked side by side. A row may
 * therefore name a format yet still expect no picture when the bytes after the header are broken.
 * The sample pictures come from encoded(), which draws one small image and writes it in whatever
 * format a row asks for.
 */
#include "PictureFetch.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

namespace {

// Encodes a 12 x 7 image filled with one colour in the given Qt writer format and returns the file
// bytes; decode() later expects exactly this size back.
QByteArray encoded(const char* format)
{
    QImage image(12, 7, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before QImage::save can write into the byte array.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

// Decoding downloaded or cached picture bytes: the common formats are named from their first
// bytes, anything else is no picture, and broken bytes give no picture.
class TestPictureFetch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("picture");
        // The PNG bytes are kept because three later rows reuse parts of them.
        const QByteArray png = encoded("PNG");
        const QByteArray jpeg = encoded("JPEG");
        QTest::newRow("png") << png << QByteArray("png") << true;
        QTest::newRow("jpeg") << jpeg << QByteArray("jpeg") << true;
        // Only PNG, JPEG and GIF reach a decoder: any other picture format is refused unread.
        QTest::newRow("bmp refused") << encoded("BMP") << QByteArray() << false;
        QTest::newRow("ppm refused") << encoded("PPM") << QByteArray() << false;
        QTest::newRow("xpm refused") << encoded("XPM") << QByteArray() << false;
        QTest::newRow("svg refused")
            << QByteArray(
                   "<svg xmlns='http://www.w3.org/2000/svg' width='12' height='7'><rect width='12' height='7'/></svg>")
            << QByteArray() << false;
        // Half a PNG still starts with the PNG header, so KnownFormat still names it, but Decode
        // must return a null image.
        QTest::newRow("png cut short") << png.left(png.size() / 2) << QByteArray("png") << false;
        QTest::newRow("png signature alone") << png.left(8) << QByteArray("png") << false;
        QTest::newRow("jpeg signature, then text") << QByteArray("\xff\xd8\xff garbage") << QByteArray("jpeg") << false;
        QTest::newRow("text") << QByteArray("<html>not found</html>") << QByteArray() << false;
        QTest::newRow("empty") << QByteArray() << QByteArray() << false;
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, format);
        QFETCH(bool, picture);
        // KnownFormat answers with a lower-case name such as "png" or "jpeg", and with an empty
        // array for anything it does not accept.
        QCOMPARE(TPictureFetch::KnownFormat(bytes), format);
        const QImage image = TPictureFetch::Decode(bytes);
        QCOMPARE(!image.isNull(), picture);
        // Only decoded rows are checked for size, since a null image has none.
        if (picture)
            QCOMPARE(image.size(), QSize(12, 7));
    }
};

QTEST_MAIN(TestPictureFetch)
#include "tst_picturefetch.moc"
