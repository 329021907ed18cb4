/*
 * Checks that an icon built on TDeferredIconEngine calls its maker when a picture is first asked
 * for and not before, and that it then matches, size for size and pixel for pixel, an icon loaded
 * at once from the same files. Eager builds that reference icon. The slots count maker calls
 * across a copy, compare TProgramIcon::Icon() with the reference over a table of sizes, and cover
 * a maker that returns an empty icon.
 */
#include "DeferredIconEngine.h"
#include "ProgramIcon.h"

#include <QPainter>
#include <QTest>

// An icon whose pictures are made on first use: nothing is made before, and once made it draws
// and measures exactly as the icon it stands for.
class TestDeferredIcon : public QObject
{
    Q_OBJECT

private:
    // One resource file is added per listed size and registered at its square size, so QIcon
    // chooses among these eight for any requested size.
    static QIcon Eager()
    {
        QIcon icon;
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
            icon.addFile(QStringLiteral(":/icons/mirvahs_%1.png").arg(size), QSize(size, size));
        return icon;
    }

private Q_SLOTS:
    void madeOnFirstUseOnly()
    {
        int made = 0;
        // The maker captures made by reference and bumps it on each call, so made is the number of
        // times the real icon was built.
        const QIcon icon(new TDeferredIconEngine([&made] {
            ++made;
            return Eager();
        }));
        // Copies of a QIcon share its engine, which is why a pixmap from the copy and then one
        // from the original still leave made at 1.
        const QIcon copy = icon;
        // isNull must answer without building the icon, as the zero count right after shows.
        QVERIFY(!icon.isNull());
        QCOMPARE(made, 0);
        QVERIFY(!copy.pixmap(32).isNull());
        QVERIFY(!icon.pixmap(48).isNull());
        QCOMPARE(made, 1);
    }

    void drawsAsTheIconItStandsFor_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("exact 16") << QSize(16, 16);
        QTest::newRow("exact 256") << QSize(256, 256);
        QTest::newRow("between 22 and 24") << QSize(23, 23);
        QTest::newRow("smaller than all") << QSize(8, 8);
        QTest::newRow("larger than all") << QSize(300, 300);
        QTest::newRow("not square") << QSize(40, 20);
    }

    // Each row is compared four ways against the reference: actualSize, availableSizes, the normal
    // and disabled pixmaps, and painting into an image.
    void drawsAsTheIconItStandsFor()
    {
        QFETCH(QSize, size);
        const QIcon eager = Eager();
        const QIcon deferred = TProgramIcon::Icon();
        QCOMPARE(deferred.actualSize(size), eager.actualSize(size));
        QCOMPARE(deferred.availableSizes(), eager.availableSizes());
        QCOMPARE(deferred.pixmap(size).toImage(), eager.pixmap(size).toImage());
        QCOMPARE(deferred.pixmap(size, QIcon::Disabled).toImage(), eager.pixmap(size, QIcon::Disabled).toImage());

        QImage painted[2];
        const QIcon* icons[2] = {&eager, &deferred};
        for (int i = 0; i < 2; ++i) {
            painted[i] = QImage(64, 64, QImage::Format_ARGB32_Premultiplied);
            painted[i].fill(Qt::transparent);
            QPainter painter(&painted[i]);
            // The target rectangle is capped at 56 so it stays inside the 64-pixel image at offset
            // (3, 5): a 300x300 row paints 56x56, and 40x20 stays 40x20.
            icons[i]->paint(&painter, QRect(QPoint(3, 5), size.boundedTo(QSize(56, 56))));
        }
        QCOMPARE(painted[1], painted[0]);
    }

    void nothingToMakeIsNull()
    {
        // A maker that returns an empty QIcon leaves nothing to draw; the pixmap is asked for
        // first, so isNull is checked after the build has run.
        const QIcon icon(new TDeferredIconEngine([] { return QIcon(); }));
        QVERIFY(icon.pixmap(16).isNull());
        QVERIFY(icon.isNull());
    }
};

QTEST_MAIN(TestDeferredIcon)
#include "tst_deferredicon.moc"
