// Shell helpers without windows: URL encoding, URL file names, centring arithmetic, the autostart
// entry and the desktop shortcut (in a temporary home and configuration directory).

#include "AutoStart.h"
#include "DesktopEntry.h"
#include "DesktopShortcut.h"
#include "MyFuncs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Sets an environment variable for the lifetime of the object, then puts the old value back.
class ScopedEnv
{
public:
    // Records whether the variable was set before anything changes, because qgetenv returns an
    // empty array both for an unset variable and for one set to empty, and the destructor must
    // tell the two apart.
    ScopedEnv(const char* name, const QByteArray& value) : FName(name), FHad(qEnvironmentVariableIsSet(name))
    {
        // Read before qputenv, or the saved value would already be the new one.
        FOld = qgetenv(name);
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        // A variable that was unset before is unset again, not left behind as an empty string.
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; every caller here passes a
    // string literal.
    const char* FName;
    bool FHad;
    QByteArray FOld;
};

// Empty when the file cannot be opened, so a missing entry compares like an empty one.
QString readFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Returns the rest of the first line that begins with "key=", with no trimming and no regard for
// groups; for "Exec=\"/a\"" and key "Exec" it gives "\"/a\"". A missing key and an empty value
// both give an empty string.
QString keyOf(const QString& desktopEntry, const QString& key)
{
    const QStringList lines = desktopEntry.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return QString();
}

// Reads an Exec value back the way a desktop reads it: first the escapes of a string value, then
// one double-quoted argument with its own escapes, then "%%". Empty when it is not exactly one
// quoted argument.
QString execProgram(const QString& exec)
{
    // First pass: \s, \n, \t and \r become their characters, any other escaped character stands
    // for itself (so a doubled backslash becomes one), and a lone backslash at the very end is
    // kept as it is.
    QString value;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (exec.at(i) == QLatin1Char('\\') && i + 1 < exec.size()) {
            const QChar next = exec.at(++i);
            value += next == QLatin1Char('s')   ? QChar(QLatin1Char(' '))
                     : next == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
                     : next == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                     : next == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                                                : next;
        } else {
            value += exec.at(i);
        }
    }
    // The whole value must be one quoted argument: at least two characters, a quote first and a
    // quote last, so a single quote character is refused.
    if (value.size() < 2 || !value.startsWith(QLatin1Char('"')) || !value.endsWith(QLatin1Char('"')))
        return QString();
    const QString inner = value.mid(1, value.size() - 2);
    QString program;
    // Second pass inside the quotes: a backslash may only escape a double quote, backtick, dollar
    // or backslash, and "%%" stands for one percent sign.
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner.at(i);
        if (c == QLatin1Char('\\')) {
            // A backslash as the last character of the argument has nothing to escape.
            if (i + 1 >= inner.size())
                return QString();
            const QChar next = inner.at(++i);
            if (next != QLatin1Char('"') && next != QLatin1Char('`') && next != QLatin1Char('$') &&
                next != QLatin1Char('\\'))
                return QString();
            program += next;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')) {
            return QString(); // must have been escaped
        } else if (c == QLatin1Char('%')) {
            if (i + 1 >= inner.size() || inner.at(i + 1) != QLatin1Char('%'))
                return QString(); // a field code
            program += c;
            ++i;
        } else {
            program += c;
        }
    }
    return program;
}

} // namespace

class TstMyFuncs : public QObject
{
    Q_OBJECT

private Q_SLOTS:

