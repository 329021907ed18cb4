/*
 * Starts the updater program beside the executable, detached, with arguments from TUpdateArgs.
 * These carry the version, the version-check and package URLs on the deployment's download host,
 * mode 2 for automatic install (else 1), the window to notify and this executable's path.
 */
#include "HsFuncs.h"

#include "DeploySettings.h"
#include "UpdateArgs.h"

#include <QCoreApplication>
#include <QProcess>

void THsFuncs::StartUpdater(bool autoInstall, quint64 mainWindowHandle, int showWindow)
{
    const QString host = TDeploySettings::Current().downloadHost;
    const QStringList arguments =
        TUpdateArgs::Build(TUpdateArgs::ProgramVersion, host + QStringLiteral("/down/hs/getver.php"),
                           host + QStringLiteral("/down/hs/mirvahs.zip"), autoInstall ? 2 : 1, mainWindowHandle,
                           showWindow, QCoreApplication::applicationFilePath());
    // An argument list, never a shell line; a missing updater is not reported.
    QProcess::startDetached(GetAppDir() + QStringLiteral("update"), arguments, QString());
}
