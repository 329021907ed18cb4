#pragma once

#include <QString>

// Starting the program with the desktop session: the XDG autostart entry named after the
// program's file name (program: the program's own file, TAppPaths::ProgramFile).
class TAutoStart
{
public:
    TAutoStart() = delete;

    // "<config>/autostart/<program file name>.desktop"; empty without a config folder.
    static QString EntryFile(const QString& program);
    static bool IsEnabled(const QString& program);
    // Writes or removes the entry; false when that fails.
    static bool SetEnabled(const QString& program, bool enabled);
};
