// The updater's command line on both sides, the version answer and the version comparison.
#include "AppPaths.h"
#include "DeploySettings.h"
#include "HsFuncs.h"
#include "SiteUrls.h"
#include "UpdateArgs.h"
#include "UpdateVersionAnswer.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>

class TestUpdateArgs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void wrongCount_data();
    void wrongCount();
    void versionTextIgnoresLocale();
    void buildThenParse();
    void compareVersions_data();
    void compareVersions();
    void dottedVersions_data();
    void dottedVersions();
    void versionAnswer_data();
    void versionAnswer();
    void startUpdaterPassesSevenArguments_data();
    void startUpdaterPassesSevenArguments();
    void startUpdaterWithoutProgramIsSilent();
};

// The seven updater arguments in their fixed order: version, check URL, zip URL, mode, main window
// handle, show flag and the program to restart. Only the four variable ones are parameters.
static QStringList args(const QString& version, const QString& mode, const QString& window, const QString& show)
{
    return {version,
            QStringLiteral("http://h/down/hs/getver.php"),
            QStringLiteral("http://h/down/hs/mirvahs.zip"),
            mode,
            window,
            show,
            QStringLiteral("/opt/mirvahs/mirvahs")};
}

// Parse tolerates bad fields instead of failing. An unreadable version becomes 0.0, an unreadable
// mode becomes 1, an unreadable or negative handle becomes 0, and show is true only for the exact
// text 1.
void TestUpdateArgs::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<double>("version");
    QTest::addColumn<int>("mode");
    QTest::addColumn<quint64>("window");
    QTest::addColumn<bool>("show");

    QTest::newRow("as launched") << args("1.13", "2", "23068679", "0") << 1.13 << 2 << quint64(23068679) << false;
    QTest::newRow("ask, shown") << args("1.13", "1", "5", "1") << 1.13 << 1 << quint64(5) << true;
    // A numeric mode outside 1 and 2, such as 7, is kept as given rather than reset to 1.
    QTest::newRow("other mode kept") << args("1.13", "7", "5", "1") << 1.13 << 7 << quint64(5) << true;
    QTest::newRow("version not a number") << args("abc", "2", "5", "0") << 0.0 << 2 << quint64(5) << false;
    // The version is read with a full stop only, so 1,13 gives 0.0.
    QTest::newRow("version with a comma") << args("1,13", "2", "5", "0") << 0.0 << 2 << quint64(5) << false;
    QTest::newRow("version empty") << args("", "2", "5", "0") << 0.0 << 2 << quint64(5) << false;
    QTest::newRow("version nan") << args("nan", "2", "5", "0") << 0.0 << 2 << quint64(5) << false;
    QTest::newRow("mode not a number") << args("1.13", "x", "5", "0") << 1.13 << 1 << quint64(5) << false;
    QTest::newRow("mode with decimals") << args("1.13", "2.5", "5", "0") << 1.13 << 1 << quint64(5) << false;
    QTest::newRow("mode empty") << args("1.13", "", "5", "0") << 1.13 << 1 << quint64(5) << false;
    // The handle is read as plain decimal; a 0x prefix makes it unreadable, so it becomes 0.
    QTest::newRow("handle not a number") << args("1.13", "2", "0x10", "0") << 1.13 << 2 << quint64(0) << false;
    QTest::newRow("handle negative") << args("1.13", "2", "-4", "0") << 1.13 << 2 << quint64(0) << false;
    // No trimming is done: a leading space already makes show false.
    QTest::newRow("show only exactly 1") << args("1.13", "2", "5", " 1") << 1.13 << 2 << quint64(5) << false;
    QTest::newRow("show true is not 1") << args("1.13", "2", "5", "true") << 1.13 << 2 << quint64(5) << false;
}

