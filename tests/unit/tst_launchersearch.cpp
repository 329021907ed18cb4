#include "LauncherSearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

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
    void pumpsBetweenPrefixes();
    void prefixOf_data();
    void prefixOf();
    void decide_data();
    void decide();
    void startThroughWine();
    void startRefuses_data();
    void startRefuses();

private:
    QString Home(const QString& relative) const { return FHome->path() + QLatin1Char('/') + relative; }
    void MakePrefix(const QString& relative) const;
    void MakeLauncher(const QString& prefixRelative, bool x86) const;
    QString LauncherIn(const QString& prefixRelative, bool x86) const;
    void InstallFakeWine();

    std::unique_ptr<QTemporaryDir> FHome;
    std::unique_ptr<QTemporaryDir> FBin;
    QByteArray FOldHome;
    QByteArray FOldPath;
    QByteArray FOldPrefix;
};

void TestLauncherSearch::init()
{
    FHome = std::make_unique<QTemporaryDir>();
    QVERIFY(FHome->isValid());
    FOldHome = qgetenv("HOME");
    FOldPath = qgetenv("PATH");
    FOldPrefix = qgetenv("WINEPREFIX");
    qputenv("HOME", QFile::encodeName(FHome->path()));
    qunsetenv("WINEPREFIX");
}

void TestLauncherSearch::cleanup()
{
    qputenv("HOME", FOldHome);
    qputenv("PATH", FOldPath);
    if (FOldPrefix.isEmpty())
        qunsetenv("WINEPREFIX");
    else
        qputenv("WINEPREFIX", FOldPrefix);
    FHome.reset();
    FBin.reset();
}

void TestLauncherSearch::MakePrefix(const QString& relative) const
{
    QVERIFY(QDir().mkpath(Home(relative) + QStringLiteral("/drive_c")));
}

QString TestLauncherSearch::LauncherIn(const QString& prefixRelative, bool x86) const
{
    return Home(prefixRelative) + (x86 ? QStringLiteral("/drive_c/Program Files (x86)/Battle.net/Battle.net.exe")
                                       : QStringLiteral("/drive_c/Program Files/Battle.net/Battle.net.exe"));
}

void TestLauncherSearch::MakeLauncher(const QString& prefixRelative, bool x86) const
{
    const QString file = LauncherIn(prefixRelative, x86);
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("MZ");
}

// Every kind of prefix, created out of order; folders without drive_c are no prefixes.
static const QStringList AllPrefixes{
    QStringLiteral(".local/share/bottles/bottles/zeta"), QStringLiteral("Games/battlenet"),
    QStringLiteral(".wine"), QStringLiteral("Games/aardvark"), QStringLiteral(".local/share/lutris/prefixes/lx"),
    QStringLiteral("custom-prefix")};

void TestLauncherSearch::prefixOrder()
{
    for (const QString& prefix : AllPrefixes)
        MakePrefix(prefix);
    QVERIFY(QDir().mkpath(Home(QStringLiteral("Games/not-a-prefix/Program Files"))));
    qputenv("WINEPREFIX", QFile::encodeName(Home(QStringLiteral("custom-prefix"))));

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
    const QStringList expected{LauncherIn(QStringLiteral(".wine"), false), LauncherIn(QStringLiteral(".wine"), true),
                               LauncherIn(QStringLiteral("Games/battlenet"), false),
                               LauncherIn(QStringLiteral("Games/battlenet"), true)};
    QCOMPARE(TLauncherSearch::Candidates(), expected);
}

// installed: "prefix|x86" entries holding a launcher; found: the one expected, or empty.
void TestLauncherSearch::find_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("foundPrefix");
    QTest::addColumn<bool>("foundX86");
    QTest::newRow("nothing installed") << QStringList{} << QString() << false;
    QTest::newRow("Program Files before (x86) in one prefix")
        << QStringList{".wine|1", ".wine|0"} << ".wine" << false;
    QTest::newRow("(x86) of an earlier prefix before a later one")
        << QStringList{"Games/battlenet|0", ".wine|1"} << ".wine" << true;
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
    qputenv("WINEPREFIX", QFile::encodeName(Home(QStringLiteral(".wine/"))));
    QCOMPARE(TLauncherSearch::WinePrefixes().size(), 1);
    // A link to a prefix is the same prefix.
    QVERIFY(QDir().mkpath(Home(QStringLiteral("Games"))));
    QVERIFY(QFile::link(Home(QStringLiteral(".wine")), Home(QStringLiteral("Games/link-to-wine"))));
    QCOMPARE(TLauncherSearch::WinePrefixes(), QStringList{QDir(Home(QStringLiteral(".wine/"))).absolutePath()});
}

