#include "DesktopIntegration.h"

#include "AppLifetime.h"
#include "AppPaths.h"
#include "CloseDecision.h"
#include "CrossProcessMessage.h"
#include "CrossProcessMessageFilter.h"
#include "DesktopEntry.h"
#include "DesktopShortcut.h"
#include "EdgeAutoHide.h"
#include "GlobalHotKey.h"
#include "HotKeyCodec.h"
#include "HsConfig.h"
#include "HsFuncs.h"
#include "LogCategories.h"
#include "PortalGlobalShortcut.h"
#include "TrayIcons.h"
#include "WindowFuncs.h"
#include "WindowsPopupMenu.h"

#include <QDBusConnection>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <QWindow>

TDesktopIntegration::TDesktopIntegration(THsConfig& config, const TAppPaths& paths, const TSiteUrls& urls,
                                         QWidget* mainWindow, QObject* parent)
    : QObject(parent), FConfig(config), FPaths(paths), FUrls(urls), FMainWindow(mainWindow)
{
    // The updater's message 1321 ends the program normally (the settings are saved).
    FMessageFilter = std::make_unique<TCrossProcessMessageFilter>();
    connect(FMessageFilter.get(), &TCrossProcessMessageFilter::QuitRequested, this,
            &TDesktopIntegration::quitRequested);
    // A second start asks for the panel through a window that never changes: the panel's own
    // native window may be made anew.
    FMessageWindow = std::make_unique<QWindow>();
    FMessageWindow->create();
    FMessageFilter->Announce(FMessageWindow->winId(), QString::fromLatin1(TAppLifetime::InstanceName));
    connect(FMessageFilter.get(), &TCrossProcessMessageFilter::MessageArrived, this, [this](quint32 message) {
        if (message == TCrossProcessMessage::ShowPanel)
            Q_EMIT activationRequested();
    });
    FHotKey = std::make_unique<TGlobalHotKey>();
    connect(FHotKey.get(), &TGlobalHotKey::HotKeyPressed, this, [this](WId window, quint32 id) {
        qCDebug(lcApp) << "hotkey" << id << "window" << window;
        Q_EMIT hotKeyPressed();
    });
    FAutoHide = std::make_unique<TEdgeAutoHide>(mainWindow, FConfig.Config.HS_AutoHide);
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        CreatePortalHotKey();
}

quint64 TDesktopIntegration::UpdaterWindow() const
{
    // The updater may run for minutes and then asks this window to end the program; the panel's
    // native window may have been made anew by then (a changed window layer), this one never is.
    return quint64(FMessageWindow->winId());
}

void TDesktopIntegration::CreatePortalHotKey()
{
    FPortalHotKey =
        std::make_unique<TPortalGlobalShortcut>(QDBusConnection::sessionBus(), QStringLiteral("显示或隐藏岚鹿卡匣"));
    connect(FPortalHotKey.get(), &TPortalGlobalShortcut::activated, this, &TDesktopIntegration::hotKeyPressed);
    connect(FPortalHotKey.get(), &TPortalGlobalShortcut::bound, this, [this](const QString& trigger) {
        Q_EMIT hotKeyStatusChanged(trigger.isEmpty() ? QString::fromUtf16(NoTriggerText)
                                                     : QString::fromUtf16(BoundTriggerText) + trigger);
    });
    connect(FPortalHotKey.get(), &TPortalGlobalShortcut::unavailable, this,
            [this] { Q_EMIT hotKeyStatusChanged(QString::fromUtf16(NoGlobalKeysText)); });
}

TDesktopIntegration::~TDesktopIntegration()
{
    // The tray icon leaves the notification area before its menu goes.
    FMessageFilter.reset();
    FMessageWindow.reset();
    FTrayIcon.reset();
    FTrayPopupMenu.reset();
    FAutoHide.reset();
    // The grab goes with its owner; the portal's session ends with the program's bus connection.
    FHotKey.reset();
    FPortalHotKey.reset();
}

