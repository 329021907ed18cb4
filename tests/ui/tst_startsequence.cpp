#include "AccountStore.h"
#include "DesktopIntegration.h"
#include "ExpectNothing.h"
#include "MainPanelTestEnv.h"
#include "MainPanelTestSite.h"
#include "MirvahsApp.h"
#include "PanelHotKey.h"
#include "TestKeyring.h"
#include "TrayIcons.h"
#include "uMain.h"
#include "uStart.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// The program's start as a whole: the windows' creation work in its order, what is on the
// screen when the event loop starts, and the requests the start sends.
class TestStartSequence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startsInOrder();
    void hotKeyWhileKeyringAnswers();

private:
    QStringList UpdateCalls() const;

    TMainPanelTestEnv FEnv;
    TMainPanelTestSite FSite;
    QString FUpdateCalls;
};

// Records the top-level windows in the order they are first shown.
class TShowRecorder : public QObject
{
public:
    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow() && !shown.contains(widget->objectName()))
            shown << widget->objectName();
        return false;
    }
};

void TestStartSequence::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(FEnv.Setup());
    QVERIFY(FSite.Start(FEnv.AppDir()));
    // An updater stand-in that writes down how it was started.
    FUpdateCalls = FEnv.AppDir() + QStringLiteral("update-calls.txt");
    QFile updater(FEnv.AppDir() + QStringLiteral("update"));
    QVERIFY(updater.open(QIODevice::WriteOnly));
    updater.write("#!/bin/sh\necho \"$4 $5 $6\" >> '" + QFile::encodeName(FUpdateCalls) + "'\n");
    updater.close();
    updater.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QStringList TestStartSequence::UpdateCalls() const
{
    QFile file(FUpdateCalls);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestStartSequence::startsInOrder()
{
    // A member marked for the automatic login, when a keyring can keep the password.
    const TPasswordProtection passwords = TestPasswords();
    const bool keyring = !passwords.Protect(QStringLiteral("probe")).isEmpty();
    if (keyring)
        QVERIFY(TAccountStore(FSite.Paths())
                    .WriteLoginRecord(1024, QStringLiteral("demo"), passwords.Protect(QStringLiteral("demo123")), true,
                                      true));

    TShowRecorder recorder;
    qApp->installEventFilter(&recorder);
    TMirvahsApp app(FSite.Paths(), FSite.Deploy());
    app.Start();

    // When the event loop starts: only the start window is up; the panel is placed, hidden.
    QCOMPARE(recorder.shown, QStringList({QStringLiteral("frm_Start")}));
    QVERIFY(app.StartWindow()->isVisible());
    QVERIFY(!app.MainPanel()->isVisible());
    QCOMPARE(app.MainPanel()->width(), Tfrm_HsMain::PanelWidth);
    QVERIFY(app.MainPanel()->winId() != 0);
    // Its pages wait for it to be shown.
    QVERIFY(!app.MainPanel()->PagesBuilt());
    // The panel's creation work is done: folders, tray icon (not up yet), menu, desktop entry.
    for (const char* dir : {"User", "Data", "Data/card", "Data/pf", "Data/Slide"})
        QVERIFY2(QFileInfo(FEnv.AppDir() + QLatin1String(dir)).isDir(), dir);
    QVERIFY(app.Desktop()->TrayIcon());
    QVERIFY(!app.Desktop()->TrayIcon()->Visible());
    QVERIFY(app.Desktop()->TrayPopupMenu());
    QVERIFY(QFileInfo::exists(FEnv.DesktopDir() + QStringLiteral("岚鹿卡匣.desktop")));
    // Nothing was started before the event loop runs: the update check waits for it.
    QVERIFY(UpdateCalls().isEmpty());

    // The update check: mode 1, the program's message window, hidden.
    QTRY_COMPARE_WITH_TIMEOUT(UpdateCalls().size(), 1, 20000);
    QCOMPARE(UpdateCalls().first(), QStringLiteral("1 %1 0").arg(app.Desktop()->UpdaterWindow()));

    // The requests of the start: the class names (the panel), the slides and headlines (the start
    // window) and the automatic login, each once; the deck list waits for the panel to be shown.
    // (They run on several connections at once, so the site may see them in another order than
    // they were sent.)
    QTRY_COMPARE_WITH_TIMEOUT(FSite.RequestsTo(QStringLiteral("/hs/api/pf/data")).size(), 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!FSite.RequestsTo(QStringLiteral("/hs/api/posts/data")).isEmpty(), 20000);
    if (keyring) {
        QTRY_COMPARE_WITH_TIMEOUT(FSite.RequestsTo(QStringLiteral("/plugin.php")).size(), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app.Session().IsLoggedIn(), 20000);
        // The login entered the main panel and put the tray icon up, without showing the panel.
        QTRY_VERIFY_WITH_TIMEOUT(app.MainPanelEntered(), 20000);
        QVERIFY(app.Desktop()->TrayIcon()->Visible());
        QVERIFY(!app.MainPanel()->isVisible());
        QVERIFY(!app.MainPanel()->PagesBuilt());
    } else {
        qWarning("no keyring in this session: the automatic login was not part of the start");
    }
    QCOMPARE(FSite.RequestsTo(QStringLiteral("/hs/api/group/data")).size(), 0);
    qApp->removeEventFilter(&recorder);
}

void TestStartSequence::hotKeyWhileKeyringAnswers()
{
    // The automatic login waits for the keyring's key; the hotkey pressed meanwhile shows the
    // panel at once, and the login still goes out once when the key is in.
    const TPasswordProtection passwords = TestPasswords();
    if (passwords.Protect(QStringLiteral("probe")).isEmpty())
        QSKIP("no keyring in this session: no password is remembered");
    QVERIFY(
        TAccountStore(FSite.Paths())
            .WriteLoginRecord(1024, QStringLiteral("demo"), passwords.Protect(QStringLiteral("demo123")), true, true));
    const qsizetype logins = FSite.RequestsTo(QStringLiteral("/plugin.php")).size();
    TMirvahsApp app(FSite.Paths(), FSite.Deploy());
    app.Start();
    QVERIFY(app.Keys().IsFetching());
    Q_EMIT app.HotKey()->pressed();
    QVERIFY(app.MainPanel()->isVisible());
    QVERIFY(app.Keys().IsFetching());
    QVERIFY(!app.Session().IsLoggedIn());

    QTRY_VERIFY_WITH_TIMEOUT(app.Session().IsLoggedIn(), 20000);
    QCOMPARE(app.Session().UserId(), 1024);
    QVERIFY(
        ExpectNoRequest([this] { return FSite.RequestsTo(QStringLiteral("/plugin.php")).size(); }, logins + 1, 200));
    QVERIFY(app.MainPanel()->isVisible());
    // Pressed again, it hides the panel as always.
    Q_EMIT app.HotKey()->pressed();
    QVERIFY(!app.MainPanel()->isVisible());
}

QTEST_MAIN(TestStartSequence)
#include "tst_startsequence.moc"
