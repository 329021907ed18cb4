// "Slide.z", the slide list cache: read back, every picture it names stays in the slide folder,
// and the cache written for a fresh answer reads back.
#include "FuzzInput.h"

#include "HsFuncs.h"
#include "JsonReader.h"
#include "SlideCache.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool appDirSet = [] {
        THsFuncs::SetAppDirOverride(QStringLiteral("/nonexistent/mirvahs-fuzz/"));
        return true;
    }();
    (void)appDirSet;
    const QString slideDir = QDir::cleanPath(THsFuncs::GetSlideDir()) + QLatin1Char('/');

    const QByteArray bytes = FuzzBytes(data, size);
    const TSlideCache::TCached cached = TSlideCache::Parse(bytes);
    FUZZ_CHECK(cached.records.size() == cached.valid.size() && cached.records.size() <= 5);
    for (qsizetype i = 0; i < cached.records.size(); ++i) {
        const QString file = TSlideCache::PictureFileForCached(cached.records.at(i));
        FUZZ_CHECK(!cached.valid.at(i) || !file.isEmpty());
        if (!file.isEmpty()) {
            const QString clean = QDir::cleanPath(file);
            FUZZ_CHECK(clean.startsWith(slideDir) && !clean.mid(slideDir.size()).contains(QLatin1Char('/')));
        }
    }

    QJsonObject answer;
    if (TJsonReader::ParseObject(bytes, &answer)) {
        const TSlideCache::TCached again = TSlideCache::Parse(TSlideCache::BuildCacheText(answer));
        qint32 rows = 0;
        FUZZ_CHECK(again.ok == TJsonReader::ReadInt(answer, QStringLiteral("total_rows"), &rows));
    }
    return 0;
}
