/*
 * Ensure keeps $XDG_RUNTIME_DIR when IsPrivate accepts it. Otherwise it takes the Fallback path,
 * creates the parents with an ordinary mkpath and the last folder with 0700, tightens that folder
 * if it is ours, and only then exports it. IsPrivate is stricter than TPrivateDir's test: the
 * permission bits must be exactly 0700.
 */
#include "PrivateRuntimeDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

bool TPrivateRuntimeDir::IsPrivate(const QString& path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    struct stat st {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // The low nine bits must be exactly 0700: 0750 and 0711 fail, while setuid and sticky bits are
    // ignored.
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 0777) == 0700;
}

QString TPrivateRuntimeDir::Fallback(const QByteArray& xdgCacheHome, const QByteArray& home)
{
    QString cache = QFile::decodeName(xdgCacheHome);
    // A relative $XDG_CACHE_HOME is ignored: with HOME=/home/u it gives
    // /home/u/.cache/mirvahs/runtime.
    if (!QDir::isAbsolutePath(cache)) {
        const QString homeDir = QFile::decodeName(home);
        if (!QDir::isAbsolutePath(homeDir))
            return {};
        cache = homeDir + QStringLiteral("/.cache");
    }
    return QDir::cleanPath(cache) + QStringLiteral("/mirvahs/runtime");
}

bool TPrivateRuntimeDir::Ensure()
{
    if (IsPrivate(qEnvironmentVariable("XDG_RUNTIME_DIR")))
        return true;
    const QString dir = Fallback(qgetenv("XDG_CACHE_HOME"), qgetenv("HOME"));
    if (dir.isEmpty())
        return false;
    // The parents are ordinary folders of the user's; only the last one must be private.
    QDir().mkpath(QFileInfo(dir).path());
    const QByteArray native = QFile::encodeName(dir);
    // An existing path is accepted here and judged below; the umask may have left a stricter mode
    // such as 0500, which the chmod restores.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    if (!IsPrivate(dir)) {
        struct stat st {
        };
        // Our own folder with looser bits is tightened; a link or a stranger's folder is refused.
        if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
            ::chmod(native.constData(), 0700) != 0 || !IsPrivate(dir))
            return false;
    }
    // Set only after the folder passed, so every failure above leaves the environment unchanged.
    qputenv("XDG_RUNTIME_DIR", native);
    return true;
}