// Every row must still parse, and the two URLs and the program path are copied through unchanged.
void TestUpdateArgs::parse()
{
    QFETCH(QStringList, arguments);
    const std::optional<TUpdateArgs> parsed = TUpdateArgs::Parse(arguments);
    QVERIFY(parsed.has_value());
    QTEST(parsed->curVersion, "version");
    QTEST(parsed->mode, "mode");
    QTEST(parsed->mainWindow, "window");
    QTEST(parsed->showWindow, "show");
    QCOMPARE(parsed->checkUrl, arguments.at(1));
    QCOMPARE(parsed->zipUrl, arguments.at(2));
    QCOMPARE(parsed->restartProgram, arguments.at(6));
}

// Only the count matters here: none, six or eight arguments give no value at all, unlike the
// bad-field rows, which still parse.
void TestUpdateArgs::wrongCount_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QStringList seven = args("1.13", "1", "5", "0");
    QTest::newRow("none") << QStringList();
    QTest::newRow("six") << seven.mid(0, 6);
    QTest::newRow("eight") << (seven + QStringList{QStringLiteral("extra")});
}

void TestUpdateArgs::wrongCount()
{
    QFETCH(QStringList, arguments);
    QVERIFY(!TUpdateArgs::Parse(arguments).has_value());
}

// Both Qt's default locale and the C library's numeric locale are switched, so either way of
// formatting would produce a comma. Both are restored before the comparisons, because a failing
// QCOMPARE returns early and would otherwise leave them set.
void TestUpdateArgs::versionTextIgnoresLocale()
{
    // A German user's locale writes 1,13; the updater reads only a full stop.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const QString text = TUpdateArgs::VersionText(TUpdateArgs::ProgramVersion);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(saved);
    QCOMPARE(text, QStringLiteral("1.13"));
    // Always two decimals: 2.0 gives 2.00.
    QCOMPARE(TUpdateArgs::VersionText(2.0), QStringLiteral("2.00"));
}

// Build writes the numbers as decimal text and keeps the path, with its space and CJK characters,
// as one argument. Parsing that list and building again must give the same list.
void TestUpdateArgs::buildThenParse()
{
    const QStringList built = TUpdateArgs::Build(1.13, QStringLiteral("http://127.0.0.1:8765/down/hs/getver.php"),
                                                 QStringLiteral("http://127.0.0.1:8765/down/hs/mirvahs.zip"), 2,
                                                 quint64(4194311), 0, QStringLiteral("/home/u/卡匣 dir/mirvahs"));
    QCOMPARE(built, (QStringList{"1.13", "http://127.0.0.1:8765/down/hs/getver.php",
                                 "http://127.0.0.1:8765/down/hs/mirvahs.zip", "2", "4194311", "0",
                                 "/home/u/卡匣 dir/mirvahs"}));
    const std::optional<TUpdateArgs> parsed = TUpdateArgs::Parse(built);
    QVERIFY(parsed);
    QCOMPARE(parsed->Build(), built);
}

void TestUpdateArgs::compareVersions_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("newer");
    QTest::newRow("equal") << QByteArray(R"({"ver":1.13})") << false;
    QTest::newRow("lower") << QByteArray(R"({"ver":1.12})") << false;
    QTest::newRow("higher") << QByteArray(R"({"ver":1.14})") << true;
    QTest::newRow("higher as a string") << QByteArray(R"({"ver":"1.14"})") << true;
    QTest::newRow("equal as a string") << QByteArray(R"({"ver":"1.13"})") << false;
    // Part by part as whole numbers, never as a decimal fraction.
    QTest::newRow("third part") << QByteArray(R"({"ver":"1.13.1"})") << true;
    QTest::newRow("zero third part is equal") << QByteArray(R"({"ver":"1.13.0"})") << false;
    // Parts compare as whole numbers: 1.130 is 1 and 130, and 130 > 13, although as a decimal it
    // equals 1.13.
    QTest::newRow("longer part is higher") << QByteArray(R"({"ver":1.130})") << true;
    // 9 < 13, so 1.9 is lower even though it is larger as a decimal.
    QTest::newRow("one digit part is lower") << QByteArray(R"({"ver":1.9})") << false;
    // 013 reads as 13, equal to the current version, so it is not newer.
    QTest::newRow("leading zero") << QByteArray(R"({"ver":"1.013"})") << false;
    QTest::newRow("major step") << QByteArray(R"({"ver":2})") << true;
    // A version that cannot be read is never newer, whatever its JSON type.
    QTest::newRow("string not a number") << QByteArray(R"({"ver":"new"})") << false;
    QTest::newRow("string with a comma") << QByteArray(R"({"ver":"1,14"})") << false;
    QTest::newRow("boolean") << QByteArray(R"({"ver":true})") << false;
}

