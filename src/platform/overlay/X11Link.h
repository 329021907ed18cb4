#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRect>

#include <xcb/xcb.h>

#include <functional>
#include <optional>

class QSocketNotifier;

// A connection of our own to the X display (the one DISPLAY names, as the toolkit's), read
// through the event loop: its event masks on other programs' windows are its own, and an X
// error (a window gone while we read it) comes back to the call that caused it, never as a
// crash. Made by the first watcher that needs it; nothing is read while nobody listens.
class TX11Link : public QObject
{
    Q_OBJECT

public:
    using TListener = std::function<void(const xcb_generic_event_t*)>;

    explicit TX11Link(QObject* parent = nullptr);
    ~TX11Link() override;

    // False without a display, or once the connection broke: every call then answers nothing.
    bool Connected() const;
    xcb_connection_t* Connection() const { return FConnection; }
    quint32 Root() const { return FRoot; }
    int ScreenNumber() const { return FScreen; }
    QRect RootGeometry();

    // Every event read is handed to every listener, in the order they were added.
    void AddListener(QObject* owner, TListener listener);

    quint32 Atom(const char* name);
    bool HasExtension(const char* name);
    // The SHAPE extension with input shapes (version 1.1): what lets clicks through a window.
    bool HasInputShape();
    // Sets the events this connection reads from a window; false when it is gone.
    bool SelectEvents(quint32 window, quint32 mask);
    // The property as 32-bit values (CARDINAL, WINDOW, ATOM lists); empty when unset or gone.
    QList<quint32> Cardinals(quint32 window, quint32 property);
    // The property's bytes (strings such as WM_CLASS); empty when unset or gone.
    QByteArray Bytes(quint32 window, quint32 property);
    // The window's rectangle on the root; nothing when it is gone.
    std::optional<QRect> RootRect(quint32 window);
    // Whether the window and all its ancestors are mapped; false when gone.
    bool Viewable(quint32 window);
    // The window's parent and children; false when gone.
    bool Tree(quint32 window, quint32* parent, QList<quint32>* children);
    quint32 SelectionOwner(quint32 selection);
    // Gives the window an empty input shape: clicks pass to what lies under it.
    bool ClearInputShape(quint32 window);

    // Sends what was asked and reads the events that arrived meanwhile.
    void Flush();

private:
    void Read();
    void Dispatch(xcb_generic_event_t* event);

    xcb_connection_t* FConnection = nullptr;
    QSocketNotifier* FNotifier = nullptr;
    quint32 FRoot = 0;
    int FScreen = 0;
    bool FReading = false;
    QHash<QByteArray, quint32> FAtoms;
    QList<QPair<QObject*, TListener>> FListeners;
};
