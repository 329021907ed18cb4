// The tray icon's bookkeeping over a recording backend (no tray host needed), and once over the
// desktop's own tray when the test display has one.

#include "TrayIcons.h"

#include <QPixmap>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QtTest>

#include <memory>

namespace {

// What the bookkeeping asked of the desktop, in order; it outlives the icon, so that the
// destructor's last call can be seen.
struct TTrayIconLog {
    // Each backend call appended as a short tag: add, remove, icon:set or icon:null, tip:<text>,
    // balloon:<title>|<text>|<ms>.
    QStringList calls;
    // What Add reports. false makes the backend act like a desktop without a notification area.
    bool accept = true;
};

// Records every backend call in the shared log instead of touching the desktop. Press raises the
// backend's mouse message the way the desktop would.
class TRecordingTrayIconBackend : public TTrayIconBackend
{
public:
    explicit TRecordingTrayIconBackend(std::shared_ptr<TTrayIconLog> log) : FLog(std::move(log)) {}

    bool Add() override
    {
        FLog->calls << QStringLiteral("add");
        return FLog->accept;
    }
    void Remove() override { FLog->calls << QStringLiteral("remove"); }
    void SetIcon(const QIcon& icon) override
    {
        // Only whether the icon is null is logged, since the log holds plain text.
        FLog->calls << QStringLiteral("icon:%1").arg(icon.isNull() ? QStringLiteral("null") : QStringLiteral("set"));
    }
    void SetToolTip(const QString& tip) override { FLog->calls << QStringLiteral("tip:") + tip; }
    void ShowMessage(const QString& title, const QString& text, int timeoutMs) override
    {
        FLog->calls << QStringLiteral("balloon:%1|%2|%3").arg(title, text).arg(timeoutMs);
    }

    // Emits mouseMessage so tests can drive the tray's handling of mouse messages directly.
    void Press(int message) { Q_EMIT mouseMessage(message); }

private:
    std::shared_ptr<TTrayIconLog> FLog;
};

// Builds a TTrayIcons over a recording backend. The raw backend pointer is taken before the
// unique_ptr is moved into the tray, so tests can call Press on it only while tray is alive.
struct Fixture {
    // Shared with the backend, so the log stays readable after the tray and its backend are gone.
    std::shared_ptr<TTrayIconLog> log = std::make_shared<TTrayIconLog>();
    TRecordingTrayIconBackend* backend = nullptr;
    std::unique_ptr<TTrayIcons> tray;

    Fixture()
    {
        auto recording = std::make_unique<TRecordingTrayIconBackend>(log);
        backend = recording.get();
        tray = std::make_unique<TTrayIcons>(nullptr, std::move(recording));
    }
};

// A solid 16 × 16 pixmap; icons of different colours give different cache keys, which
// iconOnlyOnChange relies on.
QIcon someIcon(Qt::GlobalColor color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

} // namespace

class TstTrayIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A new tray makes no backend call at all: no add, no icon, no tooltip.
    void startsHidden()
    {
        Fixture f;
        QVERIFY(!f.tray->Visible());
        QVERIFY(!f.tray->IsAdd());
        QVERIFY(f.tray->Icon().isNull());
        QVERIFY(f.tray->Hint().isEmpty());
        QVERIFY(f.log->calls.isEmpty());
    }

    // SetVisible calls the backend only when the wanted state changes. Repeated true or false
    // calls log nothing more, and each off-on cycle adds again, so the count reaches 2.
    void visibleOnlyOnChange()
    {
        Fixture f;
        f.tray->SetVisible(true);
        f.tray->SetVisible(true);
        QCOMPARE(f.log->calls, QStringList{QStringLiteral("add")});
        QVERIFY(f.tray->IsAdd());
        f.tray->SetVisible(false);
        f.tray->SetVisible(false);
        QCOMPARE(f.log->calls, (QStringList{QStringLiteral("add"), QStringLiteral("remove")}));
        QVERIFY(!f.tray->IsAdd());
        f.tray->SetVisible(true);
        QCOMPARE(f.log->calls.count(QStringLiteral("add")), 2);
    }

