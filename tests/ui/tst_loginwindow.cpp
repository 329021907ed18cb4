// The login window against the demo site: the validation tips, the hints and the check box
// coupling, a login from the window (a Chinese user name too) with the records it writes, a
// refusal shown in the tip with nothing written, the button disabled while the forum answers,
// the remembered password filled when an account is picked, and the automatic login at start
// (the first marked account only; a password that cannot be read back sends nothing and opens
// the window with the reason; a refusal opens the window).

#include "AccountStore.h"
#include "BitmapStateButton.h"
#include "ExpectNothing.h"
#include "HsFuncs.h"
#include "HsUserConfig.h"
#include "HsUserLoginManager.h"
#include "MainPanelTestEnv.h"
#include "MainPanelTestSite.h"
#include "TestKeyring.h"
#include "uLogin.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// Every test starts from an empty user folder and no member (see init), drives one Tfrm_Login
// against the demo site that initTestCase starts once, and then checks the window, the session,
// the site's request log and the account records on disk.
class TestLoginWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void validationTips_data();
    void validationTips();
    void hintsAndCheckBoxCoupling();
    void loginFromWindow_data();
    void loginFromWindow();
    void refusalShownNothingWritten();
    void siteTextShownAsPlainText();
    void buttonDisabledWhileForumAnswers();
    void networkFailureIsSaid_data();
    void networkFailureIsSaid();
    void closedDuringLogin();
    void pickingAccountFillsRememberedPassword();
    void autoLoginFirstMarkedOnly();
    void autoLoginWithoutReadablePassword_data();
    void autoLoginWithoutReadablePassword();
    void autoLoginRefusedOpensWindow();

private:
    // A window shown (not modal, so the test keeps the event loop) with its accounts listed.
    std::unique_ptr<Tfrm_Login> OpenWindow();
    void Fill(Tfrm_Login* window, const QString& name, const QString& password);
    // Counts the site's logged requests to the login path. Tests read it before an action and
    // compare it afterwards.
    int LoginRequests() const { return int(FSite.RequestsTo(QStringLiteral("/plugin.php")).size()); }
    // True when this machine's keyring can keep a password (the test session has one).
    bool KeyringWorks();

    TMainPanelTestEnv FEnv;
    // Set by the loggedIn signal of any window opened through OpenWindow or connected by hand.
    // init clears it for each test.
    bool FLoggedIn = false;
    TMainPanelTestSite FSite;
};

// The site is started in the application folder that FEnv.Setup prepares, so Setup must succeed
// first.
void TestLoginWindow::initTestCase()
{
    QVERIFY(FEnv.Setup());
    QVERIFY(FSite.Start(FEnv.AppDir()));
}

// Clears the failures any earlier test set on the site, removes the folder that holds every
// account record, and logs the session out. Each test thus starts with no saved account, no member
// and a site that answers normally.
void TestLoginWindow::init()
{
    QVERIFY(FSite.ClearFaults());
    QDir(FSite.Paths().UserRootDir()).removeRecursively();
    FEnv.Session().Logout();
    FLoggedIn = false;
}

// Builds the window on the shared session, the test keyring's password protection and the site's
// paths and URLs, and wires loggedIn to FLoggedIn. It returns null when the window is not exposed
// in time, which the callers' QVERIFY turns into a failure.
std::unique_ptr<Tfrm_Login> TestLoginWindow::OpenWindow()
{
    auto window = std::make_unique<Tfrm_Login>(FEnv.Session(), TestPasswords(), FSite.Paths(), FSite.Urls());
    connect(window.get(), &Tfrm_Login::loggedIn, this, [this] { FLoggedIn = true; });
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

// Writes straight into the name box's edit text and the password box without picking a saved
// account, so no account handler runs.
void TestLoginWindow::Fill(Tfrm_Login* window, const QString& name, const QString& password)
{
    window->UserNameBox()->setEditText(name);
    window->PasswordBox()->setText(password);
}

// Protect gives an empty string when it cannot seal a password, so a non-empty result for a probe
// word means this session's keyring keeps passwords.
bool TestLoginWindow::KeyringWorks()
{
    return !TestPasswords().Protect(QStringLiteral("probe")).isEmpty();
}

// Whitespace-only entries must give the same tip as empty ones. The two tips ask the member not to
// forget the user name and the password.
void TestLoginWindow::validationTips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("tip");

    QTest::newRow("no name") << QString() << QStringLiteral("demo123") << QStringLiteral("别忘了输入用户名哦！");
    QTest::newRow("blank name") << QStringLiteral("  \t") << QStringLiteral("demo123")
                                << QStringLiteral("别忘了输入用户名哦！");
    QTest::newRow("no password") << QStringLiteral("demo") << QString() << QStringLiteral("别忘了输入密码哦！");
    QTest::newRow("blank password") << QStringLiteral("demo") << QStringLiteral("   ")
                                    << QStringLiteral("别忘了输入密码哦！");
}

