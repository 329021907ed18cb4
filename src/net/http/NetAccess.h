#pragma once

#include <QtGlobal>

class QNetworkAccessManager;

// The program's one network access manager per thread (the UI thread's lives as long as the
// application), and the limits every request of the program runs with.
class TNetAccess
{
public:
    TNetAccess() = delete;

    // On the UI thread, pool 0 carries every request and the further pools carry card pictures
    // only: the network layer runs at most six connections to a host per manager, and a deck
    // needs some thirty pictures at once. Other threads have one manager each (the pool is
    // ignored there).
    static QNetworkAccessManager* Manager(int pool = 0);
    static constexpr int UiPools = 2;
    static constexpr int ConnectionsPerHost = 6;

    // A request whose transfer makes no progress for this long ends with a time-out error.
    static constexpr int DefaultIdleTimeoutMs = 30000;
    // No request lasts longer than this, however slowly its data trickles in.
    static constexpr int DefaultTotalTimeoutMs = 90000;
    // Largest body of a text answer (JSON lists, login) and of a picture.
    static constexpr qint64 DefaultMaxTextBytes = 16 * 1024 * 1024;
    static constexpr qint64 DefaultMaxPictureBytes = 8 * 1024 * 1024;
    // Redirects followed before the request fails.
    static constexpr int MaxRedirects = 5;

    // The limits in force (tests shorten them).
    static int IdleTimeoutMs();
    static int TotalTimeoutMs();
    static qint64 MaxTextBytes();
    static qint64 MaxPictureBytes();
    static void SetLimits(int idleTimeoutMs, int totalTimeoutMs, qint64 maxTextBytes, qint64 maxPictureBytes);
    static void ResetLimits();
};
