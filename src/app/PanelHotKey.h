#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class TGlobalHotKey;
class TPortalGlobalShortcut;
class THsConfig;

// The global hotkey that shows and hides the main panel: an X11 grab for the panel's native
// window, and in a Wayland session also the desktop's portal (a grab there sees the keys only
// while one of our windows has the focus). The key is the settings' HS_HotKey.
class TPanelHotKey : public QObject
{
    Q_OBJECT

public:
    static constexpr const char16_t* NoGlobalKeysText = u"桌面不允许程序使用全局热键，请用托盘图标打开面板";
    static constexpr const char16_t* BoundTriggerText = u"桌面已绑定：";
    // The desktop took the shortcut but leaves its keys to the member (its shortcut settings).
    static constexpr const char16_t* NoTriggerText = u"请在桌面的快捷键设置中为卡匣指定按键";
    static constexpr const char* AtomName = "MirvaHsGHotKey";

    // window: the window the grab is made for (the main panel).
    TPanelHotKey(THsConfig& config, QWidget* window, QObject* parent = nullptr);
    ~TPanelHotKey() override;

    // The hotkey of the settings, when there is one. True when the member should be told that
    // another program holds it (the setting asks for that and the registration was refused).
    // In a Wayland session the portal is asked too (see statusChanged).
    bool Register();
    // The hotkey released and registered anew after the settings changed it. A key that cannot
    // be registered never replaces a working one: the settings get the old key back, it stays
    // registered, and conflict tells the member at once. Without a working key before, a
    // refusal is reported as at start-up.
    void Reset();
    // While the settings' hotkey field listens, the hotkey is let go so that its keys reach the
    // field; taken again (the same key) when the field stops listening.
    void Suspend(bool suspend);
    // The grab's id; 0 while no key is grabbed.
    quint32 Id() const { return FHotKeyId; }

Q_SIGNALS:
    // The key was pressed (the grab's or the portal's).
    void pressed();
    // Another program holds the hotkey (only when the settings ask to be told).
    void conflict();
    // What a Wayland desktop made of the hotkey, for the settings: the trigger it bound, or that
    // it lets no program have global keys. Empty in an X11 session.
    void statusChanged(const QString& text);

private:
    bool Grab(quint32 hotKey);
    void Release();
    void CreatePortal();

    THsConfig& FConfig;
    QPointer<QWidget> FWindow;
    std::unique_ptr<TGlobalHotKey> FHotKey;
    std::unique_ptr<TPortalGlobalShortcut> FPortal; // Wayland sessions only
    quint32 FHotKeyId = 0;
    // The key registered and the native window it was registered for (the panel's native window
    // may be made anew, for example when it becomes top-most).
    quint32 FRegisteredHotKey = 0;
    WId FHotKeyWindow = 0;
    bool FSuspended = false;
    quint32 FSuspendedHotKey = 0;
};
