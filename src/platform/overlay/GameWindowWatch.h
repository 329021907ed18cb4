#pragma once

#include "GameWindowState.h"

#include "X11Link.h"
#include <QByteArray>

#include <QObject>
#include <QTimer>

#include <functional>

// Finds the game's window on the X display (the game runs under Wine, on X11 or XWayland) and
// follows it by the display's events: a top-level window whose WM_CLASS is "hearthstone.exe"
// (in any case) of the game's process. Another program's window of that class is passed over;
// a window without a process id is taken only while the game's process runs. Searching, it
// reads the root window's changes; once it follows a window, only that window and its frame.
// Inactive, it reads nothing. Gone (closed, the game restarted), it is looked for again.
class TGameWindowWatch : public QObject
{
    Q_OBJECT

public:
    using TIsGameProcess = std::function<bool(qint64 pid)>;
    using TGameRuns = std::function<bool()>;

    TGameWindowWatch(TX11Link& link, TIsGameProcess isGameProcess, TGameRuns gameRuns, QObject* parent = nullptr);
    // The game's process as this system's process list names it.
    explicit TGameWindowWatch(TX11Link& link, QObject* parent = nullptr);
    ~TGameWindowWatch() override;

    void SetActive(bool active);
    bool Active() const { return FActive; }
    const TGameWindowState& State() const { return FState; }

    // WM_CLASS's value (instance and class, each ended by a zero byte) names the game's window.
    static bool IsGameClass(const QByteArray& wmClass);

    // A burst of windows made and mapped is searched once, this long after its first.
    static constexpr int RescanDelayMs = 50;

Q_SIGNALS:
    void changed(const TGameWindowState& state);

private:
    void Scan();
    QList<quint32> Candidates();
    bool Accept(quint32 window);
    void Follow(quint32 window);
    void Drop();
    void Update();
    void SetState(const TGameWindowState& state);
    void OnEvent(const xcb_generic_event_t* event);
    void OnRootEvent(int type, const xcb_generic_event_t* event);
    quint32 TopLevelOf(quint32 window);
    bool ShownByWindowManager(quint32 window, bool* fullScreen);

    TX11Link& FLink;
    TIsGameProcess FIsGameProcess;
    TGameRuns FGameRuns;
    bool FActive = false;
    quint32 FWindow = 0;
    quint32 FFrame = 0; // the window manager's frame around it (the root's child), or the window
    TGameWindowState FState;
    QTimer FRescan;
};
