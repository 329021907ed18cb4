#pragma once

#include <QString>

#include <memory>

class QLockFile;

// One running copy per name: a lock file in the user's runtime folder (see TPrivateDir), held
// until the process ends. A lock left by a process that died is taken over at the next start.
class TSingleInstance
{
public:
    TSingleInstance() = delete;

    // True when this process now holds the name (or already did). False when another process
    // holds it, or when the runtime folder is refused (*error then says why, for the user).
    static bool Acquire(const QString& name, QString* error = nullptr);
    static QString LockFileName(const QString& name);
};