void TestLauncherSearch::pumpsBetweenPrefixes()
{
    MakePrefix(QStringLiteral(".wine"));
    MakePrefix(QStringLiteral("Games/a"));
    MakePrefix(QStringLiteral("Games/b"));
    int pumped = 0;
    QVERIFY(TLauncherSearch::Find([&pumped] { ++pumped; }).isEmpty());
    QCOMPARE(pumped, 2);

    MakeLauncher(QStringLiteral("Games/a"), false);
    pumped = 0;
    QCOMPARE(TLauncherSearch::Find([&pumped] { ++pumped; }), LauncherIn(QStringLiteral("Games/a"), false));
    QCOMPARE(pumped, 1);
}

void TestLauncherSearch::prefixOf_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("Program Files") << "/home/u/.wine/drive_c/Program Files/Battle.net/Battle.net.exe"
                                   << "/home/u/.wine";
    QTest::newRow("nearest drive_c") << "/x/drive_c/games/drive_c/Battle.net.exe" << "/x/drive_c/games";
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
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("firstRun");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("pickFile");
    QTest::addColumn<QString>("expectStart"); // "", "found", "stored", "picked"
    QTest::addColumn<QString>("expectStore");
    QTest::addColumn<bool>("expectAsked");

    QTest::newRow("found by the search") << "none" << false << true << false << false << "found" << "found" << false;
    QTest::newRow("search wins over the stored path")
        << "existing" << false << true << false << false << "found" << "found" << false;
    QTest::newRow("stored path used when the search finds nothing")
        << "existing" << false << false << false << false << "stored" << "stored" << false;
    QTest::newRow("nothing found, member says no") << "gone" << false << false << false << false << "" << "" << true;
    QTest::newRow("nothing found, dialog cancelled") << "none" << false << false << true << false << "" << "" << true;
    QTest::newRow("nothing found, file picked")
        << "gone" << false << false << true << true << "picked" << "picked" << true;
    QTest::newRow("first run set: no search, stored path")
        << "existing" << true << true << false << false << "stored" << "" << false;
    QTest::newRow("first run set, stored path gone") << "gone" << true << true << false << false << "" << "" << false;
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
    const QString found = LauncherIn(QStringLiteral(".wine"), false);
    const QString storedFile = LauncherIn(QStringLiteral("elsewhere"), false);
    const QString picked = Home(QStringLiteral("picked/Battle.net.exe"));
    QVERIFY(QDir().mkpath(Home(QStringLiteral("picked"))));
    QFile pickedFile(picked);
    QVERIFY(pickedFile.open(QIODevice::WriteOnly));
    pickedFile.close();
    const QString gamePath = stored == QLatin1String("existing") ? storedFile
                             : stored == QLatin1String("gone")   ? Home(QStringLiteral("gone/Battle.net.exe"))
                                                                 : QString();

    bool asked = false;
    bool dialogShown = false;
    TLauncherSearch::TAsk ask;
    ask.confirmManualPick = [&] {
        asked = true;
        return answerYes;
    };
    ask.pickFile = [&] {
        dialogShown = true;
        return pickFile ? picked : QString();
    };
    const TLauncherSearch::TDecision decision = TLauncherSearch::Decide(gamePath, firstRun, ask);

    const auto resolve = [&](const QString& what) {
        return what == QLatin1String("found")    ? found
               : what == QLatin1String("stored") ? storedFile
               : what == QLatin1String("picked") ? picked
                                                 : QString();
    };
    QCOMPARE(decision.start, resolve(expectStart));
    QCOMPARE(decision.store, resolve(expectStore));
    QCOMPARE(asked, expectAsked);
    QCOMPARE(dialogShown, expectAsked && answerYes);
}

void TestLauncherSearch::InstallFakeWine()
{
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

    QVERIFY(TLauncherSearch::Start(launcher));
    const QString callFile = Home(QStringLiteral("wine-call.txt"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(callFile), 10000);
    QFile call(callFile);
    QVERIFY(call.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(call.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList expected{QStringLiteral("arg=") + launcher,
                               QStringLiteral("cwd=") + QFileInfo(launcher).absolutePath(),
                               QStringLiteral("prefix=") + Home(prefix)};
    QCOMPARE(lines, expected);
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
    if (!file.startsWith(QLatin1String("gone/"))) {
        QFile out(Home(file));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.close();
        QVERIFY(out.setPermissions(out.permissions() | QFileDevice::ExeOwner));
    }
    QVERIFY(!TLauncherSearch::Start(Home(file)));
    QTest::qWait(200);
    QVERIFY(!QFileInfo::exists(Home(QStringLiteral("wine-call.txt"))));
}

QTEST_GUILESS_MAIN(TestLauncherSearch)
#include "tst_launchersearch.moc"
