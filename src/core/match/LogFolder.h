#pragma once

#include <QString>

// Where the game writes the logs the match tracker reads, under its own folder: the newest
// session folder "Logs/Hearthstone_YYYY_MM_DD_HH_MM_SS/" by its name, or (older games)
// "Logs/" itself.
class TLogFolder
{
public:
    TLogFolder() = delete;

    struct TFiles {
        QString folder; // empty when the game folder has no logs folder
        QString power;  // folder + "/Power.log" (the file may not exist yet)
        QString decks;  // folder + "/Decks.log"
    };

    static TFiles Find(const QString& gameFolder);
    static bool IsSessionFolderName(const QString& name);
};
