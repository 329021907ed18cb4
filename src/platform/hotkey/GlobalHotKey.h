#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QString>
#include <qwindowdefs.h>

// The system-wide hotkey on X11.
//
// Registration grabs the key on the root window for every Num Lock / Caps Lock combination; a
// press of the combination arrives as HotKeyPressed on the UI thread, whatever window has the
// focus. The object sees the X events through a native event filter from its construction to its
// end, and releases what it still holds when it ends. One per program (its owner keeps it for the
// program's life); UI thread only, after the QGuiApplication exists.
class TGlobalHotKey : public QObject, private QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit TGlobalHotKey(QObject* parent = nullptr);
    ~TGlobalHotKey() override;

    // Grabs the hotkey for the window under the given name. Returns the hotkey identifier, or 0
    // when the window is not one of ours, the name is empty, the value is 0, has bits above the
    // low 16, or decodes to no key, when the key does not exist on this keyboard, when the name
    // or the combination is already registered here, or when another program holds the
    // combination (nothing stays grabbed then). Not on X11: always 0.
    quint32 RegisterGlobalHotKey(WId window, const QString& atomName, quint32 hotKey);
    // Releases the hotkey registered for the window under the name; false when there is none.
    bool UnregisterGlobalHotKey(WId window, const QString& atomName);

Q_SIGNALS:
    // The registered combination was pressed; window and identifier are those of the
    // registration. Delivered through the event loop, like a posted message.
    void HotKeyPressed(WId window, quint32 id);

private:
    // One registration: the grab of one key with one modifier set on the root window.
    struct TGrab {
        WId window = 0;
        QString name;
        quint32 id = 0;
        unsigned int keycode = 0;
        unsigned int modifiers = 0; // X11 modifier mask without the lock keys
    };

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    quint32 Grab(WId window, const QString& atomName, quint32 hotKey);
    bool HasName(const QString& atomName) const;
    bool HasCombination(unsigned int keycode, unsigned int modifiers) const;

    QList<TGrab> FGrabs;
};
