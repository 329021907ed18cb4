/*
 * Turns the command line into DemoOptions fields and supplies the usage text. When "sign" is the
 * first argument, sign mode accepts --version and --archive and requires a key seed, an archive
 * and a version. Every option takes a value, either inline after '=' or as the next argument.
 * Fault and chaos texts are checked by FaultInjector's parsers.
 */
#include "DemoOptions.h"

#include "FaultInjector.h"
#include "UpdateSigner.h"

#include <QRegularExpression>

#ifndef MIRVAHS_SHARED_DATA_DIR
// Empty unless the build defines it. An empty data dir makes DemoData use the built-in sample.
#define MIRVAHS_SHARED_DATA_DIR ""
#endif

QString DemoOptions::usage()
{
    return QStringLiteral(
        "usage: mirvahs-demo-site [--port N] [--data DIR] [--log FILE] [--deploy FILE]\n"
        "                         [--release DIR --release-version V] [--fault PATH:SETTINGS]...\n"
        "                         [--chaos PERCENT[:SEED]]\n"
        "                         [--seed N] [--key-seed HEX]\n"
        "       mirvahs-demo-site sign --key-seed HEX --archive FILE --version V\n"
        "fault settings: delay=MS, hold=MS, status=CODE, body=0|1, garbage, truncate, close (comma-separated)\n");
}

bool DemoOptions::parse(const QStringList& arguments, QString* error)
{
    // Set before parsing so that --data can override it.
    dataDir = QStringLiteral(MIRVAHS_SHARED_DATA_DIR);
    qsizetype i = 1;
    // "sign" is recognised only right after the program name.
    if (arguments.size() > 1 && arguments.at(1) == QLatin1String("sign")) {
        signMode = true;
        i = 2;
    }
    bool versionGiven = false;
    for (; i < arguments.size(); ++i) {
        QString name = arguments.at(i);
        QString value;
        bool inlineValue = false;
        // Only "--" options split at '='. For example, "--port=80" gives the name "--port" and the
        // value "80", and "--data=" gives an empty value.
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        if (name.startsWith(QLatin1String("--")) && eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            inlineValue = true;
        }
        // Returns false with an empty error, which tells help apart from a parse failure. It is
        // checked before any value is required.
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            *error = QString();
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= arguments.size()) {
                *error = QStringLiteral("%1 needs a value").arg(name);
                return false;
            }
            // The next argument is taken as the value even when it starts with "--".
            value = arguments.at(++i);
        }
        bool ok = true;
        if (name == QLatin1String("--port")) {
            port = value.toInt(&ok);
            ok = ok && port >= 0 && port <= 65535;
        } else if (name == QLatin1String("--data")) {
            dataDir = value;
        } else if (name == QLatin1String("--log")) {
            logFile = value;
        } else if (name == QLatin1String("--deploy")) {
            deployFile = value;
        } else if (name == QLatin1String("--release")) {
            releaseDir = value;
        } else if (name == QLatin1String("--release-version") || (signMode && name == QLatin1String("--version"))) {
            releaseVersion = value.toLatin1();
            // --version is accepted only in sign mode. A later occurrence overrides an earlier
            // one.
            ok = UpdateSigner::isVersionText(releaseVersion);
            versionGiven = true;
        } else if (name == QLatin1String("--fault")) {
            DemoFault fault;
            QString why;
            if (!FaultInjector::parse(value, &fault, &why)) {
                *error = QStringLiteral("--fault %1: %2").arg(value, why);
                return false;
            }
            // --fault may repeat. Each one adds a separate entry.
            faults.append(fault);
        } else if (name == QLatin1String("--chaos")) {
            ok = FaultInjector::parseChaos(value, &chaosPercent, &chaosSeed);
        } else if (name == QLatin1String("--seed")) {
            seed = value.toULongLong(&ok);
        } else if (name == QLatin1String("--key-seed")) {
            // Exactly 64 hex digits, which gives a 32-byte seed.
            static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
            ok = hex.match(value).hasMatch();
            keySeed = QByteArray::fromHex(value.toLatin1());
        } else if (signMode && name == QLatin1String("--archive")) {
            archiveFile = value;
        } else {
            *error = QStringLiteral("unknown option %1").arg(name);
            return false;
        }
        if (!ok) {
            *error = QStringLiteral("bad value for %1: %2").arg(name, value);
            return false;
        }
    }
    // --release-version also counts as the version here.
    if (signMode && (keySeed.isEmpty() || archiveFile.isEmpty() || !versionGiven)) {
        *error = QStringLiteral("sign needs --key-seed, --archive and --version");
        return false;
    }
    return true;
}
