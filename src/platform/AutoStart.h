#pragma once

#include <QString>

// Starting the program with the desktop session: the XDG autostart entry named after the
// program's file name.
class TAutoStart
{
public:
    TAutoStart() = delete;

    // "<config>/autostart/<program file name>.desktop"; empty without a config folder.
    static QString EntryFile();
    static bool IsEnabled();
    // Writes or removes the entry; false when that fails.
    static bool SetEnabled(bool enabled);
};
