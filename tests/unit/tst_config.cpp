/*
 * Exercises the settings store against a real file in one temporary directory. Before every test,
 * init deletes the ini file and points portable paths at that directory, so each case starts with
 * no file. Most tests load with LoadConfig, change values with Set, persist with SaveConfig, then
 * open a second object on the same path to see what reached the disk. Other cases plant malformed
 * content, or make writing fail with a directory in the file's place, a file size limit or a
 * read-only directory, and check that the old file survives. The last tests cover THsUserConfig,
 * which writes on each call.
 */
#include "AppPaths.h"
#include "ConfigManager.h"
#include "HsConfig.h"
#include "HsUserConfig.h"
#include "MatchOverlayOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

class TestConfig : public QObject
{
    Q_OBJECT

private:
    // One directory for the whole object's lifetime; init removes only the ini file, so
    // subdirectories made by the user config tests stay until the object is destroyed.
    QTemporaryDir FDir;
    TAppPaths FPaths;

    // Must name the same file that FPaths.ConfigFile() gives the config object, because tests that
    // plant or inspect content go through this path directly.
    QString iniPath() const { return FDir.path() + QStringLiteral("/mirvahs.ini"); }

    void writeFile(const QString& path, const QByteArray& data)
    {
        QFile f(path);
        // On failure QVERIFY records it and returns from this helper only; the calling test then
        // goes on without the planted file.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }

    QByteArray readFile(const QString& path)
    {
        QFile f(path);
        // A missing or unreadable file gives an empty array, so "before" comparisons still have a
        // value to match.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and before every data row, so each row of the
    // data-driven tests also starts without a file.
    void init()
    {
        QVERIFY(FDir.isValid());
        QFile::remove(iniPath());
        FPaths = TAppPaths::Portable(FDir.path());
    }

    void missingFileGivesDefaults()
    {
        THsConfig config(FPaths.ConfigFile());
        config.LoadConfig();
        // With no file at all, the defaults apply, including this hot key value.
        QCOMPARE(config.Config.HS_HotKey, 24664u);
        QVERIFY(config.Config.HS_HotKeyTips);
        QVERIFY(!config.Config.HS_MiniTray);
        QVERIFY(!config.Config.HS_AutoInstallUpdate);
        QVERIFY(config.Config.HS_GamePath.isEmpty());
        // A missing file leaves the date at the manager's zero value, unlike a file that exists
        // but lacks the key (see missingKeysOfExistingFile).
        QCOMPARE(config.Config.HS_SlideUpdate, TConfigManager::ZeroDateTime());
    }

    void savedFileHasEveryKeyInOrder()
    {
        THsConfig config(FPaths.ConfigFile());
        config.LoadConfig();
        QVERIFY(config.SaveConfig());
        const QString text = QString::fromUtf8(readFile(iniPath()));
        const QStringList expected = {
            "[ExitTip]",
            "HS_MiniTray",
            "HS_RememberMe",
            "[Config]",
            "HS_GamePath",
            "HS_FirstRun",
            "HS_TopMost",
            "HS_AutoHide",
            "HS_AutoStart",
            "HS_SlideUpdate",
            "HS_NotFirstTips",
            "HS_HotKey",
            "HS_HotKeyTips",
            "[Update]",
            "HS_AutoInstallUpdate",
            "[Match]",
            "HS_MatchTrack",
            "HS_MatchConsented",
            "HS_MatchShowPage",
            "HS_MatchGameFolder",
            "HS_MatchOverlay",
            "HS_MatchOverlayHideDeck",
            "HS_MatchOverlayHideOpponent",
            "HS_MatchOverlayOpacity",
            "HS_MatchOverlayScale",
        };
        QStringList found;
        // Each nonblank line is reduced to its section header or to the key before '=', so the
        // comparison checks both the order and that no unexpected line was written.
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString t = line.trimmed();
            found << (t.startsWith(QLatin1Char('[')) ? t : t.section(QLatin1Char('='), 0, 0).trimmed());
        }
        QCOMPARE(found, expected);
        // Internal section markers must never reach the file as keys.
        QVERIFY(!text.contains(QStringLiteral("_SECTION")));
        // Either spacing around '=' is accepted, so the test does not pin the writer's formatting.
        QVERIFY(text.contains(QStringLiteral("HS_HotKey = 24664")) || text.contains(QStringLiteral("HS_HotKey=24664")));
    }

    void valuesRoundTrip()
    {
        // The milliseconds are set so the comparison proves the date is stored to the millisecond,
        // not only to the second.
        const QDateTime when(QDate(2026, 12, 16), QTime(8, 30, 15, 123));
        {
            // Scoped so this object is gone before the second one loads, proving the values come
            // from the file.
            THsConfig config(FPaths.ConfigFile());
            config.Set(&THSConfigVar::HS_MiniTray, true);
            config.Set(&THSConfigVar::HS_GamePath,
                       QStringLiteral("/home/玩家/.wine/drive_c/Program Files/Battle.net/Battle.net.exe"));
            config.Set(&THSConfigVar::HS_SlideUpdate, when);
            // The largest unsigned value checks that the hot key is neither truncated nor read
            // back as signed.
            config.Set(&THSConfigVar::HS_HotKey, 0xFFFFFFFFu);
            config.Set(&THSConfigVar::HS_AutoInstallUpdate, true);
            QVERIFY(config.SaveConfig());
        }
        THsConfig config(FPaths.ConfigFile());
        config.LoadConfig();
        QVERIFY(config.Config.HS_MiniTray);
        // A key never set keeps its default through the save and reload.
        QVERIFY(!config.Config.HS_RememberMe);
        QCOMPARE(config.Config.HS_GamePath,
                 QStringLiteral("/home/玩家/.wine/drive_c/Program Files/Battle.net/Battle.net.exe"));
        QCOMPARE(config.Config.HS_SlideUpdate, when);
        QCOMPARE(config.Config.HS_HotKey, 0xFFFFFFFFu);
        QVERIFY(config.Config.HS_AutoInstallUpdate);
    }

    void missingKeysOfExistingFile()
    {
        writeFile(iniPath(), "[Config]\nHS_TopMost=1\n");
        THsConfig config(FPaths.ConfigFile());
        config.LoadConfig();
        // In an existing file a missing hot key reads as all bits set and the tips flag as false,
        // not the missing-file defaults of missingFileGivesDefaults.
        QCOMPARE(config.Config.HS_HotKey, 4294967295u);
        QVERIFY(!config.Config.HS_HotKeyTips);
        QVERIFY(config.Config.HS_TopMost);
        // A missing date reads as "now".
        QVERIFY(qAbs(config.Config.HS_SlideUpdate.secsTo(QDateTime::currentDateTime())) < 60);
    }

    // The overlay's percentages from a file: an older file (keys missing) and hand-edited values
    // out of range give the defaults; values in range are kept.
    void overlayOptions_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("opacity");
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("deck");
        // The file has a Match section without any overlay keys, so every overlay field takes its
        // default.
        QTest::newRow("older file") << QByteArray("[Match]\nHS_MatchTrack=1\n") << 85 << 100 << true;
        QTest::newRow("in range") << QByteArray("[Match]\nHS_MatchOverlayOpacity=20\nHS_MatchOverlayScale=150\n") << 20
                                  << 150 << true;
        // Opacity 0 and scale 9999 fall back to 85 and 100, while the valid HideDeck=1 is kept and
        // turns deck off.
        QTest::newRow("out of range")
            << QByteArray("[Match]\nHS_MatchOverlayOpacity=0\nHS_MatchOverlayScale=9999\nHS_MatchOverlayHideDeck=1\n")
            << 85 << 100 << false;
        QTest::newRow("not numbers") << QByteArray("[Match]\nHS_MatchOverlayOpacity=abc\nHS_MatchOverlayScale=-70\n")
                                     << 85 << 100 << true;
    }

