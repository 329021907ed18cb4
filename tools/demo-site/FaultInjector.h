#pragma once

#include "DemoFault.h"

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
    void clear();
    QList<DemoFault> all() const;

    // The fault for a request: the longest matching prefix wins, "*" counts as the shortest.
    std::optional<DemoFault> match(const QString& path, const QString& target) const;

private:
    mutable QMutex m_lock;
    QList<DemoFault> m_faults;
};
