/*
 * Implements the settings window, a frameless dialog with a section list on the left and a scroll
 * area of option sections on the right. Build makes the widgets on the first show or on the first
 * call that needs them. FillWindow reloads them on each non-spontaneous show with FFilling raised,
 * so the change handlers stay quiet. Most options go to FConfig as soon as they are toggled, and
 * the two match sections are handed to their own classes. The hotkey is captured through a raw key
 * hook into FHotKey and stored only when the close mark is clicked.
 */
#include "uSetting.h"

#include "AccountStore.h"
#include "AutoStart.h"
#include "BitmapStateButton.h"
#include "HotKeyCodec.h"
#include "HsConfig.h"
#include "LogCategories.h"
#include "MatchSettings.h"
#include "OptionWidgets.h"
#include "PictureFile.h"
#include "TextLabel.h"
#include "UserLoginManager.h"
#include "WindowDragger.h"
#include "WindowFuncs.h"
#include "WindowKeyHook.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>

namespace {

constexpr QSize WindowSize(680, 475);
constexpr int TopHeight = 39;
constexpr QRect CloseSpotRect(640, 5, 33, 25);
// The option list: the left column (117 wide, left padding 10, top padding 32, right 1).
constexpr QRect ListRect(10, TopHeight + 32, 106, Tfrm_Setting::SectionCount * 25);
constexpr int ItemHeight = 25;
// The client area right of the column: padding top 5, right 10, bottom 10.
constexpr QRect ClientRect(127, TopHeight + 5, 680 - 127 - 10, 475 - TopHeight - 5 - 10);
// The box's content as designed (the window's 912-high canvas less the bar and paddings), and the
// overlay's section below.
constexpr int ContentHeight = 912 + 100 - TopHeight - 5 - 10;
constexpr int SectionWidth = 409;
// These item colours are ARGB; itemStyle drops the alpha byte.
constexpr QRgb ItemFill = 0xFFCFCFCF;
constexpr QRgb ItemHover = 0xFFE2E2E2;
constexpr QRgb ItemSelected = 0xFFFFFFFF;
// Why a key cannot be the hotkey.
const char* const BareKeyHint = "须含 Ctrl、Alt 或 Shift（F1-F24 可单独使用）";

// Holds the design data for one section: object name, geometry inside the scroll content, the
// title shown at its top-left, and the text of its list item.
struct TSectionDesign {
    const char* name;
    QRect rect;
    const char* title;
    const char* item;
};

const std::array<TSectionDesign, Tfrm_Setting::SectionCount> Sections = {{
    {"lyt_login", {50, 60, SectionWidth, 63}, "登录：", "登录"},
    {"lyt_Main", {50, 169, SectionWidth, 144}, "主面板：", "主面板"},
    {"lyt_update", {49, 357, SectionWidth, 75}, "软件更新：", "软件更新"},
    {"lyt_hotkey", {48, 472, SectionWidth, 124}, "呼出热键：", "热键"},
    {"lyt_userandpassword", {48, 602, SectionWidth, 61}, "密码：", "密码帐户"},
    {"lyt_match", {48, 703, SectionWidth, 140}, "对局记牌：", "对局记牌"},
    {"lyt_matchoverlay", {48, 863, SectionWidth, 80}, "对局浮窗：", "对局浮窗"},
}};

// Worked example: 0xFFCFCFCF & 0xFFFFFF is 0xCFCFCF, giving "background: #cfcfcf". rightJustified
// pads smaller values to six hex digits.
QString itemStyle(QRgb fill)
{
    return QStringLiteral("background: #%1; color: black; padding-left: 25px;")
        .arg(QString::number(fill & 0xFFFFFF, 16).rightJustified(6, QLatin1Char('0')));
}

} // namespace