void TestLoginWindow::validationTips()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, tip);
    auto window = OpenWindow();
    QVERIFY(window);
    // No tip has been shown yet, so the tip starts fully transparent.
    QCOMPARE(window->TipOpacity(), 0.0);
    Fill(window.get(), name, password);
    // Taken before Enter, so any login request sent by the refused entry would raise the count.
    const int requests = LoginRequests();
    // Enter in the password box is the login button.
    window->PasswordBox()->setFocus();
    QTest::keyClick(window->PasswordBox(), Qt::Key_Return);
    QCOMPARE(window->TipText(), tip);
    QCOMPARE(window->TipOpacity(), 1.0);
    QVERIFY(window->isVisible());
    // The login request count must stay where it was before Enter: a refused entry sends nothing
    // to the site.
    QVERIFY(ExpectNoRequest([this] { return LoginRequests(); }, requests, 100));
    QVERIFY(window->LoginButton()->isEnabled());
    // The tip fades out by itself.
    QTRY_VERIFY_WITH_TIMEOUT(window->TipOpacity() < 0.01, Tfrm_Login::TipFadeMs + 2000);
}

// The hints show only while their box is empty and come back when it is emptied again. In the
// check boxes, the automatic login always implies a remembered password. Unchecking the automatic
// login at the end leaves the password remembered, as the last check shows.
void TestLoginWindow::hintsAndCheckBoxCoupling()
{
    auto window = OpenWindow();
    QVERIFY(window);
    QVERIFY(window->UserNameHint()->isVisible());
    QVERIFY(window->PasswordHint()->isVisible());
    Fill(window.get(), QStringLiteral("d"), QStringLiteral("p"));
    QVERIFY(!window->UserNameHint()->isVisible());
    QVERIFY(!window->PasswordHint()->isVisible());
    Fill(window.get(), QString(), QString());
    QVERIFY(window->UserNameHint()->isVisible());
    QVERIFY(window->PasswordHint()->isVisible());

    QCheckBox* save = window->SavePwdBox();
    QCheckBox* autoLogin = window->AutoLoginBox();
    QVERIFY(!save->isChecked() && !autoLogin->isChecked());
    save->setChecked(true); // remembering alone does not log in automatically
    QVERIFY(!autoLogin->isChecked());
    save->setChecked(false);
    autoLogin->setChecked(true); // logging in automatically needs the password remembered
    QVERIFY(save->isChecked());
    save->setChecked(false); // and forgetting it ends the automatic login
    QVERIFY(!autoLogin->isChecked());
    autoLogin->setChecked(true);
    autoLogin->setChecked(false);
    QVERIFY(save->isChecked());
}

// The uid column is the member id the demo site answers for each name and password. The second row
// adds a non-ASCII name with both boxes checked, the first row neither.
void TestLoginWindow::loginFromWindow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("uid");
    QTest::addColumn<bool>("savePwd");
    QTest::addColumn<bool>("autoLogin");

    QTest::newRow("demo, nothing remembered")
        << QStringLiteral("demo") << QStringLiteral("demo123") << 1024 << false << false;
    QTest::newRow("chinese name, automatic")
        << QStringLiteral("玩家小明") << QStringLiteral("xiaoming") << 123456789 << true << true;
}

