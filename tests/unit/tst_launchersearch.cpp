/*
 * Tests the search for the launcher program in Wine prefixes, how the program decides what to
 * start and store, and the command it builds for each kind of prefix. Before each test, init
 * points HOME at a fresh temporary folder and saves HOME, PATH and WINEPREFIX; cleanup puts them
 * back and deletes the folders. The helpers build fake prefixes (a folder holding drive_c),
 * launcher files and library files under that HOME, so they only work after init. Start and
 * Command are checked against small shell scripts written into a second temporary folder that is
 * put on PATH.
 */
#include "ExpectNothing.h"
#include "LauncherCommand.h"
#include "LauncherSearch.h"
#include "SteamLibraries.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// The launcher search over fake Wine prefixes under a temporary HOME, the launch decision and
// the start through a fake "wine" found in PATH.
class TestLauncherSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void prefixOrder();
    void candidatesOrder();
    void find_data();
    void find();
    void sameprefixOnce();
    void findTakesTheFirstInOrder();
    void prefixOf_data();
    void prefixOf();
    void decide_data();
    void decide();
    void startThroughWine();
    void startRefuses_data();
    void startRefuses();
    void libraryFolders_data();
    void libraryFolders();
    void steamPrefixesAfterBottles();
    void command_data();
    void command();
    void protonOfAnotherUser_data();
    void protonOfAnotherUser();

private:
    // Requires FHome, so it is only usable between init and cleanup; the result is absolute
    // because the temporary folder's path is.
    QString Home(const QString& relative) const { return FHome->path() + QLatin1Char('/') + relative; }
    void MakePrefix(const QString& relative) const;
    void MakeLauncher(const QString& prefixRelative, bool x86) const;
    QString LauncherIn(const QString& prefixRelative, bool x86) const;
    void InstallFakeWine();
    void WriteFile(const QString& relative, const QByteArray& text, bool executable = false) const;
    void MakeSteamLibrary();

    // Held by pointer so each test gets a new folder and cleanup can delete it by resetting the
    // pointer; FBin stays null unless a test makes fake tools.
    std::unique_ptr<QTemporaryDir> FHome;
    std::unique_ptr<QTemporaryDir> FBin;
    // Values of HOME, PATH and WINEPREFIX from before the test, for cleanup to restore.
    QByteArray FOldHome;
    QByteArray FOldPath;
    QByteArray FOldPrefix;
};

void TestLauncherSearch::init()
{
    // A new HOME per test keeps prefixes and launchers made by one test out of the next test's
    // search.
    FHome = std::make_unique<QTemporaryDir>();
    QVERIFY(FHome->isValid());
    FOldHome = qgetenv("HOME");
    FOldPath = qgetenv("PATH");
    // WINEPREFIX is cleared after saving, so only the tests that set it see a prefix named there.
    FOldPrefix = qgetenv("WINEPREFIX");
    qputenv("HOME", QFile::encodeName(FHome->path()));
    qunsetenv("WINEPREFIX");
}

void TestLauncherSearch::cleanup()
{
    qputenv("HOME", FOldHome);
    qputenv("PATH", FOldPath);
    // qgetenv gives an empty array for a variable that was unset and for one set to empty, so both
    // are restored as unset.
    if (FOldPrefix.isEmpty())
        qunsetenv("WINEPREFIX");
    else
        qputenv("WINEPREFIX", FOldPrefix);
    // Resetting deletes the temporary folders with all they hold; FBin may be null here, which
    // reset accepts.
    FHome.reset();
    FBin.reset();
}

void TestLauncherSearch::MakePrefix(const QString& relative) const
{
    // A prefix is nothing but its drive_c folder; that is what counts it, as the folder with
    // Program Files but no drive_c in prefixOrder shows.
    QVERIFY(QDir().mkpath(Home(relative) + QStringLiteral("/drive_c")));
}

QString TestLauncherSearch::LauncherIn(const QString& prefixRelative, bool x86) const
{
    // The flag picks the plain or the (x86) program folder; the order tests below depend on which
    // one the search tries first.
    return Home(prefixRelative) + (x86 ? QStringLiteral("/drive_c/Program Files (x86)/Battle.net/Battle.net.exe")
                                       : QStringLiteral("/drive_c/Program Files/Battle.net/Battle.net.exe"));
}

void TestLauncherSearch::MakeLauncher(const QString& prefixRelative, bool x86) const
{
    const QString file = LauncherIn(prefixRelative, x86);
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // Two leading bytes of a Windows program, so the file is not an empty one; the file closes
    // when out leaves scope.
    out.write("MZ");
}