Tfrm_Setting::Tfrm_Setting(THsConfig& config, TUserLoginManager& session, const TAppPaths& paths, QWidget* parent)
    // A dialog, so that the window that opens it is its owner for the window manager.
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), FConfig(config),
      FSession(session), FPaths(paths)
{
    setObjectName(QStringLiteral("frm_Setting"));
    setWindowTitle(QStringLiteral("设置"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(WindowSize);
    TWindowFuncs::CenterOnWorkArea(this);
    new TWindowDragger(this);
}

Tfrm_Setting::~Tfrm_Setting() = default;

void Tfrm_Setting::Build()
{
    // lyt_top is the first widget made, so once it exists every later call returns at once. Build
    // is reached from setVisible, HotKeyText, HotKeyProc, HotKeyHintText and ListBoxItemClick.
    if (lyt_top)
        return;
    lyt_top = new QWidget(this);
    lyt_top->setObjectName(QStringLiteral("lyt_top"));
    lyt_top->setGeometry(0, 0, WindowSize.width(), TopHeight);
    Label1 = new TBitmapStateButton(lyt_top);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(CloseSpotRect);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setFocusPolicy(Qt::NoFocus);
    connect(Label1, &TBitmapStateButton::clicked, this, &Tfrm_Setting::Label1Click);

    // The order matters: ConnectOptions uses controls that BuildSections makes, and the hook comes
    // last so edt_hotkey exists whenever HotKeyProc runs.
    BuildList();
    BuildSections();
    ConnectOptions();

    FKeyHook = std::make_unique<TWindowKeyHook>();
    HookKeys();
}

void Tfrm_Setting::HookKeys()
{
    // The hotkey field reads raw key presses and releases before the toolkit turns them into
    // shortcuts or text. The desktop may give the window a new native window when it is shown
    // again: the hook follows it.
    const WId window = TWindowFuncs::NativeWindow(this);
    // If the hook already sits on this native window, nothing is done. A failed hook leaves
    // FHookedWindow at 0, so the next show tries again.
    if (window == FHookedWindow)
        return;
    if (FHookedWindow != 0)
        FKeyHook->ReplaceWindowProc(FHookedWindow, {});
    bool ok = false;
    FKeyHook->ReplaceWindowProc(
        window, [this](const TRawKeyEvent& event) { return HotKeyProc(event); }, &ok);
    FHookedWindow = ok ? window : 0;
}

void Tfrm_Setting::setVisible(bool visible)
{
    // Building before QWidget::setVisible means the widgets exist by the time showEvent runs
    // FillWindow.
    if (visible)
        Build();
    QWidget::setVisible(visible);
}

void Tfrm_Setting::BuildList()
{
    lst_Options = new QWidget(this);
    lst_Options->setObjectName(QStringLiteral("lst_Options"));
    lst_Options->setGeometry(ListRect);
    for (int i = 0; i < SectionCount; ++i) {
        auto* item = new QLabel(QString::fromUtf8(Sections.at(i).item), lst_Options);
        item->setObjectName(QStringLiteral("ListBoxItem%1").arg(i + 1));
        item->setGeometry(0, i * ItemHeight, ListRect.width(), ItemHeight);
        item->setFont(TTextLabel::YaHei(12));
        item->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        item->setCursor(Qt::PointingHandCursor);
        // eventFilter finds the item by its index in FItems to paint hover and turn a click into
        // ListBoxItemClick.
        item->installEventFilter(this);
        FItems[i] = item;
        PaintItem(i, false);
    }
}

QWidget* Tfrm_Setting::AddSection(int section, const QRect& rect, const QString& title)
{
    // The section is parented to the scroll area's content widget, so its rect is in content
    // coordinates and scrolls with it.
    auto* widget = new QWidget(vsbox->widget());
    widget->setObjectName(QLatin1String(Sections.at(section).name));
    widget->setGeometry(rect);
    OptionWidgets::Text(widget, QRect(0, 0, 73, 25), title);
    FSections[section] = widget;
    return widget;
}

void Tfrm_Setting::BuildSections()
{
    vsbox = new QScrollArea(this);
    vsbox->setObjectName(QStringLiteral("vsbox"));
    vsbox->setGeometry(ClientRect);
    vsbox->setFrameShape(QFrame::NoFrame);
    vsbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area and its content are transparent so the window's painted background shows
    // through; the vertical bar is 8 pixels wide.
    vsbox->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
                                        "QScrollBar:vertical { width: 8px; }"));
    auto* content = new QWidget;
    // The content is 543 - 8 = 535 wide, which leaves room for the 8-pixel bar, and its height is
    // ContentHeight, 958.
    content->setFixedSize(ClientRect.width() - 8, ContentHeight);
    vsbox->setWidget(content);
    for (int i = 0; i < SectionCount; ++i)
        AddSection(i, Sections.at(i).rect, QString::fromUtf8(Sections.at(i).title));

    QWidget* login = FSections[SectionLogin];
    chk_AutoStart =
        OptionWidgets::CheckBox(login, "chk_AutoStart", {118, -2, 161, 19}, QStringLiteral("开机时自动启动卡匣"));
    chk_Autologin =
        OptionWidgets::CheckBox(login, "chk_Autologin", {118, 20, 185, 19}, QStringLiteral("启动卡匣时为我自动登录"));

    QWidget* main = FSections[SectionMain];
    chk_SelfTopMost =
        OptionWidgets::CheckBox(main, "chk_SelfTopMost", {118, -1, 193, 19}, QStringLiteral("始终保持在其它窗口前端"));
    chk_AutoHide =
        OptionWidgets::CheckBox(main, "chk_AutoHide", {118, 22, 209, 19}, QStringLiteral("停靠在桌面边缘时自动隐藏"));
    OptionWidgets::Text(main, {85, 46, 161, 25}, QStringLiteral("关闭主面板时："));
    rb_MiniTray = OptionWidgets::RadioButton(main, "rb_MiniTray", {118, 77, 233, 19},
                                             QStringLiteral("隐藏到任务栏通知区域，不退出程序"));
    rb_Exit = OptionWidgets::RadioButton(main, "rb_Exit", {118, 101, 120, 19}, QStringLiteral("退出程序"));
    chk_RememberMe = OptionWidgets::CheckBox(main, "chk_RememberMe", {118, 125, 193, 20},
                                             QStringLiteral("记着我的选择，下次不再提示"));
    // The group makes the two radio buttons exclusive. Only rb_MiniTray is connected, because it
    // toggles on either choice.
    auto* closeTips = new QButtonGroup(this);
    closeTips->addButton(rb_MiniTray);
    closeTips->addButton(rb_Exit);

    QWidget* update = FSections[SectionUpdate];
    OptionWidgets::Text(update, {85, 0, 233, 25}, QStringLiteral("你可以选择本台计算机上卡匣更新方式"));
    rb_AutoInstallUpdate = OptionWidgets::RadioButton(update, "rb_AutoInstallUpdate", {118, 30, 169, 19},
                                                      QStringLiteral("有更新时自动为我安装"));
    rb_CallMeUpdate =
        OptionWidgets::RadioButton(update, "rb_CallMeUpdate", {118, 54, 137, 19}, QStringLiteral("有更新时请询问"));
    // Likewise, only rb_AutoInstallUpdate is connected; its toggled signal covers both update
    // choices.
    auto* updateSelect = new QButtonGroup(this);
    updateSelect->addButton(rb_AutoInstallUpdate);
    updateSelect->addButton(rb_CallMeUpdate);

    QWidget* hotkey = FSections[SectionHotKey];
    edt_hotkey = new QLineEdit(hotkey);
    edt_hotkey->setObjectName(QStringLiteral("edt_hotkey"));
    edt_hotkey->setGeometry(87, 31, 146, 23);
    // The field is read-only so typed characters never enter the text; only HotKeyProc and
    // FillWindow set it.
    edt_hotkey->setReadOnly(true);
    edt_hotkey->setFont(TTextLabel::YaHei(12));
    edt_hotkey->setContextMenuPolicy(Qt::NoContextMenu);
    OptionWidgets::Text(hotkey, {235, 31, 89, 23}, QStringLiteral("直接铵键设置"));
    // The filter watches the field's focus changes so UpdateCapturing can follow them.
    edt_hotkey->installEventFilter(this);
    lbl_HotKeyHint = new QLabel(hotkey);
    lbl_HotKeyHint->setObjectName(QStringLiteral("lbl_HotKeyHint"));
    lbl_HotKeyHint->setGeometry(87, 4, 320, 23);
    lbl_HotKeyHint->setFont(TTextLabel::YaHei(12));
    lbl_HotKeyHint->setStyleSheet(QStringLiteral("color: #800000; background: transparent;"));
    chk_hokkeycall = OptionWidgets::CheckBox(hotkey, "chk_hokkeycall", {87, 64, 185, 19},
                                             QStringLiteral("热键与其它软件冲突时提醒"));
    // What the desktop made of the hotkey runs to the section's right edge and wraps beyond it.
    lbl_hotkeystatus = OptionWidgets::Text(hotkey, {87, 88, SectionWidth - 87, 17}, FHotKeyStatus);
    lbl_hotkeystatus->setObjectName(QStringLiteral("lbl_hotkeystatus"));
    lbl_hotkeystatus->setWordWrap(true);
    lbl_hotkeystatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Calling it again sizes and shows or hides the label to fit that kept text.
    ShowHotKeyStatus(FHotKeyStatus);

    QWidget* password = FSections[SectionPassword];
    OptionWidgets::Text(password, {85, 0, 105, 25}, QStringLiteral("更改设置记住密码"));
    btn_DeletePasswrod = new QPushButton(QStringLiteral("取消记住的密码"), password);
    btn_DeletePasswrod->setObjectName(QStringLiteral("btn_DeletePasswrod"));
    btn_DeletePasswrod->setGeometry(136, 31, 105, 22);
    btn_DeletePasswrod->setFont(TTextLabel::YaHei(12));
    btn_DeletePasswrod->setFocusPolicy(Qt::NoFocus);
    // This window becomes the owner of the match section's dialogs. A status kept by
    // ShowMatchStatus before the build is passed on at once.
    FMatch = new TMatchSettings(FConfig, FSections[SectionMatch], this);
    FMatch->ShowStatus(FMatchStatus, FMatchFoundFolder);
    connect(FMatch, &TMatchSettings::changed, this, &Tfrm_Setting::matchSettingsChanged);
    FMatchOverlay = new TMatchOverlaySettings(FConfig, FSections[SectionMatchOverlay]);
    connect(FMatchOverlay, &TMatchOverlaySettings::changed, this, &Tfrm_Setting::matchOverlaySettingsChanged);
}

