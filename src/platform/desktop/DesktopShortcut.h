#pragma once

#include <QString>

// The program's entry on the user's desktop.
class TDesktopShortcut
{
public:
    TDesktopShortcut() = delete;

    // The user's desktop folder, empty when there is none.
    static QString DesktopDir();
    // "<desktop>/<name>.desktop" starting the program file; an existing file is never touched.
    static bool Create(const QString& program, const QString& name, const QString& description, const QString& icon);
};