void TDesktopIntegration::CreateTrayIcon(const QIcon& icon, std::unique_ptr<TTrayIconBackend> backend)
{
    FTrayIcon = std::make_unique<TTrayIcons>(FMainWindow, std::move(backend));
    FTrayIcon->SetIcon(icon);
    FTrayIcon->SetHint(FMainWindow ? FMainWindow->windowTitle() : QString());
    connect(FTrayIcon.get(), &TTrayIcons::trayMessage, this, &TDesktopIntegration::TrayMessage);
}

void TDesktopIntegration::CreateTrayPopupMenu()
{
    FTrayPopupMenu = std::make_unique<TWindowsPopupMenu>(FMainWindow);
    FTrayPopupMenu->AddMenuItemWithId(QStringLiteral("注销"), CmdLogout);
    FTrayPopupMenu->AddMenuItem(QStringLiteral("-"));
    FTrayPopupMenu->AddMenuItemWithId(QStringLiteral("设置"), CmdSetting);
    FTrayPopupMenu->AddMenuItem(QStringLiteral("-"));
    FTrayPopupMenu->AddMenuItemWithId(QStringLiteral("更新"), CmdUpdate);
    FTrayPopupMenu->AddMenuItemWithId(QStringLiteral("关于"), CmdAbout);
    FTrayPopupMenu->AddMenuItem(QStringLiteral("-"));
    FTrayPopupMenu->AddMenuItemWithId(QStringLiteral("退出"), CmdExit);
    connect(FTrayPopupMenu.get(), &TWindowsPopupMenu::command, this, &TDesktopIntegration::Command);
    if (FTrayIcon)
        FTrayIcon->SetMenu(FTrayPopupMenu->Menu());
}

void TDesktopIntegration::CreateDesktopShortcut(bool installed)
{
    const QString icon = TDesktopEntry::IconValue(installed, FPaths.ProgramDir());
    if (!installed && !QFileInfo::exists(icon)) {
        if (QFile::copy(QStringLiteral(":/icons/mirvahs_256.png"), icon))
            QFile::setPermissions(icon, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ReadOther);
    }
    TDesktopShortcut::Create(FPaths.ProgramFile(), QStringLiteral("岚鹿卡匣"), QStringLiteral("岚鹿卡匣"), icon);
}

void TDesktopIntegration::StartUpdateCheck()
{
    if (FMainWindow)
        THsFuncs::StartUpdater(FPaths, FUrls, FConfig.Config.HS_AutoInstallUpdate, UpdaterWindow(), 0);
}

bool TDesktopIntegration::GrabHotKey(quint32 hotKey)
{
    if (hotKey == 0 || !FMainWindow)
        return false;
    // A bare key (say "A") would be taken from every program the member types in.
    if (!THotKeyCodec::IsAcceptableHotKey(hotKey)) {
        qCWarning(lcPlatform) << "the hotkey" << THotKeyCodec::HotKeyToText(hotKey)
                              << "has no Ctrl, Alt, Shift or Win and is not a function key: not registered";
        return false;
    }
    FHotKeyWindow = TWindowFuncs::NativeWindow(FMainWindow);
    FHotKeyId = FHotKey->RegisterGlobalHotKey(FHotKeyWindow, QString::fromLatin1(HotKeyAtomName), hotKey);
    if (FHotKeyId == 0) {
        qCWarning(lcPlatform) << "the hotkey" << THotKeyCodec::HotKeyToText(hotKey) << "could not be registered";
        return false;
    }
    FRegisteredHotKey = hotKey;
    return true;
}

void TDesktopIntegration::ReleaseHotKey()
{
    // Released under the window it was registered for, whatever the panel's native window is now.
    if (FHotKeyId != 0)
        FHotKey->UnregisterGlobalHotKey(FHotKeyWindow, QString::fromLatin1(HotKeyAtomName));
    FHotKeyId = 0;
    FRegisteredHotKey = 0;
}

