// Unpacking an update over an installation: everything or nothing, and nothing outside it.
#include "TestZip.h"
#include "UpdateExtractor.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// A file that cannot be opened reads as an empty array, so a missing file fails every comparison
// against non-empty expected content.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Missing parent folders are made first so nested paths such as res/card/1.png can be written. A
// failing QVERIFY here returns only from this helper, not from the calling test.
void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Every path below `root` with its content ("dir/" for folders, "name -> target" for links).
QStringList snapshot(const QString& root)
{
    QStringList out;
    const QDir base(root);
    // Hidden and System bring in dot files, devices and FIFOs, so nothing the extractor could
    // leave behind escapes the comparison.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString rel = base.relativeFilePath(info.filePath());
        // Links are tested before folders, so a link to a folder is recorded by its target.
        // Without FollowSymlinks the iterator does not descend into it.
        if (info.isSymLink())
            out << rel + QStringLiteral(" -> ") + info.symLinkTarget();
        else if (info.isDir())
            out << rel + QLatin1Char('/');
        else
            out << rel + QLatin1Char('=') + QString::fromLatin1(readFile(info.filePath()).toHex());
    }
    // Iteration order is unspecified, so both snapshots are sorted before QCOMPARE compares them
    // as lists.
    out.sort();
    return out;
}

// Fails the move of one chosen file, after the others before it have been moved.
class TFailingExtractor : public TUpdateExtractor
{
public:
    // While this is empty, every move goes to the base class.
    QString failOn;

protected:
    bool RenamePath(const QString& from, const QString& to) override
    {
        // A move fails only if its source path contains a folder named new and its destination
        // ends in "/" plus the chosen name. Any other move, including one of the same name from
        // another folder, goes through.
        if (!failOn.isEmpty() && to.endsWith(QLatin1Char('/') + failOn) && from.contains(QLatin1String("/new/")))
            return false;
        return TUpdateExtractor::RenamePath(from, to);
    }
};

} // namespace

class TestUpdateExtract : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void replacesAndAddsFiles();
    void skipsThePlayersOwn();
    void safeRelativePath_data();
    void safeRelativePath();
    void refusesBadArchives_data();
    void refusesBadArchives();
    void failedMoveRestoresOldInstallation();
    void installedPermissions_data();
    void installedPermissions();

private:
    std::unique_ptr<QTemporaryDir> FRoot; // holds the installation and whatever lands beside it
    // Points to "install" under the temporary root; every Extract call targets it.
    QString FInstall;
};

