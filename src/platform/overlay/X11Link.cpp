/*
 * Keeps its own xcb connection to the display. The constructor connects, finds the root of the
 * screen the connection names, and watches the connection's socket with a QSocketNotifier. Each
 * query method checks Connected(), sends one request, waits for the reply and frees it through
 * own(). A missing reply or an X error becomes an empty, zero or false answer. Events reach the
 * listeners added with AddListener through Dispatch. Read drains the socket when it turns
 * readable, and Flush drains what the library queued while it waited for replies. FReading stops
 * these two loops from nesting when a listener calls back into the link.
 */
#include "X11Link.h"

#include "LogCategories.h"

#include <QSocketNotifier>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// xcb hands back replies and errors as malloc'ed blocks to be released with free; TReply holds
// one, so every return path frees it.
template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

// Wraps a reply that may be null; callers test the result like a pointer.
template <typename T> TReply<T> own(T* reply)
{
    return TReply<T>(reply, &std::free);
}

// Longest property read: far beyond any WM_CLASS or window list, short of a hostile one.
constexpr quint32 MaxPropertyWords = 16384;

} // namespace

TX11Link::TX11Link(QObject* parent) : QObject(parent)
{
    // A null display name makes xcb use DISPLAY; FScreen receives the screen number the connection
    // prefers.
    FConnection = xcb_connect(nullptr, &FScreen);
    // On failure FRoot stays 0 and no notifier is made, so Connected() stays false and Read is
    // never called.
    if (xcb_connection_has_error(FConnection)) {
        qCDebug(lcPlatform) << "no X display for the overlay";
        return;
    }
    // Steps through the roots to screen FScreen: for screen 1 it steps once. With fewer screens
    // it.rem reaches 0 and FRoot stays 0.
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(FConnection));
    for (int i = 0; it.rem > 0 && i < FScreen; ++i)
        xcb_screen_next(&it);
    if (it.rem > 0)
        FRoot = it.data->root;
    // The notifier fires when the socket has data; Read then drains it.
    FNotifier = new QSocketNotifier(xcb_get_file_descriptor(FConnection), QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TX11Link::Read);
}

TX11Link::~TX11Link()
{
    // The notifier goes first, so it no longer watches the descriptor when xcb_disconnect closes
    // it.
    delete FNotifier;
    if (FConnection)
        xcb_disconnect(FConnection);
}

bool TX11Link::Connected() const
{
    // xcb's connection errors are permanent, so once this turns false it stays false.
    return FConnection && FRoot != 0 && !xcb_connection_has_error(FConnection);
}

QRect TX11Link::RootGeometry()
{
    // An empty QRect when there is no connection or the root's geometry can't be read.
    return RootRect(FRoot).value_or(QRect());
}

void TX11Link::AddListener(QObject* owner, TListener listener)
{
    // The owner pointer serves only as a key. When the owner is destroyed, every entry it added is
    // removed.
    FListeners.append({owner, std::move(listener)});
    connect(owner, &QObject::destroyed, this,
            [this, owner] { FListeners.removeIf([owner](const auto& l) { return l.first == owner; }); });
}

quint32 TX11Link::Atom(const char* name)
{
    // Only nonzero atoms are cached, so a failed lookup is tried again on the next call.
    const auto known = FAtoms.constFind(QByteArray(name));
    if (known != FAtoms.cend())
        return *known;
    if (!Connected())
        return 0;
    // only_if_exists 0 makes the server create the atom when it does not exist yet.
    const auto reply = own(
        xcb_intern_atom_reply(FConnection, xcb_intern_atom(FConnection, 0, quint16(std::strlen(name)), name), nullptr));
    const quint32 atom = reply ? reply->atom : 0;
    if (atom != 0)
        FAtoms.insert(QByteArray(name), atom);
    return atom;
}

bool TX11Link::HasExtension(const char* name)
{
    if (!Connected())
        return false;
    const auto reply = own(xcb_query_extension_reply(
        FConnection, xcb_query_extension(FConnection, quint16(std::strlen(name)), name), nullptr));
    return reply && reply->present;
}

bool TX11Link::HasInputShape()
{
    if (!HasExtension("SHAPE"))
        return false;
    const auto reply = own(xcb_shape_query_version_reply(FConnection, xcb_shape_query_version(FConnection), nullptr));
    // Version 1.1 or later: 1.0 gives false, 1.1 and 2.0 give true.
    return reply && (reply->major_version > 1 || (reply->major_version == 1 && reply->minor_version >= 1));
}

bool TX11Link::SelectEvents(quint32 window, quint32 mask)
{
    if (!Connected())
        return false;
    // A checked request makes the error come back to xcb_request_check instead of the event queue,
    // so a vanished window gives false.
    const xcb_void_cookie_t cookie =
        xcb_change_window_attributes_checked(FConnection, window, XCB_CW_EVENT_MASK, &mask);
    const auto error = own(xcb_request_check(FConnection, cookie));
    return !error;
}

