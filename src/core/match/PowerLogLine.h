#pragma once

#include <QByteArrayView>

// One line of the game's log, cut into its parts without copying:
//   "D 21:34:30.6119234 GameState.DebugPrintPower() -     TAG_CHANGE Entity=..."
// level letter, clock time, the method that wrote it and its message, or a spectator marker
//   "D 10:24:47.2819610 ================== Begin Spectating 1st player =================="
struct TPowerLogLine {
    char level = 0;
    int msOfDay = -1;         // the line's 24-hour clock in milliseconds; -1 when unreadable
    QByteArrayView method;    // "GameState.DebugPrintPower"
    QByteArrayView message;   // without the indentation and trailing blanks
    QByteArrayView spectator; // "Begin Spectating 1st player" on a marker line, else empty
    int depth = 0;            // the message's indentation, in blanks

    // Whether line (without its end of line; a trailing CR is dropped) has the log's layout.
    static bool Split(QByteArrayView line, TPowerLogLine* out);
    // "HH:MM:SS[.fraction]" as milliseconds of the day; -1 when it is something else.
    static int ClockMs(QByteArrayView text);
};
