#pragma once

// The demo site for the main panel's window tests: the shared DemoSite, with its deploy.ini
// written into the program directory of the test, and the folders and addresses a program
// pointed at it uses.

#include "AppPaths.h"
#include "DemoSite.h"
#include "DeploySettings.h"
#include "SiteUrls.h"

#include <QStringList>

#include <memory>

class TMainPanelTestSite
{
public:
    // Starts the site; Paths() and Deploy() are then a portable program in appDir talking to it.
    bool Start(const QString& appDir)
    {
        FSite = std::make_unique<DemoSite>();
        if (!FSite->isRunning())
            return false;
        const QString dir = appDir.endsWith(QLatin1Char('/')) ? appDir.chopped(1) : appDir;
        const QString deploy = FSite->writeDeploy(dir);
        if (deploy.isEmpty())
            return false;
        FPaths = TAppPaths::Portable(dir + QLatin1Char('/'));
        FDeploy = TDeploySettings::LoadFile(deploy);
        FUrls = TSiteUrls(FDeploy);
        return true;
    }

    const TAppPaths& Paths() const { return FPaths; }
    const TDeploySettings& Deploy() const { return FDeploy; }
    const TSiteUrls& Urls() const { return FUrls; }

    void Stop() { FSite.reset(); }

    QString BaseUrl() const { return FSite ? FSite->baseUrl() : QString(); }

    // Every request target the site received, in order.
    QStringList Requests() const { return FSite ? FSite->logLines() : QStringList(); }

    // The requests whose target starts with the prefix.
    QStringList RequestsTo(const QString& prefix) const
    {
        QStringList found;
        for (const QString& line : Requests())
            if (line.startsWith(prefix))
                found << line;
        return found;
    }

    // A fault for requests starting with the path (settings as "status=500", "delay=800").
    bool SetFault(const QString& path, const QString& settings) { return FSite && FSite->setFault(path, settings); }
    bool ClearFaults() { return FSite && FSite->reset(); }

    // A GET of a site path, the body as text (for comparing with what a window shows).
    QString Get(const QString& pathAndQuery) const
    {
        return FSite ? QString::fromUtf8(FSite->get(pathAndQuery)) : QString();
    }

private:
    std::unique_ptr<DemoSite> FSite;
    TAppPaths FPaths;
    TDeploySettings FDeploy = TDeploySettings::Defaults();
    TSiteUrls FUrls;
};
