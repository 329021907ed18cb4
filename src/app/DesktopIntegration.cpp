#include "DesktopIntegration.h"

#include "CrossProcessMessageFilter.h"
#include "DesktopShortcut.h"
#include "HsConfig.h"
#include "HsFuncs.h"
#include "Log.h"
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
}

TDesktopIntegration::~TDesktopIntegration()
{
    // The tray icon leaves the notification area before its menu goes.
    FMessageFilter.reset();
    FTrayIcon.reset();
    FTrayPopupMenu.reset();
}

void TDesktopIntegration::CreateTrayIcon()
{
    FTrayIcon = std::make_unique<TTrayIcons>(FMainWindow);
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

void TDesktopIntegration::Command(int id)
{
    TLog::LogValue(QStringLiteral("TrayCommand"), id);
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

void TDesktopIntegration::CloseDecision()
{
    // Until the close prompt asks the user, the settings decide: to the tray or quit.
    if (FConfig.Config.HS_MiniTray)
        ToTray();
    else
        Q_EMIT quitRequested();
}

void TDesktopIntegration::ToTray()
{
    ShowTrayIcon();
    if (!FConfig.Config.HS_NotFirstTips) {
        FTrayIcon->ShowBalloon(QStringLiteral("隐藏"), QStringLiteral("卡匣已经隐藏到托盘了，如果要显示点击图标即可！"),
                               1000);
        FConfig.Config.HS_NotFirstTips = true;
    }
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