// Every kind of prefix, created out of order; folders without drive_c are no prefixes.
static const QStringList AllPrefixes{QStringLiteral(".local/share/bottles/bottles/zeta"),
                                     QStringLiteral("Games/battlenet"),
                                     QStringLiteral(".wine"),
                                     QStringLiteral("Games/aardvark"),
                                     QStringLiteral(".local/share/lutris/prefixes/lx"),
                                     QStringLiteral("custom-prefix")};

void TestLauncherSearch::prefixOrder()
{
    // Made in the list's mixed order, so the expected order can only come from the search's own
    // sorting.
    for (const QString& prefix : AllPrefixes)
        MakePrefix(prefix);
    QVERIFY(QDir().mkpath(Home(QStringLiteral("Games/not-a-prefix/Program Files"))));
    qputenv("WINEPREFIX", QFile::encodeName(Home(QStringLiteral("custom-prefix"))));

    // The WINEPREFIX folder comes first, then ~/.wine, then the Games folders by name (aardvark
    // before battlenet), then the game manager's prefixes, then the bottles; the folder without
    // drive_c is absent.
    const QStringList expected{Home(QStringLiteral("custom-prefix")),
                               Home(QStringLiteral(".wine")),
                               Home(QStringLiteral("Games/aardvark")),
                               Home(QStringLiteral("Games/battlenet")),
                               Home(QStringLiteral(".local/share/lutris/prefixes/lx")),
                               Home(QStringLiteral(".local/share/bottles/bottles/zeta"))};
    QCOMPARE(TLauncherSearch::WinePrefixes(), expected);
}

void TestLauncherSearch::candidatesOrder()
{
    MakePrefix(QStringLiteral(".wine"));
    MakePrefix(QStringLiteral("Games/battlenet"));
    // Two paths per prefix, prefixes in search order and within each the plain folder before
    // (x86): two prefixes give four candidates.
    const QStringList expected{LauncherIn(QStringLiteral(".wine"), false), LauncherIn(QStringLiteral(".wine"), true),
                               LauncherIn(QStringLiteral("Games/battlenet"), false),
                               LauncherIn(QStringLiteral("Games/battlenet"), true)};
    QCOMPARE(TLauncherSearch::Candidates(), expected);
}

// installed: "prefix|x86" entries holding a launcher; found: the one expected, or empty.
void TestLauncherSearch::find_data()
{
    // Each installed entry reads "prefix|flag", flag "1" for the (x86) folder; an empty
    // foundPrefix means Find returns an empty string.
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("foundPrefix");
    QTest::addColumn<bool>("foundX86");
    QTest::newRow("nothing installed") << QStringList{} << QString() << false;
    QTest::newRow("Program Files before (x86) in one prefix") << QStringList{".wine|1", ".wine|0"} << ".wine" << false;
    // ~/.wine comes before Games/battlenet, so its (x86) launcher wins although battlenet's is in
    // the plain folder.
    QTest::newRow("(x86) of an earlier prefix before a later one")
        << QStringList{"Games/battlenet|0", ".wine|1"} << ".wine" << true;
    // The Games prefix is searched before the bottle, so the bottle's plain launcher loses to
    // battlenet's (x86) one.
    QTest::newRow("Lutris before Bottles")
        << QStringList{".local/share/bottles/bottles/zeta|0", "Games/battlenet|1"} << "Games/battlenet" << true;
    QTest::newRow("only in a bottle") << QStringList{".local/share/bottles/bottles/zeta|0"}
                                      << ".local/share/bottles/bottles/zeta" << false;
    QTest::newRow("WINEPREFIX first") << QStringList{".wine|0", "custom-prefix|1"} << "custom-prefix" << true;
}

void TestLauncherSearch::find()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, foundPrefix);
    QFETCH(bool, foundX86);
    // Every prefix exists in every row, so the winner depends on order alone and not on which
    // prefixes are there.
    for (const QString& prefix : AllPrefixes)
        MakePrefix(prefix);
    qputenv("WINEPREFIX", QFile::encodeName(Home(QStringLiteral("custom-prefix"))));
    for (const QString& entry : installed) {
        const QStringList parts = entry.split(QLatin1Char('|'));
        MakeLauncher(parts.at(0), parts.at(1) == QLatin1String("1"));
    }
    // A folder of the launcher's name is no launcher.
    QVERIFY(QDir().mkpath(LauncherIn(QStringLiteral("Games/aardvark"), false)));

    const QString expected = foundPrefix.isEmpty() ? QString() : LauncherIn(foundPrefix, foundX86);
    QCOMPARE(TLauncherSearch::Find(), expected);
}

