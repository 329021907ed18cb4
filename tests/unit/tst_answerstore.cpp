// The kept answers for the offline view: keys without credentials, damaged files read as none,
// the shared 8 MB cap with the oldest answers dropped first, and each member's own folder.
#include "AnswerStore.h"
#include "AppPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using TDamage = std::function<QByteArray(const QByteArray&)>;
Q_DECLARE_METATYPE(TDamage)

namespace {

const QString Host = QStringLiteral("http://127.0.0.1:8080");
const QString Credentials = QStringLiteral("&serial=1234567890123&sign=0123456789abcdef0123456789abcdef&token=");

QString deckListUrl(int pf, int page)
{
    return Host +
           QStringLiteral("/hs/api/group/data?group_id=&pf_id=%1&page=%2&pagesize=&ignore=content&c_num=1")
               .arg(pf)
               .arg(page) +
           Credentials;
}

QDateTime at(int minutes)
{
    return QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC).addSecs(qint64(minutes) * 60);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class TestAnswerStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void requestKey_data();
    void requestKey();
    void keepAndFind();
    void noCredentialsOnDisk();
    void damagedFiles_data();
    void damagedFiles();
    void capDropsOldestFirst();
    void capIsSharedWithMembers();
    void tooLargeOrUnwritable();
    void memberFolders();
    void offlineMark();

private:
    QString Folder() const { return FDir->path() + QStringLiteral("/Data/Answers"); }
    std::unique_ptr<QTemporaryDir> FDir;
    TAppPaths FPaths;
};

void TestAnswerStore::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    FPaths = TAppPaths::Portable(FDir->path());
}

void TestAnswerStore::cleanup()
{
    FDir.reset();
}

void TestAnswerStore::requestKey_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("key");

    QTest::newRow("credentials at the end")
        << deckListUrl(3, 2) << Host + "/hs/api/group/data?group_id=&pf_id=3&page=2&pagesize=&ignore=content&c_num=1";
    QTest::newRow("credentials in the middle, uid kept")
        << Host + "/hs/api/collection/data?serial=1&group_id=&sign=x&pf_id=&token=t&uid=12345"
        << Host + "/hs/api/collection/data?group_id=&pf_id=&uid=12345";
    QTest::newRow("user information and fragment dropped")
        << "http://user:secret@127.0.0.1:8080/hs/api/video/data?page=1#top" << Host + "/hs/api/video/data?page=1";
    QTest::newRow("a bar in the query, as the article lists send it")
        << Host + "/hs/api/posts/data?posts_id=&type=2&pagesize=13&ignore=content|description&serial=1&sign=s&token="
        << Host + "/hs/api/posts/data?posts_id=&type=2&pagesize=13&ignore=content%7Cdescription";
    QTest::newRow("relative") << "/hs/api/group/data?page=1" << QString();
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("not a URL") << "http://[bad" << QString();
}

void TestAnswerStore::requestKey()
{
    QFETCH(QString, url);
    QFETCH(QString, key);
    QCOMPARE(TAnswerStore::RequestKey(url), key);
}

void TestAnswerStore::keepAndFind()
{
    const TAnswerStore store = TAnswerStore::ForLists(FPaths);
    QCOMPARE(store.Folder(), Folder());
    QVERIFY(!store.Find(deckListUrl(1, 1)).found);

    // Bodies are kept byte for byte, blank lines and zero bytes included.
    const QByteArray body = QByteArray("{\"total_rows\":1,\n\n\"data\":[]}\0tail", 33);
    QVERIFY(store.Keep(deckListUrl(1, 1), body, at(5)));
    TAnswerStore::TKept kept = store.Find(deckListUrl(1, 1));
    QVERIFY(kept.found);
    QCOMPARE(kept.body, body);
    QCOMPARE(kept.keptAt, at(5));

    // The same request with other credentials is the same answer; another page is not.
    QVERIFY(store.Find(deckListUrl(1, 1).replace("sign=0123", "sign=9999")).found);
    QVERIFY(!store.Find(deckListUrl(1, 2)).found);

    // The next good answer replaces the kept one.
    QVERIFY(store.Keep(deckListUrl(1, 1), "{\"total_rows\":0}", at(9)));
    kept = store.Find(deckListUrl(1, 1));
    QCOMPARE(kept.body, QByteArray("{\"total_rows\":0}"));
    QCOMPARE(kept.keptAt, at(9));
    QCOMPARE(QDir(Folder()).entryList(QDir::Files).size(), 1);
}

void TestAnswerStore::noCredentialsOnDisk()
{
    const TAnswerStore store = TAnswerStore::ForLists(FPaths);
    QVERIFY(store.Keep(deckListUrl(2, 1), "{}", at(0)));
    const QByteArray bytes = readAll(store.FileFor(deckListUrl(2, 1)));
    QVERIFY(bytes.contains("pf_id=2&page=1"));
    QVERIFY(!bytes.contains("1234567890123"));
    QVERIFY(!bytes.contains("0123456789abcdef"));
    QVERIFY(!bytes.contains("serial"));
    QVERIFY(!bytes.contains("sign="));
}

