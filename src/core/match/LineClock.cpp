/*
 * Turns each line's time of day into a running count that gains a day whenever the time jumps back
 * more than twelve hours.
 */
#include "LineClock.h"

qint64 TLineClock::Read(int msOfDay)
{
    if (msOfDay < 0)
        return FLast;
    qint64 at = FDay + msOfDay;
    // Example: after 23:59 (86,340,000 ms), a line at 00:01 (60,000 ms) is more than 12 h earlier,
    // so FDay advances and it reads 86,460,000; smaller backward steps are returned as they are
    // and leave FLast unchanged.
    if (FLast >= 0 && at < FLast - Day / 2) {
        FDay += Day;
        at += Day;
    }
    if (at > FLast)
        FLast = at;
    return at;
}
