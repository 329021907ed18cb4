/*
 * Connects the main panel to the desktop: a tray icon, its popup menu, the desktop's edge hiding,
 * messages from other processes and the desktop shortcut. Menu command ids, tray clicks,
 * close-prompt answers and cross-process messages all end in signals, which other windows act on.
 * The tray icon and its menu are made after construction, the icon first, so the menu can attach
 * to it. The destructor tears down the members in a set order instead of leaving it to the order
 * the fields are declared in.
 */
#include "DesktopIntegration.h"

#include "AppLifetime.h"
#include "AppPaths.h"
#include "CloseDecision.h"
#include "CrossProcessMessage.h"
#include "CrossProcessMessageFilter.h"
#include "DesktopEntry.h"
#include "DesktopShortcut.h"
#include "EdgeAutoHide.h"
#include "HotKeyCodec.h"
#include "HsConfig.h"
#include "LogCategories.h"
#include "PanelHotKey.h"
#include "TrayIcons.h"
#include "WindowsPopupMenu.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <QWindow>

// The message filter is built before the message window, because announcing that window's id needs
// the filter. The filter's quit message is passed straight on as quitRequested.
TDesktopIntegration::TDesktopIntegration(THsConfig& config, const TAppPaths& paths, QWidget* mainWindow,
                                         const TPanelHotKey* hotKey, QObject* parent)
    : QObject(parent), FConfig(config), FPaths(paths), FMainWindow(mainWindow), FHotKey(hotKey)
{
    // The updater's message 1321 ends the program normally (the settings are saved).
    FMessageFilter = std::make_unique<TCrossProcessMessageFilter>();
    connect(FMessageFilter.get(), &TCrossProcessMessageFilter::QuitRequested, this,
            &TDesktopIntegration::quitRequested);
    // A second start asks for the panel through a window that never changes: the panel's own
    // native window may be made anew.
    FMessageWindow = std::make_unique<QWindow>();
    // This window is only created here, never shown; it exists for its native id. A second start
    // posts ShowPanel to whatever window is announced under the instance name.
    FMessageWindow->create();
    FMessageFilter->Announce(FMessageWindow->winId(), QString::fromLatin1(TAppLifetime::InstanceName));
    // Only ShowPanel is acted on here; any other message number is ignored.
    connect(FMessageFilter.get(), &TCrossProcessMessageFilter::MessageArrived, this, [this](quint32 message) {
        if (message == TCrossProcessMessage::ShowPanel)
            Q_EMIT activationRequested();
    });
    // Auto-hide starts from the config's HS_AutoHide value as it stands at construction.
    FAutoHide = std::make_unique<TEdgeAutoHide>(mainWindow, FConfig.Config.HS_AutoHide);
}

quint64 TDesktopIntegration::UpdaterWindow() const
{
    // The updater may run for minutes and then asks this window to end the program; the panel's
    // native window may have been made anew by then (a changed window layer), this one never is.
    return quint64(FMessageWindow->winId());
}

TDesktopIntegration::~TDesktopIntegration()
{
    // The tray icon leaves the notification area before its menu goes.
    FMessageFilter.reset();
    FMessageWindow.reset();
    FTrayIcon.reset();
    FTrayPopupMenu.reset();
    FAutoHide.reset();
}

void TDesktopIntegration::CreateTrayIcon(const QIcon& icon, std::unique_ptr<TTrayIconBackend> backend)
{
    // FMainWindow is a QPointer and may be null, which leaves the tray hint empty.
    FTrayIcon = std::make_unique<TTrayIcons>(FMainWindow, std::move(backend));
    FTrayIcon->SetIcon(icon);
    FTrayIcon->SetHint(FMainWindow ? FMainWindow->windowTitle() : QString());
    connect(FTrayIcon.get(), &TTrayIcons::trayMessage, this, &TDesktopIntegration::TrayMessage);
}

void TDesktopIntegration::CreateTrayPopupMenu()
{
    FTrayPopupMenu = std::make_unique<TWindowsPopupMenu>(FMainWindow);
    // Items with ids carry TCommand values, which Command() maps to signals; the "-" items are
    // added without an id.
    FTrayPopupMenu->AddMenuItemWithId(QStringLiteral("注销"), CmdLogout);
    FTrayPopupMenu->AddMenuItem(QStringLiteral("-"));
    FTrayPopupMenu->AddMenuItemWithId(QStringLiteral("设置"), CmdSetting);
    FTrayPopupMenu->AddMenuItemWithId(QStringLiteral("对战记录"), CmdHistory);
    FTrayPopupMenu->AddMenuItem(QStringLiteral("-"));
    FTrayPopupMenu->AddMenuItemWithId(QStringLiteral("更新"), CmdUpdate);
    FTrayPopupMenu->AddMenuItemWithId(QStringLiteral("关于"), CmdAbout);
    FTrayPopupMenu->AddMenuItem(QStringLiteral("-"));
    FTrayPopupMenu->AddMenuItemWithId(QStringLiteral("退出"), CmdExit);
    connect(FTrayPopupMenu.get(), &TWindowsPopupMenu::command, this, &TDesktopIntegration::Command);
    // The menu is attached only if CreateTrayIcon ran first. Either way, a right click still finds
    // it through FTrayPopupMenu.
    if (FTrayIcon)
        FTrayIcon->SetMenu(FTrayPopupMenu->Menu());
}