void TestLauncherSearch::sameprefixOnce()
{
    MakePrefix(QStringLiteral(".wine"));
    // The trailing slash names the same folder as ~/.wine, so the list keeps one entry, not two.
    qputenv("WINEPREFIX", QFile::encodeName(Home(QStringLiteral(".wine/"))));
    QCOMPARE(TLauncherSearch::WinePrefixes().size(), 1);
    // A link to a prefix is the same prefix.
    QVERIFY(QDir().mkpath(Home(QStringLiteral("Games"))));
    // The link lies under Games and holds drive_c through ~/.wine, so without matching it to its
    // target the search would list the same prefix twice.
    QVERIFY(QFile::link(Home(QStringLiteral(".wine")), Home(QStringLiteral("Games/link-to-wine"))));
    // One entry, in absolute form with the trailing slash gone.
    QCOMPARE(TLauncherSearch::WinePrefixes(), QStringList{QDir(Home(QStringLiteral(".wine/"))).absolutePath()});
}

void TestLauncherSearch::findTakesTheFirstInOrder()
{
    MakePrefix(QStringLiteral(".wine"));
    MakePrefix(QStringLiteral("Games/a"));
    MakePrefix(QStringLiteral("Games/b"));
    // Prefixes without launchers give an empty result.
    QVERIFY(TLauncherSearch::Find().isEmpty());

    MakeLauncher(QStringLiteral("Games/b"), true);
    QCOMPARE(TLauncherSearch::Find(), LauncherIn(QStringLiteral("Games/b"), true));
    // Games/a sorts before Games/b, so its launchers now win, and of its two the plain folder's
    // one wins over (x86).
    MakeLauncher(QStringLiteral("Games/a"), true);
    MakeLauncher(QStringLiteral("Games/a"), false);
    QCOMPARE(TLauncherSearch::Find(), LauncherIn(QStringLiteral("Games/a"), false));
}

void TestLauncherSearch::prefixOf_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("Program Files") << "/home/u/.wine/drive_c/Program Files/Battle.net/Battle.net.exe"
                                   << "/home/u/.wine";
    // With drive_c twice in the path the nearest to the file decides: the prefix is the folder
    // holding the last drive_c.
    QTest::newRow("nearest drive_c") << "/x/drive_c/games/drive_c/Battle.net.exe"
                                     << "/x/drive_c/games";
    // No drive_c in the path gives an empty prefix.
    QTest::newRow("no prefix") << "/opt/Battle.net/Battle.net.exe" << QString();
}

void TestLauncherSearch::prefixOf()
{
    QFETCH(QString, program);
    QFETCH(QString, prefix);
    QCOMPARE(TLauncherSearch::PrefixOf(program), prefix);
}

// stored: "none", "existing" or "gone"; search: a launcher in ~/.wine; answer: the member's
// answer to the question (-1 not asked); pick: "none" (cancelled) or "file".
void TestLauncherSearch::decide_data()
{
    // firstRun set means no search is made; expectStart and expectStore name which path Decide
    // should return, "" for none.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("firstRun");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("pickFile");
    QTest::addColumn<QString>("expectStart"); // "", "found", "stored", "picked"
    QTest::addColumn<QString>("expectStore");
    QTest::addColumn<bool>("expectAsked");

    QTest::newRow("found by the search") << "none" << false << true << false << false << "found"
                                         << "found" << false;
    QTest::newRow("search wins over the stored path") << "existing" << false << true << false << false << "found"
                                                      << "found" << false;
    QTest::newRow("stored path used when the search finds nothing")
        << "existing" << false << false << false << false << "stored"
        << "stored" << false;
    // Asked, answered no: the file dialog never opens, so nothing is started or stored.
    QTest::newRow("nothing found, member says no") << "gone" << false << false << false << false << ""
                                                   << "" << true;
    // answerYes with pickFile false is the dialog shown and cancelled.
    QTest::newRow("nothing found, dialog cancelled") << "none" << false << false << true << false << ""
                                                     << "" << true;
    QTest::newRow("nothing found, file picked") << "gone" << false << false << true << true << "picked"
                                                << "picked" << true;
    // Launcher installed but with firstRun set the search is skipped; the stored path is started
    // and nothing new is stored.
    QTest::newRow("first run set: no search, stored path") << "existing" << true << true << false << false << "stored"
                                                           << "" << false;
    // With firstRun set a missing stored file is neither started nor asked about.
    QTest::newRow("first run set, stored path gone") << "gone" << true << true << false << false << ""
                                                     << "" << false;
}