// order is the sign of CompareVersions(a, b); the slot also checks that the swapped call gives the
// opposite sign.
void TestUpdateArgs::dottedVersions_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("1.10 after 1.9") << "1.10"
                                    << "1.9" << 1;
    QTest::newRow("2.0 after 1.99") << "2.0"
                                    << "1.99" << 1;
    // A missing part counts as zero.
    QTest::newRow("equal with missing part") << "1.13"
                                             << "1.13.0" << 0;
    QTest::newRow("spaces trimmed") << " 1.14 "
                                    << "1.14" << 0;
    // Text that cannot be read sorts below every valid version, even 0.0.
    QTest::newRow("garbage below all") << "x"
                                       << "0.0" << -1;
    QTest::newRow("empty part") << "1..2"
                                << "0" << -1;
    QTest::newRow("sign") << "-1.5"
                          << "0" << -1;
    // A part of twenty nines is refused like unreadable text, so it sorts below 1.2 instead of
    // above it.
    QTest::newRow("huge part refused") << "1.99999999999999999999"
                                       << "1.2" << -1;
}

void TestUpdateArgs::dottedVersions()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    QCOMPARE(TUpdateArgs::CompareVersions(a, b), order);
    QCOMPARE(TUpdateArgs::CompareVersions(b, a), -order);
}

// The answer must parse as Ok before the comparison, so a failure at the status check points at
// the answer parser, not at IsNewer.
void TestUpdateArgs::compareVersions()
{
    QFETCH(QByteArray, answer);
    const TUpdateVersionAnswer parsed = TUpdateVersionAnswer::Parse(answer);
    QCOMPARE(parsed.status, TUpdateVersionAnswer::Status::Ok);
    QTEST(TUpdateArgs::IsNewer(QString::fromUtf8(parsed.versionText), QStringLiteral("1.13")), "newer");
}

// Parse works on the raw body. It keeps the ver value's own text rather than a converted number,
// treats a repeated top-level ver as missing, ignores ver inside nested objects and brackets
// inside strings, and leaves signature empty when sig is absent or not a string.
void TestUpdateArgs::versionAnswer_data()
{
    using S = TUpdateVersionAnswer::Status;
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<S>("status");
    QTest::addColumn<QByteArray>("versionText");
    QTest::addColumn<QString>("signature");

    QTest::newRow("empty") << QByteArray() << S::Empty << QByteArray() << QString();
    QTest::newRow("blank") << QByteArray(" \r\n") << S::Empty << QByteArray() << QString();
    QTest::newRow("not JSON") << QByteArray("<html>502</html>") << S::NotObject << QByteArray() << QString();
    QTest::newRow("array") << QByteArray("[1.14]") << S::NotObject << QByteArray() << QString();
    QTest::newRow("bare number") << QByteArray("1.14") << S::NotObject << QByteArray() << QString();
    QTest::newRow("no ver") << QByteArray(R"({"version":1.14,"sig":"AA=="})") << S::MissingVer << QByteArray()
                            << QString();
    QTest::newRow("ver twice") << QByteArray(R"({"ver":1.12,"ver":1.14})") << S::MissingVer << QByteArray()
                               << QString();
    // The text of 1.140 is kept with its trailing zero, which matters because parts are compared
    // as whole numbers.
    QTest::newRow("number text kept") << QByteArray(R"({ "ver" : 1.140 , "sig":"c2ln"})") << S::Ok
                                      << QByteArray("1.140") << QStringLiteral("c2ln");
    QTest::newRow("string content") << QByteArray(R"({"sig":"c2ln","ver":"1.14"})") << S::Ok << QByteArray("1.14")
                                    << QStringLiteral("c2ln");
    QTest::newRow("nested ver ignored") << QByteArray(R"({"x":{"ver":9},"a":["}"],"ver":1.14})") << S::Ok
                                        << QByteArray("1.14") << QString();
    QTest::newRow("sig not a string") << QByteArray(R"({"ver":1.14,"sig":5})") << S::Ok << QByteArray("1.14")
                                      << QString();
}

