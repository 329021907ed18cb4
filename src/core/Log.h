#pragma once

#include <QString>

// Debug trace. A release build records nothing; a debug build writes to standard error.
class TLog
{
public:
    TLog() = delete;

    static void Log(const QString& text);
    static void LogValue(const QString& name, const QString& value);
    static void LogValue(const QString& name, int value);
    static void LogValue(const QString& name, double value);
    static void LogText(const QString& text);
    static bool Enabled();
};