void Tfrm_Setting::ConnectOptions()
{
    // Each handler runs for the member's changes only: filling the window sets FFilling.
    const auto option = [this](auto* control, auto handler) {
        connect(control, &std::remove_pointer_t<decltype(control)>::toggled, this, [this, handler] {
            if (!FFilling)
                handler();
        });
    };
    option(chk_AutoStart, [this] { chk_AutoStartChange(); });
    option(chk_Autologin, [this] { chk_AutologinChange(); });
    option(chk_SelfTopMost, [this] {
        FConfig.Set(&THSConfigVar::HS_TopMost, chk_SelfTopMost->isChecked());
        // The signal carries the value just stored, read back from FConfig.Config.
        Q_EMIT topMostChanged(FConfig.Config.HS_TopMost);
    });
    option(chk_AutoHide, [this] { FConfig.Set(&THSConfigVar::HS_AutoHide, chk_AutoHide->isChecked()); });
    option(rb_MiniTray, [this] { FConfig.Set(&THSConfigVar::HS_MiniTray, rb_MiniTray->isChecked()); });
    option(chk_RememberMe, [this] { FConfig.Set(&THSConfigVar::HS_RememberMe, chk_RememberMe->isChecked()); });
    option(rb_AutoInstallUpdate,
           [this] { FConfig.Set(&THSConfigVar::HS_AutoInstallUpdate, rb_AutoInstallUpdate->isChecked()); });
    option(chk_hokkeycall, [this] { FConfig.Set(&THSConfigVar::HS_HotKeyTips, chk_hokkeycall->isChecked()); });
    connect(btn_DeletePasswrod, &QPushButton::clicked, this, &Tfrm_Setting::btn_DeletePasswrodClick);
}

