/*
 * Derives every local path from one layout: the process's TAppPaths, or a portable layout around a
 * folder a test or tool set with SetAppDirOverride. The override is guarded by a mutex because any
 * thread may ask for a path. The getters only compose strings. The Force functions create folders
 * through TPrivateDir, and ForceDataDirs creates the user root, data, card and class folders
 * together.
 */
#include "HsFuncs.h"

#include "AppPaths.h"
#include "PfNames.h"
#include "PrivateDir.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex overrideLock;
QString appDirOverride;

// The layout of this process, or a portable one around the folder a test or tool chose.
TAppPaths paths()
{
    {
        QMutexLocker locker(&overrideLock);
        // An empty override means the process's own layout. The portable layout is built while the
        // lock is held.
        if (!appDirOverride.isEmpty())
            return TAppPaths::Portable(appDirOverride);
    }
    return TAppPaths::Current();
}

bool forceDir(const QString& path)
{
    // The member's folders are the member's alone.
    return !path.isEmpty() && TPrivateDir::MakePath(path);
}

} // namespace

QString THsFuncs::GetAppDir()
{
    {
        QMutexLocker locker(&overrideLock);
        if (!appDirOverride.isEmpty())
            return appDirOverride;
    }
    return TAppPaths::Current().ProgramDir();
}

void THsFuncs::SetAppDirOverride(const QString& dir)
{
    QMutexLocker locker(&overrideLock);
    // A trailing separator is added to keep every folder ending in one; for example, "/tmp/t"
    // becomes "/tmp/t/". An empty value clears the override.
    appDirOverride = dir.isEmpty() || dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

QString THsFuncs::GetDataDir()
{
    // DataRoot already ends with a separator. The result has no trailing one, so callers append
    // "/" themselves.
    return paths().DataRoot() + QStringLiteral("Data");
}

QString THsFuncs::GetCardImageFile(int cardId)
{
    return GetDataDir() + QStringLiteral("/card/%1.png").arg(cardId);
}

bool THsFuncs::CardImageExists(int cardId)
{
    return QFileInfo(GetCardImageFile(cardId)).isFile();
}

bool THsFuncs::ForceCardDir()
{
    return forceDir(GetDataDir() + QStringLiteral("/card"));
}

QString THsFuncs::GetPfDir()
{
    return GetDataDir() + QStringLiteral("/pf");
}

bool THsFuncs::ForcePfDir()
{
    return forceDir(GetPfDir());
}

QString THsFuncs::GetCardTableDir()
{
    return GetDataDir() + QStringLiteral("/cards/");
}

QString THsFuncs::GetSlideDir()
{
    return GetDataDir() + QStringLiteral("/Slide/");
}

QString THsFuncs::GetSlideListFile()
{
    return GetSlideDir() + QStringLiteral("Slide.z");
}

bool THsFuncs::ForceSlideDir()
{
    return forceDir(GetSlideDir());
}

QString THsFuncs::GetUserRootDir()
{
    return paths().DataRoot() + QStringLiteral("User");
}

bool THsFuncs::ForceUserRootDir()
{
    return forceDir(GetUserRootDir());
}

QString THsFuncs::GetUserDir(const QString& userId)
{
    // Accepts only ASCII digits, at most ten. For example, "123" gives ".../User/123/", while
    // "../1" or "12a" gives an empty string.
    if (userId.isEmpty() || userId.size() > 10)
        return QString();
    for (const QChar c : userId)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
    return GetUserRootDir() + QLatin1Char('/') + userId + QLatin1Char('/');
}

QString THsFuncs::GetConfigFile()
{
    return paths().ConfigFile();
}

QString THsFuncs::GetDeployFile()
{
    return paths().DeployFile();
}

QString THsFuncs::GetTempDir()
{
    return paths().TempDir();
}

bool THsFuncs::ForceTempDir()
{
    // Ours alone: a folder planted by someone else, or a link, is refused.
    return TPrivateDir::Ensure(GetTempDir());
}

bool THsFuncs::ForceDataDirs()
{
    // All four results are taken before they are combined, so every folder is attempted even when
    // an earlier one fails.
    const bool root = ForceUserRootDir();
    const bool data = forceDir(GetDataDir());
    const bool card = ForceCardDir();
    const bool pf = ForcePfDir();
    return root && data && card && pf;
}

QString THsFuncs::GetPfName(int pfId)
{
    return TPfNames::Name(pfId);
}
