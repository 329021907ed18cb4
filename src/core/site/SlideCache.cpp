/*
 * Keeps the start window's slide list on disk between runs. Write stores a rewritten copy of the
 * site's answer in one step. Read loads the file back after checks on its type and size, and Parse
 * turns it into at most five records, each with a validity flag. BuildCacheText points each of the
 * first five records at its local picture named after slide_id, and PictureFileForCached resolves
 * that name only inside the slide folder. UseCache judges freshness from the caller's last
 * download time.
 */
#include "SlideCache.h"

#include "AppPaths.h"
#include "AtomicFile.h"
#include "JsonReader.h"
#include "LogCategories.h"
#include "SafeFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

namespace {

// Five records match the five slots of the start window's slide show.
constexpr int CachedSlides = 5;
// The size is checked before readAll, so an oversized file is never loaded into memory.
constexpr qint64 MaxCacheFileBytes = 4 * 1024 * 1024;

} // namespace

TSlideCache::TSlideCache(const TAppPaths& paths) : FDir(paths.SlideDir()), FListFile(paths.SlideListFile()) {}

QByteArray TSlideCache::BuildCacheText(const QJsonObject& answer)
{
    // Fields other than "data" are kept, so "total_rows" survives for Parse.
    QJsonObject changed = answer;
    const QJsonValue dataValue = answer.value(QStringLiteral("data"));
    if (dataValue.isArray()) {
        QJsonArray data = dataValue.toArray();
        // Only the first five records are rewritten; later records and non-object entries stay as
        // received.
        for (qsizetype i = 0; i < CachedSlides && i < data.size(); ++i) {
            if (!data.at(i).isObject())
                continue;
            QJsonObject record = data.at(i).toObject();
            QString slideId;
            // A record without a usable id keeps no picture name: reading it back fails there.
            const bool named = TJsonReader::ReadText(record, QStringLiteral("slide_id"), &slideId) &&
                               TSafeFileName::IsSafe(slideId + QStringLiteral(".jpg"));
            // E.g. slide_id "17" gives img "17.jpg", the same name PictureFileForSlideId uses to
            // store the download.
            record.insert(QStringLiteral("img"), named ? slideId + QStringLiteral(".jpg") : QString());
            record.remove(QStringLiteral("remark"));
            data.replace(i, record);
        }
        changed.insert(QStringLiteral("data"), data);
    }
    return TJsonReader::ToAsciiJson(changed);
}

bool TSlideCache::Write(const QJsonObject& answer) const
{
    return TAtomicFile::WriteCache(FListFile, BuildCacheText(answer));
}

TSlideCache::TCached TSlideCache::Parse(const QByteArray& text) const
{
    TCached cached;
    QJsonObject object;
    if (!TJsonReader::ParseObject(text, &object))
        return cached;
    // Without a readable "total_rows" the whole cache is rejected, whatever "data" holds.
    cached.ok = TJsonReader::ReadInt(object, QStringLiteral("total_rows"), &cached.totalRows);
    if (!cached.ok) {
        cached.totalRows = 0;
        return cached;
    }
    cached.usable = cached.totalRows >= CachedSlides;
    const QJsonArray data = object.value(QStringLiteral("data")).toArray();
    for (qsizetype i = 0; i < CachedSlides && i < data.size(); ++i) {
        TSlideData record;
        const QJsonObject element = data.at(i).toObject();
        // Every record is appended even when invalid, so records and valid stay the same length
        // and index i is always the answer's i-th record, as CachedRecordForSlot needs.
        bool ok = data.at(i).isObject() &&
                  TJsonReader::ReadText(element, QStringLiteral("subject"), &record.m_subject) &&
                  TJsonReader::ReadText(element, QStringLiteral("link"), &record.m_URL) &&
                  TJsonReader::ReadText(element, QStringLiteral("img"), &record.m_imageUrl);
        // slide_id is optional here; validity rests on "img" naming a file inside the slide
        // folder.
        TJsonReader::ReadText(element, QStringLiteral("slide_id"), &record.m_slideId);
        ok = ok && !PictureFileForCached(record).isEmpty();
        cached.records.append(record);
        cached.valid.append(ok);
    }
    return cached;
}

TSlideCache::TCached TSlideCache::Read() const
{
    const QString fileName = FListFile;
    const QFileInfo info(fileName);
    // A missing file is the normal first-run case, so it is returned without a warning.
    if (!info.exists())
        return TCached();
    QFile file(fileName);
    if (!info.isFile() || info.size() > MaxCacheFileBytes || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCore) << "Ignoring the slide cache" << fileName << "(not a readable file of at most"
                          << MaxCacheFileBytes << "bytes)";
        return TCached();
    }
    const TCached cached = Parse(file.readAll());
    if (!cached.ok)
        qCWarning(lcCore) << "Ignoring the slide cache" << fileName << "(no slide list in it)";
    return cached;
}

bool TSlideCache::UseCache(const QDateTime& lastDownload, const QDateTime& now) const
{
    const QFileInfo info(FListFile);
    if (info.exists() && !info.isFile())
        qCWarning(lcCore) << "Ignoring the slide cache" << info.filePath() << "(not a file)";
    // With no valid last download time, the cache is never trusted, even when the file exists.
    if (!info.isFile() || !lastDownload.isValid())
        return false;
    // One day in milliseconds; an age of exactly one day still counts as fresh.
    return lastDownload.msecsTo(now) <= qint64(24) * 60 * 60 * 1000;
}

QString TSlideCache::PictureFileForSlideId(const QString& slideId) const
{
    return TSafeFileName::PathIn(FDir, slideId + QStringLiteral(".jpg"));
}

QString TSlideCache::PictureFileForCached(const TSlideData& record) const
{
    return TSafeFileName::PathIn(FDir, record.m_imageUrl);
}

bool TSlideCache::ClearFolder() const
{
    const QDir dir(FDir);
    if (!dir.exists())
        return true;
    bool all = true;
    // Hidden and system files are removed too; subfolders are not touched.
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : files)
        all = QFile::remove(info.filePath()) && all;
    return all;
}
