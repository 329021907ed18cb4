#pragma once

#include <QString>

// A freedesktop desktop entry that starts a program (the program's own file) without arguments:
// what the autostart entry and the desktop shortcut are made of.
class TDesktopEntry
{
public:
    TDesktopEntry() = delete;

    // Writes the entry in one step and makes it executable; false when it cannot be written.
    // icon: a picture file, or a name from the desktop's icon theme.
    static bool Write(const QString& program, const QString& fileName, const QString& name, const QString& comment,
                      const QString& icon);
    // The icon of the program's entries: the name the package installs in the icon theme
    // ("mirvahs"), or the picture beside a program of the user's own.
    static QString IconValue(bool installed, const QString& programDir);
    // The Exec value that starts the given program with no arguments.
    static QString ExecValue(const QString& program);
};
