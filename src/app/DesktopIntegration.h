#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>

#include "TrayIconBackend.h"

#include <memory>

class QWidget;
class QWindow;
class TCrossProcessMessageFilter;
class TEdgeAutoHide;
class TAppPaths;
class THsConfig;
class TPanelHotKey;
class TTrayIcons;
class TWindowsPopupMenu;

// Where the main panel meets the desktop: the tray icon and its menu with the command dispatch,
// the hiding at the desktop's edge, the close decision (to the tray or exit), the messages of
// other processes (the updater's quit message 1321, a second start's call for the panel) and
// the desktop shortcut. What a command means for other windows it says by signals. The hotkey
// (TPanelHotKey) and the updater's start (TUpdaterStart) are objects of their own.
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
        CmdHistory = 10006, // the program's own: the history window
    };

    // mainWindow: the window the tray belongs to; hotKey: the panel's hotkey, which closing to
    // a desktop without a notification area relies on (none: closing there ends the program).
    TDesktopIntegration(THsConfig& config, const TAppPaths& paths, QWidget* mainWindow,
                        const TPanelHotKey* hotKey = nullptr, QObject* parent = nullptr);
    ~TDesktopIntegration() override;

    // Start-up steps, in the order the program runs them. Without a backend the tray icon goes
    // to the desktop's notification area.
    void CreateTrayIcon(const QIcon& icon, std::unique_ptr<TTrayIconBackend> backend = nullptr);
    void CreateTrayPopupMenu();
    // "岚鹿卡匣" on the desktop. Its icon: the installed program's from the icon theme, otherwise
    // the program's picture, put beside the program.
    void CreateDesktopShortcut(bool installed);
    // The window the updater is told to send its quit message to.
    quint64 UpdaterWindow() const;

    // The tray menu's command dispatch and the tray icon's mouse messages (513 left, 516 right).
    void Command(int id);
    void TrayMessage(int message);
    // The main panel's close button, with the close prompt's answer (TCloseDecision::TAction):
    // nothing, to the tray, or the end.
    void CloseDecision(int action);
    // The panel back from the desktop's edge when it had slid away (after the hotkey or a tray
    // click).
    void SlideBackIfHidden();
    TEdgeAutoHide* AutoHide() const { return FAutoHide.get(); }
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
    // "对战记录": the history window.
    void historyRequested();
    // The tray's "更新": the updater is to be started, asking.
    void updateRequested();
    // "退出", the close decision's exit, or the updater's message: the program ends.
    void quitRequested();
    // Hidden "to the tray" on a desktop without a notification area: these keys bring the
    // panel back (said once per run).
    void hiddenToHotKey(const QString& keys);

private:
    void ToTray();
    bool TrayHostPresent();
    void Hide();

    THsConfig& FConfig;
    const TAppPaths& FPaths;
    QPointer<QWidget> FMainWindow;
    const TPanelHotKey* FHotKey;
    std::unique_ptr<TTrayIcons> FTrayIcon;
    std::unique_ptr<TWindowsPopupMenu> FTrayPopupMenu;
    std::unique_ptr<TCrossProcessMessageFilter> FMessageFilter;
    std::unique_ptr<QWindow> FMessageWindow;
    std::unique_ptr<TEdgeAutoHide> FAutoHide;
    bool FToldHotKey = false;
};
