#include "DesktopIntegration.h"

#include "CloseDecision.h"
#include "CrossProcessMessageFilter.h"
#include "DesktopShortcut.h"
#include "EdgeAutoHide.h"
#include "GlobalHotKey.h"
#include "HotKeyCodec.h"
#include "HsConfig.h"
#include "HsFuncs.h"
#include "LogCategories.h"
#include "ProgramIcon.h"
#include "TrayIcons.h"
#include "WindowsPopupMenu.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

TDesktopIntegration::TDesktopIntegration(THsConfig& config, QWidget* mainWindow, QObject* parent)
    : QObject(parent), FConfig(config), FMainWindow(mainWindow)
{
    // The updater's message 1321 ends the program normally (the settings are saved).
    FMessageFilter = std::make_unique<TCrossProcessMessageFilter>();
    connect(FMessageFilter.get(), &TCrossProcessMessageFilter::QuitRequested, this,
            &TDesktopIntegration::quitRequested);
    FHotKey = std::make_unique<TGlobalHotKey>();
    connect(FHotKey.get(), &TGlobalHotKey::HotKeyPressed, this, [this](WId window, quint32 id) {
        qCDebug(lcApp) << "hotkey" << id << "window" << window;
        Q_EMIT hotKeyPressed();
    });
    FAutoHide = std::make_unique<TEdgeAutoHide>(mainWindow, FConfig.Config.HS_AutoHide);
}

TDesktopIntegration::~TDesktopIntegration()
{
    // The tray icon leaves the notification area before its menu goes.
    FMessageFilter.reset();
    FTrayIcon.reset();
    FTrayPopupMenu.reset();
    FAutoHide.reset();
    // The grab goes with its owner.
    FHotKey.reset();
}

void TDesktopIntegration::CreateTrayIcon(std::unique_ptr<TTrayIconBackend> backend)
{
    FTrayIcon = std::make_unique<TTrayIcons>(FMainWindow, std::move(backend));
    FTrayIcon->SetIcon(TProgramIcon::Icon());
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
}

void TDesktopIntegration::CreateDesktopShortcut()
{
    // The shortcut's icon is the program's picture beside the program.
    const QString iconFile = THsFuncs::GetAppDir() + QStringLiteral("mirvahs.png");
    if (!QFileInfo::exists(iconFile)) {
        if (QFile::copy(QStringLiteral(":/icons/mirvahs_256.png"), iconFile))
            QFile::setPermissions(iconFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther);
    }
    TDesktopShortcut::Create(QStringLiteral("岚鹿卡匣"), QStringLiteral("岚鹿卡匣"));
}

void TDesktopIntegration::StartUpdateCheck()
{
    // The window's handle is taken anew each time: the desktop may have made the native window
    // again since.
    if (FMainWindow)
        THsFuncs::StartUpdater(FConfig.Config.HS_AutoInstallUpdate, FMainWindow->winId(), 0);
}

bool TDesktopIntegration::RegisterHotKey()
{
    if (FConfig.Config.HS_HotKey == 0 || !FMainWindow)
        return false;
    FHotKeyId = FHotKey->RegisterGlobalHotKey(FMainWindow->winId(), QString::fromLatin1(HotKeyAtomName),
                                              FConfig.Config.HS_HotKey);
    if (FHotKeyId == 0)
        qCWarning(lcPlatform) << "the hotkey" << THotKeyCodec::HotKeyToText(FConfig.Config.HS_HotKey)
                              << "could not be registered";
    return FHotKeyId == 0 && FConfig.Config.HS_HotKeyTips;
}

void TDesktopIntegration::ResetHotKey()
{
    qCDebug(lcApp) << "HotKeyId" << FHotKeyId;
    if (FHotKeyId != 0 && FMainWindow)
        FHotKey->UnregisterGlobalHotKey(FMainWindow->winId(), QString::fromLatin1(HotKeyAtomName));
    FHotKeyId = 0;
    if (RegisterHotKey())
        Q_EMIT hotKeyConflict();
}

void TDesktopIntegration::SlideBackIfHidden()
{
    if (FAutoHide->IsMarginsHide())
        FAutoHide->SlideBack();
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
            THsFuncs::StartUpdater(false, FMainWindow->winId(), 1);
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
