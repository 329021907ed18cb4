/*
 * A frameless, fixed-size login dialog with these parts: a user-name box listing the stored
 * accounts, a password box with a hold-to-reveal button, save-password and auto-login checks that
 * are kept consistent, a fading tip bubble, and a busy indicator beside the login button. The
 * controls are not made by the constructor; EnsureControls makes them the first time the window is
 * shown or a method needs them. A login starts from the button or Enter in btn_LoginClick, or from
 * AutoLogin for the marked account. Both go through Login/StartAttempt, which create one
 * TLoginAttempt whose finished signal comes back queued to FinishLogin. FAttempt and FStarting
 * together refuse a second attempt while one is being prepared or running.
 */
#include "uLogin.h"
#include "PictureFile.h"
#include "WindowDragger.h"

#include "AccountStore.h"
#include "BitmapStateButton.h"
#include "BusyIndicator.h"
#include "HsUserLoginManager.h"
#include "LogCategories.h"
#include "LoginAttempt.h"
#include "TextLabel.h"
#include "WindowFuncs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWindow>

namespace {

// Fixed pixel geometry for every control, measured against the background picture; the window has
// no layout, so moving a control means editing its rectangle here.
constexpr QSize WindowSize(381, 295);
constexpr QRect cbb_UserNameRect(35, 103, 206, 31);
constexpr QRect Text1Rect(40, 106, 129, 25);
constexpr QRect edt_PasswordRect(35, 144, 206, 31);
constexpr QRect Text2Rect(40, 149, 129, 23);
constexpr QRect lnklbl_RegisterRect(278, 107, 75, 23);
constexpr QRect lnklbl_ForgetPwdRect(279, 147, 75, 25);
constexpr QRect chk_SavePwdRect(65, 196, 84, 25);
constexpr QRect chk_AutoLoginRect(218, 196, 85, 25);
constexpr QRect crect_tipsRect(35, 48, 180, 49);
constexpr QSize ShowPwdSize(28, 27);
constexpr int Lyt1Height = 61;
constexpr QSize LoginButtonSize(103, 33);
constexpr QRect btn_CloseRect(347, 5, 27, 24);
// The stylesheet in makeHint spells the same hint colour as text, so change the two together.
constexpr QRgb HintColour = 0xFF9E9660;
constexpr QRgb LoginCaptionColour = 0xFF471D1C;
constexpr QRgb TipFill = 0xFFF6F6A7;
// Sizes of the tip's callout triangle: base width, how far it reaches below the body, and its
// distance from the left edge.
constexpr int CalloutWidth = 23;
constexpr int CalloutLength = 10;
constexpr int CalloutOffset = 12;

// The tip: a rounded rectangle with its callout at the bottom.
class TCalloutRect : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The body leaves CalloutLength pixels at the bottom for the point and sits on half-pixel
        // coordinates so antialiased edges fall on whole pixels; for the 180x49 tip the body is
        // 179x38 with its bottom at y 38.5.
        const QRectF body(0.5, 0.5, width() - 1.0, height() - CalloutLength - 1.0);
        QPainterPath path;
        path.addRoundedRect(body, 3, 3);
        QPainterPath callout;
        const qreal x = CalloutOffset;
        // The triangle starts one pixel inside the body so the union leaves no seam; for the tip
        // it runs from x 12 to 35, with its point at (23.5, 48.5), just inside the 49-pixel
        // height.
        callout.moveTo(x, body.bottom() - 1);
        callout.lineTo(x + CalloutWidth / 2.0, body.bottom() + CalloutLength);
        callout.lineTo(x + CalloutWidth, body.bottom() - 1);
        callout.closeSubpath();
        path = path.united(callout);
        // The shadow is the same shape drawn 1.5 pixels down and right at low alpha, and the body
        // is filled over it afterwards.
        painter.fillPath(path.translated(1.5, 1.5), QColor(0, 0, 0, 50));
        painter.fillPath(path, QColor::fromRgba(TipFill));
    }
};

