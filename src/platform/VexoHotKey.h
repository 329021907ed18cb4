#pragma once

#include "HotKeyCodec.h"

#include <QObject>
#include <QString>
#include <qwindowdefs.h>

#include <functional>

// A key press or release as the window system delivered it, before the toolkit sees it.
struct TRawKeyEvent
{
    WId window = 0;        // the X window the key went to
    bool press = false;    // true for a press, false for a release
    bool synthetic = false; // sent by another client, not typed
    quint32 keycode = 0;   // X11 key code
    quint32 keysym = 0;    // the key's unshifted symbol (keypad digits while Num Lock is on)
    quint16 virtualKey = 0; // Windows virtual-key code of the key, 0 when it has none
    // Shift, Ctrl, Alt and Win held at that moment. A modifier key counts itself: pressing Ctrl
    // gives ssCtrl, releasing it takes ssCtrl away.
    THotKeyCodec::TShiftState shift;
};

// The system-wide hotkey and raw key access for windows, on X11.
//
// Registration grabs the key on the root window for every Num Lock / Caps Lock combination; a
// press of the combination arrives as HotKeyPressed on the UI thread, whatever window has the
// focus. The codec of THotKeyCodec (DecodeHotKey, HotKeyToText, ...) is reachable through this
// class as well. Everything here runs on the UI thread.
class TVexoHotKey : public QObject, public THotKeyCodec
{
    Q_OBJECT
public:
    // Sees a key press or release of one window before the toolkit does; returns true to
    // consume it (the toolkit then never sees it).
    using TKeyProc = std::function<bool(const TRawKeyEvent&)>;

    // The object that emits HotKeyPressed; made on first use, lives as long as the application.
    static TVexoHotKey* Instance();

    // Grabs the hotkey for the window under the given name. Returns the hotkey identifier, or 0
    // when the window is not one of ours, the name is empty, the value is 0, has bits above the
    // low 16, or decodes to no key, when the key does not exist on this keyboard, when the name
    // or the combination is already registered here, or when another program holds the
    // combination (nothing stays grabbed then). Not on X11: always 0.
    static quint32 RegisterGlobalHotKey(WId window, const QString& atomName, quint32 hotKey);
    // Releases the hotkey registered for the window under the name; false when there is none.
    static bool UnregisterGlobalHotKey(WId window, const QString& atomName);

    // Makes proc see the window's raw key events from now on and returns the procedure it
    // replaces (empty when there was none). An empty proc removes the hook. When the handle is
    // not a live window of this program nothing changes, the result is empty and ok is false.
    static TKeyProc ReplaceWindowProc(WId window, TKeyProc proc, bool* ok = nullptr);

Q_SIGNALS:
    // The registered combination was pressed; window and identifier are those of the
    // registration. Delivered through the event loop, like a posted message.
    void HotKeyPressed(WId window, quint32 id);

private:
    explicit TVexoHotKey(QObject* parent);
    ~TVexoHotKey() override;

    class TFilter;
    TFilter* FFilter = nullptr;
};