void TestLoginWindow::loginFromWindow()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(int, uid);
    QFETCH(bool, savePwd);
    QFETCH(bool, autoLogin);
    // Another account marked for automatic login.
    QVERIFY(TAccountStore(FSite.Paths()).WriteLoginRecord(7, QStringLiteral("tester"), QString(), false, true));

    auto window = OpenWindow();
    QVERIFY(window);
    // The name is padded with spaces: the session and the record must both hold it trimmed.
    Fill(window.get(), QStringLiteral(" ") + name + QStringLiteral(" "), password);
    window->SavePwdBox()->setChecked(savePwd);
    window->AutoLoginBox()->setChecked(autoLogin);
    QSignalSpy finished(window.get(), &Tfrm_Login::loginFinished);
    // loginFinished carries the outcome as its first argument. The spy waits up to 20 seconds for
    // exactly one emission.
    QTest::mouseClick(window->LoginButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(finished.first().first().toBool(), true);

    // On success the window hides with QDialog::Accepted, emits loggedIn, empties the password box
    // and leaves the session holding the site's id and the trimmed name.
    QVERIFY(!window->isVisible());
    QCOMPARE(window->result(), int(QDialog::Accepted));
    QVERIFY(FLoggedIn);
    QCOMPARE(FEnv.Session().UserId(), uid);
    QCOMPARE(FEnv.Session().UserName(), name);
    QVERIFY(window->PasswordBox()->text().isEmpty());

    TAccountStore::TAccount account;
    // The record lives in the folder named by the uid and keeps the state of both boxes as they
    // were at login.
    QVERIFY(TAccountStore(FSite.Paths()).ReadAccount(QString::number(uid), &account));
    QCOMPARE(account.userName, name);
    QCOMPARE(account.savePwd, savePwd);
    QCOMPARE(account.autoLogin, autoLogin);
    // The member's picture follows the login.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(TAccountStore(FSite.Paths()).AvatarFile(uid)).isFile(), 20000);
    // Only a login asking for automatic login takes the mark from the others.
    QVERIFY(TAccountStore(FSite.Paths()).ReadAccount(QStringLiteral("7"), &account));
    // First row, autoLogin false: account 7 keeps its mark. Second row, autoLogin true: account 7
    // loses it.
    QCOMPARE(account.autoLogin, !autoLogin);

    // The password is nowhere in the clear: not in the record, not in the site's request log.
    QFile record(FSite.Paths().UserDir(QString::number(uid)) + QStringLiteral("Config.ini"));
    QVERIFY(record.open(QIODevice::ReadOnly));
    // The record's raw bytes must not contain the password's UTF-8 bytes.
    QVERIFY(!record.readAll().contains(password.toUtf8()));
    const QStringList logins = FSite.RequestsTo(QStringLiteral("/plugin.php"));
    QVERIFY(!logins.isEmpty());
    // The last logged login request must end with the password field shown as three asterisks. The
    // whole logged line is printed if it does not.
    QVERIFY2(logins.last().endsWith(QStringLiteral("&password=***")), qPrintable(logins.last()));
}

// Enter on the window itself, not only in the password box, starts the login. A wrong password is
// refused: loginFinished(false), the tip says the user name or password is wrong, the window stays
// open and usable, and no member is set. No folder for id 1024 appears, even though automatic
// login was asked for.
void TestLoginWindow::refusalShownNothingWritten()
{
    auto window = OpenWindow();
    QVERIFY(window);
    Fill(window.get(), QStringLiteral("demo"), QStringLiteral("wrong"));
    window->AutoLoginBox()->setChecked(true);
    QSignalSpy finished(window.get(), &Tfrm_Login::loginFinished);
    QTest::keyClick(window.get(), Qt::Key_Enter);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(window->TipText(), QStringLiteral("用户名或密码错误"));
    QVERIFY(window->TipOpacity() > 0.5);
    QVERIFY(window->isVisible());
    QVERIFY(window->LoginButton()->isEnabled());
    QVERIFY(!FEnv.Session().IsLoggedIn());
    QVERIFY(!FLoggedIn);
    QVERIFY(!QFileInfo::exists(TAccountStore(FSite.Paths()).AccountDir(1024)));
}