    void overlayOptions()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, opacity);
        QFETCH(int, scale);
        QFETCH(bool, deck);
        writeFile(iniPath(), content);
        THsConfig config(FPaths.ConfigFile());
        config.LoadConfig();
        // No row sets HS_MatchOverlay or HS_MatchOverlayHideOpponent, so every row expects the
        // overlay disabled and the opponent shown.
        const TMatchOverlayOptions options = TMatchOverlayOptions::FromConfig(config.Config);
        QCOMPARE(options.opacity, opacity);
        QCOMPARE(options.scale, scale);
        QCOMPARE(options.deck, deck);
        QVERIFY(!options.enabled);
        QVERIFY(options.opponent);
    }

    void malformedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("garbage") << QByteArray("\x01\x02 this is = not [an ini\n\n]]]=\n=");
        QTest::newRow("invalid utf-8") << QByteArray("[Config]\nHS_GamePath=\xff\xfe\xc3\n HS_TopMost=1\n");
        QTest::newRow("long line") << QByteArray("[Config]\nHS_GamePath=") + QByteArray(300000, 'x') +
                                          "\nHS_TopMost=1\n";
        // The explicit length makes the array keep the bytes after the embedded NUL; a plain char
        // pointer constructor would stop at it.
        QTest::newRow("nul bytes") << QByteArray("[Config]\nHS_Hot\0Key=5\nHS_TopMost=1\n", 34);
        // A lone CR followed by an unclosed header checks that line splitting and section parsing
        // cannot swallow the keys that follow.
        QTest::newRow("unclosed section after a lone CR")
            << QByteArray("[Config]\r\nHS_HotKey=5\r[Broken\nHS_HotKey=7\n]\n");
        QTest::newRow("bad numbers") << QByteArray(
            "[Config]\nHS_HotKey=abc\nHS_TopMost=yes\nHS_SlideUpdate=yesterday\n");
    }

    void malformedFiles()
    {
        QFETCH(QByteArray, content);
        writeFile(iniPath(), content);
        THsConfig config(FPaths.ConfigFile());
        config.LoadConfig();
        // Whatever the file held, the settings are usable and saving writes a clean file.
        QVERIFY(config.SaveConfig());
        // A fresh object reads the saved file; equal hot key and game path show that whatever the
        // first load made of the bad input is written and read back unchanged.
        THsConfig again(FPaths.ConfigFile());
        again.LoadConfig();
        QCOMPARE(again.Config.HS_HotKey, config.Config.HS_HotKey);
        QCOMPARE(again.Config.HS_GamePath, config.Config.HS_GamePath);
    }

    void unconvertibleValuesGiveDefaults()
    {
        writeFile(iniPath(), "[Config]\nHS_HotKey=abc\nHS_TopMost=yes\nHS_SlideUpdate=yesterday\n");
        THsConfig config(FPaths.ConfigFile());
        config.LoadConfig();
        // Unconvertible text gives the same values as a missing key: all bits set, false, and a
        // valid date.
        QCOMPARE(config.Config.HS_HotKey, 4294967295u);
        QVERIFY(!config.Config.HS_TopMost);
        QVERIFY(config.Config.HS_SlideUpdate.isValid());
    }

    void directoryInPlaceOfFile()
    {
        // mkpath makes a directory at the ini path, so there is nothing to read and saving cannot
        // replace it.
        QVERIFY(QDir().mkpath(iniPath()));
        THsConfig config(FPaths.ConfigFile());
        config.LoadConfig();
        QVERIFY(!config.SaveConfig());
        QVERIFY(config.ErrorString().contains(QStringLiteral("mirvahs.ini")));
        // QFile::remove in init does not remove directories, so the test removes it for the tests
        // that follow.
        QVERIFY(QDir().rmdir(iniPath()));
    }

    void refusedWriteKeepsTheOldFile()
    {
        // A disk that takes no more bytes: the file size limit makes every write past 64 bytes
        // fail, as a full disk would. The old file must stay whole and the call must return.
        writeFile(iniPath(), "[Config]\nHS_TopMost=1\n");
        const QByteArray before = readFile(iniPath());
        THsConfig config(FPaths.ConfigFile());
        config.LoadConfig();
        // A 4096-character path guarantees the new file is larger than the 64-byte limit set
        // below.
        config.Set(&THSConfigVar::HS_GamePath, QString(4096, QLatin1Char('x')));

        struct rlimit old {
        };
        QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, which terminates the process by default;
        // ignoring it makes the write fail with an error instead.
        const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = 64;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        const bool saved = config.SaveConfig();
        // Limit and handler are restored before any check, so a failing QVERIFY cannot leave the
        // process unable to write.
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldHandler);

        QVERIFY(!saved);
        QVERIFY(config.ErrorString().contains(QStringLiteral("mirvahs.ini")));
        QCOMPARE(readFile(iniPath()), before);
        // Only the ini file remains, so a failed save leaves no temporary file beside it.
        QCOMPARE(QDir(FDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("mirvahs.ini")});
    }

    void readOnlyProgramDirectory()
    {
        // Root ignores directory permissions, so the refused write could not happen.
        if (geteuid() == 0)
            QSKIP("permissions do not bind root; the file size case covers the refused write");
        writeFile(iniPath(), "[Config]\nHS_TopMost=1\n");
        const QByteArray before = readFile(iniPath());
        // Mode 0500 removes write permission on the directory while the file itself stays
        // writable; the expected failure holds only while saving goes through a new file in that
        // directory.
        QVERIFY(chmod(QFile::encodeName(FDir.path()).constData(), 0500) == 0);
        THsConfig config(FPaths.ConfigFile());
        config.LoadConfig();
        const bool saved = config.SaveConfig();
        // Restored before the checks so a failure still lets QTemporaryDir delete the directory.
        chmod(QFile::encodeName(FDir.path()).constData(), 0700);
        QVERIFY(!saved);
        QCOMPARE(readFile(iniPath()), before);
    }

    // A change says so and reaches the disk by itself soon after, once for a burst of changes;
    // setting a value a setting already has writes nothing.
    void changesReachTheDiskSoon()
    {
        THsConfig config(FPaths.ConfigFile());
        QSignalSpy changed(&config, &THsConfig::changed);
        // HS_TopMost is already false, so setting it again emits nothing and schedules nothing.
        config.Set(&THSConfigVar::HS_TopMost, false);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!config.SavePending());
        config.Set(&THSConfigVar::HS_TopMost, true);
        config.Set(&THSConfigVar::HS_AutoHide, true);
        config.Set(&THSConfigVar::HS_MatchGameFolder, QStringLiteral("/games/hs"));
        QCOMPARE(changed.count(), 3);
        QVERIFY(config.SavePending());
        // A change does not save at once; the write waits for the delay.
        QVERIFY(!QFile::exists(iniPath()));
        // QTRY_VERIFY_WITH_TIMEOUT runs the event loop while waiting, which lets the delayed save
        // run.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(iniPath()), 2000);
        QVERIFY(!config.SavePending());
        const QDateTime written = QFileInfo(iniPath()).lastModified();
        // Waiting one more delay plus a margin and finding the same modification time shows the
        // three changes gave a single write.
        QTest::qWait(THsConfig::SaveDelayMs + 200);
        QCOMPARE(QFileInfo(iniPath()).lastModified(), written);

        THsConfig again(FPaths.ConfigFile());
        again.LoadConfig();
        QVERIFY(again.Config.HS_TopMost && again.Config.HS_AutoHide);
        QCOMPARE(again.Config.HS_MatchGameFolder, QStringLiteral("/games/hs"));
    }

    void userConfigWritesAtOnce()
    {
        // The trailing slash matters because the user file is found as this directory plus
        // "Config.ini".
        const QString dir = FDir.path() + QStringLiteral("/User/1024/");
        QVERIFY(QDir().mkpath(dir));
        {
            THsUserConfig user(dir);
            QVERIFY(user.WriteBool(QStringLiteral("chk_SavePwd"), true));
            QVERIFY(user.WriteBool(QStringLiteral("chk_AutoLogin"), false));
            QVERIFY(user.WriteString(QStringLiteral("UserName"), QStringLiteral("玩家小明")));
            // An empty string is stored as a value. Reading it back with default "x" must give the
            // empty string, not the default.
            QVERIFY(user.WriteString(QStringLiteral("PassWord"), QString()));
            // Already on disk before the object goes away.
            const QString text = QString::fromUtf8(readFile(dir + QStringLiteral("Config.ini")));
            QVERIFY(text.contains(QStringLiteral("玩家小明")));
        }
        THsUserConfig user(dir);
        QVERIFY(user.ReadBool(QStringLiteral("chk_SavePwd"), false));
        QCOMPARE(user.ReadString(QStringLiteral("UserName"), QString()), QStringLiteral("玩家小明"));
        QCOMPARE(user.ReadString(QStringLiteral("PassWord"), QStringLiteral("x")), QString());
    }

    void emptyAccountDirTouchesNothing()
    {
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(FDir.path());
        THsUserConfig user{QString()};
        QVERIFY(!user.WriteBool(QStringLiteral("chk_SavePwd"), true));
        QVERIFY(!QFile::exists(FDir.path() + QStringLiteral("/Config.ini")));
        QDir::setCurrent(cwd);
    }

    void valuesCannotInjectKeys()
    {
        const QString dir = FDir.path() + QStringLiteral("/User/7/");
        QVERIFY(QDir().mkpath(dir));
        THsUserConfig user(dir);
        // A value containing CR, LF and a section header must stay one value; if it split into
        // lines, chk_AutoLogin would read back as true.
        QVERIFY(user.WriteString(QStringLiteral("UserName"), QStringLiteral("bob\nchk_AutoLogin=1\r\n[Other]")));
        THsUserConfig again(dir);
        QVERIFY(!again.ReadBool(QStringLiteral("chk_AutoLogin"), false));
    }
};

// QTEST_GUILESS_MAIN gives main() an application object without a GUI, whose event loop the
// delayed save in changesReachTheDiskSoon needs.
QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