void TestLauncherSearch::decide()
{
    QFETCH(QString, stored);
    QFETCH(bool, firstRun);
    QFETCH(bool, installed);
    QFETCH(bool, answerYes);
    QFETCH(bool, pickFile);
    QFETCH(QString, expectStart);
    QFETCH(QString, expectStore);
    QFETCH(bool, expectAsked);

    MakePrefix(QStringLiteral(".wine"));
    if (installed)
        MakeLauncher(QStringLiteral(".wine"), false);
    // A launcher picked by hand earlier, outside every prefix the search knows.
    MakeLauncher(QStringLiteral("elsewhere"), false);
    // storedFile lies outside every known prefix, so a "stored" result can come only from
    // gamePath, never from the search.
    const QString found = LauncherIn(QStringLiteral(".wine"), false);
    const QString storedFile = LauncherIn(QStringLiteral("elsewhere"), false);
    const QString picked = Home(QStringLiteral("picked/Battle.net.exe"));
    QVERIFY(QDir().mkpath(Home(QStringLiteral("picked"))));
    QFile pickedFile(picked);
    QVERIFY(pickedFile.open(QIODevice::WriteOnly));
    pickedFile.close();
    // "gone" names a file never created, unlike "existing"; "none" passes an empty path.
    const QString gamePath = stored == QLatin1String("existing") ? storedFile
                             : stored == QLatin1String("gone")   ? Home(QStringLiteral("gone/Battle.net.exe"))
                                                                 : QString();

    bool asked = false;
    bool dialogShown = false;
    TLauncherSearch::TAsk ask;
    // Each callback records that Decide called it, so the rows can check when the member is asked
    // and when the dialog opens.
    ask.confirmManualPick = [&] {
        asked = true;
        return answerYes;
    };
    ask.pickFile = [&] {
        dialogShown = true;
        return pickFile ? picked : QString();
    };
    const TLauncherSearch::TDecision decision = TLauncherSearch::Decide(gamePath, firstRun, ask);

    // Maps the row's names to the paths made above; any other name, including "", gives an empty
    // string.
    const auto resolve = [&](const QString& what) {
        return what == QLatin1String("found")    ? found
               : what == QLatin1String("stored") ? storedFile
               : what == QLatin1String("picked") ? picked
                                                 : QString();
    };
    QCOMPARE(decision.start, resolve(expectStart));
    QCOMPARE(decision.store, resolve(expectStore));
    QCOMPARE(asked, expectAsked);
    // The dialog opens exactly when the member was asked and said yes.
    QCOMPARE(dialogShown, expectAsked && answerYes);
}

void TestLauncherSearch::InstallFakeWine()
{
    // Assigning a new folder deletes any earlier one, so a test calling this twice keeps only the
    // last script.
    FBin = std::make_unique<QTemporaryDir>();
    QVERIFY(FBin->isValid());
    const QString script = FBin->path() + QStringLiteral("/wine");
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One line per argument, then the working folder and the prefix; written in one step.
    file.write("#!/bin/sh\n"
               "out=\"$HOME/wine-call.txt\"\n"
               "{ for a in \"$@\"; do printf 'arg=%s\\n' \"$a\"; done;"
               " printf 'cwd=%s\\n' \"$(pwd)\"; printf 'prefix=%s\\n' \"$WINEPREFIX\"; } > \"$out.tmp\"\n"
               "mv \"$out.tmp\" \"$out\"\n");
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // Put ahead of the saved PATH, so this script is the wine found first.
    qputenv("PATH", QFile::encodeName(FBin->path()) + ':' + FOldPath);
}

