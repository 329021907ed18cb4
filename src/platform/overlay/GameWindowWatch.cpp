/*
 * Finds the game's X window and reports where it is and whether it is seen, as TGameWindowState.
 * While searching, root events about new windows start a delayed scan of the window manager's
 * clients, or of the tree's first levels. The scan looks for a window whose class and process
 * belong to the game. Once found, only that window and its frame are watched and every relevant
 * event rereads the state. Losing the window goes back to searching.
 */
#include "GameWindowWatch.h"

#include "GameProcess.h"
#include "LogCategories.h"
#include "X11Link.h"

#include <xcb/xcb.h>

namespace {

// Root: structure changes of its children and property changes such as _NET_CLIENT_LIST.
constexpr quint32 RootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
constexpr quint32 WindowMask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
constexpr quint32 FrameMask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
constexpr quint32 IconicState = 3;
// The frames of reparenting window managers nest the client this deep at most.
constexpr int SearchDepth = 3;

} // namespace

TGameWindowWatch::TGameWindowWatch(TX11Link& link, TIsGameProcess isGameProcess, TGameRuns gameRuns, QObject* parent)
    : QObject(parent), FLink(link), FIsGameProcess(std::move(isGameProcess)), FGameRuns(std::move(gameRuns))
{
    FRescan.setSingleShot(true);
    FRescan.setInterval(RescanDelayMs);
    connect(&FRescan, &QTimer::timeout, this, &TGameWindowWatch::Scan);
    FLink.AddListener(this, [this](const xcb_generic_event_t* event) { OnEvent(event); });
}

TGameWindowWatch::TGameWindowWatch(TX11Link& link, QObject* parent)
    : TGameWindowWatch(link, &TGameProcess::IsGameProcess, &TGameProcess::IsRunning, parent)
{
}

TGameWindowWatch::~TGameWindowWatch()
{
    // What it leaves on the display is undone; nobody is told any more.
    blockSignals(true);
    SetActive(false);
}

