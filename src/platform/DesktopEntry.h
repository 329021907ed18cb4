#pragma once

#include <QString>

// A freedesktop desktop entry that starts this program (TMyFuncs::ProgramPath) without arguments:
// what the autostart entry and the desktop shortcut are made of.
class TDesktopEntry
{
public:
    TDesktopEntry() = delete;

    // Writes the entry in one step and makes it executable; false when it cannot be written.
    static bool Write(const QString& fileName, const QString& name, const QString& comment);
    // The Exec value that starts the given program with no arguments.
    static QString ExecValue(const QString& program);
};
