/*
 * Reads pictures from disk through TPictureFetch::LoadFile and, for the same file, asks
 * TPictureFile::Size for its dimensions. The two calls must agree on whether the file is a
 * picture. Each row writes one file into a fresh temporary folder, under a name whose suffix may
 * contradict its contents, so the format has to come from the bytes. Decoded rows are also checked
 * for size and for the colour at the centre of the picture.
 */
#include "PictureFetch.h"
#include "PictureFile.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

// Pictures read by the program's one reader: PNG, JPEG and GIF by their first bytes, whatever the
// name says; any other bytes are no picture (no other image plug-in ever sees them).
class TestPictureFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data();
    void read();
};

void TestPictureFile::read_data()
{
    QTest::addColumn<QString>("name");
    // savedAs is the writer format passed to QImage::save, so the "JPG" rows hold real JPEG data
    // whatever the file's suffix.
    QTest::addColumn<QByteArray>("savedAs"); // empty: bytes that are no picture
    QTest::addColumn<bool>("picture");

    QTest::newRow("png") << "a.png" << QByteArray("PNG") << true;
    QTest::newRow("upper-case suffix") << "a.PNG" << QByteArray("PNG") << true;
    QTest::newRow("jpeg") << "a.jpg" << QByteArray("JPG") << true;
    QTest::newRow("jpeg named png") << "b.png" << QByteArray("JPG") << true;
    QTest::newRow("png named jpg") << "b.jpg" << QByteArray("PNG") << true;
    QTest::newRow("no suffix") << "c" << QByteArray("PNG") << true;
    QTest::newRow("bmp, a format we never decode") << "d.bmp" << QByteArray("BMP") << false;
    QTest::newRow("no picture") << "e.png" << QByteArray() << false;
    // An empty name means that no file is written at all.
    QTest::newRow("missing") << "" << QByteArray() << false;
}

void TestPictureFile::read()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, savedAs);
    QFETCH(bool, picture);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The empty-name row still needs a path; none.png is never created, so both readers are given
    // a missing file.
    const QString file = name.isEmpty() ? dir.filePath(QStringLiteral("none.png")) : dir.filePath(name);
    QImage original(30, 20, QImage::Format_RGB32);
    original.fill(QColor(200, 40, 40));
    if (!savedAs.isEmpty()) {
        QVERIFY(original.save(file, savedAs.constData()));
    } else if (!name.isEmpty()) {
        // A named row without savedAs gets bytes that are not a whole picture, so the file exists
        // but must not decode.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("\x89PNG\r\n\x1a\n not really");
    }

    const QImage image = TPictureFetch::LoadFile(file);
    // Size must fail exactly when LoadFile does, giving an invalid QSize on every row that expects
    // no picture.
    const QSize size = TPictureFile::Size(file);
    QCOMPARE(!image.isNull(), picture);
    QCOMPARE(size.isValid(), picture);
    if (picture) {
        QCOMPARE(image.size(), original.size());
        QCOMPARE(size, original.size());
        // Lossy formats come close.
        const QColor middle = image.pixelColor(15, 10);
        // (15, 10) is the centre of the 30 x 20 image. A tolerance of 8 per channel lets JPEG loss
        // pass, and blue is not checked.
        QVERIFY(qAbs(middle.red() - 200) < 8 && qAbs(middle.green() - 40) < 8);
    }
}

QTEST_GUILESS_MAIN(TestPictureFile)
#include "tst_picturefile.moc"
