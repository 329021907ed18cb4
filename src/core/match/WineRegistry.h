#pragma once

#include <QByteArray>
#include <QString>

// Values of a Wine prefix's registry files (system.reg, user.reg), read as text:
//   [Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Hearthstone] 1700000000
//   "InstallLocation"="C:\\Program Files (x86)\\Hearthstone"
// Keys and names match without regard to case; strings are unescaped (\\, \", \xHHHH).
class TWineRegistry
{
public:
    TWineRegistry() = delete;

    // The string value name of key; empty when there is none.
    static QString Value(const QByteArray& regText, const QString& key, const QString& name);
    // A Windows path of the prefix as a path on this system: "C:\x" lies in drive_c, other
    // drives in dosdevices. Empty for a path that is not absolute or climbs out with "..".
    static QString UnixPath(const QString& prefix, const QString& windowsPath);
};
