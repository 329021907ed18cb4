/*
 * Routes SIGTERM, SIGINT and SIGHUP into the event loop. The handler writes one byte into a socket
 * pair, and a QSocketNotifier on the other end calls OnSignal. OnSignal drains the bytes and quits
 * the application.
 */
#include "QuitOnSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void handleSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: wake the event loop.
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}

} // namespace

TQuitOnSignal::TQuitOnSignal(QObject* parent) : QObject(parent)
{
    // The pair belongs to the whole file and is made once; if socketpair fails, the signals keep
    // their default handling.
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    FNotifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TQuitOnSignal::OnSignal);

    struct sigaction action = {};
    action.sa_handler = handleSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &action, nullptr);
}

TQuitOnSignal::~TQuitOnSignal()
{
    for (const int sig : {SIGTERM, SIGINT, SIGHUP})
        std::signal(sig, SIG_DFL);
}

void TQuitOnSignal::OnSignal()
{
    char buffer[16];
    // Reading up to 16 bytes drains several signals that arrive together in one wake-up.
    [[maybe_unused]] const auto got = ::read(signalPipe[1], buffer, sizeof buffer);
    QCoreApplication::quit();
}
