#pragma once

#include <QString>
#include <QStringList>

class TAppPaths;

// Keeps downloaded pictures (card pictures, video thumbnails) within a size: the oldest files
// (by modification time) of the folders are removed until those left take at most the limit
// together. Only plain files directly in the folders count; links and sub-folders are left alone.
class TCacheLimit
{
public:
    static constexpr qint64 PictureCacheBytes = qint64(200) << 20;
    // A trim at the first saved picture and then after this many: the limit is passed by at most
    // that many pictures in between.
    static constexpr int SavesPerTrim = 10;

    TCacheLimit() = delete;

    // Returns the bytes left in the folders.
    static qint64 Trim(const QStringList& folders, qint64 maxBytes);
    // The picture caches of this installation: the card pictures and the video thumbnails.
    static QStringList PictureFolders(const TAppPaths& paths);
};
