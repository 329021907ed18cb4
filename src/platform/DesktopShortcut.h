#pragma once

#include <QString>

// The program's entry on the user's desktop.
class TDesktopShortcut
{
public:
    TDesktopShortcut() = delete;

    // The user's desktop folder, empty when there is none.
    static QString DesktopDir();
    // "<desktop>/<name>.desktop" starting this program; an existing file is never touched.
    static bool Create(const QString& name, const QString& description, const QString& icon);
};