// The hint lies over its edit box and lets mouse events through, so a click on the hint still
// reaches the box beneath.
QLabel* makeHint(QWidget* parent, const char* name, const QRect& rect, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(rect);
    label->setFont(TTextLabel::YaHei(12));
    label->setStyleSheet(QStringLiteral("color: #9E9660; background: transparent;"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A QLabel has no click signal; the dialog's eventFilter opens the link on mouse release.
QLabel* makeLink(QWidget* parent, const char* name, const QRect& rect, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(rect);
    QFont font = TTextLabel::YaHei(13);
    font.setUnderline(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #5F9EA0; background: transparent;"));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QRect& rect)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(rect);
    box->setStyleSheet(QStringLiteral("QCheckBox { background: transparent; }"
                                      "QCheckBox::indicator { width: 16px; height: 16px; }"
                                      "QCheckBox::indicator:unchecked { image: url(:/skin/common/checkbox_off.png); }"
                                      "QCheckBox::indicator:checked { image: url(:/skin/common/checkbox_on.png); }"));
    return box;
}

// Leading and trailing blanks and control characters removed.
QString trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; };
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

bool isEnter(const QEvent* event)
{
    // The type is checked first, so the cast only ever meets key events; both the main Return key
    // and the keypad Enter count.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

Tfrm_Login::Tfrm_Login(THsUserLoginManager& session, const TPasswordProtection& passwords, const TAppPaths& paths,
                       const TSiteUrls& urls, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), FSession(session), FPasswords(passwords), FPaths(paths),
      FUrls(urls), FAccounts(paths)
{
    // Only window-level setup happens here; the controls are left to EnsureControls.
    setObjectName(QStringLiteral("frm_Login"));
    setWindowTitle(QStringLiteral("登录"));
    // A drag on the background moves the window.
    new TWindowDragger(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(WindowSize);
    TWindowFuncs::CenterOnWorkArea(this);
}

Tfrm_Login::~Tfrm_Login()
{
    // QDialog's destructor hides the window, which takes the focus from the boxes and makes them
    // report an edit when this object's own parts are gone already.
    if (!cbb_UserName)
        return;
    // Only the three edit widgets send the focus-loss signals that would reach this object's
    // slots, so only they are disconnected.
    cbb_UserName->disconnect(this);
    cbb_UserName->lineEdit()->disconnect(this);
    edt_Password->disconnect(this);
}

// The controls are made when the window is first shown or asked for: its two edits lay out their
// text as they are made, which loads the font database, and nothing of the window is on the
// screen at start (an automatic login never shows it).
void Tfrm_Login::EnsureControls() const
{
    if (cbb_UserName)
        return;
    // EnsureControls is const so the const readers (BusyShown, TipText, TipOpacity) can make the
    // controls on demand.
    auto* self = const_cast<Tfrm_Login*>(this);
    self->CreateControls();
    // The tip starts fully transparent, so its empty bubble is not painted before the first
    // ShowTip.
    FTipOpacity->setOpacity(0);
}

void Tfrm_Login::setVisible(bool visible)
{
    // show(), open() and exec() all pass through setVisible, so every way of showing the window
    // makes the controls first.
    if (visible)
        EnsureControls();
    QDialog::setVisible(visible);
}

void Tfrm_Login::CreateControls()
{
    cbb_UserName = new QComboBox(this);
    cbb_UserName->setObjectName(QStringLiteral("cbb_UserName"));
    cbb_UserName->setEditable(true);
    // Typed names are never added to the list; it is filled only by LoadUserList.
    cbb_UserName->setInsertPolicy(QComboBox::NoInsert);
    cbb_UserName->setGeometry(cbb_UserNameRect);
    cbb_UserName->setFont(TTextLabel::YaHei(12));
    cbb_UserName->setStyleSheet(QStringLiteral("QComboBox { background: transparent; border: none; padding-left: 4px; }"
                                               "QComboBox QAbstractItemView::item { min-height: 19px; }"));
    cbb_UserName->lineEdit()->setCursor(Qt::IBeamCursor);
    // Both the combo and its inner line edit are filtered, so Enter in either starts a login.
    cbb_UserName->lineEdit()->installEventFilter(this);
    cbb_UserName->installEventFilter(this);
    connect(cbb_UserName, &QComboBox::editTextChanged, this, &Tfrm_Login::UpdateHints);
    // Picking from the list and finishing an edit both reload the account; for names not in
    // FUserHashTable the handler does nothing.
    connect(cbb_UserName, &QComboBox::activated, this, &Tfrm_Login::cbb_UserNameChange);
    connect(cbb_UserName->lineEdit(), &QLineEdit::editingFinished, this, &Tfrm_Login::cbb_UserNameChange);
    Text1 = makeHint(this, "Text1", Text1Rect, QStringLiteral("输入你的用户名"));

    edt_Password = new QLineEdit(this);
    edt_Password->setObjectName(QStringLiteral("edt_Password"));
    edt_Password->setEchoMode(QLineEdit::Password);
    edt_Password->setGeometry(edt_PasswordRect);
    edt_Password->setFont(TTextLabel::YaHei(12));
    // The right padding keeps the text clear of the reveal button, which sits inside the edit at
    // its right edge.
    edt_Password->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding-left: 4px;"
                                               " padding-right: 30px; }"));
    edt_Password->installEventFilter(this);
    connect(edt_Password, &QLineEdit::textChanged, this, &Tfrm_Login::UpdateHints);
    btn_ShowPwd = new TBitmapStateButton(edt_Password);
    btn_ShowPwd->setObjectName(QStringLiteral("btn_ShowPwd"));
    btn_ShowPwd->SetStripFile(QStringLiteral(":/skin/login/btn_showpwd.png"), 3);
    // For the 206x31 box and 28x27 button this places the button at x 177, y 2.
    btn_ShowPwd->setGeometry(QRect(QPoint(edt_PasswordRect.width() - ShowPwdSize.width() - 1,
                                          (edt_PasswordRect.height() - ShowPwdSize.height()) / 2),
                                   ShowPwdSize));
    // The button takes no focus, so pressing it leaves the caret in the password box.
    btn_ShowPwd->setFocusPolicy(Qt::NoFocus);
    btn_ShowPwd->installEventFilter(this);
    Text2 = makeHint(this, "Text2", Text2Rect, QStringLiteral("输入你的密码"));

    lnklbl_Register = makeLink(this, "lnklbl_Register", lnklbl_RegisterRect, QStringLiteral("注册帐号"));
    lnklbl_Register->installEventFilter(this);
    lnklbl_ForgetPwd = makeLink(this, "lnklbl_ForgetPwd", lnklbl_ForgetPwdRect, QStringLiteral("忘记密码"));
    lnklbl_ForgetPwd->installEventFilter(this);

    chk_SavePwd = makeCheckBox(this, "chk_SavePwd", chk_SavePwdRect);
    // The two toggled handlers keep one rule: auto login implies a saved password. They may call
    // each other through setChecked, but that stops, because setting a check to its current value
    // emits no toggled.
    connect(chk_SavePwd, &QCheckBox::toggled, this, &Tfrm_Login::chk_SavePwdChange);
    chk_AutoLogin = makeCheckBox(this, "chk_AutoLogin", chk_AutoLoginRect);
    connect(chk_AutoLogin, &QCheckBox::toggled, this, &Tfrm_Login::chk_AutoLoginChange);

    crect_tips_background = new TCalloutRect(this);
    crect_tips_background->setObjectName(QStringLiteral("crect_tips_background"));
    crect_tips_background->setGeometry(crect_tipsRect);
    crect_tips_background->setAttribute(Qt::WA_TransparentForMouseEvents);
    text_tips_msg = new QLabel(crect_tips_background);
    text_tips_msg->setObjectName(QStringLiteral("text_tips_msg"));
    // The label leaves the bottom 10 pixels, the callout's length, out of its height, so the text
    // is centred in the body.
    text_tips_msg->setGeometry(0, 0, crect_tipsRect.width(), crect_tipsRect.height() - 10);
    text_tips_msg->setAlignment(Qt::AlignCenter);
    text_tips_msg->setWordWrap(true);
    // The forum's refusal text is shown here: never as markup.
    text_tips_msg->setTextFormat(Qt::PlainText);
    text_tips_msg->setFont(TTextLabel::YaHei(13));
    text_tips_msg->setStyleSheet(QStringLiteral("color: purple; background: transparent;"));
    // The effect sits on the bubble, and the label is the bubble's child, so fading the effect
    // fades both.
    FTipOpacity = new QGraphicsOpacityEffect(crect_tips_background);
    crect_tips_background->setGraphicsEffect(FTipOpacity);
    // The fade runs from 1 to 0; only ShowTip starts it, and only when it is asked to fade.
    float_ani_tips = new QPropertyAnimation(FTipOpacity, "opacity", this);
    float_ani_tips->setDuration(TipFadeMs);
    float_ani_tips->setStartValue(1.0);
    float_ani_tips->setEndValue(0.0);
    float_ani_tips->setEasingCurve(QEasingCurve::InOutSine);

    lyt1 = new QWidget(this);
    lyt1->setObjectName(QStringLiteral("lyt1"));
    // A strip along the bottom, from y 234 to 295; the login button is centred in it at (139, 14).
    lyt1->setGeometry(0, WindowSize.height() - Lyt1Height, WindowSize.width(), Lyt1Height);
    btn_Login = new TBitmapStateButton(lyt1);
    btn_Login->setObjectName(QStringLiteral("btn_Login"));
    btn_Login->SetStripFile(QStringLiteral(":/skin/common/btn_light_103.png"), 3);
    btn_Login->setGeometry(
        QRect(QPoint((WindowSize.width() - LoginButtonSize.width()) / 2, (Lyt1Height - LoginButtonSize.height()) / 2),
              LoginButtonSize));
    btn_Login->SetText(QStringLiteral("登录"));
    btn_Login->SetShowText(true);
    btn_Login->setFont(TTextLabel::YaHei(14));
    btn_Login->SetFontColor(QColor::fromRgba(LoginCaptionColour));
    btn_Login->SetDownCaptionColor(QColor::fromRgba(LoginCaptionColour));
    btn_Login->setFocusPolicy(Qt::NoFocus);
    connect(btn_Login, &TBitmapStateButton::clicked, this, &Tfrm_Login::btn_LoginClick);
    // Turns beside the button while an attempt waits for the forum.
    AniIndicator = new TBusyIndicator(QStringLiteral("AniIndicator"),
                                      QStringLiteral(":/skin/common/loading_frames.png"), 80, lyt1);
    // The indicator is 21x21, eight pixels right of the button and vertically centred on it: the
    // button's centre is at y 30, so the indicator's top is at 20.
    AniIndicator->setGeometry(btn_Login->geometry().right() + 8, btn_Login->geometry().center().y() - 10, 21, 21);
    AniIndicator->SetTurning(false);

    btn_Close = new TBitmapStateButton(this);
    btn_Close->setObjectName(QStringLiteral("btn_Close"));
    btn_Close->SetPictureFiles(QStringLiteral(":/skin/common/btn_close27_normal.png"),
                               QStringLiteral(":/skin/common/btn_close27_hover.png"),
                               QStringLiteral(":/skin/common/btn_close27_down.png"));
    btn_Close->setGeometry(btn_CloseRect);
    btn_Close->setFocusPolicy(Qt::NoFocus);
    connect(btn_Close, &TBitmapStateButton::clicked, this, &QDialog::reject);

    // Both boxes start empty, so both hints start visible.
    UpdateHints();
}

void Tfrm_Login::AutoLogin()
{
    TAccountStore::TAccount account;
    // Without an account marked for auto login, nothing happens and the window stays unshown.
    if (!FAccounts.FindAutoLoginAccount(&account))
        return;
    // The remembered password opens with the keyring's key, asked for without waiting.
    FPasswords.Prepare(false, this, [this, account] { AutoLoginWithKey(account); });
}

void Tfrm_Login::AutoLoginWithKey(const TAccountStore::TAccount& account)
{
    // A login already under way wins; the remembered account is not tried.
    if (LoginRunning())
        return;
    const QString password = TAccountStore::RememberedPassword(account, FPasswords);
    if (password.isEmpty()) {
        // The keyring is gone or the record holds no password: the member logs in by hand.
        qCDebug(lcUi).noquote() << "AutoLogin: no remembered password for account" << account.folder;
        const QString why =
            QString::fromUtf16(account.storedPassword.isEmpty() ? NoKeptPasswordText : KeptPasswordUnreadableText);
        // Opened once the start sequence has shown its windows, so that it comes on top of them.
        QTimer::singleShot(0, this, [this, name = account.userName, why] {
            // If the window was opened in the meantime, what the member sees is left alone.
            if (isVisible())
                return;
            open();
            cbb_UserName->setEditText(name);
            // The tip is shown without fading, so the reason stays until the next tip or click.
            ShowTip(why, false);
        });
        return;
    }
    // Refused or not, the scan ends with the first marked account.
    StartAttempt(account.userName, password, true, true);
}

void Tfrm_Login::LoadUserList()
{
    EnsureControls();
    // Signals are blocked so clearing and refilling the list does not run cbb_UserNameChange and
    // overwrite the checks and password; the typed text is put back afterwards.
    cbb_UserName->blockSignals(true);
    const QString text = cbb_UserName->currentText();
    cbb_UserName->clear();
    FUserHashTable.clear();
    FListedFolders.clear();
    for (const TAccountStore::TAccount& account : FAccounts.ListAccounts()) {
        // Every folder is kept, including those whose name is skipped below, and all of them are
        // handed to each login attempt.
        FListedFolders.append(account.folder);
        // A name held by two folders keeps the first folder in listing order.
        if (FUserHashTable.contains(account.userName))
            continue;
        FUserHashTable.insert(account.userName, account.folder);
        cbb_UserName->addItem(account.userName);
    }
    cbb_UserName->setEditText(text);
    cbb_UserName->blockSignals(false);
    // The hints are updated by hand because editTextChanged was blocked.
    UpdateHints();
}

void Tfrm_Login::cbb_UserNameChange()
{
    EnsureControls();
    const QString name = cbb_UserName->currentText();
    const auto it = FUserHashTable.constFind(name);
    // An empty or unlisted name, or an unreadable record, leaves the checks and password as they
    // are.
    if (name.isEmpty() || it == FUserHashTable.constEnd())
        return;
    TAccountStore::TAccount account;
    if (!FAccounts.ReadAccount(it.value(), &account))
        return;
    // The save check is set first because the auto-login handler can still turn it on: a record
    // with autoLogin on and savePwd off ends with both checked, and the password is then filled
    // in.
    chk_SavePwd->setChecked(account.savePwd);
    chk_AutoLogin->setChecked(account.autoLogin);
    // The password is filled from the live save check; with saving off the box is emptied.
    edt_Password->setText(chk_SavePwd->isChecked() ? TAccountStore::RememberedPassword(account, FPasswords)
                                                   : QString());
}

void Tfrm_Login::chk_SavePwdChange()
{
    EnsureControls();
    if (!chk_SavePwd->isChecked())
        chk_AutoLogin->setChecked(false);
}

void Tfrm_Login::chk_AutoLoginChange()
{
    EnsureControls();
    if (chk_AutoLogin->isChecked())
        chk_SavePwd->setChecked(true);
}

void Tfrm_Login::UpdateHints()
{
    Text1->setVisible(cbb_UserName->currentText().isEmpty());
    Text2->setVisible(edt_Password->text().isEmpty());
}

void Tfrm_Login::ShowTip(const QString& text, bool fade)
{
    EnsureControls();
    // The running fade is stopped first, or it would keep lowering the new tip's opacity.
    float_ani_tips->stop();
    text_tips_msg->setText(text);
    FTipOpacity->setOpacity(1.0);
    if (fade)
        float_ani_tips->start();
}

bool Tfrm_Login::BusyShown() const
{
    EnsureControls();
    // These readers make the controls on demand, so they work before the window has been shown.
    return AniIndicator->IsTurning();
}

QString Tfrm_Login::TipText() const
{
    EnsureControls();
    return text_tips_msg->text();
}

qreal Tfrm_Login::TipOpacity() const
{
    EnsureControls();
    return FTipOpacity->opacity();
}

void Tfrm_Login::btn_LoginClick()
{
    EnsureControls();
    // Enter reaches this method past the disabled button, so the disabled state is checked here as
    // well; it covers both the key preparation and the attempt itself.
    if (!btn_Login->isEnabled() || LoginRunning())
        return;
    float_ani_tips->stop();
    // Any earlier tip is hidden at once, before the input is checked.
    FTipOpacity->setOpacity(0);
    const QString userName = trimmed(cbb_UserName->currentText());
    if (userName.isEmpty()) {
        ShowTip(QStringLiteral("别忘了输入用户名哦！"));
        cbb_UserName->setFocus();
        return;
    }
    // The password is trimmed too, so spaces or control characters at its ends are never sent.
    const QString password = trimmed(edt_Password->text());
    if (password.isEmpty()) {
        ShowTip(QStringLiteral("别忘了输入密码哦！"));
        edt_Password->setFocus();
        return;
    }
    Login(userName, password, chk_AutoLogin->isChecked(), chk_SavePwd->isChecked());
}

void Tfrm_Login::Login(const QString& userName, const QString& password, bool autoLogin, bool savePwd)
{
    EnsureControls();
    // FStarting covers the wait for the keyring's callback, before FAttempt exists.
    if (FAttempt || FStarting)
        return;
    if (!savePwd) {
        StartAttempt(userName, password, autoLogin, savePwd);
        return;
    }
    // A password to remember is sealed with the keyring's key: it is asked for (and made when
    // missing) first, without waiting; the button stays disabled meanwhile.
    FStarting = true;
    btn_Login->setEnabled(false);
    // The callback holds copies of the input, so later edits to the boxes do not change this
    // attempt.
    FPasswords.Prepare(true, this, [this, userName, password, autoLogin, savePwd] {
        FStarting = false;
        StartAttempt(userName, password, autoLogin, savePwd);
    });
}

void Tfrm_Login::StartAttempt(const QString& userName, const QString& password, bool autoLogin, bool savePwd)
{
    EnsureControls();
    if (FAttempt)
        return;
    btn_Login->setEnabled(false);
    AniIndicator->SetTurning(true);
    // The attempt is a child of this dialog and is released by FinishLogin through deleteLater.
    FAttempt = new TLoginAttempt(&FSession, userName, password, autoLogin, savePwd, FListedFolders, FPasswords, FPaths,
                                 FUrls, this);
    // Handled from the event loop, also when the attempt ends at once.
    connect(FAttempt, &TLoginAttempt::finished, this, &Tfrm_Login::FinishLogin, Qt::QueuedConnection);
    FAttempt->Start();
}

void Tfrm_Login::FinishLogin()
{
    EnsureControls();
    TLoginAttempt* attempt = FAttempt;
    if (!attempt)
        return;
    // FAttempt is cleared before any signal below is emitted, so a handler may start a new attempt
    // at once.
    FAttempt = nullptr;
    // The result and refusal text are read before the attempt is handed to deleteLater.
    const TLoginAttempt::Result result = attempt->GetResult();
    const QString refusal = attempt->RefusalMessage();
    attempt->deleteLater();
    btn_Login->setEnabled(true);
    AniIndicator->SetTurning(false);

    if (result == TLoginAttempt::Result::Refused) {
        // A refusal is always shown, even for a hidden automatic login, because the window is
        // opened for it just after.
        ShowTip(refusal);
        Q_EMIT loginFinished(false);
        // An automatic login refused while the window is hidden opens the window modally on the
        // next pass of the event loop, checking again that nobody opened it meanwhile.
        if (!isVisible())
            QTimer::singleShot(0, this, [this] {
                if (!isVisible())
                    exec();
            });
        return;
    }
    if (result != TLoginAttempt::Result::LoggedIn) {
        // Not a refusal of the forum: the network or the answer failed. Said where the member
        // asked (an automatic login at start stays silent).
        if (isVisible())
            ShowTip(QString::fromUtf8(NetworkFailedText));
        Q_EMIT loginFinished(false);
        return;
    }
    // The typed password is not left in the box after a success.
    edt_Password->clear();
    // The program shows the member in the other windows.
    Q_EMIT loggedIn();
    // The window is accepted only if it is showing; a hidden automatic login just emits the
    // signals.
    if (isVisible())
        accept();
    Q_EMIT loginFinished(true);
}

void Tfrm_Login::lnklbl_RegisterClick()
{
    TWindowFuncs::OpenURL(FUrls.RegisterURL());
}

void Tfrm_Login::lnklbl_ForgetPwdClick()
{
    TWindowFuncs::OpenURL(FUrls.LostPasswordURL());
}

void Tfrm_Login::showEvent(QShowEvent* event)
{
    // The artwork is decoded when the window is first shown: an automatic login never shows it.
    if (FBackground.isNull())
        FBackground = TPictureFile::Pixmap(QStringLiteral(":/skin/login/bg.png"));
    // The account list is read again on every show, so accounts added since the last show appear.
    LoadUserList();
    QDialog::showEvent(event);
    // The remembered passwords open with the keyring's key: asked for now, without waiting; the
    // chosen account's password is filled in once it is at hand.
    if (FAccounts.RemembersAnyPassword())
        FPasswords.Prepare(false, this, [this] {
            // The password is filled in only if the window is still open and the member has typed
            // none.
            if (isVisible() && edt_Password->text().isEmpty())
                cbb_UserNameChange();
        });
}

void Tfrm_Login::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture is drawn at its own size from the corner; without it the whole window is filled
    // with a plain colour.
    if (!FBackground.isNull())
        painter.drawPixmap(0, 0, FBackground);
    else
        painter.fillRect(rect(), QColor::fromRgba(0xFFF6DCB5));
}

void Tfrm_Login::keyPressEvent(QKeyEvent* event)
{
    // Enter anywhere in the window logs in, as the button does.
    if (isEnter(event)) {
        btn_LoginClick();
        return;
    }
    // No other key is the window's: Escape does not close it.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

bool Tfrm_Login::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in either box is consumed after starting the login, so the box does not also act on
    // it.
    if ((watched == edt_Password || watched == cbb_UserName || watched == cbb_UserName->lineEdit()) && isEnter(event)) {
        btn_LoginClick();
        return true;
    }
    if (watched == btn_ShowPwd) {
        // The password is shown only while the reveal button is held; releasing it or leaving the
        // button hides it again.
        if (event->type() == QEvent::MouseButtonPress)
            edt_Password->setEchoMode(QLineEdit::Normal);
        else if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::Leave)
            edt_Password->setEchoMode(QLineEdit::Password);
    }
    // The links act on release; the event is still passed on below.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lnklbl_Register)
            lnklbl_RegisterClick();
        else if (watched == lnklbl_ForgetPwd)
            lnklbl_ForgetPwdClick();
    }
    return QDialog::eventFilter(watched, event);
}
