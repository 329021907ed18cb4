/*
 * Checks a portable installation's paths, the rule that user folders take only numeric ids, the
 * class-name dictionary in TPfNames, and MD5Hex over GBK bytes. One TPfNames fixture is shared by
 * every test and cleared before each one. builtInNamesUntilTenArrive publishes a site map and
 * reads one name back. readersNeverSeeHalfADictionary races Publish against Count on a second
 * thread. The MD5 rows pair RFC 1321 vectors with a GBK case whose digest is computed here from
 * the raw bytes.
 */
#include "AppPaths.h"
#include "Md5.h"
#include "PfNames.h"

#include <QCryptographicHash>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>

class TestPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init before every test function and every data row, so a map published by an
    // earlier row never changes which names count as built-in.
    void init() { FNames.Clear(); }

    void layout()
    {
        const TAppPaths paths = TAppPaths::Portable(QStringLiteral("/opt/mirvahs"));
        // ProgramDir and UserDir end with a slash; PfDir and the file paths do not.
        QCOMPARE(paths.ProgramDir(), QStringLiteral("/opt/mirvahs/"));
        QCOMPARE(paths.CardImageFile(68475), QStringLiteral("/opt/mirvahs/Data/card/68475.png"));
        QCOMPARE(paths.PfDir(), QStringLiteral("/opt/mirvahs/Data/pf"));
        QCOMPARE(paths.SlideListFile(), QStringLiteral("/opt/mirvahs/Data/Slide/Slide.z"));
        QCOMPARE(paths.UserDir(QStringLiteral("1024")), QStringLiteral("/opt/mirvahs/User/1024/"));
        QVERIFY(paths.TempDir().endsWith(QStringLiteral("/mirvatemp/")));
    }

    // Nine digits pass and eleven do not; the case of ten digits is not covered, so the exact
    // length limit is left open here.
    void userDirOnlyForNumbers_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("number") << QStringLiteral("123456789") << true;
        QTest::newRow("parent") << QStringLiteral("..") << false;
        QTest::newRow("traversal") << QStringLiteral("../../etc") << false;
        QTest::newRow("absolute") << QStringLiteral("/tmp") << false;
        QTest::newRow("name") << QStringLiteral("demo") << false;
        QTest::newRow("too long") << QStringLiteral("12345678901") << false;
    }

    void userDirOnlyForNumbers()
    {
        QFETCH(QString, id);
        QFETCH(bool, valid);
        QCOMPARE(!TAppPaths::Portable(QStringLiteral("/opt/mirvahs")).UserDir(id).isEmpty(), valid);
    }

    // Until the site has sent ten classes, the built-in names answer, so nine site names still
    // give 法师 for id 3. Once ten arrive, only the site's map is used: id 10 is then empty, with no
    // fallback to 中立.
    void builtInNamesUntilTenArrive_data()
    {
        QTest::addColumn<int>("siteClasses");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("none, mage") << 0 << 3 << QStringLiteral("法师");
        QTest::newRow("none, all classes") << 0 << 0 << QString();
        QTest::newRow("none, 11") << 0 << 11 << QString();
        QTest::newRow("none, neutral") << 0 << 10 << QStringLiteral("中立");
        QTest::newRow("nine, built-in kept") << 9 << 3 << QStringLiteral("法师");
        QTest::newRow("ten, site name") << 10 << 3 << QStringLiteral("site3");
        QTest::newRow("ten without 10") << 10 << 10 << QString();
    }

    void builtInNamesUntilTenArrive()
    {
        QFETCH(int, siteClasses);
        QFETCH(int, id);
        QFETCH(QString, name);
        TPfNames::Map names;
        // Ten classes from the site skip id 10 and bring id 12 instead.
        for (int i = 1; names.size() < siteClasses; ++i)
            if (i != 10)
                names.insert(i, QStringLiteral("site%1").arg(i));
        // For 10 the loop inserts ids 1 to 9 and then 11, so the map has ten entries but no id 10.
        // For 9 it stops after id 9, and for 0 nothing is inserted.
        FNames.Publish(names);
        QCOMPARE(FNames.GetPfName(id), name);
    }

    void readersNeverSeeHalfADictionary()
    {
        std::atomic<bool> stop = false;
        std::atomic<int> badReads = 0;
        std::thread reader([&] {
            // The count is 0 before the first Publish, because init cleared the dictionary, and 10
            // or 11 afterwards. Any other count means a map was seen half published.
            while (!stop) {
                const int n = FNames.Count();
                if (n != 0 && n != 10 && n != 11)
                    ++badReads;
            }
        });
        for (int round = 0; round < 2000; ++round) {
            TPfNames::Map names;
            // Rounds alternate maps of 10 and 11 entries (round % 2), so each Publish changes the
            // size the reader sees.
            for (int i = 1; i <= 10 + round % 2; ++i)
                names.insert(i, QString::number(i));
            FNames.Publish(names);
        }
        // The join comes before badReads is read, so every increment from the reader has landed
        // first.
        stop = true;
        reader.join();
        QCOMPARE(badReads.load(), 0);
    }

    void md5_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digest");
        // RFC 1321, appendix A.5.
        QTest::newRow("empty") << QString() << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("a") << "a"
                           << "0cc175b9c0f1b6a831c399e269772661";
        QTest::newRow("abc") << "abc"
                             << "900150983cd24fb0d6963f7d28e17f72";
        QTest::newRow("message digest") << "message digest"
                                        << "f96b697d7cb7938d525a2f31aaf161d0";
        QTest::newRow("alphabet") << "abcdefghijklmnopqrstuvwxyz"
                                  << "c3fcd3d76192e4007dfb496cca67e13b";
        QTest::newRow("alnum") << "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                               << "d174ab98d277d9f5a5611c2c9f419d9f";
        QTest::newRow("digits") << "12345678901234567890123456789012345678901234567890123456789012345678901234567890"
                                << "57edf4a22be3c955ac49da2e2107b67a";
        // 法师 is digested as its GBK bytes B7 A8 CA A6, not as UTF-8 or UTF-16.
        QTest::newRow("GBK")
            << QStringLiteral("法师")
            << QString::fromLatin1(
                   QCryptographicHash::hash(QByteArray("\xb7\xa8\xca\xa6"), QCryptographicHash::Md5).toHex());
    }

    void md5()
    {
        QFETCH(QString, text);
        QFETCH(QString, digest);
        // Digests are compared as lowercase hex text.
        QCOMPARE(MD5Hex(text), digest);
    }

    void gbkBytes()
    {
        QCOMPARE(ToAnsiBytes(QStringLiteral("法师")), QByteArray("\xb7\xa8\xca\xa6"));
        QCOMPARE(ToAnsiBytes(QStringLiteral("abc")), QByteArray("abc"));
        const QString md5 = MD5Hex(QStringLiteral("法师"));
        QCOMPARE(md5.size(), 32);
        QCOMPARE(md5, md5.toLower());
        // These are the UTF-8 bytes of 法师 taken one per character, which is how they would be
        // digested if MD5Hex hashed UTF-8. A different result shows that the GBK bytes are used
        // instead.
        QVERIFY(md5 != MD5Hex(QString::fromLatin1(QStringLiteral("法师").toUtf8())));
    }

private:
    TPfNames FNames;
};

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
