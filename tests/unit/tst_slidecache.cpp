/*
 * Exercises TSlideCache in a fresh temporary portable folder for each test. init creates the
 * folder and its slide directory, each test builds short-lived TSlideCache objects on the shared
 * FPaths, and cleanup deletes the folder. slideAnswer produces a site-shaped answer that goes
 * through BuildCacheText or Write and comes back through Read or Parse. The tests cover the cache
 * text's format, round trips, slide ids with path parts, damaged cache text, clearing the folder
 * and the cache's age limit.
 */
#include "AppPaths.h"
#include "SlideCache.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

// The slide list cache: what is written, what is read back, and that a hostile slide id never
// names a file outside the slide folder.
class TestSlideCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cacheText();
    void roundTrip();
    void hostileSlideId_data();
    void hostileSlideId();
    void readBackFailures_data();
    void readBackFailures();
    void clearFolder();
    void useCache();

private:
    // Held by pointer so that each init makes a new directory; resetting it in cleanup removes it
    // from disk before the next test starts.
    std::unique_ptr<QTemporaryDir> FDir;
    TAppPaths FPaths;
};

// Builds an answer with the given number of records. Record i has slide_id 100 + i, except the
// first, which takes firstId so a test can inject its own id. Each record also carries a remark
// field.
static QJsonObject slideAnswer(int rows, const QString& firstId = QStringLiteral("100"))
{
    QJsonArray data;
    for (int i = 0; i < rows; ++i)
        data.append(QJsonObject{{"subject", QStringLiteral("幻灯片%1").arg(i)},
                                {"slide_id", i == 0 ? firstId : QString::number(100 + i)},
                                {"img", QStringLiteral("http://h/slide/%1.jpg").arg(i)},
                                {"link", QStringLiteral("http://h/link/%1").arg(i)},
                                {"remark", "unused"}});
    return QJsonObject{{"total_rows", rows}, {"data", data}};
}

void TestSlideCache::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    // ForceSlideDir must succeed so the slide folder exists before any test writes into it or
    // builds paths from it.
    FPaths = TAppPaths::Portable(FDir->path());
    QVERIFY(FPaths.ForceSlideDir());
}

void TestSlideCache::cleanup()
{
    FDir.reset();
}

void TestSlideCache::cacheText()
{
    // Seven records exercise the split between records the cache rewrites (the first five) and
    // records it keeps as they came.
    const QByteArray text = TSlideCache::BuildCacheText(slideAnswer(7));
    // The cache text must be pure ASCII on a single line, so the Chinese subjects can survive only
    // as JSON escapes; the loop below checks they decode back.
    for (const char c : text)
        QVERIFY(static_cast<unsigned char>(c) < 0x80);
    QVERIFY(!text.contains('\n'));
    const QJsonObject back = QJsonDocument::fromJson(text).object();
    QCOMPARE(back.value("total_rows").toInt(), 7);
    const QJsonArray data = back.value("data").toArray();
    QCOMPARE(data.size(), 7);
    for (int i = 0; i < 5; ++i) {
        const QJsonObject slide = data.at(i).toObject();
        // The cached img becomes the slide id plus .jpg: record 2 has id 102 and becomes 102.jpg,
        // and its remark is dropped.
        QCOMPARE(slide.value("img").toString(), QStringLiteral("%1.jpg").arg(100 + i));
        QVERIFY(!slide.contains("remark"));
        QCOMPARE(slide.value("subject").toString(), QStringLiteral("幻灯片%1").arg(i));
    }
    // Records after the fifth stay as received.
    QCOMPARE(data.at(5).toObject().value("img").toString(), QStringLiteral("http://h/slide/5.jpg"));
    QVERIFY(data.at(5).toObject().contains("remark"));
}

void TestSlideCache::roundTrip()
{
    QVERIFY(TSlideCache(FPaths).Write(slideAnswer(5)));
    const TSlideCache::TCached cached = TSlideCache(FPaths).Read();
    QVERIFY(cached.ok);
    QVERIFY(cached.usable);
    QCOMPARE(cached.records.size(), 5);
    // valid holds one flag per record, in record order.
    QCOMPARE(cached.valid, QList<bool>(5, true));
    QCOMPARE(cached.records.at(4).m_subject, QStringLiteral("幻灯片4"));
    QCOMPARE(cached.records.at(4).m_URL, QStringLiteral("http://h/link/4"));
    // Both lookups reach the same file: SlideDir, then slide id 104, then .jpg.
    QCOMPARE(TSlideCache(FPaths).PictureFileForCached(cached.records.at(4)), FPaths.SlideDir() + "104.jpg");
    QCOMPARE(TSlideCache(FPaths).PictureFileForSlideId(QStringLiteral("104")), FPaths.SlideDir() + "104.jpg");
}