void TestUpdateExtract::init()
{
    // init runs before each test function and each data row, so every row starts from a fresh
    // installation.
    FRoot = std::make_unique<QTemporaryDir>();
    QVERIFY(FRoot->isValid());
    FInstall = FRoot->filePath(QStringLiteral("install"));
    writeFile(FInstall + QStringLiteral("/mirvahs"), "old program");
    writeFile(FInstall + QStringLiteral("/mirvahs.ini"), "[Config]\n");
    writeFile(FInstall + QStringLiteral("/res/card/1.png"), "old card");
    // Owner-only rwx, so the mode of the replacing program can be told apart from the old one.
    QFile::setPermissions(FInstall + QStringLiteral("/mirvahs"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestUpdateExtract::cleanup()
{
    // Destroying the QTemporaryDir removes it and everything in it, including anything placed
    // beside the installation.
    FRoot.reset();
}

void TestUpdateExtract::replacesAndAddsFiles()
{
    // The entries cover a set-uid mode, a "./" segment, empty folder entries and a non-Latin name.
    // mirvahs.ini is absent from the archive, so it must survive.
    const QByteArray zip = buildTestZip({
        {QStringLiteral("mirvahs"), "new program", AE_IFREG | 04755},
        {QStringLiteral("update"), "new updater", AE_IFREG | 0755},
        {QStringLiteral("res/"), {}, AE_IFDIR | 0755},
        {QStringLiteral("res/card/1.png"), "new card", AE_IFREG | 0644},
        {QStringLiteral("res/./pf/2.png"), "class", AE_IFREG | 0644},
        {QStringLiteral("Slide/"), {}, AE_IFDIR | 0755},
        {QStringLiteral("说明.txt"), "中文", AE_IFREG | 0644},
    });
    TUpdateExtractor extractor;
    QStringList started;
    // Every FileStarted name is collected so the count and the normalised names can be checked.
    connect(&extractor, &TUpdateExtractor::FileStarted, this, [&](const QString& n) { started << n; });
    QVERIFY2(extractor.Extract(zip, FInstall), qPrintable(extractor.ErrorText()));

    QCOMPARE(readFile(FInstall + QStringLiteral("/mirvahs")), QByteArray("new program"));
    QCOMPARE(readFile(FInstall + QStringLiteral("/update")), QByteArray("new updater"));
    QCOMPARE(readFile(FInstall + QStringLiteral("/res/card/1.png")), QByteArray("new card"));
    // The stored "res/./pf/2.png" lands at res/pf/2.png: dot segments are dropped.
    QCOMPARE(readFile(FInstall + QStringLiteral("/res/pf/2.png")), QByteArray("class"));
    QCOMPARE(readFile(FInstall + QStringLiteral("/说明.txt")), QByteArray("中文"));
    QCOMPARE(readFile(FInstall + QStringLiteral("/mirvahs.ini")), QByteArray("[Config]\n")); // untouched
    QVERIFY(QFileInfo(FInstall + QStringLiteral("/Slide")).isDir());
    // Stored permissions are kept, set-id bits are not.
    QFileInfo program(FInstall + QStringLiteral("/mirvahs"));
    QVERIFY(program.isExecutable());
    struct stat st;
    QVERIFY(::stat(QFile::encodeName(program.filePath()).constData(), &st) == 0);
    // 04755 stored becomes 0755, so only the set-uid bit is removed.
    QCOMPARE(st.st_mode & 07777, mode_t(0755));
    // Seven archive entries give seven signals, folder entries included. Names arrive normalised,
    // as the next line checks.
    QCOMPARE(started.size(), 7);
    QVERIFY(started.contains(QStringLiteral("res/pf/2.png")));
    // Nothing is left beside the installation.
    QCOMPARE(QDir(FRoot->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("install")});
}

// A signed archive never replaces what is the player's own beside the program: the settings,
// the accounts, the downloaded data and the update notice's memory (in any case of the names).
// The rest of the archive is placed.
void TestUpdateExtract::skipsThePlayersOwn()
{
    writeFile(FInstall + QStringLiteral("/User/1024/Config.ini"), "[User]\nName=me\n");
    writeFile(FInstall + QStringLiteral("/Data/decks/mine.json"), "my deck");
    writeFile(FInstall + QStringLiteral("/update-seen.txt"), "1.13");
    // Taken before extraction; all of it except the program must be unchanged afterwards.
    const QStringList before = snapshot(FInstall);
    // The archive tries each protected name at the top level: a "./" prefix, "user" and "DATA" in
    // other cases. It also holds a docs/mirvahs.ini, which shares a protected name but lies in a
    // subfolder and must be placed.
    const QByteArray zip = buildTestZip({
        {QStringLiteral("mirvahs"), "new program", AE_IFREG | 0755},
        {QStringLiteral("mirvahs.ini"), "[Config]\nHS_AutoStart=1\n", AE_IFREG | 0644},
        {QStringLiteral("./update-seen.txt"), "9.99", AE_IFREG | 0644},
        {QStringLiteral("User/"), {}, AE_IFDIR | 0755},
        {QStringLiteral("User/1024/Config.ini"), "[User]\nName=them\n", AE_IFREG | 0644},
        {QStringLiteral("user/7/Config.ini"), "[User]\n", AE_IFREG | 0644},
        {QStringLiteral("Data/decks/mine.json"), "their deck", AE_IFREG | 0644},
        {QStringLiteral("DATA/cards/cards.json"), "[]", AE_IFREG | 0644},
        {QStringLiteral("docs/mirvahs.ini"), "an example", AE_IFREG | 0644},
    });
    TUpdateExtractor extractor;
    QVERIFY2(extractor.Extract(zip, FInstall), qPrintable(extractor.ErrorText()));
    QCOMPARE(readFile(FInstall + QStringLiteral("/mirvahs")), QByteArray("new program"));
    QCOMPARE(readFile(FInstall + QStringLiteral("/docs/mirvahs.ini")), QByteArray("an example"));
    // Only the placed files are listed, and folders are not. docs/mirvahs.ini comes first though
    // the archive stores it last, so this depends on the order Files() gives.
    QCOMPARE(extractor.Files(), (QStringList{QStringLiteral("docs/mirvahs.ini"), QStringLiteral("mirvahs")}));
    // Everything else as it was.
    QStringList now = snapshot(FInstall);
    // The docs folder and its file did not exist before, so they are removed from the new
    // snapshot.
    now.removeIf([](const QString& entry) {
        return entry.startsWith(QLatin1String("docs/")) || entry == QLatin1String("docs/");
    });
    QStringList expected = before;
    // The program's line is dropped from both lists because its content was meant to change. Every
    // other entry must match byte for byte.
    expected.removeIf([](const QString& entry) { return entry.startsWith(QLatin1String("mirvahs=")); });
    now.removeIf([](const QString& entry) { return entry.startsWith(QLatin1String("mirvahs=")); });
    QCOMPARE(now, expected);
}

void TestUpdateExtract::safeRelativePath_data()
{
    // An empty expected path means the name is refused.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << "mirvahs"
                           << "mirvahs";
    QTest::newRow("nested") << "Data/card/1.png"
                            << "Data/card/1.png";
    // Doubled slashes and "." segments collapse.
    QTest::newRow("dots and slashes") << "./Data//card/./1.png"
                                      << "Data/card/1.png";
    QTest::newRow("folder") << "Data/"
                            << "Data";
    QTest::newRow("dot-dot start") << "../evil"
                                   << "";
    // Refused even though "Data/.." alone would stay inside the root, as the next row shows.
    QTest::newRow("dot-dot inside") << "Data/../../evil"
                                    << "";
    QTest::newRow("dot-dot end") << "Data/.."
                                 << "";
    QTest::newRow("absolute") << "/etc/passwd"
                              << "";
    // Backslashes are refused outright rather than read as separators.
    QTest::newRow("backslash") << "Data\\..\\..\\evil"
                               << "";
    QTest::newRow("only dots") << "./"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
    // ".." is refused only as a whole segment.
    QTest::newRow("dots in a name are fine") << "a..b/c.."
                                             << "a..b/c..";
}

void TestUpdateExtract::safeRelativePath()
{
    QFETCH(QString, name);
    QTEST(TUpdateExtractor::SafeRelativePath(name), "path");
}

void TestUpdateExtract::refusesBadArchives_data()
{
    QTest::addColumn<QByteArray>("zip");
    // Every archive carries this valid entry, so a refusal must come from the bad entry and not
    // from an archive with nothing usable.
    const TTestZipEntry good{QStringLiteral("mirvahs"), "new program", AE_IFREG | 0755};

    QTest::newRow("traversal") << buildTestZip({good, {QStringLiteral("../evil"), "x"}});
    QTest::newRow("traversal inside") << buildTestZip({good, {QStringLiteral("res/../../evil"), "x"}});
    QTest::newRow("absolute") << buildTestZip({good, {QStringLiteral("/tmp/mirvahs-evil"), "x"}});
    QTest::newRow("backslashes") << buildTestZip({good, {QStringLiteral("..\\evil"), "x"}});
    QTest::newRow("symlink") << buildTestZip({good, {QStringLiteral("link"), {}, AE_IFLNK | 0777, "/etc/passwd"}});
    // The link res points to the parent of the installation and comes before res/evil. If links
    // were created, writing res/evil would land beside the installation.
    QTest::newRow("write through symlink") << buildTestZip(
        {{QStringLiteral("res"), {}, AE_IFLNK | 0777, QStringLiteral("..")}, {QStringLiteral("res/evil"), "x"}, good});
    QByteArray device = buildTestZip({good, {QStringLiteral("dev"), "", AE_IFREG | 0644}});
    // The mode is rewritten in the built bytes so that the entry claims to be a character device.
    QVERIFY(patchTestZipMode(device, QStringLiteral("dev"), S_IFCHR | 0644));
    QTest::newRow("character device") << device;
    // The 20000-byte entry makes cutting the archive in half land inside file data.
    const QByteArray whole = buildTestZip({good, {QStringLiteral("res/card/1.png"), QByteArray(20000, 'c')}});
    QTest::newRow("truncated") << whole.left(whole.size() / 2);
    // Cutting 30 bytes removes the whole 22-byte ZIP end-of-central-directory record and reaches
    // into the directory before it.
    QTest::newRow("truncated before the directory") << whole.left(whole.size() - 30);
    QTest::newRow("not a zip") << QByteArray("this is no archive");
    QTest::newRow("empty archive") << buildTestZip({});
}

void TestUpdateExtract::refusesBadArchives()
{
    QFETCH(QByteArray, zip);
    // The snapshot covers the whole root, not only the installation, so anything written beside it
    // is caught too.
    const QStringList before = snapshot(FRoot->path());
    TUpdateExtractor extractor;
    // On an unexpected success, the files that were placed are printed.
    QVERIFY2(!extractor.Extract(zip, FInstall), qPrintable(extractor.Files().join(QLatin1Char(' '))));
    QVERIFY(!extractor.ErrorText().isEmpty());
    QCOMPARE(snapshot(FRoot->path()), before);
    // The absolute-path row targets a location outside the root, so it is checked directly.
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/mirvahs-evil")));
}

void TestUpdateExtract::failedMoveRestoresOldInstallation()
{
    // The archive replaces a top-level file and a nested one, adds a new folder and ends with the
    // file whose move fails.
    const QByteArray zip = buildTestZip({
        {QStringLiteral("mirvahs"), "new program", AE_IFREG | 0755},
        {QStringLiteral("res/card/1.png"), "new card"},
        {QStringLiteral("New/added.txt"), "added"},
        {QStringLiteral("zzz-last"), "last"},
    });
    const QStringList before = snapshot(FRoot->path());
    TFailingExtractor extractor;
    extractor.failOn = QStringLiteral("zzz-last"); // the last move of all
    QVERIFY(!extractor.Extract(zip, FInstall));
    QVERIFY(extractor.ErrorText().contains(QStringLiteral("zzz-last")));
    // The whole root equals the snapshot: moves already made are undone and no staging is left
    // behind.
    QCOMPARE(snapshot(FRoot->path()), before);
}

void TestUpdateExtract::installedPermissions_data()
{
    QTest::addColumn<unsigned>("stored");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<unsigned>("installed");
    // Group and other write bits are cleared.
    QTest::newRow("file writable by all") << 0666u << false << 0644u;
    QTest::newRow("program writable by all") << 0777u << false << 0755u;
    QTest::newRow("program writable by the group") << 0775u << false << 0755u;
    QTest::newRow("set-id program") << 06777u << false << 0755u;
    // 0600 installs as 0644, so the installed mode is not just the stored one with bits removed.
    QTest::newRow("owner-only file") << 0600u << false << 0644u;
    QTest::newRow("folder writable by all") << 0777u << true << 0755u;
    QTest::newRow("sticky folder") << 01777u << true << 0755u;
}

void TestUpdateExtract::installedPermissions()
{
    // Whatever the archive stores, nobody but the owner can write what is installed.
    QFETCH(unsigned, stored);
    QFETCH(bool, folder);
    QFETCH(unsigned, installed);
    // The file is nested so that its implicitly created parent res/new is checked as well.
    const QString name = folder ? QStringLiteral("Empty/") : QStringLiteral("res/new/entry");
    const QByteArray zip =
        buildTestZip({{name, folder ? QByteArray() : QByteArray("x"), (folder ? AE_IFDIR : AE_IFREG) | stored}});
    // With umask 0 the process mask cannot hide group or other bits, so the modes show only what
    // the extractor sets. The mask is restored before any check can return early.
    const mode_t saved = ::umask(0);
    TUpdateExtractor extractor;
    const bool ok = extractor.Extract(zip, FInstall);
    ::umask(saved);
    QVERIFY2(ok, qPrintable(extractor.ErrorText()));
    for (const QString& rel : folder ? QStringList{QStringLiteral("Empty")}
                                     : QStringList{QStringLiteral("res/new"), QStringLiteral("res/new/entry")}) {
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(FInstall + QLatin1Char('/') + rel).constData(), &st) == 0);
        // Folders, created or stored, are expected at 0755; only the file takes the row's value.
        const unsigned expected = rel.endsWith(QLatin1String("entry")) ? installed : 0755u;
        QVERIFY2((st.st_mode & 07777) == expected,
                 qPrintable(rel + QStringLiteral(": %1").arg(st.st_mode & 07777, 0, 8)));
    }
}

QTEST_GUILESS_MAIN(TestUpdateExtract)
#include "tst_updateextract.moc"
