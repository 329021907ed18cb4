#pragma once

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>

// The class-name dictionary of one session with the site: empty at first, filled from the
// site's class list. The complete set is published in one step (changed follows); a reader on
// another thread never sees half of it.
class TPfNames : public QObject
{
    Q_OBJECT

public:
    using Map = QHash<int, QString>;

    explicit TPfNames(QObject* parent = nullptr);

    // The built-in names of ids 1 to 10.
    static QString DefaultName(int pfId);

    // The site's name when it delivered at least ten classes, else the built-in table.
    QString GetPfName(int pfId) const;

    Map Snapshot() const;
    int Count() const;
    void Publish(const Map& names);
    void Clear();

Q_SIGNALS:
    // The dictionary was filled or emptied.
    void changed();

private:
    mutable QMutex FLock;
    Map FNames;
};