void Tfrm_Setting::ShowSettings()
{
    // An open window is left as it is, without being raised or activated again.
    if (isVisible())
        return;
    show();
    raise();
    activateWindow();
}

void Tfrm_Setting::showEvent(QShowEvent* event)
{
    // The artwork is decoded when the window is first shown: most runs never open the settings.
    if (FBackground.isNull())
        FBackground = TPictureFile::Pixmap(QStringLiteral(":/skin/setting/bg.png"));
    QWidget::showEvent(event);
    HookKeys();
    // Spontaneous shows come from the window system, for example when the window is restored. They
    // skip the reload, so a hotkey still being edited stays in FHotKey.
    if (!event->spontaneous())
        FillWindow();
}

void Tfrm_Setting::FillWindow()
{
    FFilling = true;
    const bool loggedIn = FSession.IsLoggedIn();
    chk_Autologin->setEnabled(loggedIn);
    btn_DeletePasswrod->setEnabled(loggedIn);
    // An entry that cannot be read counts as not starting with the desktop.
    FConfig.Set(&THSConfigVar::HS_AutoStart, TAutoStart::IsEnabled(FPaths.ProgramFile()));
    chk_AutoStart->setChecked(FConfig.Config.HS_AutoStart);
    chk_SelfTopMost->setChecked(FConfig.Config.HS_TopMost);
    chk_AutoHide->setChecked(FConfig.Config.HS_AutoHide);
    rb_MiniTray->setChecked(FConfig.Config.HS_MiniTray);
    rb_Exit->setChecked(!FConfig.Config.HS_MiniTray);
    rb_AutoInstallUpdate->setChecked(FConfig.Config.HS_AutoInstallUpdate);
    rb_CallMeUpdate->setChecked(!FConfig.Config.HS_AutoInstallUpdate);
    chk_RememberMe->setChecked(FConfig.Config.HS_RememberMe);
    // Only a logged-in member has an account record to read; otherwise the disabled box keeps its
    // previous check state.
    if (loggedIn)
        ShowMemberAutoLogin();
    chk_hokkeycall->setChecked(FConfig.Config.HS_HotKeyTips);
    edt_hotkey->setText(THotKeyCodec::HotKeyToText(FConfig.Config.HS_HotKey));
    // FHotKey is the value being edited; Label1Click compares it with HS_HotKey to decide whether
    // to store it.
    FHotKey = FConfig.Config.HS_HotKey;
    FMatch->Fill();
    FMatchOverlay->Fill();
    // FShownHotKey is the last accepted value, which HotKeyProc falls back to when a key is
    // refused.
    FShownHotKey = FHotKey;
    lbl_HotKeyHint->clear();
    FFilling = false;
}

