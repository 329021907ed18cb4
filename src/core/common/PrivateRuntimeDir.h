#pragma once

#include <QByteArray>
#include <QString>

// The per-user runtime folder ($XDG_RUNTIME_DIR). A root shell or a sudo session often has none;
// then the toolkit falls back to a fixed name in /tmp and says so on the terminal. Before the
// toolkit starts, the programs point it at a private folder in the user's cache folder instead.
class TPrivateRuntimeDir
{
public:
    // True when `path` is an existing folder (not a link) owned by this user with mode 0700.
    static bool IsPrivate(const QString& path);
    // The fallback folder for the given environment values: <cache>/mirvahs/runtime, where
    // <cache> is $XDG_CACHE_HOME when absolute, else $HOME/.cache. Empty without either.
    static QString Fallback(const QByteArray& xdgCacheHome, const QByteArray& home);
    // Leaves a usable $XDG_RUNTIME_DIR alone; otherwise creates the fallback (0700, refused when
    // it is a link or belongs to someone else) and sets $XDG_RUNTIME_DIR to it. False when no
    // private folder could be had: the environment is then left as it was.
    static bool Ensure();
};
