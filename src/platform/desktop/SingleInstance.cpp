#include "SingleInstance.h"

#include "LogCategories.h"
#include "PrivateDir.h"

#include <QDir>
#include <QLockFile>

#include <map>
#include <memory>
#include <unistd.h>

namespace {

// The held locks live until the process ends, as a named mutex would; they are released (and
// their files removed) when the process exits normally.
std::map<QString, std::unique_ptr<QLockFile>>& heldLocks()
{
    static std::map<QString, std::unique_ptr<QLockFile>> locks;
    return locks;
}

} // namespace

QString TSingleInstance::LockFileName(const QString& name)
{
    // The name is ours, never the user's; keep only safe characters in the file name anyway.
    QString safe;
    for (const QChar c : name)
        safe += c.isLetterOrNumber() || c == QLatin1Char('_') ? c : QLatin1Char('_');
    return TPrivateDir::RuntimeBase() + QStringLiteral("%1-%2.lock").arg(safe).arg(getuid());
}

bool TSingleInstance::Acquire(const QString& name, QString* error)
{
    if (heldLocks().count(name))
        return true;
    // In a folder nobody else can write: another user cannot take the name first.
    if (!TPrivateDir::Ensure(TPrivateDir::RuntimeBase(), error))
        return false;
    auto lock = std::make_unique<QLockFile>(LockFileName(name));
    // Never stale by age: a running copy may hold the lock for weeks. A lock whose process is
    // gone is recognised by its recorded process id and removed by tryLock itself.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError)
            qCWarning(lcPlatform).noquote() << "cannot create the lock file" << LockFileName(name);
        return false;
    }
    heldLocks().emplace(name, std::move(lock));
    return true;
}
