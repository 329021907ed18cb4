/*
 * refusal is the one test behind IsPrivate and Ensure: the path must not be a link, must be a
 * directory owned by getuid(), and must have no group or other write bit. MakePath creates the
 * missing folders 0700, and MakeOwnerOnly also tightens an existing folder of ours. Ensure creates
 * the folder and then refuses whatever refusal rejects, logging the reason. RuntimeBase uses the
 * runtime folder only when it is private; the cache folder it falls back to is not checked here.
 */
#include "PrivateDir.h"

#include "LogCategories.h"
#include "LogUrl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString withSlash(const QString& dir)
{
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

// Why the folder is not ours alone; empty when it is.
QString refusal(const QString& dir)
{
    struct stat st {
    };
    // lstat, so a link is reported as such rather than followed.
    if (::lstat(QFile::encodeName(dir).constData(), &st) != 0)
        return QStringLiteral("文件夹 %1 无法访问").arg(dir);
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("文件夹 %1 是一个链接，已拒绝使用").arg(dir);
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("%1 不是文件夹，已拒绝使用").arg(dir);
    if (st.st_uid != ::getuid())
        return QStringLiteral("文件夹 %1 属于其他用户，已拒绝使用").arg(dir);
    // Read and search bits for others are allowed: 0755 passes, 0775 and 0757 are refused.
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("文件夹 %1 可被其他用户写入，已拒绝使用").arg(dir);
    return QString();
}

} // namespace

bool TPrivateDir::IsPrivate(const QString& dir)
{
    return !dir.isEmpty() && refusal(QDir::cleanPath(dir)).isEmpty();
}

QString TPrivateDir::RuntimeBase(const QString& xdgRuntimeDir, const QString& xdgCacheHome, const QString& home)
{
    // A relative or non-private runtime folder is passed over; a relative XDG_CACHE_HOME falls
    // through to ~/.cache.
    if (!xdgRuntimeDir.isEmpty() && QDir::isAbsolutePath(xdgRuntimeDir) && IsPrivate(xdgRuntimeDir))
        return withSlash(QDir::cleanPath(xdgRuntimeDir));
    if (!xdgCacheHome.isEmpty() && QDir::isAbsolutePath(xdgCacheHome))
        return withSlash(QDir::cleanPath(xdgCacheHome));
    return withSlash(QDir::cleanPath(home + QStringLiteral("/.cache")));
}

QString TPrivateDir::RuntimeBase()
{
    return RuntimeBase(qEnvironmentVariable("XDG_RUNTIME_DIR"), qEnvironmentVariable("XDG_CACHE_HOME"),
                       QDir::homePath());
}

bool TPrivateDir::MakePath(const QString& dir)
{
    if (dir.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(dir);
    // Missing folders on the way are made 0700 too, as the base directory rules ask; existing
    // ones are kept as they are.
    QStringList missing;
    // Walks up to the first existing ancestor, prepending as it goes so that parents are made
    // first: with only "/h/.cache" present, "/h/.cache/a/b" gives ["/h/.cache/a",
    // "/h/.cache/a/b"]. It stops at "/" or "." for relative paths.
    for (QString at = clean;
         !at.isEmpty() && at != QLatin1String("/") && at != QLatin1String(".") && !QFileInfo::exists(at);
         at = QFileInfo(at).path())
        missing.prepend(at);
    for (const QString& folder : missing)
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) == 0)
            ::chmod(QFile::encodeName(folder).constData(), 0700); // whatever the umask
    return QFileInfo(clean).isDir();
}

bool TPrivateDir::MakeOwnerOnly(const QString& dir)
{
    if (!MakePath(dir))
        return false;
    const QByteArray native = QFile::encodeName(QDir::cleanPath(dir));
    struct stat st {
    };
    // Only a real folder of ours: never through a link, never another user's.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return true;
    // chmod runs only when the bits differ; its failure is logged but does not change the result.
    if ((st.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        qCWarning(lcCore).noquote() << "cannot make the folder" << TLogUrl::SafePath(dir) << "private";
    return true;
}

bool TPrivateDir::Ensure(const QString& dir, QString* error)
{
    const QString clean = QDir::cleanPath(dir);
    // Its result is not used: refusal below decides, and it also reports a path that could not be
    // made.
    MakePath(clean);
    const QString why = refusal(clean);
    if (!why.isEmpty()) {
        qCWarning(lcCore).noquote() << why;
        if (error)
            *error = why;
        return false;
    }
    return true;
}
