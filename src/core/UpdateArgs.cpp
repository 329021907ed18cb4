/*
 * Converts between TUpdateArgs and the updater's positional argument list. Build writes the fields
 * in the order Parse reads them by index. Parse accepts only a list of exactly ArgCount entries
 * and falls back to defaults for numbers it cannot read.
 */
#include "UpdateArgs.h"

#include <cmath>

std::optional<TUpdateArgs> TUpdateArgs::Parse(const QStringList& arguments)
{
    if (arguments.size() != ArgCount)
        return std::nullopt;
    TUpdateArgs a;
    a.curVersion = ParseVersion(arguments.at(0));
    a.checkUrl = arguments.at(1);
    a.zipUrl = arguments.at(2);
    // Plain decimal numbers only; QString's conversions never apply the locale.
    bool ok = false;
    const int mode = arguments.at(3).trimmed().toInt(&ok, 10);
    // A mode or window handle that is not a decimal number becomes 1 or 0 instead of failing the
    // whole parse; showWindow is true only for the exact text "1".
    a.mode = ok ? mode : 1;
    const quint64 window = arguments.at(4).trimmed().toULongLong(&ok, 10);
    a.mainWindow = ok ? window : 0;
    a.showWindow = arguments.at(5) == QLatin1String("1");
    a.restartProgram = arguments.at(6);
    return a;
}

QStringList TUpdateArgs::Build() const
{
    // showWindow travels as 1 or 0, which matches Parse's test for "1".
    return Build(curVersion, checkUrl, zipUrl, mode, mainWindow, showWindow ? 1 : 0, restartProgram);
}

QStringList TUpdateArgs::Build(double version, const QString& checkUrl, const QString& zipUrl, int mode,
                               quint64 mainWindow, int showWindow, const QString& restartProgram)
{
    return {VersionText(version),       checkUrl, zipUrl, QString::number(mode), QString::number(mainWindow),
            QString::number(showWindow), restartProgram};
}

// The version is written with two decimals, so 1.5 is passed as "1.50".
QString TUpdateArgs::VersionText(double version)
{
    // QString::number never uses the locale's decimal separator.
    return QString::number(version, 'f', 2);
}

double TUpdateArgs::ParseVersion(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // An unreadable, infinite or NaN version becomes 0.0, so IsNewer treats any positive server
    // version as newer than it.
    if (!ok || !std::isfinite(value))
        return 0.0;
    return value;
}

bool TUpdateArgs::IsNewer(double serverVersion, double runningVersion)
{
    return serverVersion > runningVersion;
}
