// The merge of the game's log.config: our three sections set, everything else kept as it was;
// the file written whole or refused with a reason.
#include "LogConfig.h"
#include "TimeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The five keys and values each of our sections must end up with, in this order; Merge appends any
// that are missing in the same order, as the expected texts below show.
const QByteArray Ours = "LogLevel=1\nFilePrinting=true\nConsolePrinting=false\nScreenPrinting=false\nVerbose=true\n";

// Builds the text of a freshly added section: a header line, then the lines of Ours, with every
// line break turned into eol, so the CRLF row gets "\r\n" throughout.
QByteArray section(const char* name, const QByteArray& eol = "\n")
{
    QByteArray text = "[" + QByteArray(name) + "]\n" + Ours;
    return text.replace("\n", eol);
}

} // namespace

class TestLogConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a file's text with what Merge must return. Missing sections go at the end in
    // the order Power, LoadingScreen, Decks, straight after the last line with no blank line
    // between.
    void merge_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        const QByteArray all = section("Power") + section("LoadingScreen") + section("Decks");
        QTest::newRow("empty") << QByteArray() << all;
        QTest::newRow("ours already") << all << all;
        QTest::newRow("others' sections kept")
            << QByteArray("[Achievements]\nLogLevel=1\nFilePrinting=true\n\n[Zone]\nVerbose=false\n")
            << "[Achievements]\nLogLevel=1\nFilePrinting=true\n\n[Zone]\nVerbose=false\n" + all;
        // Inside an existing section our keys are rewritten where they stand, whatever their
        // spacing ("FilePrinting = false" becomes "FilePrinting=true"). Foreign keys and comment
        // lines stay, and the missing keys follow the section's last key, before its blank line.
        QTest::newRow("comments and our section in part")
            << QByteArray("; written by hand\n[Power]\n# keep this\nLogLevel=3\nFilePrinting = false\nExtra=1\n\n"
                          "[Net]\nLogLevel=1\n")
            << "; written by hand\n[Power]\n# keep this\nLogLevel=1\nFilePrinting=true\nExtra=1\n"
               "ConsolePrinting=false\nScreenPrinting=false\nVerbose=true\n\n[Net]\nLogLevel=1\n" +
                   section("LoadingScreen") + section("Decks");
        QTest::newRow("CRLF") << QByteArray("[Zone]\r\nLogLevel=1\r\n")
                              << "[Zone]\r\nLogLevel=1\r\n" + section("Power", "\r\n") +
                                     section("LoadingScreen", "\r\n") + section("Decks", "\r\n");
        // Section names match regardless of case and keep their written case. Verbose is set in
        // place, the other four keys follow it, and the unterminated last line gains its line
        // break.
        QTest::newRow("no end on the last line, section named in another case")
            << QByteArray("[decks]\nVerbose=false")
            << "[decks]\nVerbose=true\nLogLevel=1\nFilePrinting=true\n"
               "ConsolePrinting=false\nScreenPrinting=false\n" +
                   section("Power") + section("LoadingScreen");
        // A repeated key keeps its first line, set to our value, and loses the later one.
        QTest::newRow("our key twice") << QByteArray("[Power]\nLogLevel=1\nLogLevel=0\n")
                                       << "[Power]\nLogLevel=1\nFilePrinting=true\nConsolePrinting=false\n"
                                          "ScreenPrinting=false\nVerbose=true\n" +
                                              section("LoadingScreen") + section("Decks");
    }

    // The second comparison requires that merging an already merged text changes nothing, which is
    // what lets Apply answer AlreadySet for a file it wrote before.
    void merge()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QCOMPARE(TLogConfig::Merge(before), after);
        QCOMPARE(TLogConfig::Merge(after), after);
    }

    // Each row names how the file is set up, the result Apply must give, and a piece of text its
    // reason must contain; an empty piece asks nothing of the reason.
    void apply_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "missing" << int(TLogConfig::TResult::Written) << QString();
        QTest::newRow("others' file") << "others" << int(TLogConfig::TResult::Written) << QString();
        QTest::newRow("ours already") << "ours" << int(TLogConfig::TResult::AlreadySet) << QString();
        QTest::newRow("folder") << "folder" << int(TLogConfig::TResult::Refused) << "文件夹";
        QTest::newRow("read-only") << "readonly" << int(TLogConfig::TResult::Refused) << "只读";
        QTest::newRow("not UTF-8") << "latin1" << int(TLogConfig::TResult::Refused) << "UTF-8";
        QTest::newRow("no settings folder") << "nofolder" << int(TLogConfig::TResult::Refused) << "设置文件夹";
    }

    void refusesHostileFile_data();
    void refusesHostileFile();

    // The file on disk: written whole, left alone when set, and a refusal changes nothing.
    void apply()
    {
        QFETCH(QString, kind);
        QFETCH(int, result);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("log.config"));
        const QByteArray others = "[Zone]\nLogLevel=1\n";
        QByteArray before;
        // others and readonly start from a foreign section only, ours from a fully merged text,
        // and latin1 from a byte that is not valid UTF-8. The other kinds write nothing here,
        // since before stays empty.
        if (kind == QLatin1String("others") || kind == QLatin1String("readonly"))
            before = others;
        else if (kind == QLatin1String("ours"))
            before = TLogConfig::Merge(QByteArray());
        else if (kind == QLatin1String("latin1"))
            before = "[Zone]\n; caf\xe9\n";
        if (!before.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        // With only the owner's read bit left, writing is denied, so Apply has to report a refusal
        // and leave the text as it was.
        if (kind == QLatin1String("readonly"))
            QFile::setPermissions(path, QFile::ReadOwner);
        // A directory stands where the file belongs; before is empty for this kind, so nothing
        // else was created.
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("log.config")));
        // The path points into two subfolders that were never created, and Apply must refuse
        // rather than write there.
        if (kind == QLatin1String("nofolder"))
            path = dir.filePath(QStringLiteral("Blizzard/Hearthstone/log.config"));

        const TLogConfig::TOutcome outcome = TLogConfig::Apply(path);
        QCOMPARE(int(outcome.result), result);
        QVERIFY2(outcome.reason.contains(reason), qPrintable(outcome.reason));
        // A folder, or a path whose folders are missing, has no file to read back, so the content
        // check ends here.
        if (kind == QLatin1String("folder") || kind == QLatin1String("nofolder"))
            return;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray now = file.readAll();
        // Only a Written result may change the bytes, and then to exactly Merge(before);
        // AlreadySet and Refused leave them as they were. A missing file thus ends up as Merge of
        // an empty array, all three sections.
        QCOMPARE(now, result == int(TLogConfig::TResult::Written) ? TLogConfig::Merge(before) : before);
    }
};