    void urlEncode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("empty") << QByteArray() << QString();
        // Blanks become %20, not '+', and the ampersand is encoded so it cannot split a query.
        QTest::newRow("blank and ampersand") << QByteArray("a b&c") << QStringLiteral("a%20b%26c");
        QTest::newRow("class name in UTF-8") << QStringLiteral("法师").toUtf8() << QStringLiteral("%E6%B3%95%E5%B8%88");
        QTest::newRow("unreserved stay") << QByteArray("AZaz09-._~") << QStringLiteral("AZaz09-._~");
        QTest::newRow("reserved") << QByteArray("/?=+%#") << QStringLiteral("%2F%3F%3D%2B%25%23");
        // The explicit length is needed: built from a plain char pointer the array would stop at
        // the NUL and be empty.
        QTest::newRow("NUL and 0xFF") << QByteArray("\x00\xff", 2) << QStringLiteral("%00%FF");
        // Bytes that are not UTF-8 are encoded one by one as they stand, never read as text first.
        QTest::newRow("code page 936 bytes") << QByteArray("\xb7\xa8\xca\xa6") << QStringLiteral("%B7%A8%CA%A6");
    }

    void urlEncode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoded);
        // The encoded form is plain ASCII, so reading it as Latin-1 loses nothing.
        QCOMPARE(QString::fromLatin1(bytes.toPercentEncoding()), encoded);
    }

    // The query values are the bytes percent-encoded by QByteArray (never through a QString, which
    // would read them as UTF-8): exactly A-Z a-z 0-9 - . _ ~ stay as they are.
    void urlEncodeKeepsOnlyUnreserved()
    {
        // All 256 byte values are checked; for b = 10, number(10, 16) gives "a", upper case "A",
        // padded to "0A", so the expected form is "%0A".
        for (int b = 0; b < 256; ++b) {
            // Bytes from 128 up may turn negative here; they fall outside every range tested below
            // and so are expected encoded.
            const char c = static_cast<char>(b);
            const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                    c == '-' || c == '.' || c == '_' || c == '~';
            const QByteArray encoded = QByteArray(1, c).toPercentEncoding();
            QCOMPARE(encoded, unreserved
                                  ? QByteArray(1, c)
                                  : QByteArray("%") + QByteArray::number(b, 16).toUpper().rightJustified(2, '0'));
        }
    }

    void extractUrlFileName_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("card picture") << QStringLiteral("http://127.0.0.1/assets/hs/img/card/123.png")
                                      << QStringLiteral("123.png");
        QTest::newRow("no slash") << QStringLiteral("thumb.jpg") << QStringLiteral("thumb.jpg");
        // The name is what follows the last slash, so a trailing slash leaves nothing and a query
        // string stays attached.
        QTest::newRow("ends with a slash") << QStringLiteral("http://h/dir/") << QString();
        QTest::newRow("query kept") << QStringLiteral("http://h/a/b.jpg?x=1") << QStringLiteral("b.jpg?x=1");
        QTest::newRow("empty") << QString() << QString();
    }

    void extractUrlFileName()
    {
        QFETCH(QString, url);
        QFETCH(QString, name);
        QCOMPARE(TMyFuncs::ExtractUrlFileName(url), name);
    }

    void centerOnWorkArea_data()
    {
        QTest::addColumn<QSize>("workArea");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("topLeft");
        // Each axis is (work area minus window) halved: (1366 - 280) / 2 = 543 and (768 - 700) / 2
        // = 34.
        QTest::newRow("main panel on 1366") << QSize(1366, 768) << QSize(280, 700) << QPoint(543, 34);
        // Here (1365 - 281) / 2 = 542 and (767 - 301) / 2 = 233, the halves rounded down.
        QTest::newRow("odd sizes truncate each half") << QSize(1365, 767) << QSize(281, 301) << QPoint(542, 233);
        // A window larger than the work area is not clamped: (800 - 1000) / 2 = -100 and (600 -
        // 700) / 2 = -50.
        QTest::newRow("larger than the work area") << QSize(800, 600) << QSize(1000, 700) << QPoint(-100, -50);
    }

    void centerOnWorkArea()
    {
        QFETCH(QSize, workArea);
        QFETCH(QSize, window);
        QFETCH(QPoint, topLeft);
        QCOMPARE(TMyFuncs::CenterOnWorkArea(workArea, window), topLeft);
    }

    void autoStartRoundTrip()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Pointing XDG_CONFIG_HOME into the temporary folder makes the entry land there and never
        // in the real configuration.
        ScopedEnv config("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
        // A blank and non-Latin characters in the path make the Exec quoting matter.
        const QString program = dir.path() + QStringLiteral("/岚鹿 卡匣/mirvahs");
        const QString entry = dir.path() + QStringLiteral("/config/autostart/mirvahs.desktop");
        QCOMPARE(TAutoStart::EntryFile(program), entry);

        QVERIFY(!TAutoStart::IsEnabled(program));
        // Disabling when there is no entry still counts as success.
        QVERIFY(TAutoStart::SetEnabled(program, false)); // nothing to remove
        QVERIFY(!TAutoStart::IsEnabled(program));

        QVERIFY(TAutoStart::SetEnabled(program, true));
        QVERIFY(TAutoStart::IsEnabled(program));
        const QString text = readFile(entry);
        QCOMPARE(keyOf(text, QStringLiteral("Type")), QStringLiteral("Application"));
        // execProgram is empty unless Exec is exactly one quoted argument, so a badly quoted entry
        // fails here rather than matching by accident.
        QCOMPARE(execProgram(keyOf(text, QStringLiteral("Exec"))), program);

        QVERIFY(TAutoStart::SetEnabled(program, false));
        QVERIFY(!TAutoStart::IsEnabled(program));
        // Disabling removes the file itself rather than marking it off.
        QVERIFY(!QFileInfo::exists(entry));
    }

    // Two copies in different folders share the one entry named after the file name.
    void autoStartIsNamedAfterTheFileOnly()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ScopedEnv config("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
        QString program = dir.path() + QStringLiteral("/one/mirvahs");
        QVERIFY(TAutoStart::SetEnabled(program, true));
        // Same file name in another folder: IsEnabled finds the entry made for the first path.
        program = dir.path() + QStringLiteral("/two/mirvahs");
        QVERIFY(TAutoStart::IsEnabled(program));
    }

    void desktopShortcutOnceNeverOverwritten()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // HOME and XDG_CONFIG_HOME both point into the temporary folder, so the test never touches
        // the user's real desktop.
        ScopedEnv home("HOME", dir.path().toUtf8());
        ScopedEnv config("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
        const QString program = dir.path() + QStringLiteral("/app/mirvahs");

        // No desktop folder: nothing is made.
        QCOMPARE(TDesktopShortcut::DesktopDir(), QString());
        // Create returns false and makes nothing while there is no Desktop folder.
        QVERIFY(!TDesktopShortcut::Create(program, QStringLiteral("岚鹿卡匣"), QStringLiteral("岚鹿卡匣"),
                                          QStringLiteral("mirvahs")));

        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Desktop")));
        QCOMPARE(TDesktopShortcut::DesktopDir(), dir.path() + QStringLiteral("/Desktop"));
        // The shortcut file is named "岚鹿卡匣.desktop" inside the Desktop folder just made.
        const QString shortcut = dir.path() + QStringLiteral("/Desktop/岚鹿卡匣.desktop");
        QVERIFY(TDesktopShortcut::Create(program, QStringLiteral("岚鹿卡匣"), QStringLiteral("岚鹿卡匣"),
                                         QStringLiteral("mirvahs")));
        const QString text = readFile(shortcut);
        QCOMPARE(keyOf(text, QStringLiteral("Name")), QStringLiteral("岚鹿卡匣"));
        QCOMPARE(keyOf(text, QStringLiteral("Comment")), QStringLiteral("岚鹿卡匣"));
        QCOMPARE(execProgram(keyOf(text, QStringLiteral("Exec"))), program);
        // Path is the folder holding the program.
        QCOMPARE(keyOf(text, QStringLiteral("Path")), dir.path() + QStringLiteral("/app"));
        QCOMPARE(keyOf(text, QStringLiteral("Icon")), QStringLiteral("mirvahs"));

        // The user's own edit of the file stays.
        {
            // The block closes the file so its contents are on disk before Create looks at it.
            QFile file(shortcut);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Desktop Entry]\nName=mine\n");
        }
        // An existing file makes Create return false and leaves the file as it was.
        QVERIFY(!TDesktopShortcut::Create(program, QStringLiteral("岚鹿卡匣"), QStringLiteral("岚鹿卡匣"),
                                          QStringLiteral("mirvahs")));
        QCOMPARE(readFile(shortcut), QStringLiteral("[Desktop Entry]\nName=mine\n"));

        // Deleted by the user: it comes back at the next start.
        QVERIFY(QFile::remove(shortcut));
        QVERIFY(TDesktopShortcut::Create(program, QStringLiteral("岚鹿卡匣"), QStringLiteral("岚鹿卡匣"),
                                         QStringLiteral("mirvahs")));
        QVERIFY(QFileInfo::exists(shortcut));
    }

    // A dangling link in the shortcut's place is not followed to write somewhere else.
    void desktopShortcutDoesNotFollowALink()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ScopedEnv home("HOME", dir.path().toUtf8());
        ScopedEnv config("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Desktop")));
        const QString target = dir.path() + QStringLiteral("/elsewhere.desktop");
        // QFile::link makes a symbolic link in the shortcut's place pointing at a file that does
        // not exist.
        QVERIFY(QFile::link(target, dir.path() + QStringLiteral("/Desktop/岚鹿卡匣.desktop")));
        const QString program = dir.path() + QStringLiteral("/app/mirvahs");
        QVERIFY(!TDesktopShortcut::Create(program, QStringLiteral("岚鹿卡匣"), QStringLiteral("岚鹿卡匣"),
                                          QStringLiteral("mirvahs")));
        // Create refused, and nothing was written through the link to its target.
        QVERIFY(!QFileInfo::exists(target));
    }

    void execValue_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << QStringLiteral("/opt/mirvahs/mirvahs") << QStringLiteral("\"/opt/mirvahs/mirvahs\"");
        QTest::newRow("blanks and chinese")
            << QStringLiteral("/home/u/岚鹿 卡匣/mirvahs") << QStringLiteral("\"/home/u/岚鹿 卡匣/mirvahs\"");
        // In plain text the expected value is the path in quotes with each double quote preceded
        // by two backslashes: the first read turns the pair into one backslash, the second read
        // turns backslash-quote into the quote.
        QTest::newRow("double quotes") << QStringLiteral("/a\"q\"/m") << QStringLiteral("\"/a\\\\\"q\\\\\"/m\"");
        QTest::newRow("dollar") << QStringLiteral("/a$HOME/m") << QStringLiteral("\"/a\\\\$HOME/m\"");
        QTest::newRow("backtick") << QStringLiteral("/a`id`/m") << QStringLiteral("\"/a\\\\`id\\\\`/m\"");
        // One backslash in the path becomes four in the value, halved by each of the two reads.
        QTest::newRow("backslash") << QStringLiteral("/a\\b/m") << QStringLiteral("\"/a\\\\\\\\b/m\"");
        // A lone percent would be a field code, so it is doubled.
        QTest::newRow("percent") << QStringLiteral("/a%f/m") << QStringLiteral("\"/a%%f/m\"");
        QTest::newRow("semicolon and single quote") << QStringLiteral("/a;'b'/m") << QStringLiteral("\"/a;'b'/m\"");
    }

    // The installed program's entries name the icon its package puts in the icon theme; a copy
    // of the user's own shows the picture beside it.
    void iconValue()
    {
        // An installed copy names the theme icon; any other copy gives the folder plus
        // "mirvahs.png", with a slash added when the folder has none.
        QCOMPARE(TDesktopEntry::IconValue(true, QStringLiteral("/usr/lib/mirvahs/")), QStringLiteral("mirvahs"));
        QCOMPARE(TDesktopEntry::IconValue(false, QStringLiteral("/home/u/岚鹿 卡匣/")),
                 QStringLiteral("/home/u/岚鹿 卡匣/mirvahs.png"));
        QCOMPARE(TDesktopEntry::IconValue(false, QStringLiteral("/opt/m")), QStringLiteral("/opt/m/mirvahs.png"));
    }

    void execValue()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        const QString value = TDesktopEntry::ExecValue(program);
        QCOMPARE(value, exec);
        // Reading the value back the way a desktop does must give the very program path it was
        // made from.
        QCOMPARE(execProgram(value), program);
    }
};

// No GUI application object is made, so the tests run without a display.
QTEST_GUILESS_MAIN(TstMyFuncs)
#include "tst_myfuncs.moc"