bool TDesktopIntegration::RegisterHotKey()
{
    if (FPortalHotKey) {
        if (FConfig.Config.HS_HotKey == 0) {
            FPortalHotKey->Release();
            Q_EMIT hotKeyStatusChanged(QString());
        } else {
            FPortalHotKey->Bind(TPortalGlobalShortcut::PreferredTrigger(FConfig.Config.HS_HotKey));
        }
    }
    if (FConfig.Config.HS_HotKey == 0 || !FMainWindow)
        return false;
    return !GrabHotKey(FConfig.Config.HS_HotKey) && FConfig.Config.HS_HotKeyTips;
}

void TDesktopIntegration::ResetHotKey()
{
    qCDebug(lcApp) << "HotKeyId" << FHotKeyId;
    const quint32 previous = FHotKeySuspended ? FSuspendedHotKey : FRegisteredHotKey;
    FHotKeySuspended = false;
    ReleaseHotKey();
    const quint32 wanted = FConfig.Config.HS_HotKey;
    if (wanted == 0 || GrabHotKey(wanted))
        return;
    if (previous != 0 && previous != wanted) {
        // The member keeps the key that works, and is told (whatever the start-up warning says:
        // the change was the member's own).
        qCWarning(lcPlatform) << "keeping the hotkey" << THotKeyCodec::HotKeyToText(previous);
        FConfig.Config.HS_HotKey = previous;
        GrabHotKey(previous);
        Q_EMIT hotKeyConflict();
        return;
    }
    if (FConfig.Config.HS_HotKeyTips)
        Q_EMIT hotKeyConflict();
}

void TDesktopIntegration::SuspendHotKey(bool suspend)
{
    if (suspend == FHotKeySuspended)
        return;
    FHotKeySuspended = suspend;
    if (suspend) {
        FSuspendedHotKey = FRegisteredHotKey;
        ReleaseHotKey();
        return;
    }
    if (FSuspendedHotKey != 0 && FRegisteredHotKey == 0)
        GrabHotKey(FSuspendedHotKey);
    FSuspendedHotKey = 0;
}

void TDesktopIntegration::SlideBackIfHidden()
{
    FAutoHide->Reveal();
}

void TDesktopIntegration::Command(int id)
{
    qCDebug(lcApp) << "TrayCommand" << id;
    switch (id) {
    case CmdSetting:
        Q_EMIT settingsRequested();
        return;
    case CmdUpdate:
        // Asking, with its window shown, whatever the automatic setting says.
        if (FMainWindow)
            THsFuncs::StartUpdater(FPaths, FUrls, false, UpdaterWindow(), 1);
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
    default:
        return;
    }
}

void TDesktopIntegration::TrayMessage(int message)
{
    if (message == TTrayIcons::LeftButtonDown)
        Q_EMIT activationRequested();
    else if (message == TTrayIcons::RightButtonDown && FTrayPopupMenu)
        FTrayPopupMenu->Popup(-1, -1);
}

void TDesktopIntegration::CloseDecision(int action)
{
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
        FTrayIcon->SetVisible(false);
        FTrayIcon->SetVisible(true);
    }
    return FTrayIcon->IsAdd();
}

void TDesktopIntegration::ToTray()
{
    ShowTrayIcon();
    switch (TCloseDecision::ToTrayOutcome(TrayHostPresent(), FHotKeyId != 0)) {
    case TCloseDecision::HideToTray:
        if (!FConfig.Config.HS_NotFirstTips) {
            FTrayIcon->ShowBalloon(QStringLiteral("隐藏"),
                                   QStringLiteral("卡匣已经隐藏到托盘了，如果要显示点击图标即可！"), 1000);
            FConfig.Config.HS_NotFirstTips = true;
        }
        Hide();
        return;
    case TCloseDecision::HideToHotKey:
        // No notification area: only the hotkey can call the panel back.
        Hide();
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
    if (!FTrayIcon || FTrayIcon->Visible())
        return;
    FTrayIcon->SetVisible(true);
    FTrayIcon->ShowBalloon(QStringLiteral("登录"), userName + QStringLiteral(" 会员，欢迎回来！"), 1000);
}