void TDesktopIntegration::CreateDesktopShortcut(bool installed)
{
    const QString icon = TDesktopEntry::IconValue(installed, FPaths.ProgramDir());
    // An icon file already beside the program is kept. The resource picture is copied only when
    // the file is missing, and its permissions are set only after a successful copy.
    if (!installed && !QFileInfo::exists(icon)) {
        if (QFile::copy(QStringLiteral(":/icons/mirvahs_256.png"), icon))
            QFile::setPermissions(icon, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ReadOther);
    }
    TDesktopShortcut::Create(FPaths.ProgramFile(), QStringLiteral("岚鹿卡匣"), QStringLiteral("岚鹿卡匣"), icon);
}

void TDesktopIntegration::SlideBackIfHidden()
{
    FAutoHide->Reveal();
}

void TDesktopIntegration::Command(int id)
{
    qCDebug(lcApp) << "TrayCommand" << id;
    // Ids outside TCommand are ignored.
    switch (id) {
    case CmdSetting:
        Q_EMIT settingsRequested();
        return;
    case CmdUpdate:
        Q_EMIT updateRequested();
        return;
    case CmdAbout:
        Q_EMIT aboutRequested();
        return;
    case CmdExit:
        Q_EMIT quitRequested();
        return;
    case CmdLogout:
        Q_EMIT logoutRequested();
        return;
    case CmdHistory:
        Q_EMIT historyRequested();
        return;
    default:
        return;
    }
}

void TDesktopIntegration::TrayMessage(int message)
{
    // Other mouse messages do nothing, and a right click before the menu exists does nothing too.
    if (message == TTrayIcons::LeftButtonDown)
        Q_EMIT activationRequested();
    else if (message == TTrayIcons::RightButtonDown && FTrayPopupMenu)
        FTrayPopupMenu->Popup(-1, -1);
}

void TDesktopIntegration::CloseDecision(int action)
{
    // Any other answer (the prompt's "nothing") leaves the panel as it is.
    if (action == TCloseDecision::ToTray)
        ToTray();
    else if (action == TCloseDecision::Exit)
        Q_EMIT quitRequested();
}

bool TDesktopIntegration::TrayHostPresent()
{
    if (!FTrayIcon)
        return false;
    // An icon the desktop refused earlier is offered again: a tray may have started since.
    if (!FTrayIcon->IsAdd()) {
        // Hiding the icon and showing it again makes it ask the desktop for a place once more.
        FTrayIcon->SetVisible(false);
        FTrayIcon->SetVisible(true);
    }
    return FTrayIcon->IsAdd();
}

void TDesktopIntegration::ToTray()
{
    ShowTrayIcon();
    // The hotkey counts only when one was given and its Id is nonzero.
    switch (TCloseDecision::ToTrayOutcome(TrayHostPresent(), FHotKey && FHotKey->Id() != 0)) {
    case TCloseDecision::HideToTray:
        // After the first balloon the flag is written to the config, so later hides go without it.
        if (!FConfig.Config.HS_NotFirstTips) {
            FTrayIcon->ShowBalloon(QStringLiteral("隐藏"),
                                   QStringLiteral("卡匣已经隐藏到托盘了，如果要显示点击图标即可！"), 1000);
            FConfig.Set(&THSConfigVar::HS_NotFirstTips, true);
        }
        Hide();
        return;
    case TCloseDecision::HideToHotKey:
        // No notification area: only the hotkey can call the panel back.
        Hide();
        // FToldHotKey belongs to this object, so the keys are announced once per run.
        if (!FToldHotKey) {
            FToldHotKey = true;
            Q_EMIT hiddenToHotKey(THotKeyCodec::HotKeyToText(FConfig.Config.HS_HotKey));
        }
        return;
    case TCloseDecision::ExitInstead:
        // Hidden, nothing could ever bring the program back: it ends as "退出" does.
        qCWarning(lcApp) << "no notification area and no hotkey: closing ends the program";
        Q_EMIT quitRequested();
        return;
    }
}

void TDesktopIntegration::Hide()
{
    if (FMainWindow)
        FMainWindow->hide();
}

void TDesktopIntegration::ShowTrayIcon()
{
    if (FTrayIcon && !FTrayIcon->Visible())
        FTrayIcon->SetVisible(true);
}

void TDesktopIntegration::GreetMember(const QString& userName)
{
    // The balloon comes only with the call that makes the icon appear. If no icon exists, or it is
    // already showing, the login passes silently.
    if (!FTrayIcon || FTrayIcon->Visible())
        return;
    FTrayIcon->SetVisible(true);
    FTrayIcon->ShowBalloon(QStringLiteral("登录"), userName + QStringLiteral(" 会员，欢迎回来！"), 1000);
}