    // A desktop without a notification area: the icon is wanted but not added, so no balloon.
    void refusedByTheDesktop()
    {
        // Visible reports what was asked and IsAdd what the desktop accepted. Balloons follow
        // IsAdd, so only the add call is logged.
        Fixture f;
        f.log->accept = false;
        f.tray->SetVisible(true);
        QVERIFY(f.tray->Visible());
        QVERIFY(!f.tray->IsAdd());
        f.tray->ShowBalloon(QStringLiteral("隐藏"), QStringLiteral("text"), 1000);
        QCOMPARE(f.log->calls, QStringList{QStringLiteral("add")});
    }

    void balloonOnlyWhileShown_data()
    {
        QTest::addColumn<QList<bool>>("visibleSteps");
        QTest::addColumn<bool>("shown");
        QTest::newRow("never made visible") << QList<bool>{} << false;
        QTest::newRow("right after SetVisible(true)") << QList<bool>{true} << true;
        QTest::newRow("after SetVisible(false)") << QList<bool>{true, false} << false;
        QTest::newRow("shown again") << QList<bool>{true, false, true} << true;
    }

    // The log is cleared after the visibility steps, so only what ShowBalloon itself sent is
    // compared.
    void balloonOnlyWhileShown()
    {
        QFETCH(QList<bool>, visibleSteps);
        QFETCH(bool, shown);
        Fixture f;
        for (const bool visible : visibleSteps)
            f.tray->SetVisible(visible);
        f.log->calls.clear();
        f.tray->ShowBalloon(QStringLiteral("隐藏"), QStringLiteral("卡匣已经隐藏到托盘了，如果要显示点击图标即可！"),
                            1000);
        const QStringList expected =
            shown ? QStringList{QStringLiteral("balloon:隐藏|卡匣已经隐藏到托盘了，如果要显示点击图标即可！|1000")}
                  : QStringList{};
        QCOMPARE(f.log->calls, expected);
    }

