/*
 * Sends and inspects X11 window messages from a process that may have no toolkit display
 * connection. Each call opens its own TDisplay on $DISPLAY, interns the atoms it needs, makes one
 * request and waits for the reply, then disconnects when TDisplay leaves scope. Post sends a
 * 32-bit ClientMessage. WindowPid and WindowExists query one window. AnnouncedWindow reads the
 * owner of the per-user selection that AnnouncementAtomName names.
 */
#include "CrossProcessMessage.h"

#include <xcb/xcb.h>

#include <QByteArray>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// One short-lived connection to the display of $DISPLAY.
class TDisplay
{
public:
    // A connection in an error state is closed here, so a null get() is the one sign of no display
    // for every caller.
    TDisplay() : FConn(xcb_connect(nullptr, nullptr))
    {
        if (FConn && xcb_connection_has_error(FConn)) {
            xcb_disconnect(FConn);
            FConn = nullptr;
        }
    }
    ~TDisplay()
    {
        if (FConn)
            xcb_disconnect(FConn);
    }
    TDisplay(const TDisplay&) = delete;
    TDisplay& operator=(const TDisplay&) = delete;

    xcb_connection_t* get() const { return FConn; }

    // only_if_exists is 0, so the server creates the atom if it does not know it yet;
    // XCB_ATOM_NONE comes back only when the request fails.
    xcb_atom_t atom(const char* name) const
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(FConn, xcb_intern_atom(FConn, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

private:
    xcb_connection_t* FConn;
};

bool validWindowId(quint64 window)
{
    // X11 resource ids have 29 significant bits.
    return window != 0 && window <= 0x1fffffffULL;
}

} // namespace

bool TCrossProcessMessage::Post(quint64 window, quint32 message, quint32 wParam, quint32 lParam)
{
    if (!validWindowId(window))
        return false;
    TDisplay display;
    if (!display.get())
        return false;
    const xcb_atom_t type = display.atom(AtomName());
    if (type == XCB_ATOM_NONE)
        return false;

    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window);
    event.type = type;
    event.data.data32[0] = message;
    event.data.data32[1] = wParam;
    event.data.data32[2] = lParam;
    // An empty event mask delivers the event to the client that created the window.
    const xcb_void_cookie_t cookie = xcb_send_event_checked(display.get(), 0, xcb_window_t(window),
                                                            XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<char*>(&event));
    // Waiting on the checked cookie makes an unknown window id come back as an error, so Post
    // returns false instead of silently sending nothing.
    xcb_generic_error_t* error = xcb_request_check(display.get(), cookie);
    const bool ok = error == nullptr;
    std::free(error);
    return ok;
}

qint64 TCrossProcessMessage::WindowPid(quint64 window)
{
    if (!validWindowId(window))
        return 0;
    TDisplay display;
    if (!display.get())
        return 0;
    const xcb_atom_t pidAtom = display.atom("_NET_WM_PID");
    if (pidAtom == XCB_ATOM_NONE)
        return 0;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        display.get(), xcb_get_property(display.get(), 0, xcb_window_t(window), pidAtom, XCB_ATOM_CARDINAL, 0, 1),
        nullptr);
    qint64 pid = 0;
    // One 32-bit CARDINAL unit is asked for; a missing property, or one of another type or format,
    // leaves pid at 0.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
        quint32 value = 0;
        std::memcpy(&value, xcb_get_property_value(reply), sizeof value);
        pid = value;
    }
    std::free(reply);
    return pid;
}

bool TCrossProcessMessage::WindowExists(quint64 window)
{
    if (!validWindowId(window))
        return false;
    TDisplay display;
    if (!display.get())
        return false;
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        display.get(), xcb_get_window_attributes(display.get(), xcb_window_t(window)), nullptr);
    // A window that no longer exists gives a null reply with an error, and that is the whole test.
    const bool exists = reply != nullptr;
    std::free(reply);
    return exists;
}

QByteArray TCrossProcessMessage::AnnouncementAtomName(const QString& name)
{
    // One per user: another account's program on the same display is not ours to call.
    QByteArray safe;
    for (const QChar c : name)
        safe += c.isLetterOrNumber() || c == QLatin1Char('_') ? char(c.unicode()) : '_';
    // Every character other than a letter, digit or underscore becomes '_', so "main panel" for
    // user id 1000 gives MIRVAHS_RUNNING_main_panel_1000.
    return "MIRVAHS_RUNNING_" + safe + '_' + QByteArray::number(quint64(getuid()));
}

quint64 TCrossProcessMessage::AnnouncedWindow(const QString& name)
{
    TDisplay display;
    if (!display.get())
        return 0;
    const xcb_atom_t selection = display.atom(AnnouncementAtomName(name).constData());
    if (selection == XCB_ATOM_NONE)
        return 0;
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(display.get(), xcb_get_selection_owner(display.get(), selection), nullptr);
    // The owner is the window that TCrossProcessMessageFilter::Announce set; 0 when nobody holds
    // the selection.
    const quint64 owner = reply ? reply->owner : 0;
    std::free(reply);
    return owner;
}
