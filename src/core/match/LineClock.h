#pragma once

#include <QtGlobal>

// The log's lines carry only the time of day. The clock counts on across midnight: a time more
// than twelve hours before the last one is the next day's.
class TLineClock
{
public:
    // The time of a line (milliseconds of the day, -1 when it had none) as milliseconds since
    // the first line's midnight; a line without a time keeps the last time.
    qint64 Read(int msOfDay);
    qint64 Now() const { return FLast; }
    void Reset() { *this = TLineClock(); }

private:
    static constexpr qint64 Day = 24LL * 3600 * 1000;
    qint64 FDay = 0;
    qint64 FLast = -1;
};
