#pragma once

// The demo site for the main panel's window tests: started on a free loopback port with its
// deploy.ini written into the program directory of the test, its request log readable, and
// faults set and cleared through its admin endpoint.

#include "DeploySettings.h"
#include "HsFuncs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QUrlQuery>

class TMainPanelTestSite
{
public:
    ~TMainPanelTestSite() { Stop(); }

    // Starts the site and points the program's directory and deployment settings at it.
    bool Start(const QString& appDir)
    {
        FAppDir = appDir.endsWith(QLatin1Char('/')) ? appDir : appDir + QLatin1Char('/');
        FLogFile = FAppDir + QStringLiteral("demo-requests.log");
        const QString deploy = FAppDir + QStringLiteral("deploy.ini");
        FProcess.setProgram(QStringLiteral(MIRVAHS_BIN_DIR "/mirvahs-demo-site"));
        FProcess.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--deploy"), deploy,
                               QStringLiteral("--log"), FLogFile});
        FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProcess.start();
        if (!FProcess.waitForStarted(10000))
            return false;
        QDeadlineTimer deadline(15000);
        while (!FProcess.canReadLine() && !deadline.hasExpired())
            FProcess.waitForReadyRead(200);
        FBaseUrl = QString::fromUtf8(FProcess.readLine()).trimmed();
        if (!FBaseUrl.startsWith(QLatin1String("http")))
            return false;
        THsFuncs::SetAppDirOverride(FAppDir);
        TDeploySettings::SetCurrent(TDeploySettings::LoadFile(deploy));
        return true;
    }

    void Stop()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.terminate();
            if (!FProcess.waitForFinished(5000))
                FProcess.kill();
            FProcess.waitForFinished(2000);
        }
    }

    QString BaseUrl() const { return FBaseUrl; }

    // Every request target the site received, in order.
    QStringList Requests() const
    {
        QFile file(FLogFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return lines;
    }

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
    bool SetFault(const QString& path, const QString& settings) { return Admin(QStringLiteral("/_demo/fault"), path, settings); }
    bool ClearFaults() { return Admin(QStringLiteral("/_demo/reset"), QString(), QString()); }

    // A GET of a site path, the body as text (for comparing with what a window shows).
    QString Get(const QString& pathAndQuery)
    {
        QNetworkAccessManager manager;
        QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(FBaseUrl + pathAndQuery)));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QString body = QString::fromUtf8(reply->readAll());
        reply->deleteLater();
        return body;
    }

private:
    bool Admin(const QString& endpoint, const QString& path, const QString& settings)
    {
        QUrl url(FBaseUrl + endpoint);
        if (!path.isEmpty()) {
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("path"), QString::fromLatin1(QUrl::toPercentEncoding(path)));
            query.addQueryItem(QStringLiteral("spec"), QString::fromLatin1(QUrl::toPercentEncoding(settings)));
            url.setQuery(query);
        }
        QNetworkAccessManager manager;
        QNetworkReply* reply = manager.get(QNetworkRequest(url));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const bool ok = reply->error() == QNetworkReply::NoError && reply->readAll().contains("\"ok\":true");
        reply->deleteLater();
        return ok;
    }

    QProcess FProcess;
    QString FAppDir;
    QString FLogFile;
    QString FBaseUrl;
};
