#pragma once

#include <QString>
#include <QtGlobal>

// Window messages between our two programs on X11: a ClientMessage of the type "MIRVAHS_WM_USER"
// whose first data word is the message number, sent to a window id. The sending side opens a
// connection of its own, so it works with or without a Qt display connection.
class TCrossProcessMessage
{
public:
    TCrossProcessMessage() = delete;

    static constexpr quint32 UpdaterQuit = 1321; // the updater asks the main program to end
    static constexpr quint32 ShowPanel = 1322;   // a second start asks the running one to show its panel

    static const char* AtomName() { return "MIRVAHS_WM_USER"; }

    // Sends `message` with two parameter words to `window`; false when there is no display or no
    // such window.
    static bool Post(quint64 window, quint32 message, quint32 wParam = 0, quint32 lParam = 0);

    // The process id the window's owner announced in _NET_WM_PID; 0 when unknown.
    static qint64 WindowPid(quint64 window);

    // Whether the window still exists on the display.
    static bool WindowExists(quint64 window);

    // The window a running program announced under the name (TCrossProcessMessageFilter::
    // Announce), 0 when none is announced.
    static quint64 AnnouncedWindow(const QString& name);
    // The selection that carries the announcement of a name on this display.
    static QByteArray AnnouncementAtomName(const QString& name);
};
