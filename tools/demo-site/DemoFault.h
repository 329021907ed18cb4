#pragma once

#include <QString>

// One injected fault: what happens to requests whose path starts with 'path' ("*": every path;
// a prefix holding '?' is matched against the path and query).
struct DemoFault {
    enum class Mode { None, Garbage, Truncate, Close };

    QString path;
    int delayMs = 0;  // wait before answering
    int holdMs = 0;   // answer as things stand when asked, but send it this much later
    int status = 0;   // answer with this HTTP status instead (0: no change)
    bool body = true; // with a status: send a short text body, or none
    Mode mode = Mode::None;

    bool isNoop() const { return delayMs == 0 && holdMs == 0 && status == 0 && mode == Mode::None; }
    // The settings in the same form they are given in, e.g. "delay=150,status=500,body=0".
    QString settingsText() const;
};
