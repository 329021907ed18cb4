/*
 * Writes trace lines to standard error in debug builds. When NDEBUG is defined, Enabled is false
 * and every entry point returns before formatting anything.
 */
#include "Log.h"

#include <cstdio>

bool TLog::Enabled()
{
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void TLog::Log(const QString& text)
{
    if (!Enabled())
        return;
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

void TLog::LogValue(const QString& name, const QString& value)
{
    if (Enabled())
        Log(name + QLatin1Char('=') + value);
}

void TLog::LogValue(const QString& name, int value)
{
    if (Enabled())
        Log(QStringLiteral("%1=%2").arg(name).arg(value));
}

void TLog::LogValue(const QString& name, double value)
{
    // Doubles print with six decimals; for example, 1.5 gives "name=1.500000".
    if (Enabled())
        Log(QString::asprintf("%s=%f", name.toLocal8Bit().constData(), value));
}

void TLog::LogText(const QString& text)
{
    LogValue(QStringLiteral("String"), text);
}
