// Window helpers on the test display: which URLs reach the browser, the work area, centring,
// tool windows and the top-most band.

#include "WindowFuncs.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <QtTest>

class TstWindowFuncs : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    // Stands in for the browser: QDesktopServices hands the URLs of the registered schemes here.
    void openedUrl(const QUrl& url) { FOpened << url.toString(); }

private:
    QStringList FOpened;

private Q_SLOTS:
    void initTestCase()
    {
        const char* schemes[] = {"http", "https", "file", "ftp", "mailto", "javascript", "data", "mirvahs"};
        for (const char* scheme : schemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "openedUrl");
    }

    void cleanupTestCase()
    {
        const char* schemes[] = {"http", "https", "file", "ftp", "mailto", "javascript", "data", "mirvahs"};
        for (const char* scheme : schemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    void openUrl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("opened"); // empty: nothing reaches the desktop
        QTest::newRow("article page") << QStringLiteral("http://127.0.0.1:8765/news/123.html")
                                      << QStringLiteral("http://127.0.0.1:8765/news/123.html");
        QTest::newRow("https") << QStringLiteral("https://hs.example/gl/") << QStringLiteral("https://hs.example/gl/");
        QTest::newRow("blanks around") << QStringLiteral("  https://hs.example/  ")
                                       << QStringLiteral("https://hs.example/");
        QTest::newRow("upper-case scheme")
            << QStringLiteral("HTTP://hs.example/") << QStringLiteral("http://hs.example/");
        QTest::newRow("chinese in the query")
            << QStringLiteral("http://hs.example/s?k=法师") << QStringLiteral("http://hs.example/s?k=法师");
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << QString();
        QTest::newRow("plain path") << QStringLiteral("/usr/bin/xterm") << QString();
        QTest::newRow("command line") << QStringLiteral("xterm -e sh") << QString();
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << QString();
        QTest::newRow("mailto") << QStringLiteral("mailto:a@example.com") << QString();
        QTest::newRow("ftp") << QStringLiteral("ftp://hs.example/x") << QString();
        QTest::newRow("own scheme") << QStringLiteral("mirvahs://open") << QString();
        QTest::newRow("no host") << QStringLiteral("http:///etc/passwd") << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void openUrl()
    {
        QFETCH(QString, text);
        QFETCH(QString, opened);
        FOpened.clear();
        QCOMPARE(TWindowFuncs::OpenURL(text), !opened.isEmpty());
        QCOMPARE(FOpened, opened.isEmpty() ? QStringList() : QStringList{opened});
    }

    void workArea()
    {
        const QRect area = TWindowFuncs::GetWorkArea();
        QVERIFY(!area.isEmpty());
        QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(area));
    }

    void centerOnWorkArea()
    {
        QWidget window;
        window.resize(280, 700);
        TWindowFuncs::CenterOnWorkArea(&window);
        const QRect area = TWindowFuncs::GetWorkArea();
        QCOMPARE(window.pos(), QPoint(area.width() / 2 - 140, area.height() / 2 - 350));
        if (area.width() == 1366)
            QCOMPARE(window.pos().x(), 543);
        TWindowFuncs::CenterOnWorkArea(nullptr);
    }

    void toolWindow()
    {
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setGeometry(100, 120, 280, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TWindowFuncs::SetToolWindow(&window);
        QCOMPARE(window.windowType(), Qt::Tool);
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(window.isVisible());
        QCOMPARE(window.size(), QSize(280, 300));
        const Qt::WindowFlags flags = window.windowFlags();
        TWindowFuncs::SetToolWindow(&window);
        QCOMPARE(window.windowFlags(), flags);
    }

    void topMost_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden") << false;
    }

    void topMost()
    {
        QFETCH(bool, shown);
        QWidget window(nullptr, Qt::FramelessWindowHint | Qt::Tool);
        window.setGeometry(200, 150, 280, 400);
        if (shown) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        const QRect before = window.geometry();

        TWindowFuncs::SetTopMost(&window, true);
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(window.windowType(), Qt::Tool);
        QCOMPARE(window.isVisible(), shown);
        if (shown) {
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        }
        QTRY_COMPARE_WITH_TIMEOUT(window.geometry(), before, 20000);

        TWindowFuncs::SetTopMost(&window, false);
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(window.isVisible(), shown);
        QTRY_COMPARE_WITH_TIMEOUT(window.geometry(), before, 20000);
    }
};

QTEST_MAIN(TstWindowFuncs)
#include "tst_windowfuncs.moc"
