/*
 * Checks the login path piece by piece: the signed login URL and its local-time timestamp, the
 * avatar path, reading the forum's JSON answer, the per-account Config.ini records and their file
 * modes, sealing of scrambled stored passwords, the in-memory session holder, and how a login
 * attempt acts on an answer. initTestCase fixes the time zone, forum host and salt once for all
 * tests. init gives each test a fresh temporary directory with portable paths and cleanup deletes
 * it, so no test sees another's accounts. Answers are handed to TLoginAttempt directly rather than
 * fetched.
 */
#include "AccountStore.h"
#include "AnswerStore.h"
#include "AppPaths.h"
#include "DeploySettings.h"
#include "HsConfig.h"
#include "HsFuncs.h"
#include "HsUserConfig.h"
#include "HsUserLoginManager.h"
#include "LoginAnswer.h"
#include "LoginAttempt.h"
#include "SiteUrls.h"
#include "TestKeyring.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The login URL and its signature, the avatar path, the forum's answer, the account records and
// the session holder.

// JSON written with single quotes, so the test data reads without escapes.
static QByteArray J(const char* text)
{
    // Swaps every single quote for a double quote, so J("{'msg': 0}") gives {"msg": 0}; a quote
    // inside the data would be swapped too.
    return QByteArray(text).replace('\'', '"');
}

class TestLogin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void loginUrl_data();
    void loginUrl();
    void signatureChangesWithTime();
    void timestampIsLocalWallClock();
    void avatarPath_data();
    void avatarPath();
    void answer_data();
    void answer();
    void accountRecordOrder();
    void rememberedPasswordIsProtected();
    void accountListing();
    void memberFilesAreOwnerOnly();
    void legacyPasswordSealedOrDropped_data();
    void legacyPasswordSealedOrDropped();
    void clearOtherAutoLogins();
    void sessionHolder();
    void successWithCachedPicture();
    void refusalAndSilentFailures_data();
    void refusalAndSilentFailures();

private:
    // Recreated by init and dropped by cleanup, so each test starts from an empty directory.
    std::unique_ptr<QTemporaryDir> FDir;
    TAppPaths FPaths;
    TSiteUrls FUrls;
};

// Both FUrls and the expected URLs take the salt and forum host from these, so loginUrl can
// recompute the signature independently.
static const QString Salt = QStringLiteral("Mv7hQ2xLp9Tz4Kc1Rw8Ns3Bd");
static const QString Forum = QStringLiteral("http://127.0.0.1:8766");

static QString md5(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Creates the account folder and writes three keys through THsUserConfig, with chk_SavePwd
// following autoLogin; no PassWord key is written.
static void writeAccount(const TAppPaths& paths, const QString& folder, const QString& name, bool autoLogin)
{
    QVERIFY(QDir().mkpath(paths.UserDir(folder)));
    THsUserConfig config(paths.UserDir(folder));
    QVERIFY(config.WriteBool(QStringLiteral("chk_SavePwd"), autoLogin));
    QVERIFY(config.WriteBool(QStringLiteral("chk_AutoLogin"), autoLogin));
    QVERIFY(config.WriteString(QStringLiteral("UserName"), name));
}

void TestLogin::initTestCase()
{
    // Local time eight hours ahead of UTC, without summer time, for the timestamp test.
    qputenv("TZ", "CST-8");
    // FUrls keeps these settings, and the scrambled-password test reads its key back through
    // Deploy(); only host and salt differ from the defaults.
    TDeploySettings d = TDeploySettings::Defaults();
    d.forumHost = Forum;
    d.loginSalt = Salt;
    FUrls = TSiteUrls(d);
}

void TestLogin::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    FPaths = TAppPaths::Portable(FDir->path());
}

void TestLogin::cleanup()
{
    FDir.reset();
}

