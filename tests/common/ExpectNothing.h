#pragma once

// Waits that check that something does not happen: a request not sent, a signal not emitted, a
// window that stays as it is. The event loop runs for a set time, long enough for the thing to
// have happened had it been going to, and the check holds all the while. Every other wait in the
// tests waits for its event (QTRY_*, QSignalSpy::wait).

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <functional>

// Long enough for a loopback request or a queued signal to have come.
constexpr int ExpectQuietMs = 300;

// True when the condition held through ms milliseconds of the event loop.
inline bool ExpectStill(const std::function<bool()>& holds, int ms = ExpectQuietMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (!holds())
            return false;
        QTest::qWait(qMin(10, ms));
    }
    return holds();
}

// True when the number of requests (to the site, to a cache) stayed at expected.
inline bool ExpectNoRequest(const std::function<qsizetype()>& requests, qsizetype expected, int ms = ExpectQuietMs)
{
    return ExpectStill([&] { return requests() == expected; }, ms);
}

// True when the spy caught nothing new.
inline bool ExpectNoSignal(QSignalSpy& spy, int ms = ExpectQuietMs)
{
    const qsizetype before = spy.size();
    return ExpectStill([&] { return spy.size() == before; }, ms);
}
