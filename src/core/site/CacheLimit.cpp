/*
 * Sums the plain and hidden files directly inside the given folders, links excluded. When the
 * total passes maxBytes, it removes files oldest modification time first until the total fits, and
 * returns what is left.
 */
#include "CacheLimit.h"

#include "AppPaths.h"
#include "LogCategories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

qint64 TCacheLimit::Trim(const QStringList& folders, qint64 maxBytes)
{
    QFileInfoList files;
    qint64 total = 0;
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        // Hidden files count too; sub-folders are never entered.
        const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
        for (const QFileInfo& info : entries) {
            files.append(info);
            total += info.size();
        }
    }
    if (total <= maxBytes)
        return total;
    // std::sort is not stable, so files with equal modification times are removed in no set order.
    std::sort(files.begin(), files.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    int removed = 0;
    for (const QFileInfo& info : files) {
        if (total <= maxBytes)
            break;
        // A failed removal leaves its bytes counted, so the returned total can stay above
        // maxBytes.
        if (QFile::remove(info.filePath())) {
            total -= info.size();
            ++removed;
        }
    }
    qCDebug(lcCore) << "picture caches trimmed:" << removed << "files removed," << total << "bytes left";
    return total;
}

QStringList TCacheLimit::PictureFolders(const TAppPaths& paths)
{
    // The card-picture folder is taken as the directory of card 0's picture file.
    return {QFileInfo(paths.CardImageFile(0)).path(), paths.TempDir()};
}