QList<quint32> TX11Link::Cardinals(quint32 window, quint32 property)
{
    QList<quint32> values;
    if (!Connected() || property == 0)
        return values;
    // Reads from offset 0 at most MaxPropertyWords 32-bit words without deleting the property; a
    // longer value is cut short.
    const auto reply = own(xcb_get_property_reply(
        FConnection, xcb_get_property(FConnection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, MaxPropertyWords),
        nullptr));
    // Only 32-bit data is taken; a property of another format answers empty.
    if (!reply || reply->format != 32)
        return values;
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes: a list of 3 windows is 12 bytes, so count is 3.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        values.append(data[i]);
    return values;
}

QByteArray TX11Link::Bytes(quint32 window, quint32 property)
{
    if (!Connected() || property == 0)
        return {};
    const auto reply = own(xcb_get_property_reply(
        FConnection, xcb_get_property(FConnection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, MaxPropertyWords),
        nullptr));
    // Only 8-bit data is taken; 32-bit lists answer empty here.
    if (!reply || reply->format != 8)
        return {};
    // Copied with their embedded zero bytes, so both strings of WM_CLASS stay in the result.
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

std::optional<QRect> TX11Link::RootRect(quint32 window)
{
    if (!Connected())
        return std::nullopt;
    const auto geometry = own(xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, window), nullptr));
    if (!geometry)
        return std::nullopt;
    // The root already sits at the origin, so no translation is needed.
    if (window == FRoot)
        return QRect(0, 0, geometry->width, geometry->height);
    // Translates the window's (0,0) into root coordinates; the size comes from the geometry reply.
    const auto at = own(xcb_translate_coordinates_reply(
        FConnection, xcb_translate_coordinates(FConnection, window, FRoot, 0, 0), nullptr));
    if (!at)
        return std::nullopt;
    return QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
}

bool TX11Link::Viewable(quint32 window)
{
    if (!Connected())
        return false;
    const auto reply =
        own(xcb_get_window_attributes_reply(FConnection, xcb_get_window_attributes(FConnection, window), nullptr));
    // VIEWABLE means mapped with every ancestor mapped.
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool TX11Link::Tree(quint32 window, quint32* parent, QList<quint32>* children)
{
    if (!Connected())
        return false;
    const auto reply = own(xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, window), nullptr));
    if (!reply)
        return false;
    // Either out pointer may be null when the caller wants only one part.
    if (parent)
        *parent = reply->parent;
    if (children) {
        const xcb_window_t* list = xcb_query_tree_children(reply.get());
        const int count = xcb_query_tree_children_length(reply.get());
        // Cleared first, so a reused list holds only this answer.
        children->clear();
        for (int i = 0; i < count; ++i)
            children->append(list[i]);
    }
    return true;
}

quint32 TX11Link::SelectionOwner(quint32 selection)
{
    // Selection 0 (for instance, an Atom lookup that failed) answers 0 without a request.
    if (!Connected() || selection == 0)
        return 0;
    const auto reply =
        own(xcb_get_selection_owner_reply(FConnection, xcb_get_selection_owner(FConnection, selection), nullptr));
    return reply ? reply->owner : 0;
}

bool TX11Link::ClearInputShape(quint32 window)
{
    if (!HasInputShape())
        return false;
    // SET with zero rectangles on the input kind leaves the window an empty input region.
    const xcb_void_cookie_t cookie = xcb_shape_rectangles_checked(FConnection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT,
                                                                  XCB_CLIP_ORDERING_UNSORTED, window, 0, 0, 0, nullptr);
    const auto error = own(xcb_request_check(FConnection, cookie));
    return !error;
}

void TX11Link::Flush()
{
    if (!Connected())
        return;
    xcb_flush(FConnection);
    // Events that came with the replies wait in the library's queue, not on the socket.
    if (FReading)
        return;
    FReading = true;
    // Takes only what is already queued, without reading the socket.
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(FConnection))
        Dispatch(event);
    FReading = false;
}

void TX11Link::Read()
{
    if (!FConnection || xcb_connection_has_error(FConnection)) {
        // Disabling the notifier stops further calls to Read on the dead connection.
        if (FNotifier)
            FNotifier->setEnabled(false);
        qCWarning(lcPlatform) << "the X connection of the overlay broke";
        return;
    }
    // Called again while a listener runs: the running loop keeps reading.
    if (FReading)
        return;
    FReading = true;
    // Reads the socket, then hands out each event that is queued.
    while (xcb_generic_event_t* event = xcb_poll_for_event(FConnection))
        Dispatch(event);
    FReading = false;
    // Sends the requests listeners made and drains the events that came back with their replies.
    Flush();
}

void TX11Link::Dispatch(xcb_generic_event_t* event)
{
    // The event is freed on every path, errors included.
    std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
    // An error of a request nobody checked (a window gone meanwhile): nothing to do.
    if (event->response_type == 0)
        return;
    // Iterates over a copy, so a listener added or removed during a call doesn't change this loop.
    const auto listeners = FListeners;
    for (const auto& listener : listeners)
        listener.second(event);
}