// The byte columns hold the name and password as they must be sent; the query columns show those
// bytes percent-encoded one by one in uppercase hex, with letters, digits and ~-._ left as they
// are and a space as %20, not +.
void TestLogin::loginUrl_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("nameBytes"); // GBK
    QTest::addColumn<QByteArray>("passwordBytes");
    QTest::addColumn<QString>("nameQuery");
    QTest::addColumn<QString>("passwordQuery");

    QTest::newRow("ascii") << QStringLiteral("demo") << QStringLiteral("demo123") << QByteArray("demo")
                           << QByteArray("demo123") << QStringLiteral("demo") << QStringLiteral("demo123");
    QTest::newRow("chinese name") << QStringLiteral("玩家小明") << QStringLiteral("xiaoming")
                                  << QByteArray("\xCD\xE6\xBC\xD2\xD0\xA1\xC3\xF7") << QByteArray("xiaoming")
                                  << QStringLiteral("%CD%E6%BC%D2%D0%A1%C3%F7") << QStringLiteral("xiaoming");
    QTest::newRow("reserved characters") << QStringLiteral("a b") << QStringLiteral("&=#+% ~-._") << QByteArray("a b")
                                         << QByteArray("&=#+% ~-._") << QStringLiteral("a%20b")
                                         << QStringLiteral("%26%3D%23%2B%25%20~-._");
}

void TestLogin::loginUrl()
{
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(QByteArray, nameBytes);
    QFETCH(QByteArray, passwordBytes);
    QFETCH(QString, nameQuery);
    QFETCH(QString, passwordQuery);

    // Signature recomputed independently: md5 hex of name bytes, password bytes and the decimal
    // timestamp, then md5 hex of that hex text followed by the salt. For the ascii row the first
    // hash covers demo + demo123 + 1700028800.
    const qint64 t = 1700028800;
    const QString inner = md5(nameBytes + passwordBytes + QByteArray::number(t));
    const QString sign = md5(inner.toLatin1() + Salt.toLatin1());
    const QString expected = Forum + "/plugin.php?id=mirva_game&game=32gx&opt=login&sign=" + sign +
                             "&timestamp=1700028800&username=" + nameQuery + "&password=" + passwordQuery;
    // The parameters must come in exactly this order, since the whole URL is compared as one
    // string.
    QCOMPARE(FUrls.LoginURLAt(userName, password, t), expected);
}

void TestLogin::signatureChangesWithTime()
{
    const QString a = FUrls.LoginURLAt(QStringLiteral("demo"), QStringLiteral("demo123"), 1000);
    QCOMPARE(FUrls.LoginURLAt(QStringLiteral("demo"), QStringLiteral("demo123"), 1000), a);
    const QString b = FUrls.LoginURLAt(QStringLiteral("demo"), QStringLiteral("demo123"), 1001);
    QVERIFY(a != b);
    // The signature is the 32 characters after sign=, the length of an md5 hex digest.
    const auto signOf = [](const QString& url) { return url.section(QStringLiteral("sign="), 1).left(32); };
    QVERIFY(signOf(a) != signOf(b));
}

void TestLogin::timestampIsLocalWallClock()
{
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const qint64 t = THsFuncs::LoginTimestamp();
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    // With TZ eight hours ahead, the login timestamp is the local wall clock read as if it were
    // UTC. It therefore lies 28800 seconds (8 × 3600) beyond the epoch seconds read around it.
    QVERIFY2(t >= before + 28800 && t <= after + 28800, qPrintable(QString::number(t - before)));
    const QString url = FUrls.LoginURL(QStringLiteral("u"), QStringLiteral("p"));
    const qint64 inUrl = url.section(QStringLiteral("timestamp="), 1).section(QLatin1Char('&'), 0, 0).toLongLong();
    // LoginURL reads the clock itself, a moment after t, so its timestamp may be up to two seconds
    // later but never earlier.
    QVERIFY(inUrl >= t && inUrl <= t + 2);
}

