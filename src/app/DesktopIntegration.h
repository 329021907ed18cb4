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
class TGlobalHotKey;
class TPortalGlobalShortcut;
class TAppPaths;
class TSiteUrls;
class THsConfig;
class TTrayIcons;
class TWindowsPopupMenu;

// Where the main panel meets the desktop: the tray icon and its menu with the command dispatch,
// the global hotkey, the hiding at the desktop's edge, the close decision (to the tray or
// exit), the updater (its start and its quit message 1321) and the desktop shortcut. What a
// command means for other windows it says by signals.
class TDesktopIntegration : public QObject
{
    Q_OBJECT

public:
    static constexpr const char16_t* NoGlobalKeysText = u"桌面不允许程序使用全局热键，请用托盘图标打开面板";
    static constexpr const char16_t* BoundTriggerText = u"桌面已绑定：";
    // The desktop took the shortcut but leaves its keys to the member (its shortcut settings).
    static constexpr const char16_t* NoTriggerText = u"请在桌面的快捷键设置中为卡匣指定按键";

    // The tray menu's commands.
    enum TCommand {
        CmdSetting = 10001,
        CmdUpdate = 10002,
        CmdAbout = 10003,
        CmdExit = 10004,
        CmdLogout = 10005,
    };

    // mainWindow: the window the tray belongs to.
    TDesktopIntegration(THsConfig& config, const TAppPaths& paths, const TSiteUrls& urls, QWidget* mainWindow,
                        QObject* parent = nullptr);
    ~TDesktopIntegration() override;

    static constexpr const char* HotKeyAtomName = "MirvaHsGHotKey";

    // Start-up steps, in the order the program runs them. Without a backend the tray icon goes
    // to the desktop's notification area.
    void CreateTrayIcon(const QIcon& icon, std::unique_ptr<TTrayIconBackend> backend = nullptr);
    void CreateTrayPopupMenu();
    // "岚鹿卡匣" on the desktop. Its icon: the installed program's from the icon theme, otherwise
    // the program's picture, put beside the program.
    void CreateDesktopShortcut(bool installed);
    // The update check, its window hidden; automatic install as the settings say.
    void StartUpdateCheck();
    // The window the updater is told to send its quit message to.
    quint64 UpdaterWindow() const;
    // The hotkey of the settings, when there is one. True when the member should be told that
    // another program holds it (the setting asks for that and the registration was refused).
    // In a Wayland session the desktop's portal is asked too (see hotKeyStatusChanged): an X11
    // grab there sees the keys only while one of our windows has the focus.
    bool RegisterHotKey();
    // The hotkey released and registered anew after the settings changed it. A key that cannot
    // be registered never replaces a working one: the settings get the old key back, it stays
    // registered, and hotKeyConflict tells the member at once. Without a working key before, a
    // refusal is reported as at start-up.
    void ResetHotKey();
    // While the settings' hotkey field listens, the hotkey is let go so that its keys reach the
    // field; taken again (the same key) when the field stops listening.
    void SuspendHotKey(bool suspend);
    quint32 HotKeyId() const { return FHotKeyId; }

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
    // "退出", the close decision's exit, or the updater's message: the program ends.
    void quitRequested();
    // The registered hotkey was pressed.
    void hotKeyPressed();
    // Another program holds the hotkey (only when the settings ask to be told).
    void hotKeyConflict();
    // Hidden "to the tray" on a desktop without a notification area: these keys bring the
    // panel back (said once per run).
    void hiddenToHotKey(const QString& keys);
    // What a Wayland desktop made of the hotkey, for the settings: the trigger it bound, or that
    // it lets no program have global keys. Empty in an X11 session.
    void hotKeyStatusChanged(const QString& text);

private:
    void ToTray();
    bool TrayHostPresent();
    void Hide();
    bool GrabHotKey(quint32 hotKey);
    void ReleaseHotKey();
    void CreatePortalHotKey();

    THsConfig& FConfig;
    const TAppPaths& FPaths;
    const TSiteUrls& FUrls;
    QPointer<QWidget> FMainWindow;
    std::unique_ptr<TTrayIcons> FTrayIcon;
    std::unique_ptr<TWindowsPopupMenu> FTrayPopupMenu;
    std::unique_ptr<TCrossProcessMessageFilter> FMessageFilter;
    std::unique_ptr<QWindow> FMessageWindow;
    std::unique_ptr<TGlobalHotKey> FHotKey;
    std::unique_ptr<TPortalGlobalShortcut> FPortalHotKey; // Wayland sessions only
    std::unique_ptr<TEdgeAutoHide> FAutoHide;
    quint32 FHotKeyId = 0;
    // The key registered and the native window it was registered for (the panel's native window
    // may be made anew, for example when it becomes top-most).
    quint32 FRegisteredHotKey = 0;
    WId FHotKeyWindow = 0;
    bool FHotKeySuspended = false;
    quint32 FSuspendedHotKey = 0;
    bool FToldHotKey = false;
};
