/*
 * Receives the ClientMessages that TCrossProcessMessage::Post sends. The constructor interns the
 * message type on the toolkit's own X11 connection and installs the object as a native event
 * filter. nativeEventFilter accepts only 32-bit messages of that type addressed to one of this
 * process's windows and turns them into signals. Announce makes a window the owner of the per-user
 * selection that AnnouncedWindow reads.
 */
#include "CrossProcessMessageFilter.h"

#include "CrossProcessMessage.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

bool ownsWindow(quint64 window)
{
    const QList<QWindow*> windows = QGuiApplication::allWindows();
    for (QWindow* w : windows) {
        // winId() on a window without a native handle would create one, so the handle is checked
        // first.
        if (w->handle() && quint64(w->winId()) == window)
            return true;
    }
    return false;
}

} // namespace

TCrossProcessMessageFilter::TCrossProcessMessageFilter(QObject* parent) : QObject(parent)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* conn = x11 ? x11->connection() : nullptr;
    if (conn) {
        const char* name = TCrossProcessMessage::AtomName();
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, uint16_t(std::strlen(name)), name), nullptr);
        if (reply)
            FAtom = reply->atom;
        std::free(reply);
    }
    // The filter is installed even when no atom was found; FAtom then stays 0, and every event
    // passes through untouched.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool TCrossProcessMessageFilter::Announce(quint64 window, const QString& name)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* conn = x11 ? x11->connection() : nullptr;
    if (!conn || window == 0)
        return false;
    const QByteArray atomName = TCrossProcessMessage::AnnouncementAtomName(name);
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, uint16_t(atomName.size()), atomName.constData()), nullptr);
    const xcb_atom_t selection = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    if (selection == XCB_ATOM_NONE)
        return false;
    // Held through the toolkit's own connection: it lasts as long as the program.
    xcb_set_selection_owner(conn, xcb_window_t(window), selection, XCB_CURRENT_TIME);
    xcb_flush(conn);
    return true;
}

TCrossProcessMessageFilter::~TCrossProcessMessageFilter()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TCrossProcessMessageFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    Q_UNUSED(result);
    if (FAtom == 0 || eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event produced by SendEvent, which is how Post's messages arrive, so
    // it is masked off before the type test.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->type != FAtom || client->format != 32 || !ownsWindow(client->window))
        return false;

    const quint32 number = client->data.data32[0];
    Q_EMIT MessageArrived(number, client->window, client->data.data32[1], client->data.data32[2]);
    if (number == TCrossProcessMessage::UpdaterQuit)
        Q_EMIT QuitRequested();
    // Returning true consumes the message, so the toolkit does not handle it again.
    return true;
}
