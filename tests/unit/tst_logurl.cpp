/*
 * Tests TLogUrl's two masking functions with data-driven rows. Safe takes a URL and returns the
 * text to show in logs, with credential and member-identifying query values replaced by *** and
 * login calls replaced by a placeholder. SafePath masks the numeric account folder under User in a
 * file path. Each _data slot builds a table of input and expected output, and the slot of the same
 * name fetches one row at a time and compares.
 */
#include "LogUrl.h"

#include <QTest>

class TestLogUrl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void safe_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("shown");
        // Rows that expect the whole URL to disappear compare against this constant, so they hold
        // whatever text TLogUrl puts there.
        const QString login = QLatin1String(TLogUrl::LoginPlaceholder);
        QTest::newRow("plain") << "https://api.example/cards/1.png"
                               << "https://api.example/cards/1.png";
        QTest::newRow("harmless query") << "http://h/x?page=2&pf=3"
                                        << "http://h/x?page=2&pf=3";
        // Each key keeps its place and only its value is replaced. An empty value, as with token
        // here, is masked too, while page is not on the list and keeps its value.
        QTest::newRow("credentials") << "http://h/api?serial=2014031100132&sign=3f9a&token=&page=1"
                                     << "http://h/api?serial=***&sign=***&token=***&page=1";
        // What tells who the member is or what the member searched for.
        QTest::newRow("search keyword") << "http://h/api/search?keyword=%E6%B3%95%E5%B8%88&page=1&sign=9"
                                        << "http://h/api/search?keyword=***&page=1&sign=***";
        // Keys are matched whole and without regard to case: uid, g_uid and UID are masked, while
        // deck keeps its value.
        QTest::newRow("member ids") << "http://h/api/collect?uid=1024&g_uid=77&deck=5&UID=3"
                                    << "http://h/api/collect?uid=***&g_uid=***&deck=5&UID=***";
        QTest::newRow("upper-case and encoded keys") << "http://h/a?SIGN=ab&%73erial=12"
                                                     << "http://h/a?SIGN=***&%73erial=***";
        // A bare key gains =***, so the output still shows that the key was present.
        QTest::newRow("key without value") << "http://h/a?token"
                                           << "http://h/a?token=***";
        // The fragment is removed rather than masked, so a second copy of a key after # never
        // reaches the log.
        QTest::newRow("fragment dropped") << "http://h/a?sign=1#sign=2"
                                          << "http://h/a?sign=***";
        // Any sign of a login, such as opt=login in any case or a password key in any case,
        // replaces the whole URL, not just the matching values.
        QTest::newRow("login call") << "https://bbs.h/plugin.php?id=g&opt=login&sign=1&username=a&password=b" << login;
        QTest::newRow("password anywhere") << "http://h/x?Password=secret" << login;
        QTest::newRow("login without password") << "http://h/plugin.php?opt=LOGIN" << login;
        // User info before the host is removed, and the query after it is kept.
        QTest::newRow("user info") << "http://ann:secret@h/x?a=1"
                                   << "http://h/x?a=1";
        QTest::newRow("empty") << QString() << QString();
        // Text that does not parse as a URL still has its query-like part masked, so callers need
        // not check their input first.
        QTest::newRow("no URL at all") << "not a url?sign=1"
                                       << "not a url?sign=***";
    }

    void safe()
    {
        QFETCH(QString, url);
        QFETCH(QString, shown);
        QCOMPARE(TLogUrl::Safe(url), shown);
    }

    // File paths in warnings: an account folder's member id is masked as in URLs.
    void safePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        // Only the segment directly after User is masked, and only when it is all digits. The abc
        // row below stays as it is.
        QTest::newRow("settings of an account") << "/opt/m/User/1024/Config.ini"
                                                << "/opt/m/User/***/Config.ini";
        // Inside the account folder, a file name that begins with the same id is masked as well,
        // giving ***_big.jpg.
        QTest::newRow("member picture") << "/home/p/.local/share/mirvahs/User/123456789/123456789_big.jpg"
                                        << "/home/p/.local/share/mirvahs/User/***/***_big.jpg";
        QTest::newRow("the folder itself") << "/m/User/7/"
                                           << "/m/User/***/";
        // No leading slash and no following segment are needed for the match.
        QTest::newRow("relative, no end") << "User/7"
                                          << "User/***";
        // A file one folder deeper keeps its digits, even when they equal the id.
        QTest::newRow("the id deeper down kept") << "/m/User/7/x/7.png"
                                                 << "/m/User/***/x/7.png";
        QTest::newRow("not an account folder") << "/m/User/abc/Config.ini"
                                               << "/m/User/abc/Config.ini";
        // Digits under any folder other than User are left alone.
        QTest::newRow("another folder's digits") << "/m/Data/card/1024.png"
                                                 << "/m/Data/card/1024.png";
        QTest::newRow("empty") << QString() << QString();
    }

    void safePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        QCOMPARE(TLogUrl::SafePath(path), shown);
    }
};

QTEST_GUILESS_MAIN(TestLogUrl)
#include "tst_logurl.moc"