// The settings folder lies in the game's Wine prefix, which is outside input: what is found
// there under the name log.config is refused unless it is a regular file of the player's of at
// most 1 MB, and nothing is written; no kind of file stops the program.
void TestLogConfig::refusesHostileFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("link to a file of the player's") << "link"
                                                    << "链接";
    QTest::newRow("link to /dev/zero") << "zero"
                                       << "链接";
    QTest::newRow("FIFO") << "fifo"
                          << "不是普通文件";
    QTest::newRow("over 1 MB") << "big"
                               << "1 MB";
    QTest::newRow("another user's file") << "others"
                                         << "其他用户";
}

void TestLogConfig::refusesHostileFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // Giving a file to another owner with chown needs root, so the row is skipped otherwise.
    if (kind == QLatin1String("others") && ::getuid() != 0)
        QSKIP("needs root to give the file to another user");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.config"));
    const QString precious = dir.filePath(QStringLiteral("precious.txt"));
    const QByteArray kept = "[Zone]\nLogLevel=1\n";
    // True only when the file opened and every byte was written, so a short write fails the
    // QVERIFY.
    auto write = [](const QString& file, const QByteArray& bytes) {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    QVERIFY(write(precious, "the player's own text\n"));
    // For big the file holds kept (18 bytes: 7 for the header line, 11 for the key line) followed
    // by MaxFileSize semicolons, so it exceeds the limit by 18 bytes.
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(precious, path));
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("big"))
        QVERIFY(write(path, kept + QByteArray(TLogConfig::MaxFileSize, ';')));
    else
        QVERIFY(write(path, kept) && ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
    // lstat, not stat, so a link is described itself rather than the file it names; the inode,
    // time and size taken here are compared after Apply.
    struct stat before {
    };
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &before), 0);

    TLogConfig::TOutcome outcome;
    // A FIFO nobody writes would hold an ordinary open forever: the writer end unblocks it.
    const bool ended = endsWithin(
        5000, [&] { outcome = TLogConfig::Apply(path); },
        [&] {
            // For a FIFO, a non-blocking writer open fails when no reader is waiting and otherwise
            // lets a blocked reader's open return. The descriptor is closed at once and nothing is
            // written through it, and without O_TRUNC a regular file keeps its contents.
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        });
    QVERIFY2(ended, "log.config held the caller");
    QCOMPARE(int(outcome.result), int(TLogConfig::TResult::Refused));
    QVERIFY2(outcome.reason.contains(reason), qPrintable(outcome.reason));
    // Nothing written: the same file (or link) as before, and what a link named untouched.
    struct stat after {
    };
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &after), 0);
    // The same inode means the name was not replaced, as renaming a newly written file over it
    // would do; the same time and size mean it was not written in place.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QCOMPARE(after.st_size, before.st_size);
    QFile preciousFile(precious);
    QVERIFY(preciousFile.open(QIODevice::ReadOnly));
    QCOMPARE(preciousFile.readAll(), QByteArray("the player's own text\n"));
    // Files | System also counts links, FIFOs and devices, so exactly two entries, log.config and
    // precious.txt, means Apply left no other file behind, such as a temporary one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size(), 2);
}

QTEST_GUILESS_MAIN(TestLogConfig)
#include "tst_logconfig.moc"
