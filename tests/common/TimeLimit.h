#pragma once

// Runs a piece of work that must not hang (opening a FIFO, reading /dev/zero) on a thread of
// its own and waits a limited time for it, so that a fault fails the test instead of hanging it.

#include <QThread>

#include <functional>

// True when work ended within ms. Otherwise release (when given) is called to unblock it, for
// instance by opening the FIFO it waits on, and the thread is left to end on its own.
inline bool endsWithin(int ms, const std::function<void()>& work, const std::function<void()>& release = {})
{
    QThread* thread = QThread::create(work);
    thread->start();
    if (thread->wait(ms)) {
        delete thread;
        return true;
    }
    if (release)
        release();
    if (thread->wait(5000))
        delete thread;
    return false;
}