void TestLauncherSearch::startThroughWine()
{
    InstallFakeWine();
    // A folder name with blanks and shell characters stays one argument and runs nothing.
    const QString prefix = QStringLiteral("Games/odd $(touch pwned) name;x");
    MakePrefix(prefix);
    MakeLauncher(prefix, true);
    const QString launcher = LauncherIn(prefix, true);

    // The fake wine writes its call file on its own time, so the test waits up to ten seconds for
    // the file to appear.
    QVERIFY(TLauncherSearch::Start(launcher));
    const QString callFile = Home(QStringLiteral("wine-call.txt"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(callFile), 10000);
    QFile call(callFile);
    QVERIFY(call.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(call.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Exactly one argument, the launcher; the working folder is the launcher's folder; WINEPREFIX
    // is the folder above drive_c.
    const QStringList expected{QStringLiteral("arg=") + launcher,
                               QStringLiteral("cwd=") + QFileInfo(launcher).absolutePath(),
                               QStringLiteral("prefix=") + Home(prefix)};
    QCOMPARE(lines, expected);
    // The file the command substitution would create exists in neither the home nor the bin
    // folder.
    QVERIFY(!QFileInfo::exists(Home(QStringLiteral("pwned"))));
    QVERIFY(!QFileInfo::exists(FBin->path() + QStringLiteral("/pwned")));
}

void TestLauncherSearch::startRefuses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("withWine");
    QTest::newRow("missing file") << "gone/Battle.net.exe" << true;
    QTest::newRow("not a Windows program") << "launcher.sh" << true;
    QTest::newRow("no wine installed") << "Battle.net.exe" << false;
}

void TestLauncherSearch::startRefuses()
{
    QFETCH(QString, file);
    QFETCH(bool, withWine);
    if (withWine)
        InstallFakeWine();
    else
        qputenv("PATH", QFile::encodeName(FHome->path() + QStringLiteral("/no-bin")));
    // Files under "gone/" are never created; the others are made empty and executable, so a
    // refusal cannot come from a missing file or a missing execute bit.
    if (!file.startsWith(QLatin1String("gone/"))) {
        QFile out(Home(file));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.close();
        QVERIFY(out.setPermissions(out.permissions() | QFileDevice::ExeOwner));
    }
    QVERIFY(!TLauncherSearch::Start(Home(file)));
    // Besides the false result, the fake wine must not have run: its call file under HOME stays
    // absent.
    QVERIFY(ExpectStill([this] { return !QFileInfo::exists(Home(QStringLiteral("wine-call.txt"))); }, 200));
}

void TestLauncherSearch::WriteFile(const QString& relative, const QByteArray& text, bool executable) const
{
    // Absolute paths are used as given, which lets the command tests write into the bin folder;
    // other paths go under HOME.
    const QString path = relative.startsWith(QLatin1Char('/')) ? relative : Home(relative);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    // Only the owner's execute bit is added to what the new file already has.
    if (executable)
        QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
}

void TestLauncherSearch::libraryFolders_data()
{
    QTest::addColumn<QByteArray>("vdf");
    QTest::addColumn<QStringList>("paths");
    // Paths come from "path" keys inside each numbered block; the nested block of app ids adds
    // nothing.
    QTest::newRow("current layout")
        << QByteArray("\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/a/.local/share/Steam\"\n"
                      "\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"1\"\n\t\t}\n\t}\n"
                      "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/mnt/games/Steam Lib\"\n\t}\n}\n")
        << QStringList{"/home/a/.local/share/Steam", "/mnt/games/Steam Lib"};
    // Older layout: numbered keys hold the paths directly, and the value of the other key is not
    // taken as a path.
    QTest::newRow("older layout") << QByteArray("\"LibraryFolders\" { \"TimeNextStatsReport\" \"1\" \"1\" \"/mnt/s\" }")
                                  << QStringList{"/mnt/s"};
    // The comment line is skipped and the escaped backslash and quote come out as single
    // characters.
    QTest::newRow("escapes and comments")
        << QByteArray("// made by hand\n\"libraryfolders\" { \"0\" { \"path\" \"/x/a\\\\b\\\"c\" } }")
        << QStringList{"/x/a\\b\"c"};
    // A "path" at the top level or nested three blocks deep gives nothing.
    QTest::newRow("path at the wrong depth")
        << QByteArray("\"path\" \"/top\" \"a\" { \"b\" { \"c\" { \"path\" \"/deep\" } } }") << QStringList{};
    // Stray closing braces at the start are passed over, and a string cut off at the end still
    // yields its text.
    QTest::newRow("unbalanced and cut") << QByteArray("}}} \"libraryfolders\" { \"0\" { \"path\" \"/cut")
                                        << QStringList{"/cut"};
    // Bytes that are no vdf give an empty list.
    QTest::newRow("not a vdf") << QByteArray("\x00\xff{{{\"") << QStringList{};
}

void TestLauncherSearch::libraryFolders()
{
    QFETCH(QByteArray, vdf);
    QFETCH(QStringList, paths);
    QCOMPARE(TSteamLibraries::ParseLibraryFolders(vdf), paths);
}

// Steam in ~/.local/share/Steam (also reached through ~/.steam/steam) with a second library
// named in libraryfolders.vdf; the vdf also names a relative and a missing folder.
void TestLauncherSearch::MakeSteamLibrary()
{
    const QString lib2 = Home(QStringLiteral("lib2"));
    // The vdf names four libraries: the main one, lib2, a relative path and a folder that does not
    // exist.
    WriteFile(QStringLiteral(".local/share/Steam/steamapps/libraryfolders.vdf"),
              "\"libraryfolders\" { \"0\" { \"path\" \"" +
                  QFile::encodeName(Home(QStringLiteral(".local/share/Steam"))) + "\" } \"1\" { \"path\" \"" +
                  QFile::encodeName(lib2) +
                  "\" } \"2\" { \"path\" \"relative\" } \"3\" { \"path\" \"/no/such/library\" } }");
    QVERIFY(QDir().mkpath(Home(QStringLiteral(".steam"))));
    // The link reaches the main library by a second path, which must not add its prefixes again.
    QVERIFY(QFile::link(Home(QStringLiteral(".local/share/Steam")), Home(QStringLiteral(".steam/steam"))));
    MakePrefix(QStringLiteral(".local/share/Steam/steamapps/compatdata/900/pfx"));
    MakePrefix(QStringLiteral(".local/share/Steam/steamapps/compatdata/1234/pfx"));
    MakePrefix(QStringLiteral("lib2/steamapps/compatdata/55/pfx"));
    // A compatdata folder without a prefix yet.
    QVERIFY(QDir().mkpath(Home(QStringLiteral("lib2/steamapps/compatdata/77"))));
    // The relative library holds a real prefix, yet steamPrefixesAfterBottles expects none from
    // it, so relative vdf paths are not used.
    QVERIFY(QDir().mkpath(Home(QStringLiteral("relative/steamapps/compatdata/1/pfx/drive_c"))));
}

void TestLauncherSearch::steamPrefixesAfterBottles()
{
    MakeSteamLibrary();
    MakePrefix(QStringLiteral(".local/share/bottles/bottles/zeta"));
    MakePrefix(QStringLiteral(".wine"));
    // ~/.wine and the bottle come before all library prefixes; the main library comes before lib2,
    // and within it 1234 comes before 900, ordered as text; the link, the relative and missing
    // libraries and the empty compatdata add nothing.
    const QStringList expected{Home(QStringLiteral(".wine")), Home(QStringLiteral(".local/share/bottles/bottles/zeta")),
                               Home(QStringLiteral(".local/share/Steam/steamapps/compatdata/1234/pfx")),
                               Home(QStringLiteral(".local/share/Steam/steamapps/compatdata/900/pfx")),
                               Home(QStringLiteral("lib2/steamapps/compatdata/55/pfx"))};
    QCOMPARE(TLauncherSearch::WinePrefixes(), expected);

    MakeLauncher(QStringLiteral("lib2/steamapps/compatdata/55/pfx"), true);
    // A launcher only in lib2 is found; the later one in the bottle then wins because bottles are
    // searched before library prefixes.
    QCOMPARE(TLauncherSearch::Find(), LauncherIn(QStringLiteral("lib2/steamapps/compatdata/55/pfx"), true));
    MakeLauncher(QStringLiteral(".local/share/bottles/bottles/zeta"), true);
    QCOMPARE(TLauncherSearch::Find(), LauncherIn(QStringLiteral(".local/share/bottles/bottles/zeta"), true));
}

// kind: the prefix's manager; tools: the programs found in PATH; expected: program (relative to
// HOME or the fake bin folder "BIN") and arguments joined by "|", "EXE" the launcher, then the
// environment set.
void TestLauncherSearch::command_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("tools");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("environment");

    const QString proton = QStringLiteral(".local/share/Steam/steamapps/compatdata/900/pfx");
    const QString noBuild = QStringLiteral("lib2/steamapps/compatdata/55/pfx");
    const QString bottle = QStringLiteral(".local/share/bottles/bottles/zeta");
    const QString flatBottle = QStringLiteral(".var/app/com.usebottles.bottles/data/bottles/bottles/fb");
    const QString lutris = QStringLiteral("Games/battlenet");
    const QString otherGame = QStringLiteral("Games/other");
    // The only argument is the launcher, and WINEPREFIX is its prefix; the "EXE" and environment
    // values are made absolute in command().
    QTest::newRow("plain prefix") << ".wine" << QStringList{"wine"} << "BIN/wine|EXE"
                                  << QStringList{"WINEPREFIX=.wine"};
    // Without wine in PATH the program is empty and command() stops there.
    QTest::newRow("plain prefix, no wine") << ".wine" << QStringList{} << "" << QStringList{};
    // config_info of compatdata 900 names the build folder, whose proton script is run with "run";
    // the two variables point at the compatdata folder above pfx and at the library root.
    QTest::newRow("proton build of the prefix")
        << proton << QStringList{"wine"} << "steam-common/Proton 8.0/proton|run|EXE"
        << QStringList{"STEAM_COMPAT_DATA_PATH=.local/share/Steam/steamapps/compatdata/900",
                       "STEAM_COMPAT_CLIENT_INSTALL_PATH=.local/share/Steam"};
    // The build named for compatdata 55 does not exist here, so the plain wine in PATH runs the
    // prefix.
    QTest::newRow("proton prefix without a known build")
        << noBuild << QStringList{"wine"} << "BIN/wine|EXE" << QStringList{"WINEPREFIX=" + noBuild};
    // The bottle is named by the Name in its bottle.yml, not by its folder.
    QTest::newRow("bottle through bottles-cli")
        << bottle << QStringList{"bottles-cli", "wine"} << "BIN/bottles-cli|run|-b|Zeta Bottle|-e|EXE" << QStringList{};
    QTest::newRow("bottle, runner of the bottle")
        << bottle << QStringList{"wine"} << ".local/share/bottles/runners/soda-7.0/bin/wine|EXE"
        << QStringList{"WINEPREFIX=" + bottle};
    // This bottle's yml has no Name, so its folder name fb is used, passed through flatpak to the
    // bottle command line.
    QTest::newRow("flatpak bottle") << flatBottle << QStringList{"flatpak", "bottles-cli"}
                                    << "BIN/flatpak|run|--command=bottles-cli|com.usebottles.bottles|run|-b|fb|-e|EXE"
                                    << QStringList{};
    // A runner name that climbs out of the runners folder is not used; plain wine runs instead.
    QTest::newRow("flatpak bottle, bad runner name")
        << flatBottle << QStringList{"wine"} << "BIN/wine|EXE" << QStringList{"WINEPREFIX=" + flatBottle};
    // The game manager is used for the game whose config names this prefix and the launcher as its
    // exe.
    QTest::newRow("lutris game of the launcher")
        << lutris << QStringList{"lutris", "wine"} << "BIN/lutris|lutris:rungame/battlenet" << QStringList{};
    // Without the game manager, the wine build named by the game's version is run from its runners
    // folder.
    QTest::newRow("lutris missing: the game's wine build")
        << lutris << QStringList{"wine"} << ".local/share/lutris/runners/wine/lutris-7.2-x86_64/bin/wine|EXE"
        << QStringList{"WINEPREFIX=" + lutris};
    // This game's exe is not the launcher and its version climbs out of the runners folder, so
    // plain wine is used even with the game manager present.
    QTest::newRow("lutris prefix of another game, bad version")
        << otherGame << QStringList{"lutris", "wine"} << "BIN/wine|EXE" << QStringList{"WINEPREFIX=" + otherGame};
}

void TestLauncherSearch::protonOfAnotherUser_data()
{
    // The three columns choose whom the build belongs to, what is opened to other users' writes
    // and with which mode.
    QTest::addColumn<QString>("given"); // what another user owns: "", "folder", "script"
    QTest::addColumn<QString>("loose"); // what others may write: "", "folder", "script", "parent"
    QTest::addColumn<int>("mode");      // the loose one's mode
    QTest::newRow("the player's build") << QString() << QString() << 0;
    QTest::newRow("another user's build folder") << QStringLiteral("folder") << QString() << 0;
    QTest::newRow("another user's proton script") << QStringLiteral("script") << QString() << 0;
    QTest::newRow("group-writable build folder") << QString() << QStringLiteral("folder") << 0775;
    QTest::newRow("world-writable proton script") << QString() << QStringLiteral("script") << 0757;
    QTest::newRow("world-writable folder above the build") << QString() << QStringLiteral("parent") << 0777;
    // A world-writable folder with the sticky bit, unlike one without it, still lets the build
    // run.
    QTest::newRow("sticky world-writable folder above the build") << QString() << QStringLiteral("parent") << 01777;
}

void TestLauncherSearch::protonOfAnotherUser()
{
    // A Proton build in a Steam library is started only when the player (or root) owns it and
    // nobody else can write it, its script or a folder above it (a sticky folder like /tmp
    // aside); otherwise the prefix is run with the plain Wine found in PATH.
    QFETCH(QString, given);
    QFETCH(QString, loose);
    QFETCH(int, mode);
    // Giving a file to another user needs root; the other rows run as any user.
    if (!given.isEmpty() && ::getuid() != 0)
        QSKIP("needs root to give the build to another user");
    MakeSteamLibrary();
    const QString build = Home(QStringLiteral("steam-common/Proton 8.0"));
    WriteFile(build + QStringLiteral("/proton"), "#!/bin/sh\n", true);
    WriteFile(QStringLiteral(".local/share/Steam/steamapps/compatdata/900/config_info"),
              "8.0-5\n" + QFile::encodeName(build) + "/files/share/fonts/\n");
    const QString prefix = QStringLiteral(".local/share/Steam/steamapps/compatdata/900/pfx");
    MakeLauncher(prefix, true);
    FBin = std::make_unique<QTemporaryDir>();
    QVERIFY(FBin->isValid());
    WriteFile(FBin->path() + QStringLiteral("/wine"), "#!/bin/sh\n", true);
    // PATH holds only the fake wine, so any fallback program is exactly that script.
    qputenv("PATH", QFile::encodeName(FBin->path()));
    const QString owned = given == QLatin1String("folder") ? build : build + QStringLiteral("/proton");
    if (!given.isEmpty())
        QVERIFY(::chown(QFile::encodeName(owned).constData(), 65534, 65534) == 0);
    const QString loosened = loose == QLatin1String("folder")   ? build
                             : loose == QLatin1String("script") ? build + QStringLiteral("/proton")
                                                                : Home(QStringLiteral("steam-common"));
    if (!loose.isEmpty())
        QVERIFY(::chmod(QFile::encodeName(loosened).constData(), mode_t(mode)) == 0);

    // Started only when nothing was given away and either nothing was opened or the opened folder
    // keeps the sticky bit; 0775 and 0757 lack that bit, so those rows fall back.
    const bool started = given.isEmpty() && (loose.isEmpty() || (mode & 01000) != 0);
    const TLauncherCommand command = TLauncherSearch::Command(LauncherIn(prefix, true));
    QCOMPARE(command.program, started ? build + QStringLiteral("/proton") : FBin->path() + QStringLiteral("/wine"));
}

void TestLauncherSearch::command()
{
    QFETCH(QString, prefix);
    QFETCH(QStringList, tools);
    QFETCH(QString, expected);
    QFETCH(QStringList, environment);

    // The whole scene is built in every row, so each prefix's command is decided with all the
    // other managers' files present.
    MakeSteamLibrary();
    // The Proton build named by the prefix's config_info.
    const QString build = Home(QStringLiteral("steam-common/Proton 8.0"));
    WriteFile(build + QStringLiteral("/proton"), "#!/bin/sh\n", true);
    WriteFile(QStringLiteral(".local/share/Steam/steamapps/compatdata/900/config_info"),
              "8.0-5\n" + QFile::encodeName(build) + "/files/share/fonts/\n");
    WriteFile(QStringLiteral("lib2/steamapps/compatdata/55/config_info"), "8.0-5\n/elsewhere/files/share/fonts/\n");
    MakePrefix(QStringLiteral(".local/share/bottles/bottles/zeta"));
    WriteFile(QStringLiteral(".local/share/bottles/bottles/zeta/bottle.yml"), "Name: Zeta Bottle\nRunner: soda-7.0\n");
    WriteFile(QStringLiteral(".local/share/bottles/runners/soda-7.0/bin/wine"), "#!/bin/sh\n", true);
    MakePrefix(QStringLiteral(".var/app/com.usebottles.bottles/data/bottles/bottles/fb"));
    WriteFile(QStringLiteral(".var/app/com.usebottles.bottles/data/bottles/bottles/fb/bottle.yml"),
              "Runner: ../../../bin\n");
    MakePrefix(QStringLiteral("Games/battlenet"));
    WriteFile(QStringLiteral(".config/lutris/games/battlenet-1690000000.yml"),
              "game:\n  exe: drive_c/Program Files (x86)/Battle.net/Battle.net.exe\n  prefix: " +
                  QFile::encodeName(Home(QStringLiteral("Games/battlenet"))) +
                  "\nwine:\n  version: lutris-7.2-x86_64\n");
    WriteFile(QStringLiteral(".local/share/lutris/runners/wine/lutris-7.2-x86_64/bin/wine"), "#!/bin/sh\n", true);
    MakePrefix(QStringLiteral("Games/other"));
    WriteFile(QStringLiteral(".config/lutris/games/other-1.yml"),
              "game:\n  exe: other.exe\n  prefix: '" + QFile::encodeName(Home(QStringLiteral("Games/other"))) +
                  "'\nwine:\n  version: ../../../../usr\n");
    MakePrefix(QStringLiteral(".wine"));

    FBin = std::make_unique<QTemporaryDir>();
    QVERIFY(FBin->isValid());
    // Only the row's tools exist, and PATH holds this folder alone, so no tool of the test machine
    // can be found.
    for (const QString& tool : tools)
        WriteFile(FBin->path() + QLatin1Char('/') + tool, "#!/bin/sh\n", true);
    qputenv("PATH", QFile::encodeName(FBin->path()));

    MakeLauncher(prefix, true);
    const QString exe = LauncherIn(prefix, true);
    const TLauncherCommand command = TLauncherSearch::Command(exe);
    QStringList parts = expected.split(QLatin1Char('|'));
    const QString program = parts.takeFirst();
    // Empty means no command; "BIN/" is replaced by the bin folder's path, mid(3) keeping the
    // slash; anything else lies under HOME.
    QCOMPARE(command.program, program.isEmpty()            ? QString()
                              : program.startsWith("BIN/") ? FBin->path() + program.mid(3)
                                                           : Home(program));
    if (expected.isEmpty())
        return;
    // "EXE" stands for the launcher's full path.
    for (QString& part : parts)
        if (part == QLatin1String("EXE"))
            part = exe;
    QCOMPARE(command.arguments, parts);
    // In every row that builds a command the working folder is the launcher's folder.
    QCOMPARE(command.workingDirectory, QFileInfo(exe).absolutePath());
    QStringList env;
    // Compared as a "name=value" list, so the variables' order counts.
    for (const auto& [name, value] : command.environment)
        env.append(name + QLatin1Char('=') + value);
    for (QString& entry : environment)
        entry = entry.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') + Home(entry.section(QLatin1Char('='), 1));
    QCOMPARE(env, environment);
}

// Runs the tests with a non-GUI application; the moc file is included because the Q_OBJECT class
// is declared in this file.
QTEST_GUILESS_MAIN(TestLauncherSearch)
#include "tst_launchersearch.moc"
