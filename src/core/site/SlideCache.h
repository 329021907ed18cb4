#pragma once

#include "ContentRecords.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

class TAppPaths;

// The slide list cache "Slide.z" in the slide folder, beside the slide pictures
// (slide id + ".jpg"). The file is the slide answer as received, with the first five records
// changed: "img" names the local picture file, "remark" is gone. It is compact JSON in plain
// ASCII (every other character as a \u escape). A cheap value over the program's slide folder.
class TSlideCache
{
public:
    explicit TSlideCache(const TAppPaths& paths);

    // The cached list as read back: records in the file's order (at most five), each valid only
    // when "subject", "link" and a safe picture file name in "img" could be read.
    struct TCached {
        bool ok = false; // a JSON object with a readable "total_rows"
        qint32 totalRows = 0;
        bool usable = false; // total_rows at least 5: the slots are filled from the records
        QList<TSlideData> records;
        QList<bool> valid;
    };

    // The cache text for a slide answer.
    static QByteArray BuildCacheText(const QJsonObject& answer);
    // Writes the cache file (replacing it in one step); false when it cannot be written.
    bool Write(const QJsonObject& answer) const;

    TCached Parse(const QByteArray& text) const;
    // Reads the cache file; ok is false when it is missing or unreadable.
    TCached Read() const;

    // The cache is used while the file exists and no more than one day has passed since the
    // last download.
    bool UseCache(const QDateTime& lastDownload, const QDateTime& now) const;

    // Where the picture of a slide id is stored; empty for an id that would name a file outside
    // the slide folder.
    QString PictureFileForSlideId(const QString& slideId) const;
    // The picture file of a cached record ("img" is the local file name); empty when unsafe.
    QString PictureFileForCached(const TSlideData& record) const;

    // Deletes every file of the slide folder (before a new answer is examined); false when one
    // of them could not be deleted.
    bool ClearFolder() const;

private:
    QString FDir;
    QString FListFile;
};