void TestSlideCache::hostileSlideId_data()
{
    QTest::addColumn<QString>("slideId");
    QTest::newRow("parent folder") << QStringLiteral("../../evil");
    QTest::newRow("absolute") << QStringLiteral("/tmp/evil");
    QTest::newRow("separator") << QStringLiteral("a/b");
    // An embedded NUL has to be refused just like the separators.
    QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
}

void TestSlideCache::hostileSlideId()
{
    QFETCH(QString, slideId);
    // An empty string is the refusal value for every row.
    QVERIFY(TSlideCache(FPaths).PictureFileForSlideId(slideId).isEmpty());
    // The cache keeps no picture name for it, and reading it back names no file.
    const QJsonObject written = QJsonDocument::fromJson(TSlideCache::BuildCacheText(slideAnswer(5, slideId))).object();
    QCOMPARE(written.value("data").toArray().at(0).toObject().value("img").toString(), QString());

    QVERIFY(TSlideCache(FPaths).Write(slideAnswer(5, slideId)));
    const TSlideCache::TCached cached = TSlideCache(FPaths).Read();
    // Only the injected first record is marked invalid; the records with ids 101 to 104 stay
    // valid.
    QVERIFY(!cached.valid.at(0));
    QVERIFY(TSlideCache(FPaths).PictureFileForCached(cached.records.at(0)).isEmpty());
    QVERIFY(cached.valid.at(1));

    // A cache file edited by hand to point outside the folder is refused as well.
    TSlideData forged;
    forged.m_imageUrl = QStringLiteral("../../../etc/passwd");
    QVERIFY(TSlideCache(FPaths).PictureFileForCached(forged).isEmpty());
}

void TestSlideCache::readBackFailures_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("usable");

    // ok and usable are separate. Four records parse but are not usable, while total_rows 5 with
    // no data array counts as usable. Text without total_rows, or text that is not JSON, is
    // neither.
    QTest::newRow("four rows") << TSlideCache::BuildCacheText(slideAnswer(4)) << true << false;
    QTest::newRow("not JSON") << QByteArray("\x1f\x8b garbage") << false << false;
    QTest::newRow("no total_rows") << QByteArray(R"({"data": []})") << false << false;
    QTest::newRow("rows but no data") << QByteArray(R"({"total_rows": 5})") << true << true;
}

void TestSlideCache::readBackFailures()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(bool, usable);
    // Parse takes the raw text directly, so these rows write no file.
    const TSlideCache::TCached cached = TSlideCache(FPaths).Parse(text);
    QCOMPARE(cached.ok, ok);
    QCOMPARE(cached.usable, usable);
}

void TestSlideCache::clearFolder()
{
    const QString dir = FPaths.SlideDir();
    // A dot-file and a name that is not a picture are included to show that ClearFolder removes
    // every plain file, while the subfolder made below survives.
    for (const char* name : {"1.jpg", "2.jpg", "Slide.z", ".hidden"}) {
        QFile file(dir + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    QVERIFY(QDir(dir).mkdir(QStringLiteral("sub")));
    QVERIFY(TSlideCache(FPaths).ClearFolder());
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(QDir(dir + "sub").exists());
}

void TestSlideCache::useCache()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Without a cache file, UseCache refuses even a stamp equal to now.
    QVERIFY(!TSlideCache(FPaths).UseCache(now, now)); // no file yet
    QVERIFY(TSlideCache(FPaths).Write(slideAnswer(5)));
    QVERIFY(TSlideCache(FPaths).UseCache(now.addSecs(-3600), now));
    // The limit includes its end: a stamp exactly 24 hours old is still used, and one second older
    // is not.
    QVERIFY(TSlideCache(FPaths).UseCache(now.addSecs(-24 * 3600), now));
    QVERIFY(!TSlideCache(FPaths).UseCache(now.addSecs(-24 * 3600 - 1), now));
    QVERIFY(!TSlideCache(FPaths).UseCache(QDateTime(QDate(1899, 12, 30), QTime(0, 0)), now));
}

QTEST_GUILESS_MAIN(TestSlideCache)
#include "tst_slidecache.moc"
