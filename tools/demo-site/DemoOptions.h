#pragma once

#include "DemoFault.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The command line of the demo site.
//   serve:  [--port N] [--data DIR] [--log FILE] [--deploy FILE] [--release DIR]
//           [--release-version V] [--fault PATH:SETTINGS]... [--chaos PERCENT[:SEED]] [--seed N]
//           [--key-seed HEX]
//   sign:   sign --key-seed HEX --archive FILE --version V
class DemoOptions
{
public:
    bool parse(const QStringList& arguments, QString* error);
    static QString usage();

    bool signMode = false;
    int port = 0;
    QString dataDir;
    QString logFile;
    QString deployFile;
    QString releaseDir;
    QByteArray releaseVersion = "1.13";
    QList<DemoFault> faults;
    quint64 seed = 1;
    int chaosPercent = 0; // --chaos PERCENT[:SEED]: random faults on that share of requests
    quint64 chaosSeed = 1;
    QByteArray keySeed;  // 32 bytes, or empty for the demo key
    QString archiveFile; // sign mode

    // Deployment values the site checks and writes to deploy.ini.
    QString serial = QStringLiteral("2015070100032");
    QString sign = QStringLiteral("9c1e5a7f3b2d4e6081a3c5e7f9b1d3a5");
    QString loginSalt = QStringLiteral("DemoSite7Salt4Mirva9HsQx");
    QString legacyPasswordKey = QStringLiteral("6d69727661");
};
