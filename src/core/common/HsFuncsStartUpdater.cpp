/*
 * Launches the separate "update" program from the program folder, detached, with the argument list
 * TUpdateArgs::Build makes.
 */
#include "HsFuncs.h"

#include "AppPaths.h"
#include "SiteUrls.h"
#include "UpdateArgs.h"

#include <QCoreApplication>
#include <QProcess>

void THsFuncs::StartUpdater(const TAppPaths& paths, const TSiteUrls& urls, bool autoInstall, quint64 mainWindowHandle,
                            int showWindow)
{
    // Mode 2 stands for automatic installation and 1 otherwise; the running program's own path
    // goes last, as restartProgram.
    const QStringList arguments =
        TUpdateArgs::Build(TUpdateArgs::ProgramVersion, urls.UpdateVersionURL(), urls.UpdateArchiveURL(),
                           autoInstall ? 2 : 1, mainWindowHandle, showWindow, QCoreApplication::applicationFilePath());
    // An argument list, never a shell line; a missing updater is not reported.
    QProcess::startDetached(paths.ProgramDir() + QStringLiteral("update"), arguments, QString());
}
