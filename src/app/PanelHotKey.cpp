/*
 * Keeps the panel's show-and-hide key registered in two ways: a grab through TGlobalHotKey for the
 * panel's native window and, when WAYLAND_DISPLAY is set, a portal shortcut whose outcome is
 * reported through statusChanged. Both ways end in pressed. Register is the start-up call. Reset
 * follows a settings change and falls back to the key that worked before. Suspend lets the key go
 * while the settings field listens and takes it back afterwards. FHotKeyId, FRegisteredHotKey and
 * FHotKeyWindow describe the one live grab, and Release clears them together.
 */
#include "PanelHotKey.h"

#include "GlobalHotKey.h"
#include "HotKeyCodec.h"
#include "HsConfig.h"
#include "LogCategories.h"
#include "PortalGlobalShortcut.h"
#include "WindowFuncs.h"

#include <QDBusConnection>

TPanelHotKey::TPanelHotKey(THsConfig& config, QWidget* window, QObject* parent)
    : QObject(parent), FConfig(config), FWindow(window), FHotKey(std::make_unique<TGlobalHotKey>())
{
    // A press from the grab becomes pressed whatever id or window it carries; the id and the
    // window are only logged.
    connect(FHotKey.get(), &TGlobalHotKey::HotKeyPressed, this, [this](WId native, quint32 id) {
        qCDebug(lcApp) << "hotkey" << id << "window" << native;
        Q_EMIT pressed();
    });
    // Without WAYLAND_DISPLAY no portal is made, so FPortal stays null and Register skips the
    // portal step.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        CreatePortal();
}

// The grab goes with its owner; the portal's session ends with the program's bus connection.
TPanelHotKey::~TPanelHotKey() = default;

void TPanelHotKey::CreatePortal()
{
    FPortal =
        std::make_unique<TPortalGlobalShortcut>(QDBusConnection::sessionBus(), QStringLiteral("显示或隐藏岚鹿卡匣"));
    connect(FPortal.get(), &TPortalGlobalShortcut::activated, this, &TPanelHotKey::pressed);
    // An empty trigger means the desktop accepted the shortcut but assigned it no keys; otherwise
    // the bound trigger is appended to the prefix text.
    connect(FPortal.get(), &TPortalGlobalShortcut::bound, this, [this](const QString& trigger) {
        Q_EMIT statusChanged(trigger.isEmpty() ? QString::fromUtf16(NoTriggerText)
                                               : QString::fromUtf16(BoundTriggerText) + trigger);
    });
    connect(FPortal.get(), &TPortalGlobalShortcut::unavailable, this,
            [this] { Q_EMIT statusChanged(QString::fromUtf16(NoGlobalKeysText)); });
}

bool TPanelHotKey::Grab(quint32 hotKey)
{
    // Zero is the settings' value for no hotkey, and a destroyed panel (the QPointer reads null)
    // leaves no window to grab for.
    if (hotKey == 0 || !FWindow)
        return false;
    // A bare key (say "A") would be taken from every program the member types in.
    if (!THotKeyCodec::IsAcceptableHotKey(hotKey)) {
        qCWarning(lcPlatform) << "the hotkey" << THotKeyCodec::HotKeyToText(hotKey)
                              << "has no Ctrl, Alt, Shift or Win and is not a function key: not registered";
        return false;
    }
    // Read at each grab because the panel's native window may have been made anew since the last
    // one.
    FHotKeyWindow = TWindowFuncs::NativeWindow(FWindow);
    FHotKeyId = FHotKey->RegisterGlobalHotKey(FHotKeyWindow, QString::fromLatin1(AtomName), hotKey);
    // An id of 0 means the key was refused; FRegisteredHotKey then keeps whatever value it had.
    if (FHotKeyId == 0) {
        qCWarning(lcPlatform) << "the hotkey" << THotKeyCodec::HotKeyToText(hotKey) << "could not be registered";
        return false;
    }
    FRegisteredHotKey = hotKey;
    return true;
}

void TPanelHotKey::Release()
{
    // Released under the window it was registered for, whatever the panel's native window is now.
    if (FHotKeyId != 0)
        FHotKey->UnregisterGlobalHotKey(FHotKeyWindow, QString::fromLatin1(AtomName));
    // Cleared even when nothing was registered, so calling Release twice does no harm.
    FHotKeyId = 0;
    FRegisteredHotKey = 0;
}

bool TPanelHotKey::Register()
{
    // The portal is told before the window check, so it is bound even when the panel is gone; a
    // zero key releases it and clears the settings' status text.
    if (FPortal) {
        if (FConfig.Config.HS_HotKey == 0) {
            FPortal->Release();
            Q_EMIT statusChanged(QString());
        } else {
            FPortal->Bind(TPortalGlobalShortcut::PreferredTrigger(FConfig.Config.HS_HotKey));
        }
    }
    if (FConfig.Config.HS_HotKey == 0 || !FWindow)
        return false;
    // True only when the grab failed and HS_HotKeyTips is set. For example, a key that is set but
    // refused, with tips on, gives true; a successful grab gives false.
    return !Grab(FConfig.Config.HS_HotKey) && FConfig.Config.HS_HotKeyTips;
}

void TPanelHotKey::Reset()
{
    qCDebug(lcApp) << "HotKeyId" << FHotKeyId;
    // While suspended nothing is grabbed, so the key saved at suspension counts as the previous
    // one; Reset also ends the suspension.
    const quint32 previous = FSuspended ? FSuspendedHotKey : FRegisteredHotKey;
    FSuspended = false;
    Release();
    const quint32 wanted = FConfig.Config.HS_HotKey;
    // Done if no key is wanted or the new key was grabbed. For example, previous Ctrl+F1 and
    // wanted Ctrl+F2 held elsewhere: the settings go back to Ctrl+F1, it is grabbed again, and
    // conflict is emitted whatever HS_HotKeyTips says.
    if (wanted == 0 || Grab(wanted))
        return;
    if (previous != 0 && previous != wanted) {
        // The member keeps the key that works, and is told (whatever the start-up warning says:
        // the change was the member's own).
        qCWarning(lcPlatform) << "keeping the hotkey" << THotKeyCodec::HotKeyToText(previous);
        FConfig.Set(&THSConfigVar::HS_HotKey, previous);
        Grab(previous);
        Q_EMIT conflict();
        return;
    }
    // With no earlier key, or the same key refused again, the tips setting decides, as it does at
    // start-up.
    if (FConfig.Config.HS_HotKeyTips)
        Q_EMIT conflict();
}

void TPanelHotKey::Suspend(bool suspend)
{
    // A repeated call is ignored, so a second suspend cannot overwrite the saved key with the 0
    // left by the first Release.
    if (suspend == FSuspended)
        return;
    FSuspended = suspend;
    if (suspend) {
        FSuspendedHotKey = FRegisteredHotKey;
        Release();
        return;
    }
    // The key is taken back only if nothing was grabbed meanwhile. A Reset during the suspension
    // clears FSuspended, so a later Suspend(false) returns at the first check.
    if (FSuspendedHotKey != 0 && FRegisteredHotKey == 0)
        Grab(FSuspendedHotKey);
    FSuspendedHotKey = 0;
}
