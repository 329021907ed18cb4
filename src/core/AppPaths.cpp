#include "AppPaths.h"

#include "PrivateDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <optional>

#include <unistd.h>

namespace {

QString withSlash(const QString& dir)
{
    return dir.isEmpty() || dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

// An XDG base folder: the variable when it names an absolute path (relative values are
// ignored, as the base directory rules ask), else the fallback below the home folder.
QString xdgBase(const QString& value, const QString& home, const QString& fallback)
{
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return withSlash(QDir::cleanPath(value));
    return withSlash(QDir::cleanPath(home + QLatin1Char('/') + fallback));
}

QString programDirOfProcess()
{
    QString dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty())
        dir = QDir::currentPath();
    return withSlash(dir);
}

} // namespace

TAppPaths::TInputs TAppPaths::FromSystem(const QString& programDir)
{
    TInputs in;
    in.programDir = withSlash(programDir);
    const QFileInfo dir(programDir);
    in.programDirWritable = dir.isDir() && ::access(QFile::encodeName(programDir).constData(), W_OK) == 0;
    in.portableMarker = QFileInfo(in.programDir + QLatin1String(PortableMarker)).exists();
    in.home = QDir::homePath();
    in.xdgConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    in.xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
    in.xdgRuntimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    in.xdgCacheHome = qEnvironmentVariable("XDG_CACHE_HOME");
    in.runtimeDirPrivate = TPrivateDir::IsPrivate(in.xdgRuntimeDir);
    in.userId = ::getuid();
    return in;
}

TAppPaths TAppPaths::Portable(const QString& programDir)
{
    TAppPaths p;
    p.FProgramDir = withSlash(programDir);
    p.FConfigDir = p.FProgramDir;
    p.FDataRoot = p.FProgramDir;
    p.FTempDir = TPrivateDir::RuntimeBase() + QStringLiteral("mirvatemp/");
    p.FDeployCandidates = {p.FProgramDir + QStringLiteral("deploy.ini")};
    return p;
}

TAppPaths TAppPaths::Decide(const TInputs& in)
{
    TAppPaths p = Portable(in.programDir);
    // The runtime folder when it is the user's alone (checked by FromSystem), else the cache folder.
    const QString runtime = in.runtimeDirPrivate && QDir::isAbsolutePath(in.xdgRuntimeDir)
                                ? withSlash(QDir::cleanPath(in.xdgRuntimeDir))
                                : xdgBase(in.xdgCacheHome, in.home, QStringLiteral(".cache"));
    p.FTempDir = runtime + QStringLiteral("mirvatemp/");
    // The system's own tree counts as installed even for root, who can write anywhere: a copy
    // the package manager owns is never written into nor replaced by the updater.
    const bool systemTree = in.programDir.startsWith(QLatin1String("/usr/"));
    if (in.portableMarker || (in.programDirWritable && !systemTree))
        return p;

    p.FInstalled = true;
    p.FConfigDir = xdgBase(in.xdgConfigHome, in.home, QStringLiteral(".config")) + QStringLiteral("mirvahs/");
    p.FDataRoot = xdgBase(in.xdgDataHome, in.home, QStringLiteral(".local/share")) + QStringLiteral("mirvahs/");
    p.FTempDir = runtime + QStringLiteral("mirvahs/");
    p.FDeployCandidates.append(QLatin1String(SystemDeployFile));
    p.FDeployCandidates.append(p.FConfigDir + QStringLiteral("deploy.ini"));
    return p;
}

const TAppPaths& TAppPaths::Current()
{
    static QMutex lock;
    static std::optional<TAppPaths> current;
    QMutexLocker locker(&lock);
    if (!current)
        current = Decide(FromSystem(programDirOfProcess()));
    return *current;
}

QString TAppPaths::DeployFile() const
{
    for (const QString& candidate : FDeployCandidates)
        if (QFileInfo(candidate).isFile())
            return candidate;
    return FDeployCandidates.value(0);
}
