/*
 * Converts the updater's command line to and from a TUpdateArgs. Parse reads seven positional
 * strings: version, check URL, archive URL, mode, main window value, show flag and restart
 * program. Build writes them back in the same order. Versions travel as two-decimal text, while
 * CompareVersions compares dotted numeric version strings part by part.
 */
#include "UpdateArgs.h"

#include <cmath>

std::optional<TUpdateArgs> TUpdateArgs::Parse(const QStringList& arguments)
{
    // Any other count rejects the whole list instead of guessing positions.
    if (arguments.size() != ArgCount)
        return std::nullopt;
    TUpdateArgs a;
    // An unreadable version becomes 0.0, while its trimmed text is still kept.
    a.curVersion = ParseVersion(arguments.at(0));
    a.curVersionText = arguments.at(0).trimmed();
    a.checkUrl = arguments.at(1);
    a.zipUrl = arguments.at(2);
    // Plain decimal numbers only; QString's conversions never apply the locale.
    bool ok = false;
    const int mode = arguments.at(3).trimmed().toInt(&ok, 10);
    // A bad mode falls back to 1 and a bad window value to 0.
    a.mode = ok ? mode : 1;
    const quint64 window = arguments.at(4).trimmed().toULongLong(&ok, 10);
    a.mainWindow = ok ? window : 0;
    // Only exactly "1" turns the window on; " 1" or "true" do not.
    a.showWindow = arguments.at(5) == QLatin1String("1");
    a.restartProgram = arguments.at(6);
    return a;
}

QStringList TUpdateArgs::Build() const
{
    return Build(curVersion, checkUrl, zipUrl, mode, mainWindow, showWindow ? 1 : 0, restartProgram);
}

QStringList TUpdateArgs::Build(double version, const QString& checkUrl, const QString& zipUrl, int mode,
                               quint64 mainWindow, int showWindow, const QString& restartProgram)
{
    return {VersionText(version),        checkUrl,      zipUrl, QString::number(mode), QString::number(mainWindow),
            QString::number(showWindow), restartProgram};
}

QString TUpdateArgs::VersionText(double version)
{
    // QString::number never uses the locale's decimal separator.
    return QString::number(version, 'f', 2);
}

double TUpdateArgs::ParseVersion(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // NaN and infinities are rejected too, so the version is always a finite number.
    if (!ok || !std::isfinite(value))
        return 0.0;
    return value;
}

namespace {

// The parts of "1.13.2"; empty when the text is anything else.
QList<quint64> versionParts(const QString& text)
{
    QList<quint64> parts;
    const QStringList pieces = text.trimmed().split(QLatin1Char('.'));
    for (const QString& piece : pieces) {
        // At most nine digits keeps toULongLong from overflowing; "1..2" or "v1" give an empty
        // list.
        if (piece.isEmpty() || piece.size() > 9)
            return {};
        for (const QChar c : piece)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return {};
        parts.append(piece.toULongLong());
    }
    return parts;
}

} // namespace

int TUpdateArgs::CompareVersions(const QString& a, const QString& b)
{
    const QList<quint64> left = versionParts(a);
    const QList<quint64> right = versionParts(b);
    if (left.isEmpty() || right.isEmpty())
        return left.isEmpty() == right.isEmpty() ? 0 : (left.isEmpty() ? -1 : 1);
    for (qsizetype i = 0; i < qMax(left.size(), right.size()); ++i) {
        // A missing part counts as 0, so "1.13" equals "1.13.0" and "1.13.2" is newer than "1.13".
        const quint64 l = left.value(i, 0);
        const quint64 r = right.value(i, 0);
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

bool TUpdateArgs::IsNewer(const QString& serverVersion, const QString& runningVersion)
{
    return CompareVersions(serverVersion, runningVersion) > 0;
}
