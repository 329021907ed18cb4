#pragma once

#include <QString>

// File names that come from the network (a slide id, the last segment of a thumbnail URL) name
// files inside one of our cache folders. A name is used only when it stays inside that folder:
// no path separator, not "." or "..", no NUL or other control character, not absolute, not
// empty and not longer than a file system allows.
class TSafeFileName
{
public:
    TSafeFileName() = delete;

    static bool IsSafe(const QString& name);

    // dir (ending with a separator or not) joined with the name; empty when the name is unsafe
    // or the folder is empty, so that nothing is read or written.
    static QString PathIn(const QString& dir, const QString& name);
};
