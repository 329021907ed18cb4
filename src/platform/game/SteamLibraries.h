#pragma once

#include <QString>
#include <QStringList>

// Steam's libraries and the Proton prefixes in them.
//
// Steam keeps the list of its libraries in "steamapps/libraryfolders.vdf" below its own folder
// (~/.local/share/Steam, ~/.steam/steam, ~/.steam/root, and the same below the Flatpak's home
// ~/.var/app/com.valvesoftware.Steam). Every game run through Proton has a Wine prefix at
// "steamapps/compatdata/<app id>/pfx" of the library it was added to.
class TSteamLibraries
{
public:
    TSteamLibraries() = delete;

    // The Steam folders that exist below a home folder, in the order above.
    static QStringList SteamRoots(const QString& home);
    // The library folders: each Steam folder itself, then the "path" entries of its
    // libraryfolders.vdf in file order; absolute, existing folders only, each once.
    static QStringList Libraries(const QString& home);
    // The Proton prefixes ("pfx" holding drive_c) of every library, each library's sorted by
    // the app id folder's name.
    static QStringList ProtonPrefixes(const QString& home);

    // The library paths named in the text of a libraryfolders.vdf: the values of "path" keys
    // and, in the older layout, of numbered keys directly below "libraryfolders".
    static QStringList ParseLibraryFolders(const QByteArray& vdf);

    // The Steam folder a Proton prefix belongs to (the library holding it), or empty.
    static QString LibraryOfPrefix(const QString& prefix);
    // The Proton build a prefix was last run with, read from "config_info" beside "pfx"
    // (its lines name files inside that build), or empty when it cannot be told.
    static QString ProtonOfPrefix(const QString& prefix);
};
