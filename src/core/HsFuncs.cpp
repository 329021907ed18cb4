#include "HsFuncs.h"

#include "PfNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex overrideLock;
QString appDirOverride;

bool forceDir(const QString& path)
{
    return !path.isEmpty() && QDir().mkpath(path);
}

} // namespace

QString THsFuncs::GetAppDir()
{
    {
        QMutexLocker locker(&overrideLock);
        if (!appDirOverride.isEmpty())
            return appDirOverride;
    }
    QString dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty())
        dir = QDir::currentPath();
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

void THsFuncs::SetAppDirOverride(const QString& dir)
{
    QMutexLocker locker(&overrideLock);
    appDirOverride = dir.isEmpty() || dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

QString THsFuncs::GetDataDir()
{
    return GetAppDir() + QStringLiteral("Data");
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
    return GetAppDir() + QStringLiteral("User");
}

bool THsFuncs::ForceUserRootDir()
{
    return forceDir(GetUserRootDir());
}

QString THsFuncs::GetUserDir(const QString& userId)
{
    if (userId.isEmpty() || userId.size() > 10)
        return QString();
    for (const QChar c : userId)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
    return GetUserRootDir() + QLatin1Char('/') + userId + QLatin1Char('/');
}

QString THsFuncs::GetTempDir()
{
    QString temp = QDir::tempPath();
    if (!temp.endsWith(QLatin1Char('/')))
        temp += QLatin1Char('/');
    return temp + QStringLiteral("mirvatemp/");
}

bool THsFuncs::ForceTempDir()
{
    // One level only: the temporary directory itself must exist.
    const QString dir = GetTempDir();
    return QFileInfo(dir).isDir() || QDir().mkdir(dir);
}

bool THsFuncs::ForceDataDirs()
{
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