void TestLoginWindow::siteTextShownAsPlainText()
{
    // The forum's refusal text comes from the network: markup in it is shown as characters,
    // never rendered.
    auto window = OpenWindow();
    QVERIFY(window);
    auto* tip = window->findChild<QLabel*>(QStringLiteral("text_tips_msg"));
    QVERIFY(tip);
    // A thirteen-letter line gives the label's size for one plain line of text.
    window->ShowTip(QStringLiteral("abcdefghijklm"));
    const QSize plain = tip->sizeHint();
    const QString markup = QStringLiteral("<h1>xx</h1>");
    // Rendered as markup, the h1 would make the label taller than the plain line. The equal height
    // shows it is drawn as characters, and TipText still returns the string unchanged.
    window->ShowTip(markup);
    QCOMPARE(window->TipText(), markup);
    QCOMPARE(tip->sizeHint().height(), plain.height());
}

void TestLoginWindow::buttonDisabledWhileForumAnswers()
{
    // SetFault delays the site's login answer, so the timer below looks at the window while the
    // attempt is still running.
    QVERIFY(FSite.SetFault(QStringLiteral("/plugin.php"), QStringLiteral("delay=600")));
    auto window = OpenWindow();
    QVERIFY(window);
    Fill(window.get(), QStringLiteral("tester"), QStringLiteral("test"));
    const int requests = LoginRequests();
    bool disabledMeanwhile = false;
    bool paintedMeanwhile = false;
    // While the attempt runs, this checks that the button is disabled, the attempt is marked
    // running and the busy sign is shown. It then clicks again and forces a paint. Reaching
    // paintedMeanwhile at all shows the event loop kept running during the login.
    QTimer::singleShot(250, window.get(), [&] {
        disabledMeanwhile = !window->LoginButton()->isEnabled() && window->LoginRunning() && window->BusyShown();
        // A second click while the first attempt runs sends nothing more.
        window->btn_LoginClick();
        window->repaint();
        paintedMeanwhile = true;
    });
    QSignalSpy finished(window.get(), &Tfrm_Login::loginFinished);
    window->btn_LoginClick(); // returns at once; the window keeps painting
    QVERIFY(window->LoginRunning());
    QVERIFY(finished.wait(20000));
    QVERIFY(paintedMeanwhile);
    QVERIFY(disabledMeanwhile);
    // Two clicks, one login request.
    QCOMPARE(LoginRequests(), requests + 1);
    // tester with the password test logs in as member 7, and that member's picture is fetched
    // afterwards.
    QCOMPARE(FEnv.Session().UserId(), 7);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(TAccountStore(FSite.Paths()).AvatarFile(7)).isFile(), 20000);
    // The button is enabled again once the answer has come.
    QVERIFY(window->LoginButton()->isEnabled());
}

// Three failures set on the login path through SetFault: a 500 status, garbage in place of an
// answer, and a closed connection.
void TestLoginWindow::networkFailureIsSaid_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("500") << "status=500";
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("nothing") << "close";
}

void TestLoginWindow::networkFailureIsSaid()
{
    // Whatever fails that is no refusal of the forum, the member is told in the refusal's line.
    QFETCH(QString, fault);
    QVERIFY(FSite.SetFault(QStringLiteral("/plugin.php"), fault));
    auto window = OpenWindow();
    QVERIFY(window);
    Fill(window.get(), QStringLiteral("tester"), QStringLiteral("test"));
    QSignalSpy finished(window.get(), &Tfrm_Login::loginFinished);
    window->btn_LoginClick();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(finished.first().first().toBool(), false);
    // All three failures give the same line: the network connection failed, please try again
    // later.
    QCOMPARE(window->TipText(), QStringLiteral("网络连接失败，请稍后再试"));
    QVERIFY(window->TipOpacity() > 0.5);
    // The busy sign is gone and the button usable again, so the member can simply retry.
    QVERIFY(!window->BusyShown());
    QVERIFY(window->LoginButton()->isEnabled());
    QVERIFY(!FEnv.Session().IsLoggedIn());
    // With MIRVAHS_SCREENSHOT_DIR set, the 500 row also saves a picture of the window there.
    // Otherwise nothing is written.
    const QString dir = qEnvironmentVariable("MIRVAHS_SCREENSHOT_DIR");
    if (!dir.isEmpty() && fault == QLatin1String("status=500"))
        QVERIFY(window->grab().save(dir + QStringLiteral("/login-failed.png")));
}

