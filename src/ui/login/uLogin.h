#pragma once

#include "AccountStore.h"
#include "LoginAttempt.h"
#include "PasswordProtection.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

class TBusyIndicator;
class QCheckBox;
class QComboBox;
class QGraphicsOpacityEffect;
class QLabel;
class QLineEdit;
class QPropertyAnimation;
class TBitmapStateButton;
class THsUserLoginManager;

// The login window: forum user name and password, the accounts that logged in on this machine
// before (with their remembered password), "remember the password" and "log in automatically",
// the fading tip for missing fields and the forum's refusal, the registration and lost-password
// links. Always shown modally. The program's start sequence runs the automatic login of the first
// account marked for it (AutoLogin).
//
// A login runs one TLoginAttempt; the login button stays disabled until it is over. After a
// success loggedIn tells the program (which shows the member in the other windows), and the
// window closes.
class Tfrm_Login : public QDialog
{
    Q_OBJECT

public:
    // passwords: how a remembered password is sealed and opened (the desktop keyring's key).
    Tfrm_Login(THsUserLoginManager& session, const TPasswordProtection& passwords, const TAppPaths& paths,
               const TSiteUrls& urls, QWidget* parent = nullptr);
    ~Tfrm_Login() override;

    static constexpr int TipFadeMs = 4000;
    // Why an automatic login did not start: no password kept, or the kept one cannot be opened.
    static constexpr const char16_t* NoKeptPasswordText = u"没有记住的密码，请输入密码登录";
    static constexpr const char16_t* KeptPasswordUnreadableText = u"无法从密钥环读取记住的密码，请输入密码登录";

    // The automatic login at start: the first account folder in listing order marked for it,
    // with its remembered password. Nothing happens when no account is marked. When the
    // remembered password cannot be read back (none kept, or the keyring cannot open it) the
    // window opens with the name in its box and a line that says why, and the member logs in by
    // hand: a login with a wrong or empty password is never sent by itself.
    void AutoLogin();
    // Lists the saved accounts into the name box and the user table.
    void LoadUserList();
    // Starts one login attempt; its handling follows when the forum's answer comes
    // (loginFinished). Nothing while an attempt runs.
    void Login(const QString& userName, const QString& password, bool autoLogin, bool savePwd);
    // Shows a refusal or validation message in the fading tip; without fade it stays until the
    // next login.
    void ShowTip(const QString& text, bool fade = true);

    // Handlers as the controls give them.
    void btn_LoginClick();
    void cbb_UserNameChange();
    void chk_SavePwdChange();
    void chk_AutoLoginChange();
    void lnklbl_RegisterClick();
    void lnklbl_ForgetPwdClick();

    // The window's parts, for the program and for tests.
    QComboBox* UserNameBox() const
    {
        EnsureControls();
        return cbb_UserName;
    }
    QLineEdit* PasswordBox() const
    {
        EnsureControls();
        return edt_Password;
    }
    QCheckBox* SavePwdBox() const
    {
        EnsureControls();
        return chk_SavePwd;
    }
    QCheckBox* AutoLoginBox() const
    {
        EnsureControls();
        return chk_AutoLogin;
    }
    TBitmapStateButton* LoginButton() const
    {
        EnsureControls();
        return btn_Login;
    }
    // Whether the busy indicator turns (an attempt waits for the forum).
    bool BusyShown() const;
    static constexpr const char* NetworkFailedText = "网络连接失败，请稍后再试";
    QLabel* UserNameHint() const
    {
        EnsureControls();
        return Text1;
    }
    QLabel* PasswordHint() const
    {
        EnsureControls();
        return Text2;
    }
    QString TipText() const;
    qreal TipOpacity() const;
    // User name -> account folder, as listed at the last showing.
    const QHash<QString, QString>& UserHashTable() const { return FUserHashTable; }
    bool LoginRunning() const { return FAttempt != nullptr || FStarting; }

    // Shown: the controls are made first.
    void setVisible(bool visible) override;

Q_SIGNALS:
    // A login succeeded: the session holds the member (emitted before loginFinished).
    void loggedIn();
    // A login attempt has been handled (success, refusal or silent failure).
    void loginFinished(bool loggedIn);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EnsureControls() const;
    void CreateControls();
    void UpdateHints();
    void FinishLogin();
    void AutoLoginWithKey(const TAccountStore::TAccount& account);
    void StartAttempt(const QString& userName, const QString& password, bool autoLogin, bool savePwd);

    QComboBox* cbb_UserName = nullptr;
    QLabel* Text1 = nullptr;
    QLineEdit* edt_Password = nullptr;
    TBitmapStateButton* btn_ShowPwd = nullptr;
    QLabel* Text2 = nullptr;
    QLabel* lnklbl_Register = nullptr;
    QLabel* lnklbl_ForgetPwd = nullptr;
    QCheckBox* chk_SavePwd = nullptr;
    QCheckBox* chk_AutoLogin = nullptr;
    QWidget* crect_tips_background = nullptr;
    QLabel* text_tips_msg = nullptr;
    QGraphicsOpacityEffect* FTipOpacity = nullptr;
    QPropertyAnimation* float_ani_tips = nullptr;
    QWidget* lyt1 = nullptr;
    TBitmapStateButton* btn_Login = nullptr;
    TBusyIndicator* AniIndicator = nullptr;
    TBitmapStateButton* btn_Close = nullptr;
    QPixmap FBackground;

    QHash<QString, QString> FUserHashTable;
    QStringList FListedFolders;
    QPointer<TLoginAttempt> FAttempt;
    bool FStarting = false; // a login waits for the keyring's key before its request
    THsUserLoginManager& FSession;
    TPasswordProtection FPasswords;
    const TAppPaths& FPaths;
    const TSiteUrls& FUrls;
    TAccountStore FAccounts;
};
