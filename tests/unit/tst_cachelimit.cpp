// The picture caches stay within their size together: the oldest files go first, and nothing but
// plain files directly in the cache folders is ever removed.
#include "CacheLimit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestCacheLimit : public QObject
{
    Q_OBJECT

private:
    static bool make(const QString& path, qint64 size, int ageSeconds)
    {
        QFile file(path);
        // Written out before the time is set: a later flush would make it "now" again.
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(size, 'x')) != size || !file.flush())
            return false;
        return file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
    }

private Q_SLOTS:
    void oldestGoFirstAcrossFolders()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString cards = root.filePath(QStringLiteral("card"));
        const QString thumbs = root.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(cards) && QDir().mkpath(thumbs + QStringLiteral("/sub")));
        // Ages in seconds: the thumbnails and the cards interleave.
        QVERIFY(make(cards + QStringLiteral("/1.png"), 400, 50));
        QVERIFY(make(thumbs + QStringLiteral("/a.jpg"), 400, 40));
        QVERIFY(make(cards + QStringLiteral("/2.png"), 400, 30));
        QVERIFY(make(thumbs + QStringLiteral("/b.jpg"), 400, 20));
        QVERIFY(make(cards + QStringLiteral("/3.png"), 400, 10));
        // Never touched: a sub-folder's file, a link, and the file the link names.
        const QString outside = root.filePath(QStringLiteral("outside.txt"));
        QVERIFY(make(outside, 5000, 100));
        QVERIFY(make(thumbs + QStringLiteral("/sub/old.jpg"), 5000, 100));
        QVERIFY(QFile::link(outside, cards + QStringLiteral("/link.png")));

        QCOMPARE(TCacheLimit::Trim({cards, thumbs}, 1000), qint64(800));
        QVERIFY(!QFile::exists(cards + QStringLiteral("/1.png")));
        QVERIFY(!QFile::exists(thumbs + QStringLiteral("/a.jpg")));
        QVERIFY(!QFile::exists(cards + QStringLiteral("/2.png")));
        QVERIFY(QFile::exists(thumbs + QStringLiteral("/b.jpg")));
        QVERIFY(QFile::exists(cards + QStringLiteral("/3.png")));
        QVERIFY(QFile::exists(outside));
        QVERIFY(QFile::exists(thumbs + QStringLiteral("/sub/old.jpg")));
        QVERIFY(QFileInfo(cards + QStringLiteral("/link.png")).isSymLink());

        // Within the limit: nothing changes.
        QCOMPARE(TCacheLimit::Trim({cards, thumbs}, 1000), qint64(800));
        QVERIFY(QFile::exists(thumbs + QStringLiteral("/b.jpg")));
    }

    void missingFoldersAreEmpty()
    {
        QCOMPARE(TCacheLimit::Trim({QStringLiteral("/nonexistent/mirvahs-cache"), QString()}, 0), qint64(0));
    }
};

QTEST_GUILESS_MAIN(TestCacheLimit)
#include "tst_cachelimit.moc"