void TestLoginWindow::closedDuringLogin()
{
    // The window closed while the forum answers: the login still ends, once, without showing
    // the window again; a window gone altogether takes its attempt along.
    QVERIFY(FSite.SetFault(QStringLiteral("/plugin.php"), QStringLiteral("delay=600")));
    auto window = OpenWindow();
    QVERIFY(window);
    Fill(window.get(), QStringLiteral("tester"), QStringLiteral("test"));
    QSignalSpy finished(window.get(), &Tfrm_Login::loginFinished);
    window->btn_LoginClick();
    QVERIFY(window->LoginRunning());
    // btn_Close hides the window while the attempt keeps running.
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("btn_Close")), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    QVERIFY(finished.wait(20000));
    // Exactly one emission, and a successful one: closing neither cancels the login nor repeats
    // it.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(FLoggedIn);
    QCOMPARE(FEnv.Session().UserId(), 7);
    QVERIFY(!window->isVisible());
    QVERIFY(window->LoginButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(TAccountStore(FSite.Paths()).AvatarFile(7)).isFile(), 20000);

    // Second half: the member is logged out, and a fresh window starts an attempt and is destroyed
    // straight away.
    FEnv.Session().Logout();
    FLoggedIn = false;
    auto gone = OpenWindow();
    QVERIFY(gone);
    Fill(gone.get(), QStringLiteral("tester"), QStringLiteral("test"));
    gone->btn_LoginClick();
    QVERIFY(gone->LoginRunning());
    // Destroys the window while the site is still holding back its answer.
    gone.reset();
    // The site's answer comes to nobody.
    QVERIFY(ExpectStill([this] { return !FLoggedIn && !FEnv.Session().IsLoggedIn(); }, 1200));
}

void TestLoginWindow::pickingAccountFillsRememberedPassword()
{
    // Without a keyring Protect seals nothing, so there would be no password to fill and the test
    // is skipped.
    if (!KeyringWorks())
        QSKIP("no keyring in this session: no password is remembered");
    // WriteLoginRecord takes the id, the name, the sealed password, then the password-kept flag,
    // then the automatic-login flag. Here demo keeps its password and tester keeps none.
    QVERIFY(TAccountStore(FSite.Paths())
                .WriteLoginRecord(1024, QStringLiteral("demo"), TestPasswords().Protect(QStringLiteral("demo123")),
                                  true, false));
    QVERIFY(TAccountStore(FSite.Paths())
                .WriteLoginRecord(7, QStringLiteral("tester"), TestPasswords().Protect(QStringLiteral("test")), false,
                                  false));
    auto window = OpenWindow();
    QVERIFY(window);
    QComboBox* names = window->UserNameBox();
    // Both saved accounts are listed, and the hash table maps each name to its id folder.
    QCOMPARE(names->count(), 2);
    QCOMPARE(window->UserHashTable().value(QStringLiteral("demo")), QStringLiteral("1024"));

    names->setCurrentIndex(names->findText(QStringLiteral("demo")));
    // The name box's change handler is called by hand after each change.
    window->cbb_UserNameChange();
    QVERIFY(window->SavePwdBox()->isChecked());
    QVERIFY(!window->AutoLoginBox()->isChecked());
    // demo keeps its password: its check box is ticked, automatic login stays off, and the
    // unsealed password fills the box, still masked.
    QCOMPARE(window->PasswordBox()->text(), QStringLiteral("demo123"));
    QCOMPARE(window->PasswordBox()->echoMode(), QLineEdit::Password);

    // An account without a remembered password empties the box.
    names->setCurrentIndex(names->findText(QStringLiteral("tester")));
    window->cbb_UserNameChange();
    // tester keeps no password, so its box is unticked and the password box emptied.
    QVERIFY(!window->SavePwdBox()->isChecked());
    QCOMPARE(window->PasswordBox()->text(), QString());

    // A name typed that is no saved account leaves everything as it is.
    window->PasswordBox()->setText(QStringLiteral("typed"));
    names->setEditText(QStringLiteral("stranger"));
    window->cbb_UserNameChange();
    QCOMPARE(window->PasswordBox()->text(), QStringLiteral("typed"));
}

