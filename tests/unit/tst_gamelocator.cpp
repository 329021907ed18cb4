// Finding the game and its settings folder in Wine prefixes laid out as the prefix managers
// leave them: the registry's entries first, the usual folders after, nothing from a prefix
// without the game or a registry that points outside the prefix.
#include "GameLocator.h"
#include "WineRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const QByteArray SystemReg =
    "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n"
    "[Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Hearthstone] "
    "1700000000\n#time=1d9\n\"DisplayName\"=\"Hearthstone\"\n"
    "\"InstallLocation\"=\"C:\\\\Games\\\\Hearth\\x00e9 stone\"\n";
const QByteArray UserReg =
    "WINE REGISTRY Version 2\n\n"
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1700000000\r\n"
    "\"Cache\"=\"C:\\\\users\\\\steamuser\\\\AppData\\\\Local\\\\Microsoft\"\r\n"
    "\"Local AppData\"=\"C:\\\\users\\\\steamuser\\\\AppData\\\\Local\"\r\n";

} // namespace

class TestGameLocator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registry_data()
    {
        QTest::addColumn<QByteArray>("reg");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        const QString uninstall =
            QStringLiteral("software\\wow6432node\\microsoft\\windows\\currentversion\\uninstall\\hearthstone");
        QTest::newRow("escaped, any case")
            << SystemReg << uninstall << "installlocation" << QStringLiteral("C:\\Games\\Hearthé stone");
        QTest::newRow("CRLF") << UserReg << "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"
                              << "Local AppData"
                              << "C:\\users\\steamuser\\AppData\\Local";
        QTest::newRow("other key") << SystemReg << "Software\\Other"
                                   << "InstallLocation" << QString();
        QTest::newRow("expandable string") << QByteArray("[K]\n\"V\"=str(2):\"%ProgramFiles%\\\\x\"\n") << "K"
                                           << "V"
                                           << "%ProgramFiles%\\x";
        QTest::newRow("not a string") << QByteArray("[K]\n\"V\"=dword:00000001\n") << "K"
                                      << "V" << QString();
        QTest::newRow("cut value") << QByteArray("[K]\n\"V\"=\"C:\\\\abc") << "K"
                                   << "V" << QString();
    }

    void registry()
    {
        QFETCH(QByteArray, reg);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QCOMPARE(TWineRegistry::Value(reg, key, name), value);
    }

    void unixPath_data()
    {
        QTest::addColumn<QString>("windows");
        QTest::addColumn<QString>("unix");
        QTest::newRow("drive C") << "C:\\Program Files (x86)\\Hearthstone"
                                 << "/p/drive_c/Program Files (x86)/Hearthstone";
        QTest::newRow("other drive") << "d:\\Games"
                                     << "/p/dosdevices/d:/Games";
        QTest::newRow("climbing out") << "C:\\x\\..\\..\\..\\etc" << QString();
        QTest::newRow("relative") << "Games\\x" << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void unixPath()
    {
        QFETCH(QString, windows);
        QFETCH(QString, unix);
        QCOMPARE(TWineRegistry::UnixPath(QStringLiteral("/p"), windows), unix);
    }

    void prefixes()
    {
        QTemporaryDir dir;
        const QString empty = dir.filePath(QStringLiteral("empty"));
        const QString byRegistry = dir.filePath(QStringLiteral("registry"));
        const QString known = dir.filePath(QStringLiteral("known"));
        QVERIFY(QDir().mkpath(empty + QStringLiteral("/drive_c")));
        write(byRegistry + QStringLiteral("/system.reg"), SystemReg);
        write(byRegistry + QStringLiteral("/user.reg"), UserReg);
        QVERIFY(QDir().mkpath(byRegistry + QStringLiteral("/drive_c/Games/Hearthé stone/Logs")));
        QVERIFY(QDir().mkpath(known + QStringLiteral("/drive_c/Program Files/Hearthstone")));
        QVERIFY(QDir().mkpath(
            known + QStringLiteral("/drive_c/users/me/Local Settings/Application Data/Blizzard/Hearthstone")));

        QVERIFY(TGameLocator::InPrefix(empty).gameFolder.isEmpty());
        const TGameLocator::TGame first = TGameLocator::Find({empty, byRegistry, known});
        QCOMPARE(first.prefix, byRegistry);
        QCOMPARE(first.gameFolder, byRegistry + QStringLiteral("/drive_c/Games/Hearthé stone"));
        QCOMPARE(first.settingsFolder,
                 byRegistry + QStringLiteral("/drive_c/users/steamuser/AppData/Local/Blizzard/Hearthstone"));
        const TGameLocator::TGame older = TGameLocator::Find({empty, known});
        QCOMPARE(older.gameFolder, known + QStringLiteral("/drive_c/Program Files/Hearthstone"));
        QCOMPARE(older.settingsFolder,
                 known + QStringLiteral("/drive_c/users/me/Local Settings/Application Data/Blizzard/Hearthstone"));
        QCOMPARE(TGameLocator::SettingsFolderFor(older.gameFolder), older.settingsFolder);
        QVERIFY(TGameLocator::Find({empty}).gameFolder.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestGameLocator)
#include "tst_gamelocator.moc"
