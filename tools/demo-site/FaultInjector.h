#pragma once

#include "DemoFault.h"
#include "DemoRandom.h"

#include <QList>
#include <QMutex>
#include <QString>

#include <optional>

// The table of injected faults, set at start from the command line and at run time through the
// admin endpoint. Thread-safe.
class FaultInjector
{
public:
    // "PATH:SETTINGS", SETTINGS a comma-separated list of delay=MS, status=CODE, body=0|1,
    // mode=garbage|truncate|close|none, or the bare words garbage, truncate, close.
    static bool parse(const QString& text, DemoFault* fault, QString* error);
    // SETTINGS alone, applied to 'fault'.
    static bool parseSettings(const QString& settings, DemoFault* fault, QString* error);

    // Replaces the fault of the same path; a fault that does nothing removes it.
    void set(const DemoFault& fault);
    // Removes every fault and ends chaos.
    void clear();
    QList<DemoFault> all() const;

    // The fault for a request: the longest matching prefix wins, "*" counts as the shortest.
    // Without one, and with chaos on, a random fault for 'percent' of the requests.
    std::optional<DemoFault> match(const QString& path, const QString& target);

    // Chaos: from now on a seeded random fault (a delay of up to 10 s, HTTP 404 or 500, garbage,
    // a truncated body or a closed connection) on 'percent' of the requests that have no fault of
    // their own. 0 turns it off.
    void setChaos(int percent, quint64 seed);
    // "PERCENT:SEED" (the seed optional, default 1).
    static bool parseChaos(const QString& text, int* percent, quint64* seed);

private:
    DemoFault randomFault();

    mutable QMutex m_lock;
    QList<DemoFault> m_faults;
    int m_chaosPercent = 0;
    DemoRandom m_chaos{1};
};