void TestAnswerStore::damagedFiles_data()
{
    QTest::addColumn<TDamage>("damage");

    QTest::newRow("empty file") << TDamage([](const QByteArray&) { return QByteArray(); });
    QTest::newRow("cut in the header") << TDamage([](const QByteArray& b) { return b.left(30); });
    QTest::newRow("cut in the body") << TDamage([](const QByteArray& b) { return b.left(b.size() - 3); });
    QTest::newRow("bytes added") << TDamage([](const QByteArray& b) { return b + "x"; });
    QTest::newRow("body garbled") << TDamage([](const QByteArray& b) {
        QByteArray c = b;
        c[c.size() - 5] = char(c.at(c.size() - 5) ^ 0x20);
        return c;
    });
    QTest::newRow("older format") << TDamage(
        [](const QByteArray& b) { return QByteArray(b).replace("mirvahs-answer 1\n", "mirvahs-answer 0\n"); });
    QTest::newRow("no header at all") << TDamage([](const QByteArray&) { return QByteArray("{\"total_rows\":3}"); });
    QTest::newRow("kept time garbled") << TDamage(
        [](const QByteArray& b) { return QByteArray(b).replace("kept 17", "kept x7"); });
    QTest::newRow("size garbled") << TDamage(
        [](const QByteArray& b) { return QByteArray(b).replace("size 26", "size 25"); });
    QTest::newRow("header lines swapped") << TDamage([](const QByteArray& b) {
        QList<QByteArray> lines = b.split('\n');
        std::swap(lines[2], lines[3]);
        return lines.join('\n');
    });
    // Another request's file copied over this one's name.
    QTest::newRow("another request") << TDamage([](const QByteArray&) {
        return TAnswerStore::Serialize(TAnswerStore::RequestKey(deckListUrl(4, 4)), "{\"total_rows\":1,\"data\":[]}",
                                       at(1));
    });
    QTest::newRow("binary noise") << TDamage([](const QByteArray& b) {
        QByteArray noise(b.size(), '\0');
        for (int i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 131 + 7) & 0xFF);
        return noise;
    });
}

void TestAnswerStore::damagedFiles()
{
    QFETCH(TDamage, damage);
    const TAnswerStore store = TAnswerStore::ForLists(FPaths);
    const QString url = deckListUrl(5, 1);
    QVERIFY(store.Keep(url, "{\"total_rows\":1,\"data\":[]}", at(0)));
    const QString file = store.FileFor(url);
    const QByteArray good = readAll(file);
    QVERIFY(store.Find(url).found);

    QVERIFY(writeAll(file, damage(good)));
    const TAnswerStore::TKept kept = store.Find(url);
    QVERIFY(!kept.found);
    QVERIFY(kept.body.isEmpty());
    // A good answer still replaces the damaged file.
    QVERIFY(store.Keep(url, "{}", at(2)));
    QCOMPARE(store.Find(url).body, QByteArray("{}"));
}

void TestAnswerStore::capDropsOldestFirst()
{
    const TAnswerStore store = TAnswerStore::ForLists(FPaths);
    const QByteArray mebibyte(1024 * 1024, 'a');
    // Kept times out of writing order: the order of dropping follows the kept time.
    const QList<int> minutes = {30, 10, 50, 20, 40, 70, 60};
    for (int i = 0; i < minutes.size(); ++i)
        QVERIFY(store.Keep(deckListUrl(1, minutes.at(i)), mebibyte, at(minutes.at(i))));
    QVERIFY(store.UsedBytes() <= TAnswerStore::DefaultCapBytes);
    QCOMPARE(QDir(Folder()).entryList(QDir::Files).size(), 7);

    // An eighth and ninth answer do not fit beside the seven: the two kept longest ago go.
    QVERIFY(store.Keep(deckListUrl(1, 80), mebibyte, at(80)));
    QVERIFY(store.Keep(deckListUrl(1, 5), mebibyte, at(5)));
    QVERIFY(store.UsedBytes() <= TAnswerStore::DefaultCapBytes);
    QCOMPARE(QDir(Folder()).entryList(QDir::Files).size(), 7);
    for (const int gone : {10, 20})
        QVERIFY2(!store.Find(deckListUrl(1, gone)).found, qPrintable(QString::number(gone)));
    for (const int kept : {5, 30, 40, 50, 60, 70, 80})
        QVERIFY2(store.Find(deckListUrl(1, kept)).found, qPrintable(QString::number(kept)));

    // A damaged file goes before any readable one, even the oldest; files that are not ours are
    // never touched.
    QVERIFY(writeAll(store.FileFor(deckListUrl(1, 80)), "garbage"));
    const QStringList notOurs = {QStringLiteral("notes.txt"), QString(64, QLatin1Char('A')) + ".answer",
                                 QString(63, QLatin1Char('a')) + ".answer", QString(64, QLatin1Char('a')) + ".answer~"};
    for (const QString& name : notOurs)
        QVERIFY(writeAll(Folder() + "/" + name, "mine"));
    QVERIFY(store.Keep(deckListUrl(2, 1), mebibyte, at(90)));
    QVERIFY(QFile::exists(store.FileFor(deckListUrl(1, 80))));
    QVERIFY(store.Keep(deckListUrl(2, 2), mebibyte, at(91)));
    QVERIFY(!QFile::exists(store.FileFor(deckListUrl(1, 80))));
    QVERIFY(!store.Find(deckListUrl(1, 5)).found);
    QVERIFY(store.Find(deckListUrl(1, 30)).found);
    for (const QString& name : notOurs)
        QCOMPARE(readAll(Folder() + "/" + name), QByteArray("mine"));

    // Replacing an answer counts its new size only.
    QVERIFY(store.Keep(deckListUrl(2, 2), mebibyte, at(92)));
    QVERIFY(store.Find(deckListUrl(1, 30)).found);
    QVERIFY(store.UsedBytes() <= TAnswerStore::DefaultCapBytes);
}