// Text fields are compared only for Ok rows; the other rows carry empty values that are not
// checked.
void TestUpdateArgs::versionAnswer()
{
    QFETCH(QByteArray, body);
    const TUpdateVersionAnswer parsed = TUpdateVersionAnswer::Parse(body);
    QTEST(parsed.status, "status");
    if (parsed.status == TUpdateVersionAnswer::Status::Ok) {
        QTEST(parsed.versionText, "versionText");
        QTEST(parsed.signature, "signature");
    }
}

// autoInstall selects mode 2, otherwise mode 1; show is passed through as 0 or 1.
void TestUpdateArgs::startUpdaterPassesSevenArguments_data()
{
    QTest::addColumn<bool>("autoInstall");
    QTest::addColumn<int>("show");
    QTest::addColumn<QString>("mode");
    QTest::newRow("start, asking") << false << 0 << QStringLiteral("1");
    QTest::newRow("start, installing") << true << 0 << QStringLiteral("2");
    QTest::newRow("tray command") << false << 1 << QStringLiteral("1");
}

void TestUpdateArgs::startUpdaterPassesSevenArguments()
{
    QFETCH(bool, autoInstall);
    QFETCH(int, show);
    QFETCH(QString, mode);

    // A stand-in "update" that records its arguments one per line.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    QFile script(dir.filePath(QStringLiteral("update")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script writes its arguments one per line to a temporary file and then renames it, so
    // polling never sees a half-written args.txt.
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\nmv \"$0.tmp\" '" +
                 out.toUtf8() + "'\n");
    script.close();
    // Owner execute permission is needed for the script to be launched.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    TDeploySettings deploy = TDeploySettings::Defaults();
    deploy.downloadHost = QStringLiteral("http://127.0.0.1:8765");
    // The portable folder is the temporary directory, so the update script there is the program
    // launched. Its output is polled for up to ten seconds because the script runs on its own.
    THsFuncs::StartUpdater(TAppPaths::Portable(dir.path() + QLatin1Char('/')), TSiteUrls(deploy), autoInstall,
                           quint64(4194311), show);

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The check and zip URLs come from downloadHost plus fixed paths, and the last argument, the
    // program to restart, is this test binary.
    QCOMPARE(lines, (QStringList{"1.13", "http://127.0.0.1:8765/down/hs/getver.php",
                                 "http://127.0.0.1:8765/down/hs/mirvahs.zip", mode, "4194311", QString::number(show),
                                 QCoreApplication::applicationFilePath()}));
}

void TestUpdateArgs::startUpdaterWithoutProgramIsSilent()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    THsFuncs::StartUpdater(TAppPaths::Portable(dir.path() + QLatin1Char('/')), TSiteUrls(), false, quint64(1),
                           1); // must neither throw nor block
    // With no update program in the folder and default site URLs, nothing may be created there.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("update"))));
}

QTEST_GUILESS_MAIN(TestUpdateArgs)
#include "tst_updateargs.moc"