void Tfrm_Setting::ShowMemberAutoLogin()
{
    TAccountStore::TAccount account;
    // If there is no login or the record cannot be read, the box is shown unticked.
    const bool autoLogin = FSession.IsLoggedIn() &&
                           TAccountStore(FPaths).ReadAccount(QString::number(FSession.UserId()), &account) &&
                           account.autoLogin;
    // The previous flag is restored rather than cleared because FillWindow calls this with
    // FFilling already raised.
    const bool filling = FFilling;
    FFilling = true;
    chk_Autologin->setChecked(autoLogin);
    FFilling = filling;
}

QString Tfrm_Setting::HotKeyText()
{
    Build();
    return edt_hotkey->text();
}

bool Tfrm_Setting::HotKeyProc(const TRawKeyEvent& event)
{
    Build();
    // Keys are handled only while the hotkey field has focus; otherwise false is returned at once.
    if (focusWidget() != edt_hotkey)
        return false;
    // The Super key is never part of a hotkey: neither as a key nor as a modifier.
    const bool superKey = event.virtualKey == 0x5B || event.virtualKey == 0x5C;
    // The Command bit is cleared from the shift state so it never becomes part of a hotkey value.
    const THotKeyCodec::TShiftState shift = event.shift & ~THotKeyCodec::TShiftState(THotKeyCodec::ssCommand);
    if (event.press) {
        if (superKey)
            return false;
        // The key code is combined with the modifier bits from ShiftStateToHotKey.
        const quint32 value = event.virtualKey | THotKeyCodec::ShiftStateToHotKey(shift);
        // Keys that THotKeyCodec excludes skip the acceptability test. They are shown and held in
        // FHotKey but do not become FShownHotKey and leave the hint as it was.
        if (!THotKeyCodec::IsExcludedKey(event.virtualKey) && !THotKeyCodec::IsAcceptableHotKey(value)) {
            // A bare key is refused: the field keeps what it showed and says why.
            FHotKey = FShownHotKey;
            edt_hotkey->setText(THotKeyCodec::HotKeyToText(FHotKey));
            lbl_HotKeyHint->setText(QString::fromUtf8(BareKeyHint));
            return false;
        }
        FHotKey = value;
        // The text is built from the live shift state and key, not decoded from value.
        edt_hotkey->setText(THotKeyCodec::ShiftStateToText(shift) + THotKeyCodec::KeyToText(event.virtualKey));
        if (!THotKeyCodec::IsExcludedKey(event.virtualKey)) {
            FShownHotKey = FHotKey;
            lbl_HotKeyHint->clear();
        }
        return false;
    }
    // On release, if FHotKey decodes to key 0, the hotkey is reset to none in FHotKey,
    // FShownHotKey and the field. Every release returns true.
    THotKeyCodec::TShiftState decodedShift;
    quint16 key = 0;
    THotKeyCodec::DecodeHotKey(FHotKey, decodedShift, key);
    if (key == 0) {
        FHotKey = 0;
        FShownHotKey = 0;
        edt_hotkey->setText(THotKeyCodec::HotKeyToText(0));
    }
    return true;
}