void TestAnswerStore::capIsSharedWithMembers()
{
    QVERIFY(QDir().mkpath(FPaths.UserDir("777")));
    const TAnswerStore member = TAnswerStore::ForMember(FPaths, "777");
    const QByteArray big(3 * 1024 * 1024, 'm');
    const QString collection =
        Host + "/hs/api/collection/data?group_id=&pf_id=&page=1&pagesize=15&uid=777" + Credentials;
    QVERIFY(member.Keep(collection, big, at(1)));

    const TAnswerStore lists = TAnswerStore::ForLists(FPaths);
    QVERIFY(lists.Keep(deckListUrl(1, 1), big, at(2)));
    QVERIFY(lists.Keep(deckListUrl(1, 2), big, at(3)));
    // Nine mebibytes in all would pass the cap: the member's older answer made room.
    QVERIFY(!member.Find(collection).found);
    QVERIFY(lists.Find(deckListUrl(1, 1)).found);
    QVERIFY(lists.UsedBytes() <= TAnswerStore::DefaultCapBytes);
    QCOMPARE(lists.UsedBytes(), member.UsedBytes());
}

void TestAnswerStore::tooLargeOrUnwritable()
{
    const TAnswerStore small(Folder(), {}, 1000);
    QVERIFY(small.Keep(deckListUrl(1, 1), QByteArray(500, 'x'), at(0)));
    QVERIFY(!small.Keep(deckListUrl(1, 2), QByteArray(1000, 'x'), at(1)));
    QVERIFY(small.Find(deckListUrl(1, 1)).found);

    // A folder that is a file.
    QVERIFY(writeAll(FDir->path() + "/blocked", "x"));
    const TAnswerStore blocked(FDir->path() + "/blocked");
    QVERIFY(!blocked.Keep(deckListUrl(1, 1), "{}", at(0)));
    QVERIFY(!blocked.Find(deckListUrl(1, 1)).found);

    // No kept answer for a URL that is none, nor at a time before 1970.
    QVERIFY(!small.Keep("not a url", "{}", at(0)));
    QVERIFY(!small.Keep(deckListUrl(1, 3), "{}", QDateTime()));
    QVERIFY(!small.Keep(deckListUrl(1, 3), "{}", QDateTime(QDate(1960, 1, 1), QTime(0, 0), Qt::UTC)));
}

void TestAnswerStore::memberFolders()
{
    const QString collection = Host + "/hs/api/collection/data?page=1&uid=42" + Credentials;
    const TAnswerStore member = TAnswerStore::ForMember(FPaths, "42");
    QCOMPARE(member.Folder(), FPaths.UserDir("42") + "Answers");
    QVERIFY(member.Keep(collection, "{\"mine\":1}", at(0)));
    QVERIFY(QFile::exists(member.FileFor(collection)));
    QVERIFY(member.FileFor(collection).startsWith(FPaths.UserDir("42")));

    // Another member and the public store do not see it.
    QVERIFY(!TAnswerStore::ForMember(FPaths, "43").Find(collection).found);
    QVERIFY(!TAnswerStore::ForLists(FPaths).Find(collection).found);
    QVERIFY(TAnswerStore::AllFolders(FPaths).contains(member.Folder()));

    // An id that is no plain number keeps nothing anywhere.
    for (const QString& bad : {QString(), QStringLiteral("../42"), QStringLiteral("42/x"), QStringLiteral("-1")}) {
        const TAnswerStore none = TAnswerStore::ForMember(FPaths, bad);
        QVERIFY(none.Folder().isEmpty());
        QVERIFY(!none.Keep(collection, "{}", at(0)));
        QVERIFY(!none.Find(collection).found);
    }
}

void TestAnswerStore::offlineMark()
{
    const QDateTime local(QDate(2024, 5, 1), QTime(9, 7), Qt::LocalTime);
    QCOMPARE(TAnswerStore::OfflineMark(local.toUTC()), QStringLiteral("离线 · 更新于 09:07"));
}

QTEST_APPLESS_MAIN(TestAnswerStore)
#include "tst_answerstore.moc"