// The id is zero-padded to nine digits and cut 3/2/2/2: 12345 becomes 000012345 and so
// 000/01/23/45. A ten-digit id keeps its last nine, so 9876543210 gives 876543210.
void TestLogin::avatarPath_data()
{
    QTest::addColumn<qint64>("userId");
    QTest::addColumn<QString>("path");
    QTest::newRow("12345") << qint64(12345) << QStringLiteral("000/01/23/45");
    QTest::newRow("7") << qint64(7) << QStringLiteral("000/00/00/07");
    QTest::newRow("1024") << qint64(1024) << QStringLiteral("000/00/10/24");
    QTest::newRow("123456789") << qint64(123456789) << QStringLiteral("123/45/67/89");
    QTest::newRow("ten digits lose the first") << qint64(9876543210) << QStringLiteral("876/54/32/10");
}

void TestLogin::avatarPath()
{
    QFETCH(qint64, userId);
    QFETCH(QString, path);
    QCOMPARE(THsFuncs::GetAvatarPath(userId), path);
}

// msg may be a number or a numeric string. 1024 gives Success with that id. Zero or a negative
// value gives Refused only when data carries a message. Every other shape, including text that is
// not a JSON object, is Ignore.
void TestLogin::answer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("userId");
    QTest::addColumn<QString>("message");

    const int ignore = int(TLoginAnswer::Kind::Ignore);
    const int success = int(TLoginAnswer::Kind::Success);
    const int refused = int(TLoginAnswer::Kind::Refused);
    QTest::newRow("number") << QString::fromUtf8(J("{'msg': 1024, 'data': 'ok'}")) << success << 1024 << QString();
    QTest::newRow("string 1024") << QString::fromUtf8(J("{'msg': '1024'}")) << success << 1024 << QString();
    QTest::newRow("refused") << QString::fromUtf8(J("{'msg': 0, 'data': '密码错误'}")) << refused << 0
                             << QStringLiteral("密码错误");
    QTest::newRow("negative refused") << QString::fromUtf8(J("{'msg': '-1', 'data': '账号已锁定'}")) << refused << 0
                                      << QStringLiteral("账号已锁定");
    QTest::newRow("refused without data") << QString::fromUtf8(J("{'msg': 0}")) << ignore << 0 << QString();
    QTest::newRow("no msg") << QString::fromUtf8(J("{'data': 'x'}")) << ignore << 0 << QString();
    QTest::newRow("msg not a number") << QString::fromUtf8(J("{'msg': 'ok', 'data': 'x'}")) << ignore << 0 << QString();
    // 4294968320 is 2^32 + 1024: cut to 32 bits it would read as the success code, so a value out
    // of range must be ignored.
    QTest::newRow("msg beyond 32 bits") << QString::fromUtf8(J("{'msg': 4294968320}")) << ignore << 0 << QString();
    QTest::newRow("empty") << QString() << ignore << 0 << QString();
    QTest::newRow("not JSON") << QStringLiteral("<html>error</html>") << ignore << 0 << QString();
    QTest::newRow("array") << QStringLiteral("[1024]") << ignore << 0 << QString();
}

void TestLogin::answer()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, userId);
    QFETCH(QString, message);
    const TLoginAnswer a = TLoginAnswer::Parse(text);
    QCOMPARE(int(a.kind), kind);
    QCOMPARE(a.userId, userId);
    QCOMPARE(a.message, message);
}

void TestLogin::accountRecordOrder()
{
    // The two flags come back below as savePwd false and autoLogin true. With savePwd false the
    // PassWord key is still written, fourth in order, yet reads back as an empty storedPassword.
    QVERIFY(TAccountStore(FPaths).WriteLoginRecord(1024, QStringLiteral("demo"),
                                                   TestPasswords().Protect(QStringLiteral("demo123")), false, true));
    QFile file(FPaths.UserDir(QStringLiteral("1024")) + "Config.ini");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QStringList keys;
    // Keys are taken from every line holding '=', trimmed, so the test pins down the order in
    // which the keys are written.
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.contains(QLatin1Char('=')))
            keys << line.section(QLatin1Char('='), 0, 0).trimmed();
    QCOMPARE(keys, (QStringList{"chk_SavePwd", "chk_AutoLogin", "UserName", "PassWord"}));
    QVERIFY(!text.contains(QStringLiteral("demo123")));

    TAccountStore::TAccount account;
    QVERIFY(TAccountStore(FPaths).ReadAccount(QStringLiteral("1024"), &account));
    QCOMPARE(account.userName, QStringLiteral("demo"));
    QVERIFY(!account.savePwd);
    QVERIFY(account.autoLogin);
    QCOMPARE(account.storedPassword, QString());
    QCOMPARE(TAccountStore(FPaths).AvatarFile(1024), FPaths.UserDir(QStringLiteral("1024")) + "1024_big.jpg");
    // An id of 0 gets no avatar file name at all.
    QVERIFY(TAccountStore(FPaths).AvatarFile(0).isEmpty());
}

