#pragma once

#include <QHash>
#include <QString>

// The class-name dictionary: empty at start, filled once from the site's class list. A filling
// thread builds the complete set and publishes it in one step; readers never see half of it.
class TPfNames
{
public:
    TPfNames() = delete;

    using Map = QHash<int, QString>;

    // The built-in names of ids 1 to 10.
    static QString DefaultName(int pfId);

    // The site's name when it delivered at least ten classes, else the built-in table.
    static QString Name(int pfId);

    static Map Snapshot();
    static int Count();
    static void Publish(const Map& names);
    static void Clear();
};
