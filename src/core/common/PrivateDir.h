#pragma once

#include <QString>

// Folders only this user can write: where our temporary and lock files live. A folder in a
// shared place (another user's, or a link planted there) is refused, never followed.
class TPrivateDir
{
public:
    TPrivateDir() = delete;

    // Whether the folder is a real folder (not a link) of this user that nobody else can write.
    static bool IsPrivate(const QString& dir);
    // The folder for our temporary and lock files, with a trailing separator: the runtime folder
    // when it names a private folder, otherwise the user's cache folder ($XDG_CACHE_HOME, else
    // ~/.cache).
    static QString RuntimeBase(const QString& xdgRuntimeDir, const QString& xdgCacheHome, const QString& home);
    // The same from this process's environment.
    static QString RuntimeBase();
    // Creates the folder and its missing parents with mode 0700, whatever the umask (existing
    // ones are left as they are); true when it is a folder then.
    static bool MakePath(const QString& dir);
    // MakePath, and an existing folder of ours (not a link) that older versions left open to
    // others is made 0700 as well; true when it is a folder then.
    static bool MakeOwnerOnly(const QString& dir);
    // Creates the folder (and its missing parents) with mode 0700; true when it then is private.
    // Otherwise *error says why, for the user.
    static bool Ensure(const QString& dir, QString* error = nullptr);
};