void Tfrm_Setting::Label1Click()
{
    // The window closes first. hotKeyChanged is emitted only when a different hotkey was actually
    // stored.
    close();
    if (FHotKey == FConfig.Config.HS_HotKey)
        return;
    FConfig.Set(&THSConfigVar::HS_HotKey, FHotKey);
    Q_EMIT hotKeyChanged();
}

void Tfrm_Setting::ListBoxItemClick(int section)
{
    if (section < 0 || section >= SectionCount)
        return;
    Build();
    QScrollBar* bar = vsbox->verticalScrollBar();
    // Login scrolls to the top and every other section to its y in the content. QScrollBar clamps
    // to its maximum, 958 - 421 = 537, so lyt_matchoverlay at 863 only reaches 537.
    bar->setValue(section == SectionLogin ? 0 : FSections.at(section)->y());
    MarkItem(section);
}

void Tfrm_Setting::MarkItem(int section)
{
    FSelected = section;
    for (int i = 0; i < SectionCount; ++i)
        PaintItem(i, false);
}

void Tfrm_Setting::PaintItem(int section, bool hover)
{
    // Selection wins over hover, so the selected item stays white even under the mouse.
    const QRgb fill = section == FSelected ? ItemSelected : (hover ? ItemHover : ItemFill);
    FItems.at(section)->setStyleSheet(itemStyle(fill));
    FItems.at(section)->setProperty("fill", QVariant::fromValue(fill));
}

QString Tfrm_Setting::HotKeyHintText()
{
    Build();
    return lbl_HotKeyHint->text();
}

void Tfrm_Setting::UpdateCapturing()
{
    // The field listens while it has the keyboard: the window shown and active, the field its
    // focus.
    const bool capturing = edt_hotkey && isVisible() && isActiveWindow() && focusWidget() == edt_hotkey;
    // The signal is emitted only when the capturing state flips.
    if (capturing == FCapturing)
        return;
    FCapturing = capturing;
    Q_EMIT hotKeyCaptureChanged(capturing);
}

void Tfrm_Setting::hideEvent(QHideEvent* event)
{
    // This runs after the base handler so isVisible() already reads false when capturing is
    // rechecked.
    QWidget::hideEvent(event);
    UpdateCapturing();
}

bool Tfrm_Setting::event(QEvent* event)
{
    // The base handler runs first so isActiveWindow() reflects the new activation when
    // UpdateCapturing checks it.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        UpdateCapturing();
    return handled;
}

