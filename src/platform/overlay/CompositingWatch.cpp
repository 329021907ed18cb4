/*
 * Tracks whether the screen's compositing-manager selection has an owner. SetActive subscribes
 * through XFixes to owner changes and asks once. Each later selection event leads to Check, which
 * emits changed only when the answer flips.
 */
#include "CompositingWatch.h"

#include "X11Link.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>

TCompositingWatch::TCompositingWatch(TX11Link& link, QObject* parent) : QObject(parent), FLink(link)
{
    FLink.AddListener(this, [this](const xcb_generic_event_t* event) { OnEvent(event); });
}

quint32 TCompositingWatch::Selection()
{
    // For screen 0 the atom is _NET_WM_CM_S0.
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(FLink.ScreenNumber());
    return FLink.Atom(name.constData());
}

void TCompositingWatch::SetActive(bool active)
{
    if (active == FActive || !FLink.Connected())
        return;
    FActive = active;
    xcb_connection_t* c = FLink.Connection();
    // XFixes is set up once; FXFixesEvent stays -1 when the server lacks it, and then only
    // explicit Check calls notice a change.
    if (active && FXFixesEvent < 0 && FLink.HasExtension("XFIXES")) {
        // The extension answers only a client that said which version it speaks.
        free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
        const xcb_query_extension_reply_t* data = xcb_get_extension_data(c, &xcb_xfixes_id);
        if (data && data->present)
            FXFixesEvent = data->first_event;
    }
    if (FXFixesEvent >= 0) {
        // Deactivating selects with an empty mask, so the server stops sending this client the
        // selection's events.
        const quint32 mask = active ? XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE
                                    : 0;
        xcb_xfixes_select_selection_input(c, FLink.Root(), Selection(), mask);
    }
    if (active)
        Check();
    FLink.Flush();
}

void TCompositingWatch::Check()
{
    const bool composited = FLink.SelectionOwner(Selection()) != 0;
    if (composited == FComposited)
        return;
    FComposited = composited;
    Q_EMIT changed(composited);
}

void TCompositingWatch::OnEvent(const xcb_generic_event_t* event)
{
    // XFixes numbers its events from the extension's first event, so a selection notify arrives as
    // FXFixesEvent plus XCB_XFIXES_SELECTION_NOTIFY.
    if (FActive && FXFixesEvent >= 0 && (event->response_type & 0x7f) == FXFixesEvent + XCB_XFIXES_SELECTION_NOTIFY)
        Check();
}
