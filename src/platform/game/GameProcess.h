#pragma once

// Whether the game runs: a process named "Hearthstone.exe" (as Wine names the game's process)
// among the player's own processes (another user's of that name does not count). One pass over
// /proc; meant for a check every few seconds.
#include <QtGlobal>

class TGameProcess
{
public:
    TGameProcess() = delete;

    static bool IsRunning();
    // Whether that process (of this system's process list) is the game's.
    static bool IsGameProcess(qint64 pid);
};