void TestLoginWindow::autoLoginFirstMarkedOnly()
{
    if (!KeyringWorks())
        QSKIP("no keyring in this session: no password is remembered");
    // Listing order is by folder name: "1024" before "123456789" before "7".
    QVERIFY(TAccountStore(FSite.Paths())
                .WriteLoginRecord(7, QStringLiteral("tester"), TestPasswords().Protect(QStringLiteral("test")), true,
                                  true));
    QVERIFY(TAccountStore(FSite.Paths())
                .WriteLoginRecord(123456789, QStringLiteral("玩家小明"),
                                  TestPasswords().Protect(QStringLiteral("xiaoming")), true, true));
    QVERIFY(TAccountStore(FSite.Paths())
                .WriteLoginRecord(1024, QStringLiteral("demo"), TestPasswords().Protect(QStringLiteral("demo123")),
                                  true, false));
    const int requests = LoginRequests();
    // AutoLogin is called on a window that is never shown.
    Tfrm_Login window(FEnv.Session(), TestPasswords(), FSite.Paths(), FSite.Urls());
    connect(&window, &Tfrm_Login::loggedIn, this, [this] { FLoggedIn = true; });
    QSignalSpy finished(&window, &Tfrm_Login::loginFinished);
    window.AutoLogin();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(finished.first().first().toBool(), true);
    // Two accounts are marked, 7 and 123456789. In folder-name order 123456789 comes first and is
    // the one logged in, even though 7 was written first.
    QCOMPARE(FEnv.Session().UserId(), 123456789);
    // One request only: the second marked account is never tried.
    QCOMPARE(LoginRequests(), requests + 1);
    QVERIFY(FLoggedIn);
    QVERIFY(!window.isVisible());
    // The window has not been shown, so it knows no other account whose mark it could clear.
    TAccountStore::TAccount account;
    QVERIFY(TAccountStore(FSite.Paths()).ReadAccount(QStringLiteral("7"), &account));
    QVERIFY(account.autoLogin);
    QVERIFY(TAccountStore(FSite.Paths()).ReadAccount(QStringLiteral("123456789"), &account));
    QVERIFY(account.autoLogin);
    QVERIFY(account.savePwd);

    // No account marked: nothing happens.
    FEnv.Session().Logout();
    QVERIFY(TAccountStore(FSite.Paths())
                .WriteLoginRecord(123456789, QStringLiteral("玩家小明"),
                                  TestPasswords().Protect(QStringLiteral("xiaoming")), true, false));
    QVERIFY(TAccountStore(FSite.Paths())
                .WriteLoginRecord(7, QStringLiteral("tester"), TestPasswords().Protect(QStringLiteral("test")), true,
                                  false));
    // Both accounts are rewritten with the mark off, so this AutoLogin finds none and the request
    // count stays at the earlier value plus one.
    Tfrm_Login quiet(FEnv.Session(), TestPasswords(), FSite.Paths(), FSite.Urls());
    quiet.AutoLogin();
    QVERIFY(ExpectNoRequest([this] { return LoginRequests(); }, requests + 1));
    QVERIFY(!quiet.LoginRunning());
    QVERIFY(!FEnv.Session().IsLoggedIn());
}

void TestLoginWindow::autoLoginWithoutReadablePassword_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("withKeyring");
    QTest::addColumn<QString>("why");
    // Two unreadable cases give the unreadable text: a stored value that cannot be unsealed, read
    // once with the keyring and once with an empty TPasswordProtection. A record with nothing
    // stored gives the no-kept-password text. Both texts are UTF-16 constants of Tfrm_Login.
    const QString unreadable = QString::fromUtf16(Tfrm_Login::KeptPasswordUnreadableText);
    QTest::newRow("sealed with a key the keyring no longer has")
        << QStringLiteral("sbx1:not-a-sealed-password") << true << unreadable;
    QTest::newRow("no keyring") << QStringLiteral("sbx1:not-a-sealed-password") << false << unreadable;
    QTest::newRow("record without a password")
        << QString() << true << QString::fromUtf16(Tfrm_Login::NoKeptPasswordText);
}

