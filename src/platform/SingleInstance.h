#pragma once

#include <QString>

#include <memory>

class QLockFile;

// One running copy per name: a lock file in the temporary directory, held until the process
// ends. A lock left by a process that died is taken over at the next start.
class TSingleInstance
{
public:
    TSingleInstance() = delete;

    // True when this process now holds the name (or already did).
    static bool Acquire(const QString& name);
    static QString LockFileName(const QString& name);
};
