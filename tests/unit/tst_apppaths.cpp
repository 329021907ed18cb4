/*
 * Table-driven checks of TAppPaths::Decide, which turns its inputs (program folder, whether that
 * folder is writable, the portable marker, home, user id and the XDG values) into a config file,
 * data root, temp folder and list of deploy-file candidates. Each row builds inputs with the
 * helper, sets the XDG fields, decides, and compares every result. Further tests check DeployFile
 * against real files in a temporary tree, check FromSystem's probing of a real folder, and check
 * that the test process itself decides portable.
 */
#include "AppPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestAppPaths : public QObject
{
    Q_OBJECT

private:
    // Fixes home and user id 1000 for every case, so only the three passed fields and any XDG
    // fields a test sets afterwards differ between cases.
    static TAppPaths::TInputs inputs(const QString& programDir, bool writable, bool marker)
    {
        TAppPaths::TInputs in;
        in.programDir = programDir;
        in.programDirWritable = writable;
        in.portableMarker = marker;
        in.home = QStringLiteral("/home/ann");
        in.userId = 1000;
        return in;
    }

private Q_SLOTS:
    // The columns are inputs first, then expected results. Without the marker, a writable folder
    // outside /usr/lib keeps config and data beside the program and is not installed. Its temp
    // folder goes under the XDG runtime value when set, otherwise under the home's .cache as
    // mirvatemp. A read-only folder without a marker is installed, and config, data and temp each
    // get a mirvahs sub-folder.
    void decide_data()
    {
        QTest::addColumn<QString>("programDir");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("marker");
        QTest::addColumn<QString>("xdgConfig");
        QTest::addColumn<QString>("xdgData");
        QTest::addColumn<QString>("xdgRuntime");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("configFile");
        QTest::addColumn<QString>("dataRoot");
        QTest::addColumn<QString>("tempDir");

        // Expected folders all end in '/', because Decide is expected to return them that way.
        const QString home = QStringLiteral("/home/ann/mirvahs/");
        const QString opt = QStringLiteral("/opt/mirvahs/");
        const QString usr = QStringLiteral("/usr/lib/mirvahs/");
        const QString none;
        QTest::newRow("writable") << home << true << false << none << none << none << false << home + "mirvahs.ini"
                                  << home << "/home/ann/.cache/mirvatemp/";
        QTest::newRow("writable, marker") << home << true << true << none << none << none << false
                                          << home + "mirvahs.ini" << home << "/home/ann/.cache/mirvatemp/";
        QTest::newRow("writable, XDG set") << home << true << false << "/x/c"
                                           << "/x/d"
                                           << "/run/u" << false << home + "mirvahs.ini" << home << "/run/u/mirvatemp/";
        // The marker makes a read-only folder portable, and set XDG config and data values do not
        // pull config away from the program folder.
        QTest::newRow("read-only, marker") << opt << false << true << "/x/c"
                                           << "/x/d"
                                           << "/run/u" << false << opt + "mirvahs.ini" << opt << "/run/u/mirvatemp/";
        QTest::newRow("read-only, XDG unset")
            << opt << false << false << none << none << none << true << "/home/ann/.config/mirvahs/mirvahs.ini"
            << "/home/ann/.local/share/mirvahs/"
            << "/home/ann/.cache/mirvahs/";
        // The trailing slash of /x/c/ is not doubled, so the expected config is
        // /x/c/mirvahs/mirvahs.ini.
        QTest::newRow("read-only, XDG set") << opt << false << false << "/x/c/"
                                            << "/x/d"
                                            << "/run/user/1000" << true << "/x/c/mirvahs/mirvahs.ini"
                                            << "/x/d/mirvahs/"
                                            << "/run/user/1000/mirvahs/";
        // Relative XDG values are treated as unset, and the paths fall back to .config,
        // .local/share and .cache under home.
        QTest::newRow("read-only, XDG relative") << opt << false << false << "c"
                                                 << "./d"
                                                 << "run" << true << "/home/ann/.config/mirvahs/mirvahs.ini"
                                                 << "/home/ann/.local/share/mirvahs/"
                                                 << "/home/ann/.cache/mirvahs/";
        // This folder is writable but under /usr/lib with no marker, and the row expects an
        // installed layout, unlike the writable home folder above.
        QTest::newRow("system tree, writable (root)")
            << usr << true << false << none << none << none << true << "/home/ann/.config/mirvahs/mirvahs.ini"
            << "/home/ann/.local/share/mirvahs/"
            << "/home/ann/.cache/mirvahs/";
        // With the marker the same system folder is portable, so the marker outweighs the folder's
        // location.
        QTest::newRow("system tree, marker") << usr << true << true << none << none << none << false
                                             << usr + "mirvahs.ini" << usr << "/home/ann/.cache/mirvatemp/";
        // A program folder given without a trailing slash gets one, so the data root is the folder
        // plus '/'.
        QTest::newRow("no trailing slash")
            << "/home/ann/mv" << true << false << none << none << none << false << "/home/ann/mv/mirvahs.ini"
            << "/home/ann/mv/"
            << "/home/ann/.cache/mirvatemp/";
    }

    void decide()
    {
        QFETCH(QString, programDir);
        QFETCH(bool, writable);
        QFETCH(bool, marker);
        QFETCH(bool, installed);
        TAppPaths::TInputs in = inputs(programDir, writable, marker);
        QFETCH(QString, xdgConfig);
        QFETCH(QString, xdgData);
        QFETCH(QString, xdgRuntime);
        in.xdgConfigHome = xdgConfig;
        in.xdgDataHome = xdgData;
        in.xdgRuntimeDir = xdgRuntime;
        // runtimeDirPrivate is true in every row, so no row covers a runtime folder without it.
        in.runtimeDirPrivate = true;

        const TAppPaths paths = TAppPaths::Decide(in);
        QCOMPARE(paths.IsInstalled(), installed);
        QTEST(paths.ConfigFile(), "configFile");
        QTEST(paths.DataRoot(), "dataRoot");
        QTEST(paths.TempDir(), "tempDir");
        // Both folders must end in '/', because file names such as deploy.ini are appended to them
        // directly below.
        QVERIFY(paths.ProgramDir().endsWith(QLatin1Char('/')));
        QVERIFY(paths.ConfigDir().endsWith(QLatin1Char('/')));
        const QStringList deploy = paths.DeployCandidates();
        QCOMPARE(deploy.value(0), paths.ProgramDir() + "deploy.ini");
        // An installed layout expects three candidates in this order: beside the program, the
        // system /etc file, then the user config folder. A portable layout expects only the one
        // beside the program.
        if (installed)
            QCOMPARE(deploy, QStringList({paths.ProgramDir() + "deploy.ini", QStringLiteral("/etc/mirvahs/deploy.ini"),
                                          paths.ConfigDir() + "deploy.ini"}));
        else
            QCOMPARE(deploy.size(), 1);
    }

    // Creates the candidates one at a time. The same paths object is reused throughout, so
    // DeployFile must look at the disk again on each call.
    void deployFileIsTheFirstThatExists()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // With a read-only folder and no marker, Decide gives the installed three-candidate list.
        TAppPaths::TInputs in = inputs(root.filePath("prog"), false, false);
        in.xdgConfigHome = root.filePath("config");
        TAppPaths paths = TAppPaths::Decide(in);
        // None exists: the one beside the program (which then gives the defaults).
        QCOMPARE(paths.DeployFile(), root.filePath("prog/deploy.ini"));

        QVERIFY(QDir().mkpath(root.filePath("config/mirvahs")));
        QFile user(root.filePath("config/mirvahs/deploy.ini"));
        QVERIFY(user.open(QIODevice::WriteOnly));
        user.close();
        // A real /etc file on the test machine sits ahead of the user file in the list, so the
        // expected answer depends on it.
        const bool systemFile = QFile::exists(QStringLiteral("/etc/mirvahs/deploy.ini"));
        QCOMPARE(paths.DeployFile(), systemFile ? QStringLiteral("/etc/mirvahs/deploy.ini") : user.fileName());

        QVERIFY(QDir().mkpath(root.filePath("prog")));
        QFile beside(root.filePath("prog/deploy.ini"));
        QVERIFY(beside.open(QIODevice::WriteOnly));
        beside.close();
        QCOMPARE(paths.DeployFile(), beside.fileName());

        // A folder of that name is no file.
        QVERIFY(QFile::remove(beside.fileName()));
        // A directory at the first candidate's path must not count as an existing file.
        QVERIFY(QDir().mkpath(beside.fileName()));
        QVERIFY(paths.DeployFile() != beside.fileName());
    }

    // Against a real folder: a fresh temporary folder is writable and unmarked, a file named
    // portable sets the marker, a path that does not exist is not writable, and programDir comes
    // back with a trailing slash.
    void fromSystemSeesTheMarker()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        TAppPaths::TInputs in = TAppPaths::FromSystem(dir.path());
        QVERIFY(in.programDirWritable);
        QVERIFY(!in.portableMarker);
        QVERIFY(in.programDir.endsWith(QLatin1Char('/')));
        QFile marker(dir.filePath("portable"));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        QVERIFY(TAppPaths::FromSystem(dir.path()).portableMarker);
        QVERIFY(!TAppPaths::FromSystem(dir.filePath("missing")).programDirWritable);
    }

    // The running test binary's own location must decide portable, not installed.
    void testsRunPortable() { QVERIFY(!TAppPaths::ForProcess().IsInstalled()); }
};

// Runs with a core application object only, as nothing here needs a display.
QTEST_GUILESS_MAIN(TestAppPaths)
#include "tst_apppaths.moc"