void TestLoginWindow::autoLoginWithoutReadablePassword()
{
    QFETCH(QString, stored);
    QFETCH(bool, withKeyring);
    QFETCH(QString, why);
    // Marked for automatic login, but the remembered password cannot be had: nothing is sent,
    // the window opens with the name and a line that says why, and the line stays.
    QVERIFY(TAccountStore(FSite.Paths()).WriteLoginRecord(1024, QStringLiteral("demo"), QString(), false, false));
    THsUserConfig record(TAccountStore(FSite.Paths()).AccountDir(1024));
    QVERIFY(record.WriteBool(QStringLiteral("chk_SavePwd"), true));
    QVERIFY(record.WriteBool(QStringLiteral("chk_AutoLogin"), true));
    QVERIFY(record.WriteString(QStringLiteral("PassWord"), stored));
    const int requests = LoginRequests();
    Tfrm_Login window(FEnv.Session(), withKeyring ? TestPasswords() : TPasswordProtection(), FSite.Paths(),
                      FSite.Urls());
    window.AutoLogin();
    // AutoLogin returns, and the window then comes up as the active modal widget. The check polls
    // for up to five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(window.isVisible() && QApplication::activeModalWidget() == &window, 5000);
    QCOMPARE(window.TipText(), why);
    // The reason must not fade: the opacity stays at 1.0 past the fade's length plus 300 ms.
    QVERIFY(ExpectStill([&window] { return window.TipOpacity() == 1.0; }, Tfrm_Login::TipFadeMs + 300));
    QCOMPARE(LoginRequests(), requests);
    QVERIFY(!window.LoginRunning());
    QVERIFY(!FEnv.Session().IsLoggedIn());
    QCOMPARE(window.UserNameBox()->currentText(), QStringLiteral("demo"));
    QCOMPARE(window.PasswordBox()->text(), QString());
    // Rejecting ends the modal window so the test can finish.
    window.reject();
}

void TestLoginWindow::autoLoginRefusedOpensWindow()
{
    if (!KeyringWorks())
        QSKIP("no keyring in this session: no password is remembered");
    // The password changed on the forum since it was remembered here.
    QVERIFY(TAccountStore(FSite.Paths())
                .WriteLoginRecord(1024, QStringLiteral("demo"), TestPasswords().Protect(QStringLiteral("old-password")),
                                  true, true));
    Tfrm_Login window(FEnv.Session(), TestPasswords(), FSite.Paths(), FSite.Urls());
    // AutoLogin returns before the site answers; the probe is started only afterwards and still
    // finds the window.
    window.AutoLogin();
    bool shownModally = false;
    QString tip;
    // Every 50 ms the probe looks for the window as the active modal widget, records its tip and
    // rejects it. Its timer fires inside the window's modal loop, and that is what ends the loop.
    QTimer probe;
    probe.setInterval(50);
    connect(&probe, &QTimer::timeout, &window, [&] {
        if (window.isVisible() && QApplication::activeModalWidget() == &window) {
            shownModally = true;
            tip = window.TipText();
            window.reject();
        }
    });
    probe.start();
    QTRY_VERIFY_WITH_TIMEOUT(shownModally, 20000);
    // The refusal's line: wrong user name or password.
    QCOMPARE(tip, QStringLiteral("用户名或密码错误"));
    QVERIFY(!FEnv.Session().IsLoggedIn());
    TAccountStore::TAccount account;
    QVERIFY(TAccountStore(FSite.Paths()).ReadAccount(QStringLiteral("1024"), &account));
    QVERIFY(account.autoLogin); // a refusal writes nothing
}

QTEST_MAIN(TestLoginWindow)
#include "tst_loginwindow.moc"