void TestLogin::rememberedPasswordIsProtected()
{
    // With a keyring the password is sealed; without one nothing is remembered. Never plain.
    QVERIFY(TAccountStore(FPaths).WriteLoginRecord(7, QStringLiteral("tester"),
                                                   TestPasswords().Protect(QStringLiteral("test")), true, false));
    TAccountStore::TAccount account;
    QVERIFY(TAccountStore(FPaths).ReadAccount(QStringLiteral("7"), &account));
    QVERIFY(account.savePwd);
    QVERIFY(account.storedPassword != QStringLiteral("test"));
    // Both outcomes pass: an empty storedPassword means nothing was remembered; otherwise it must
    // be sealed and must open with TestPasswords to the clear text.
    if (account.storedPassword.isEmpty())
        qInfo("no keyring: the password is not remembered");
    if (!account.storedPassword.isEmpty()) {
        QVERIFY(TPasswordProtection::IsProtected(account.storedPassword));
        QCOMPARE(TAccountStore::RememberedPassword(account, TestPasswords()), QStringLiteral("test"));
    }
}

// Returns the permission and special bits (mask 07777) of path, or 0 when stat fails, so a missing
// path never matches an expected mode.
static mode_t modeOf(const QString& path)
{
    struct stat st {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

void TestLogin::memberFilesAreOwnerOnly()
{
    // Whatever the umask: User/, its folders and files, the kept answers and the settings are the
    // member's alone, also when an older copy of a file was readable by all.
    const mode_t saved = ::umask(0);
    QVERIFY(TAccountStore(FPaths).WriteLoginRecord(1024, QStringLiteral("demo"),
                                                   TestPasswords().Protect(QStringLiteral("demo123")), true, true));
    const QString answersDir = FDir->filePath(QStringLiteral("User/1024/answers"));
    TAnswerStore answers(answersDir);
    const bool kept = answers.Keep(QStringLiteral("http://h/hs/api/x?page=1"), "{\"data\":[]}");
    // Settings written once readable and writable by all (as an older copy may have left them).
    QFile old(FDir->filePath(QStringLiteral("mirvahs.ini")));
    const bool planted =
        old.open(QIODevice::WriteOnly) && old.write("[Config]\n") > 0 && old.setPermissions(QFile::Permissions(0x6666));
    old.close();
    THsConfig config(FPaths.ConfigFile());
    config.LoadConfig();
    config.Set(&THSConfigVar::HS_HotKey, 5);
    // SaveConfig has to narrow the existing file's mode to 0600, not only create new files that
    // way.
    const bool configSaved = config.SaveConfig();
    ::umask(saved);
    QVERIFY(kept);
    QVERIFY(planted);
    QVERIFY(configSaved);
    const QString user = FPaths.UserRootDir();
    QCOMPARE(modeOf(user), mode_t(0700));
    QCOMPARE(modeOf(TAccountStore(FPaths).AccountDir(1024)), mode_t(0700));
    QCOMPARE(modeOf(TAccountStore(FPaths).AccountDir(1024) + QStringLiteral("Config.ini")), mode_t(0600));
    QCOMPARE(modeOf(answersDir), mode_t(0700));
    for (const QString& name : QDir(answersDir).entryList(QDir::Files))
        QCOMPARE(modeOf(answersDir + QLatin1Char('/') + name), mode_t(0600));
    QCOMPARE(modeOf(FDir->filePath(QStringLiteral("mirvahs.ini"))), mode_t(0600));
}

void TestLogin::legacyPasswordSealedOrDropped_data()
{
    QTest::addColumn<bool>("keyring");
    QTest::newRow("sealed with the keyring key") << true;
    QTest::newRow("dropped without a keyring") << false;
}

void TestLogin::legacyPasswordSealedOrDropped()
{
    // An earlier version stored the password merely scrambled (XOR with the deployment's key).
    QFETCH(bool, keyring);
    // Each character is XORed with the key byte one place further on, wrapping: character i uses
    // key[(i + 1) % size], so character 0 uses key[1].
    const QByteArray key = FUrls.Deploy().legacyPasswordKey;
    QString scrambled = QStringLiteral("demo123");
    for (qsizetype i = 0; i < scrambled.size(); ++i)
        scrambled[i] = QChar(char16_t(scrambled.at(i).unicode() ^ quint8(key.at((i + 1) % key.size()))));
    writeAccount(FPaths, QStringLiteral("1024"), QStringLiteral("demo"), true);
    // Account 7 has no PassWord key, so one record needs sealing and the count is 1.
    writeAccount(FPaths, QStringLiteral("7"), QStringLiteral("other"), false);
    {
        THsUserConfig config(FPaths.UserDir(QStringLiteral("1024")));
        QVERIFY(config.WriteString(QStringLiteral("PassWord"), scrambled));
    }
    const QByteArray sealingKey(32, 'k');
    // The row's flag chooses between a protection whose key function always returns the 32 'k'
    // bytes and a default-constructed one with no key function.
    const TPasswordProtection protection =
        keyring ? TPasswordProtection([sealingKey](bool) { return sealingKey; }) : TPasswordProtection();
    QCOMPARE(TAccountStore(FPaths).SealLegacyPasswords(protection), 1);

    TAccountStore::TAccount account;
    QVERIFY(TAccountStore(FPaths).ReadAccount(QStringLiteral("1024"), &account));
    QFile file(TAccountStore(FPaths).AccountDir(1024) + QStringLiteral("Config.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(!text.contains(scrambled));
    // With a key, the stored value is sealed, opens back to demo123 and both flags stay. Without
    // one, the password is removed and both flags turn off, so the account is no longer marked to
    // log in by itself.
    if (keyring) {
        QVERIFY(TPasswordProtection::IsProtected(account.storedPassword));
        QCOMPARE(TAccountStore::RememberedPassword(account, protection), QStringLiteral("demo123"));
        QVERIFY(account.savePwd && account.autoLogin);
    } else {
        QCOMPARE(account.storedPassword, QString());
        QVERIFY(!account.savePwd && !account.autoLogin);
    }
    // Done once: nothing left to rewrite.
    QCOMPARE(TAccountStore(FPaths).SealLegacyPasswords(protection), 0);
}

void TestLogin::accountListing()
{
    writeAccount(FPaths, QStringLiteral("123456789"), QStringLiteral("玩家小明"), true);
    writeAccount(FPaths, QStringLiteral("1024"), QStringLiteral("demo"), true);
    writeAccount(FPaths, QStringLiteral("7"), QString(), true); // no name: not listed
    QVERIFY(QDir().mkpath(FPaths.UserRootDir() + "/notanid"));
    QVERIFY(QDir().mkpath(FPaths.UserRootDir() + "/55"));

    // Folders are compared as text, so 123456789 sorts before 55. The empty folder 55 and the
    // unnamed account 7 are still listed, while notanid is not.
    QCOMPARE(TAccountStore(FPaths).ListFolders(), (QStringList{"1024", "123456789", "55", "7"}));
    QStringList names;
    // ListAccounts keeps only folders with a name, so 55 and 7 drop out; demo comes first because
    // its folder 1024 sorts first.
    for (const TAccountStore::TAccount& a : TAccountStore(FPaths).ListAccounts())
        names << a.userName;
    QCOMPARE(names, (QStringList{"demo", "玩家小明"}));

    // Two accounts marked: the first in listing order wins.
    TAccountStore::TAccount first;
    QVERIFY(TAccountStore(FPaths).FindAutoLoginAccount(&first));
    QCOMPARE(first.folder, QStringLiteral("1024"));
    // A folder name that climbs out of the user directory is rejected.
    QVERIFY(!TAccountStore(FPaths).ReadAccount(QStringLiteral("../x"), &first));
    QVERIFY(!TAccountStore(FPaths).ReadAccount(QStringLiteral("999"), &first)); // no such folder
}

void TestLogin::clearOtherAutoLogins()
{
    writeAccount(FPaths, QStringLiteral("1024"), QStringLiteral("demo"), true);
    writeAccount(FPaths, QStringLiteral("7"), QStringLiteral("tester"), true);
    writeAccount(FPaths, QStringLiteral("123456789"), QStringLiteral("玩家小明"), true);
    // The list mixes real folders, one that does not exist and one with ../. The real ones other
    // than 1024 lose auto-login while savePwd stays as it was.
    TAccountStore(FPaths).ClearOtherAutoLogins({"1024", "7", "123456789", "4242", "../7"}, 1024);
    TAccountStore::TAccount a;
    QVERIFY(TAccountStore(FPaths).ReadAccount(QStringLiteral("1024"), &a) && a.autoLogin);
    QVERIFY(TAccountStore(FPaths).ReadAccount(QStringLiteral("7"), &a) && !a.autoLogin && a.savePwd);
    QVERIFY(TAccountStore(FPaths).ReadAccount(QStringLiteral("123456789"), &a) && !a.autoLogin);
    QVERIFY(!QFileInfo::exists(FPaths.UserRootDir() + "/4242")); // nothing created
}

void TestLogin::sessionHolder()
{
    // A fresh holder is logged out with id 0, and both default pictures equal the packaged 118 ×
    // 97 artwork.
    THsUserLoginManager session;
    QVERIFY(!session.IsLoggedIn());
    QCOMPARE(session.UserId(), 0);
    QCOMPARE(session.DefaultBigHead().size(), QSize(118, 97));
    const QImage artwork(QStringLiteral(":/skin/avatar_default.png"));
    QVERIFY(!artwork.isNull()); // the program's artwork, not the drawn stand-in
    QCOMPARE(session.DefaultBigHead(), artwork);
    QCOMPARE(session.DefaultSmallHead(), session.DefaultBigHead());

    session.SetMember(QStringLiteral("demo"), 1024, TestPasswords().Protect(QStringLiteral("demo123")));
    session.SetCollectCount(20);
    QVERIFY(session.IsLoggedIn());
    // Logout clears the name and sealed password but keeps the collect count.
    session.Logout();
    QVERIFY(!session.IsLoggedIn());
    QCOMPARE(session.UserName(), QString());
    QCOMPARE(session.SealedPassword(), QString());
    QCOMPARE(session.CollectCount(), 20);

    QImage member(40, 30, QImage::Format_RGB32);
    member.fill(Qt::red);
    session.SetPictures(member);
    QCOMPARE(session.SmallHead(), member);
    // ClearBigPicture keeps the big picture's size but makes it fully transparent, as the zero
    // alpha at (5, 5) shows.
    session.ClearBigPicture();
    QCOMPARE(session.BigHead().size(), QSize(40, 30));
    QCOMPARE(session.BigHead().pixelColor(5, 5).alpha(), 0);
    QCOMPARE(session.SmallHead(), member); // the small one stays
    session.SetDefaultPictures();
    QCOMPARE(session.BigHead(), session.DefaultBigHead());
}

void TestLogin::successWithCachedPicture()
{
    writeAccount(FPaths, QStringLiteral("7"), QStringLiteral("tester"), true);
    QVERIFY(QDir().mkpath(FPaths.UserDir(QStringLiteral("1024"))));
    QImage cached(20, 10, QImage::Format_RGB32);
    cached.fill(Qt::blue);
    QVERIFY(cached.save(TAccountStore(FPaths).AvatarFile(1024), "PNG"));
    // The bytes of the saved PNG, kept to show later that the login used the cached picture
    // without rewriting it.
    const QByteArray cachedBytes = [this] {
        QFile f(TAccountStore(FPaths).AvatarFile(1024));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    THsUserLoginManager session;
    // The folder list {"7", "1024"} names the accounts whose auto-login a successful login clears,
    // all but the one logging in, as account 7 shows below.
    TLoginAttempt attempt(&session, QStringLiteral("demo"), QStringLiteral("demo123"), true, false, {"7", "1024"},
                          TestPasswords(), FPaths, FUrls);
    QSignalSpy finished(&attempt, &TLoginAttempt::finished);
    // The string "1024" must give LoggedIn, emit finished exactly once and write the account
    // record.
    attempt.HandleAnswer(QString::fromUtf8(J("{'msg': '1024'}")));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(attempt.GetResult(), TLoginAttempt::Result::LoggedIn);
    QVERIFY(attempt.RecordWritten());
    QCOMPARE(session.UserId(), 1024);
    QCOMPARE(session.UserName(), QStringLiteral("demo"));
    // The session holds the password sealed, never in clear.
    QVERIFY(TPasswordProtection::IsProtected(session.SealedPassword()));
    QCOMPARE(TestPasswords().Unprotect(session.SealedPassword()), QStringLiteral("demo123"));
    // The session's pictures come from the 20 × 10 cached file, not the 118 × 97 default.
    QCOMPARE(session.BigHead().size(), QSize(20, 10));
    QCOMPARE(session.SmallHead().pixelColor(1, 1), QColor(Qt::blue));

    TAccountStore::TAccount other;
    QVERIFY(TAccountStore(FPaths).ReadAccount(QStringLiteral("7"), &other) && !other.autoLogin);
    QFile f(TAccountStore(FPaths).AvatarFile(1024));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), cachedBytes); // used unchanged
}

void TestLogin::refusalAndSilentFailures_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused") << QString::fromUtf8(J("{'msg': 0, 'data': '用户名或密码错误'}"))
                             << int(TLoginAttempt::Result::Refused) << QStringLiteral("用户名或密码错误");
    // Only a refusal that carries a message becomes Refused with that text; anything TLoginAnswer
    // ignores becomes Failed with no message.
    QTest::newRow("no data") << QString::fromUtf8(J("{'msg': 0}")) << int(TLoginAttempt::Result::Failed) << QString();
    QTest::newRow("empty") << QString() << int(TLoginAttempt::Result::Failed) << QString();
    QTest::newRow("garbage") << QStringLiteral("\x01\x02") << int(TLoginAttempt::Result::Failed) << QString();
}

void TestLogin::refusalAndSilentFailures()
{
    QFETCH(QString, answer);
    QFETCH(int, result);
    QFETCH(QString, message);
    THsUserLoginManager session;
    // An earlier member is set first so the test can tell that neither a refusal nor a failure
    // touches the session.
    session.SetMember(QStringLiteral("earlier"), 55);
    // An empty folder list and a directory with no accounts, so any record written would show up
    // in ListFolders.
    TLoginAttempt attempt(&session, QStringLiteral("demo"), QStringLiteral("bad"), true, true, {}, TestPasswords(),
                          FPaths, FUrls);
    attempt.HandleAnswer(answer);
    QCOMPARE(int(attempt.GetResult()), result);
    QCOMPARE(attempt.RefusalMessage(), message);
    QCOMPARE(session.UserId(), 55); // the session is not changed
    QCOMPARE(session.UserName(), QStringLiteral("earlier"));
    QVERIFY(TAccountStore(FPaths).ListFolders().isEmpty()); // nothing written
}

QTEST_GUILESS_MAIN(TestLogin)
#include "tst_login.moc"
