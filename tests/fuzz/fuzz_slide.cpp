// "Slide.z", the slide list cache: read back, every picture it names stays in the slide folder,
// and the cache written for a fresh answer reads back.
#include "FuzzInput.h"

#include "AppPaths.h"
#include "JsonReader.h"
#include "SlideCache.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TSlideCache cache(TAppPaths::Portable(QStringLiteral("/nonexistent/mirvahs-fuzz/")));
    const QString slideDir = QStringLiteral("/nonexistent/mirvahs-fuzz/Data/Slide/");

    const QByteArray bytes = FuzzBytes(data, size);
    const TSlideCache::TCached cached = cache.Parse(bytes);
    FUZZ_CHECK(cached.records.size() == cached.valid.size() && cached.records.size() <= 5);
    for (qsizetype i = 0; i < cached.records.size(); ++i) {
        const QString file = cache.PictureFileForCached(cached.records.at(i));
        FUZZ_CHECK(!cached.valid.at(i) || !file.isEmpty());
        if (!file.isEmpty()) {
            const QString clean = QDir::cleanPath(file);
            FUZZ_CHECK(clean.startsWith(slideDir) && !clean.mid(slideDir.size()).contains(QLatin1Char('/')));
        }
    }

    QJsonObject answer;
    if (TJsonReader::ParseObject(bytes, &answer)) {
        const TSlideCache::TCached again = cache.Parse(TSlideCache::BuildCacheText(answer));
        qint32 rows = 0;
        FUZZ_CHECK(again.ok == TJsonReader::ReadInt(answer, QStringLiteral("total_rows"), &rows));
    }
    return 0;
}