    // Cut counts UTF-16 units but never splits a surrogate pair. With 62 letters, a two-unit
    // character would reach 64 units against a limit of 63, so it is dropped and 62 units remain.
    // With 61 letters the pair ends exactly at 63 and is kept.
    void cuts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        const QString pair = QStringLiteral("\U0001F0A1");
        QTest::newRow("shorter") << QStringLiteral("abc") << 127 << QStringLiteral("abc");
        QTest::newRow("exactly") << QString(127, QLatin1Char('a')) << 127 << QString(127, QLatin1Char('a'));
        QTest::newRow("200 to 127") << QString(200, QLatin1Char('a')) << 127 << QString(127, QLatin1Char('a'));
        // Length is in UTF-16 units, not bytes: 100 CJK characters cut to 63 keep 63 characters.
        QTest::newRow("chinese") << QString(100, QChar(0x6cd5)) << 63 << QString(63, QChar(0x6cd5));
        // A character of two UTF-16 units across the limit is left out whole.
        QTest::newRow("pair across the limit")
            << QString(62, QLatin1Char('a')) + pair + QStringLiteral("b") << 63 << QString(62, QLatin1Char('a'));
        QTest::newRow("pair before the limit") << QString(61, QLatin1Char('a')) + pair + QStringLiteral("bc") << 63
                                               << QString(61, QLatin1Char('a')) + pair;
    }

    void cuts()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(QString, expected);
        QCOMPARE(TTrayIcons::Cut(text, length), expected);
    }

    // Hint keeps the full 200-character text while the backend gets only the first 127. The second
    // identical SetHint sends nothing, and the later different one sends one more tip.
    void hintIsCutAndSetOnlyOnChange()
    {
        Fixture f;
        const QString hint = QString(100, QLatin1Char('a')) + QString(100, QLatin1Char('b'));
        f.tray->SetHint(hint);
        f.tray->SetHint(hint);
        QCOMPARE(f.tray->Hint(), hint);
        QCOMPARE(f.log->calls, QStringList{QStringLiteral("tip:") + hint.left(127)});
        f.tray->SetHint(QStringLiteral("岚鹿卡匣"));
        QCOMPARE(f.log->calls.last(), QStringLiteral("tip:岚鹿卡匣"));
        QCOMPARE(f.log->calls.size(), 2);
    }

    void balloonTextsAreCut()
    {
        Fixture f;
        f.tray->SetVisible(true);
        f.log->calls.clear();
        // The title is cut to 63 units and the text to 255: 100 t's become 63 and 300 x's become
        // 255. The timeout passes through unchanged.
        f.tray->ShowBalloon(QString(100, QLatin1Char('t')), QString(300, QLatin1Char('x')), 1500);
        QCOMPARE(f.log->calls, QStringList{QStringLiteral("balloon:%1|%2|1500")
                                               .arg(QString(63, QLatin1Char('t')), QString(255, QLatin1Char('x')))});
    }

    void iconOnlyOnChange()
    {
        Fixture f;
        const QIcon red = someIcon(Qt::red);
        f.tray->SetIcon(red);
        f.tray->SetIcon(red);
        QCOMPARE(f.log->calls, QStringList{QStringLiteral("icon:set")});
        f.tray->SetIcon(someIcon(Qt::blue));
        QCOMPARE(f.log->calls.size(), 2);
        // The stored icon follows the latest change, compared by cache key.
        QVERIFY(f.tray->Icon().cacheKey() != red.cacheKey());
    }

    void destructorRemoves_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true;
        QTest::newRow("never shown") << false;
    }

    // Destroying the tray ends with a remove call whether or not the icon was ever added. The
    // shared log outlives the tray, so the call can be seen.
    void destructorRemoves()
    {
        QFETCH(bool, shown);
        Fixture f;
        f.tray->SetVisible(shown);
        f.tray.reset();
        QCOMPARE(f.log->calls.last(), QStringLiteral("remove"));
    }

    // Each row pairs a raw message number with how many left and right signals it must raise.
    // trayMessage fires once for every message.
    void mouseMessages_data()
    {
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::newRow("left button down") << 513 << 1 << 0;
        QTest::newRow("right button down") << 516 << 0 << 1;
        QTest::newRow("other") << 512 << 0 << 0;
    }

    void mouseMessages()
    {
        QFETCH(int, message);
        QFETCH(int, left);
        QFETCH(int, right);
        Fixture f;
        QSignalSpy any(f.tray.get(), &TTrayIcons::trayMessage);
        QSignalSpy leftSpy(f.tray.get(), &TTrayIcons::leftButtonDown);
        QSignalSpy rightSpy(f.tray.get(), &TTrayIcons::rightButtonDown);
        // Goes through the backend pointer the fixture kept before handing the backend to the
        // tray.
        f.backend->Press(message);
        QCOMPARE(any.size(), 1);
        QCOMPARE(any.first().first().toInt(), message);
        QCOMPARE(leftSpy.size(), left);
        QCOMPARE(rightSpy.size(), right);
    }

    // The desktop's tray of the test display (a tray host runs there).
    void systemTray()
    {
        // The tray host of the test session may still be starting.
        if (!QTest::qWaitFor([]() { return QSystemTrayIcon::isSystemTrayAvailable(); }, 5000))
            QSKIP("no notification area on this display");
        // Built with only a window, so this runs against the desktop's real tray instead of the
        // recording backend, and Window must report that widget.
        QWidget window;
        TTrayIcons tray(&window);
        QCOMPARE(tray.Window(), &window);
        tray.SetIcon(someIcon(Qt::green));
        tray.SetHint(QStringLiteral("岚鹿卡匣"));
        tray.SetVisible(true);
        // Only the desktop's acceptance is checked; whether the balloon appears cannot be observed
        // here.
        QVERIFY(tray.IsAdd());
        tray.ShowBalloon(QStringLiteral("登录"), QStringLiteral("someone 会员，欢迎回来！"), 1000);
        tray.SetVisible(false);
        QVERIFY(!tray.IsAdd());
    }
};

// QTEST_MAIN creates a full application, because systemTray needs a widget and the real tray.
QTEST_MAIN(TstTrayIcons)
#include "tst_trayicons.moc"
