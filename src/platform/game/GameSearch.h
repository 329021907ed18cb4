#pragma once

#include "GameLocator.h"

#include <QObject>
#include <QString>

// The game's folders looked up away from the UI thread: the Wine prefixes, their registry
// files and Steam's library list are outside input and may sit on a folder that does not
// answer. Start runs the lookup on a thread of its own and Found reports it on this object's
// thread. A search still running when another is started is superseded: its result is dropped.
class TGameSearch : public QObject
{
    Q_OBJECT

public:
    explicit TGameSearch(QObject* parent = nullptr);

    // chosenFolder: the game folder chosen by hand (its settings folder is looked up), or empty
    // to look through every Wine prefix.
    void Start(const QString& chosenFolder);
    // Drops the result of a search still running.
    void Cancel();
    bool Searching() const { return FRunning != 0; }

    // The lookup itself, as Start runs it.
    static TGameLocator::TGame Lookup(const QString& chosenFolder);

Q_SIGNALS:
    void Found(const TGameLocator::TGame& game);

private:
    quint64 FSerial = 0;  // of the last search started
    quint64 FRunning = 0; // the serial whose result is awaited, 0 when none
};
