#pragma once

#include <QString>
#include <QStringList>

// Where the game is installed and where it keeps its settings, in the Wine prefixes the
// launcher search finds (see TLauncherSearch::WinePrefixes).
//
// The game folder is the prefix's uninstall entry "InstallLocation" for Hearthstone, else one
// of the usual install folders. The settings folder (with log.config) is
// "Blizzard/Hearthstone" in the prefix user's "Local AppData" (user.reg; older prefixes use
// "Local Settings/Application Data").
class TGameLocator
{
public:
    TGameLocator() = delete;

    struct TGame {
        QString prefix;
        QString gameFolder;     // holds "Logs"
        QString settingsFolder; // holds "log.config"; may not exist before the game's first start
    };

    // The first prefix holding the game; an empty TGame when none does.
    static TGame Find(const QStringList& prefixes);
    // The game in one prefix; gameFolder empty when it is not there.
    static TGame InPrefix(const QString& prefix);
    // The settings folder that goes with a game folder chosen by hand: that of the prefix the
    // folder lies in, empty when it lies in none.
    static QString SettingsFolderFor(const QString& gameFolder);
};
