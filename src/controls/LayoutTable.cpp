/*
 * Resolves each table entry against the height of its widget's parent and sets that rectangle on
 * the named descendant of the root. Find is a linear search by name that returns the first entry
 * that matches.
 */
#include "LayoutTable.h"

#include <QWidget>

#include <cstring>

QRect TLayoutEntry::Resolve(int parentHeight) const
{
    // Example: with a parent 300 high, y -40 gives top 260, and h -10 then gives a height of
    // max(0, 300 - 260 - 10) = 30.
    const int top = y < 0 ? parentHeight + y : y;
    const int height = h > 0 ? h : qMax(0, parentHeight - top + h);
    return QRect(x, top, w, height);
}

void TLayoutTable::Apply(QWidget* root, std::span<const TLayoutEntry> table)
{
    for (const TLayoutEntry& entry : table) {
        QWidget* widget = root->findChild<QWidget*>(QLatin1String(entry.name));
        if (!widget || !widget->parentWidget())
            continue;
        widget->setGeometry(entry.Resolve(widget->parentWidget()->height()));
    }
}

const TLayoutEntry* TLayoutTable::Find(std::span<const TLayoutEntry> table, const char* name)
{
    for (const TLayoutEntry& entry : table)
        if (std::strcmp(entry.name, name) == 0)
            return &entry;
    return nullptr;
}
