#pragma once

#include "ContentRecords.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

// The slide list cache "Slide.z" in the slide folder, beside the slide pictures
// (slide id + ".jpg"). The file is the slide answer as received, with the first five records
// changed: "img" names the local picture file, "remark" is gone. It is compact JSON in plain
// ASCII (every other character as a \u escape).
class TSlideCache
{
public:
    TSlideCache() = delete;

    // The cached list as read back: records in the file's order (at most five), each valid only
    // when "subject", "link" and a safe picture file name in "img" could be read.
    struct TCached
    {
        bool ok = false;        // a JSON object with a readable "total_rows"
        qint32 totalRows = 0;
        bool usable = false;    // total_rows at least 5: the slots are filled from the records
        QList<TSlideData> records;
        QList<bool> valid;
    };

    // The cache text for a slide answer.
    static QByteArray BuildCacheText(const QJsonObject& answer);
    // Writes the cache file (replacing it in one step); false when it cannot be written.
    static bool Write(const QJsonObject& answer);

    static TCached Parse(const QByteArray& text);
    // Reads the cache file; ok is false when it is missing or unreadable.
    static TCached Read();

    // The cache is used while the file exists and no more than one day has passed since the
    // last download.
    static bool UseCache(const QDateTime& lastDownload, const QDateTime& now);

    // Where the picture of a slide id is stored; empty for an id that would name a file outside
    // the slide folder.
    static QString PictureFileForSlideId(const QString& slideId);
    // The picture file of a cached record ("img" is the local file name); empty when unsafe.
    static QString PictureFileForCached(const TSlideData& record);

    // Deletes every file of the slide folder (before a new answer is examined); false when one
    // of them could not be deleted.
    static bool ClearFolder();
};
