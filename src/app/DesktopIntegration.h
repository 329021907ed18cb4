#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QWidget;
class TCrossProcessMessageFilter;
class THsConfig;
class TTrayIcons;
class TWindowsPopupMenu;

// Where the main panel meets the desktop: the tray icon and its menu with the command dispatch,
// the close decision (to the tray or exit), the updater (its start and its quit message 1321)
// and the desktop shortcut. What a command means for other windows it says by signals.
class TDesktopIntegration : public QObject
{
    Q_OBJECT

public:
    // The tray menu's commands.
    enum TCommand {
        CmdSetting = 10001,
        CmdUpdate = 10002,
        CmdAbout = 10003,
        CmdExit = 10004,
        CmdLogout = 10005,
    };

    // mainWindow: the window the tray belongs to and the updater aims its message at.
    TDesktopIntegration(THsConfig& config, QWidget* mainWindow, QObject* parent = nullptr);
    ~TDesktopIntegration() override;

    // Start-up steps, in the order the program runs them.
    void CreateTrayIcon();
    void CreateTrayPopupMenu();
    // "岚鹿卡匣" on the desktop, with the program's picture beside the program for its icon.
    void CreateDesktopShortcut();
    // The update check, its window hidden; automatic install as the settings say.
    void StartUpdateCheck();

    // The tray menu's command dispatch and the tray icon's mouse messages (513 left, 516 right).
    void Command(int id);
    void TrayMessage(int message);
    // The main panel's close button: to the tray when the settings say so, else the end.
    void CloseDecision();
    // The tray icon up once the member has gone on to the main panel.
    void ShowTrayIcon();
    // The tray icon up (when it is not) with the welcome balloon after a login.
    void GreetMember(const QString& userName);

    TTrayIcons* TrayIcon() const { return FTrayIcon.get(); }
    TWindowsPopupMenu* TrayPopupMenu() const { return FTrayPopupMenu.get(); }

Q_SIGNALS:
    // The tray's left click: the main panel shown, restored and raised.
    void activationRequested();
    void settingsRequested();
    void aboutRequested();
    void logoutRequested();
    // "退出", the close decision's exit, or the updater's message: the program ends.
    void quitRequested();

private:
    void ToTray();

    THsConfig& FConfig;
    QPointer<QWidget> FMainWindow;
    std::unique_ptr<TTrayIcons> FTrayIcon;
    std::unique_ptr<TWindowsPopupMenu> FTrayPopupMenu;
    std::unique_ptr<TCrossProcessMessageFilter> FMessageFilter;
};