bool Tfrm_Setting::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edt_hotkey) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            QMetaObject::invokeMethod(this, &Tfrm_Setting::UpdateCapturing, Qt::QueuedConnection);
        return QWidget::eventFilter(watched, event);
    }
    for (int i = 0; i < SectionCount; ++i) {
        if (watched != FItems.at(i))
            continue;
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
            PaintItem(i, event->type() == QEvent::Enter);
        else if (event->type() == QEvent::MouseButtonRelease)
            ListBoxItemClick(i);
        else if (event->type() == QEvent::MouseButtonPress)
            return true;
        // A watched widget matches at most one item, so the loop stops at the first match.
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void Tfrm_Setting::chk_AutoStartChange()
{
    FConfig.Set(&THSConfigVar::HS_AutoStart, chk_AutoStart->isChecked());
    // On success the stored flag stands as ticked or unticked.
    if (TAutoStart::SetEnabled(FPaths.ProgramFile(), FConfig.Config.HS_AutoStart))
        return;
    // The autostart folder refused the change: the box shows what is really there.
    qCWarning(lcUi) << "the autostart entry could not be changed:" << TAutoStart::EntryFile(FPaths.ProgramFile());
    // On failure the real state is read back into FConfig and shown in the box under FFilling, so
    // the toggled handler does not run again.
    FConfig.Set(&THSConfigVar::HS_AutoStart, TAutoStart::IsEnabled(FPaths.ProgramFile()));
    FFilling = true;
    chk_AutoStart->setChecked(FConfig.Config.HS_AutoStart);
    FFilling = false;
}

bool Tfrm_Setting::WriteMemberRecord(bool savePwd, bool autoLogin)
{
    // Without a login there is no member to write for: nothing is written and false is returned.
    if (!FSession.IsLoggedIn())
        return false;
    QString error;
    // The password sealed at login is written along with the two choices; on failure the error
    // text is logged.
    if (TAccountStore(FPaths).WriteRememberChoice(FSession.UserId(), savePwd, autoLogin, FSession.SealedPassword(),
                                                  &error))
        return true;
    qCWarning(lcUi) << "the member's record could not be written:" << error;
    return false;
}

void Tfrm_Setting::chk_AutologinChange()
{
    const bool on = chk_Autologin->isChecked();
    if (!FSession.IsLoggedIn())
        return;
    if (!on) {
        // A failed write rereads the record so the box shows what is actually stored.
        if (!WriteMemberRecord(false, false))
            ShowMemberAutoLogin();
        return;
    }
    // Only the form sealed at the login is ever stored; without a keyring nothing is kept.
    if (!WriteMemberRecord(true, true))
        ShowMemberAutoLogin();
}

void Tfrm_Setting::btn_DeletePasswrodClick()
{
    // The box is unticked only after the record was written; a failure leaves it as it was, with
    // the error logged.
    if (!WriteMemberRecord(false, false))
        return;
    FFilling = true;
    chk_Autologin->setChecked(false);
    FFilling = false;
}

void Tfrm_Setting::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!FBackground.isNull())
        painter.drawTiledPixmap(rect(), FBackground);
    else
        painter.fillRect(rect(), QColor::fromRgba(0xFFF0F0F0));
}

void Tfrm_Setting::ShowMatchStatus(const QString& text, const QString& foundFolder)
{
    FMatchStatus = text;
    FMatchFoundFolder = foundFolder;
    // FMatch is null before Build. The values are kept here and handed over when BuildSections
    // creates it.
    if (FMatch)
        FMatch->ShowStatus(text, foundFolder);
}

void Tfrm_Setting::ShowHotKeyStatus(const QString& text)
{
    FHotKeyStatus = text;
    if (lbl_hotkeystatus == nullptr)
        return;
    lbl_hotkeystatus->setText(text);
    // Worked example: the label is 409 - 87 = 322 wide. A status that wraps to several lines grows
    // it to heightForWidth, and the height never drops below 17.
    lbl_hotkeystatus->resize(lbl_hotkeystatus->width(),
                             qMax(17, lbl_hotkeystatus->heightForWidth(lbl_hotkeystatus->width())));
    // An empty status hides the label altogether.
    lbl_hotkeystatus->setVisible(!text.isEmpty());
}
