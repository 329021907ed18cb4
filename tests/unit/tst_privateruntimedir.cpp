/*
 * Tests TPrivateRuntimeDir, which makes sure that XDG_RUNTIME_DIR names a usable private folder.
 * Fallback computes a folder below the cache or home folder from raw environment values. Ensure
 * keeps a good runtime folder, or makes the fallback and exports it, and IsPrivate checks the
 * result. Because Ensure writes the process environment, init and cleanup save and restore the
 * three variables around every test function.
 */
#include "PrivateRuntimeDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A root shell has no runtime folder: the programs make a private one in the cache folder before
// the toolkit would fall back to a shared name in /tmp.
class TestPrivateRuntimeDir : public QObject
{
    Q_OBJECT

    QByteArray FSavedRuntime, FSavedCache, FSavedHome;

private Q_SLOTS:
    void init()
    {
        FSavedRuntime = qgetenv("XDG_RUNTIME_DIR");
        FSavedCache = qgetenv("XDG_CACHE_HOME");
        FSavedHome = qgetenv("HOME");
    }

    void cleanup()
    {
        qputenv("XDG_RUNTIME_DIR", FSavedRuntime);
        qputenv("XDG_CACHE_HOME", FSavedCache);
        qputenv("HOME", FSavedHome);
    }

    void fallback_data()
    {
        QTest::addColumn<QByteArray>("cache");
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QString>("expected");
        // A trailing slash on the cache folder adds no second slash.
        QTest::newRow("cache home") << QByteArray("/c/") << QByteArray("/h") << QStringLiteral("/c/mirvahs/runtime");
        QTest::newRow("home only") << QByteArray() << QByteArray("/h") << QStringLiteral("/h/.cache/mirvahs/runtime");
        // A relative cache folder is ignored and the home folder is used instead.
        QTest::newRow("relative cache") << QByteArray("c") << QByteArray("/h")
                                        << QStringLiteral("/h/.cache/mirvahs/runtime");
        QTest::newRow("nothing") << QByteArray() << QByteArray() << QString();
        // With no absolute home there is no fallback either, so the answer is an empty string.
        QTest::newRow("relative home") << QByteArray() << QByteArray("h") << QString();
    }

    void fallback()
    {
        QFETCH(QByteArray, cache);
        QFETCH(QByteArray, home);
        QFETCH(QString, expected);
        QCOMPARE(TPrivateRuntimeDir::Fallback(cache, home), expected);
    }

    void keepsAUsableRuntimeDir()
    {
        QTemporaryDir run;
        // A 0700 folder owned by the user is kept as it is.
        QFile::setPermissions(run.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run.path()));
        QVERIFY(TPrivateRuntimeDir::Ensure());
        QCOMPARE(qEnvironmentVariable("XDG_RUNTIME_DIR"), run.path());
    }

    void makesAPrivateOneWhenMissingOrShared_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::newRow("unset") << QString();
        // /tmp is shared by all users, so it is replaced just like an unset value.
        QTest::newRow("shared folder") << QStringLiteral("/tmp");
        QTest::newRow("relative") << QStringLiteral("run");
    }

    void makesAPrivateOneWhenMissingOrShared()
    {
        QFETCH(QString, runtime);
        QTemporaryDir home;
        qputenv("HOME", QFile::encodeName(home.path()));
        // Without XDG_CACHE_HOME the folder goes below HOME/.cache, here inside the temporary
        // home.
        qunsetenv("XDG_CACHE_HOME");
        if (runtime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        QVERIFY(TPrivateRuntimeDir::Ensure());
        const QString made = home.path() + QStringLiteral("/.cache/mirvahs/runtime");
        QCOMPARE(qEnvironmentVariable("XDG_RUNTIME_DIR"), made);
        QVERIFY(TPrivateRuntimeDir::IsPrivate(made));
        // A second start finds it and keeps it.
        QVERIFY(TPrivateRuntimeDir::Ensure());
        QCOMPARE(qEnvironmentVariable("XDG_RUNTIME_DIR"), made);
    }

    void tightensOurOwnLooseFolder()
    {
        QTemporaryDir cache;
        const QString dir = cache.path() + QStringLiteral("/mirvahs/runtime");
        QVERIFY(QDir().mkpath(dir));
        // The folder at the fallback place is writable by others, and Ensure must make it private
        // rather than refuse it.
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                       QFile::ExeOther | QFile::WriteOther);
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        QVERIFY(TPrivateRuntimeDir::Ensure());
        QVERIFY(TPrivateRuntimeDir::IsPrivate(dir));
    }

    void refusesAPlantedLink()
    {
        QTemporaryDir cache;
        QTemporaryDir elsewhere;
        QVERIFY(QDir().mkpath(cache.path() + QStringLiteral("/mirvahs")));
        const QString dir = cache.path() + QStringLiteral("/mirvahs/runtime");
        // A link stands at the fallback name, so Ensure must fail and leave XDG_RUNTIME_DIR unset.
        QVERIFY(QFile::link(elsewhere.path(), dir));
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        QVERIFY(!TPrivateRuntimeDir::Ensure());
        QVERIFY(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"));
    }
};

QTEST_GUILESS_MAIN(TestPrivateRuntimeDir)
#include "tst_privateruntimedir.moc"
