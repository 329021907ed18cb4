#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>

#include <algorithm>
#include <functional>

// Runs the event loop until the condition holds; the elapsed milliseconds of the clock, or -1 on
// time-out.
inline double waitFor(const std::function<bool()>& done, const QElapsedTimer& clock, int timeoutMs = 15000)
{
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

// The upper median (the middle value of the sorted runs).
inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}
