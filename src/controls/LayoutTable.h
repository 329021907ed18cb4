#pragma once

#include <QRect>

#include <span>

class QWidget;

// One control of a window's layout table: its object name and its place in its parent, in
// pixels. A negative y counts from the parent's bottom edge (the control is anchored there);
// a height of 0 or less fills the parent down to that many pixels above its bottom edge.
struct TLayoutEntry {
    const char* name;
    int x;
    int y;
    int w;
    int h;

    // The rectangle in a parent of the given height.
    QRect Resolve(int parentHeight) const;
};

// Places the named children of a window or page as its layout table says. Entries are applied
// in table order, so a container listed before its children is sized before they are placed.
// A name that is not found is skipped.
class TLayoutTable
{
public:
    TLayoutTable() = delete;

    static void Apply(QWidget* root, std::span<const TLayoutEntry> table);
    static const TLayoutEntry* Find(std::span<const TLayoutEntry> table, const char* name);
};