bool TGameWindowWatch::IsGameClass(const QByteArray& wmClass)
{
    // WM_CLASS holds instance and class name, each ending in a NUL; either one matching, in any
    // case, is enough.
    for (const QByteArray& part : wmClass.split('\0'))
        if (part.compare("hearthstone.exe", Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TGameWindowWatch::SetActive(bool active)
{
    if (active == FActive || !FLink.Connected())
        return;
    FActive = active;
    if (active) {
        FLink.SelectEvents(FLink.Root(), RootMask);
        Scan();
    } else {
        FRescan.stop();
        Drop();
        FLink.SelectEvents(FLink.Root(), 0);
    }
    FLink.Flush();
}

void TGameWindowWatch::Scan()
{
    // Only runs while searching; the first accepted candidate is followed and the rest are not
    // looked at.
    if (!FActive || FWindow != 0)
        return;
    for (quint32 window : Candidates())
        if (Accept(window)) {
            Follow(window);
            return;
        }
}

QList<quint32> TGameWindowWatch::Candidates()
{
    // The window manager's list of its clients; without one, the root's windows a few levels down.
    QList<quint32> windows = FLink.Cardinals(FLink.Root(), FLink.Atom("_NET_CLIENT_LIST"));
    if (!windows.isEmpty())
        return windows;
    // Level by level: with SearchDepth 3 the list holds the root's children, their children and
    // those children's children.
    QList<quint32> level{FLink.Root()};
    for (int depth = 0; depth < SearchDepth && !level.isEmpty(); ++depth) {
        QList<quint32> next;
        for (quint32 window : level) {
            QList<quint32> children;
            if (FLink.Tree(window, nullptr, &children))
                next += children;
        }
        windows += next;
        level = next;
    }
    return windows;
}

bool TGameWindowWatch::Accept(quint32 window)
{
    if (!IsGameClass(FLink.Bytes(window, XCB_ATOM_WM_CLASS)))
        return false;
    const QList<quint32> pid = FLink.Cardinals(window, FLink.Atom("_NET_WM_PID"));
    // Without _NET_WM_PID the window is accepted only when the game's process runs at all.
    const bool game = pid.isEmpty() ? FGameRuns() : FIsGameProcess(qint64(pid.first()));
    if (!game)
        qCDebug(lcPlatform) << "a window of the game's class that is not the game's:" << Qt::hex << window;
    return game;
}

void TGameWindowWatch::Follow(quint32 window)
{
    FWindow = window;
    // Searching is over: only this window's changes are read now.
    FLink.SelectEvents(FLink.Root(), 0);
    // If the window cannot be selected, Drop puts the root mask back and starts the rescan timer.
    if (!FLink.SelectEvents(window, WindowMask)) {
        Drop();
        return;
    }
    FFrame = TopLevelOf(window);
    // When the window sits inside a frame, the frame's structure events are read too, since its
    // moves change the window's place on the root.
    if (FFrame != window)
        FLink.SelectEvents(FFrame, FrameMask);
    Update();
}

void TGameWindowWatch::Drop()
{
    if (FWindow != 0) {
        FLink.SelectEvents(FWindow, 0);
        if (FFrame != FWindow)
            FLink.SelectEvents(FFrame, 0);
    }
    FWindow = FFrame = 0;
    SetState({});
    if (FActive) {
        FLink.SelectEvents(FLink.Root(), RootMask);
        if (!FRescan.isActive())
            FRescan.start();
    }
}

quint32 TGameWindowWatch::TopLevelOf(quint32 window)
{
    quint32 current = window;
    // Walks up at most 8 parents and stops below the root: client, frame, root gives the frame.
    for (int depth = 0; depth < 8; ++depth) {
        quint32 parent = 0;
        if (!FLink.Tree(current, &parent, nullptr) || parent == 0 || parent == FLink.Root())
            return current;
        current = parent;
    }
    return current;
}

bool TGameWindowWatch::ShownByWindowManager(quint32 window, bool* fullScreen)
{
    const QList<quint32> wmState = FLink.Cardinals(window, FLink.Atom("WM_STATE"));
    const QList<quint32> netState = FLink.Cardinals(window, FLink.Atom("_NET_WM_STATE"));
    *fullScreen = netState.contains(FLink.Atom("_NET_WM_STATE_FULLSCREEN"));
    // Hidden when iconified per WM_STATE or marked hidden per _NET_WM_STATE; fullScreen is read
    // from _NET_WM_STATE in both cases.
    return !(wmState.value(0) == IconicState || netState.contains(FLink.Atom("_NET_WM_STATE_HIDDEN")));
}

void TGameWindowWatch::Update()
{
    if (FWindow == 0)
        return;
    const std::optional<QRect> rect = FLink.RootRect(FWindow);
    if (!rect) {
        // Gone while we read it.
        Drop();
        return;
    }
    TGameWindowState state;
    state.window = FWindow;
    state.geometry = *rect;
    // shown also needs the window viewable on the server; for an unviewable window && skips the
    // property reads, leaving fullScreen false.
    state.shown = FLink.Viewable(FWindow) && ShownByWindowManager(FWindow, &state.fullScreen);
    SetState(state);
}

void TGameWindowWatch::SetState(const TGameWindowState& state)
{
    if (state == FState)
        return;
    FState = state;
    Q_EMIT changed(FState);
}

void TGameWindowWatch::OnEvent(const xcb_generic_event_t* event)
{
    if (!FActive)
        return;
    const int type = event->response_type & 0x7f;
    if (FWindow == 0) {
        OnRootEvent(type, event);
        return;
    }
    switch (type) {
    case XCB_DESTROY_NOTIFY:
        if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == FWindow)
            Drop();
        break;
    case XCB_REPARENT_NOTIFY:
        // After a reparent the old frame is released and the new top level is found, since the
        // window manager may frame the window after it was first followed.
        if (reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window == FWindow) {
            if (FFrame != FWindow)
                FLink.SelectEvents(FFrame, 0);
            FFrame = TopLevelOf(FWindow);
            if (FFrame != FWindow)
                FLink.SelectEvents(FFrame, FrameMask);
            Update();
        }
        break;
    case XCB_CONFIGURE_NOTIFY:
    case XCB_MAP_NOTIFY:
    case XCB_UNMAP_NOTIFY:
    case XCB_PROPERTY_NOTIFY:
        Update();
        break;
    default:
        break;
    }
}

void TGameWindowWatch::OnRootEvent(int type, const xcb_generic_event_t* event)
{
    // A mapping or reparenting under the root, or a change of _NET_CLIENT_LIST, may mean a new
    // game window; other root events are ignored.
    switch (type) {
    case XCB_MAP_NOTIFY:
    case XCB_REPARENT_NOTIFY:
        break;
    case XCB_PROPERTY_NOTIFY:
        if (reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == FLink.Atom("_NET_CLIENT_LIST"))
            break;
        return;
    default:
        return;
    }
    // The first of a burst starts the wait; the rest are read by the same scan.
    if (!FRescan.isActive())
        FRescan.start();
}
