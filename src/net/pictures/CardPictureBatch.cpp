/*
 * Takes the cached pictures at construction and asks the cache to download the rest. It then waits
 * on the cache's pictureReady signal and a single-shot timer. Finish emits the collected map once
 * and deletes the batch.
 */
#include "CardPictureBatch.h"

#include "CardPictureCache.h"

TCardPictureBatch::TCardPictureBatch(TCardPictureCache& cache, const QList<int>& cardIds, int waitMs, QObject* parent)
    : QObject(parent)
{
    for (const int cardId : cardIds) {
        if (FPictures.contains(cardId) || FMissing.contains(cardId))
            continue;
        bool exists = false;
        const QImage cached = cache.Cached(cardId, &exists);
        if (exists)
            FPictures.insert(cardId, cached);
        else
            FMissing.insert(cardId);
    }
    connect(&cache, &TCardPictureCache::pictureReady, this, &TCardPictureBatch::PictureReady);
    // Iterates over a copy, since the loop removes cards from FMissing.
    for (const int cardId : QSet<int>(FMissing)) {
        if (!cache.Download(cardId)) {
            // The cache file appeared in the meantime.
            FMissing.remove(cardId);
            FPictures.insert(cardId, cache.Cached(cardId));
        }
    }
    FLimit.setSingleShot(true);
    connect(&FLimit, &QTimer::timeout, this, &TCardPictureBatch::Finish);
    // With nothing to wait for, the answer still comes from the event loop, once the caller
    // has connected to it.
    FLimit.start(FMissing.isEmpty() ? 0 : waitMs);
}

void TCardPictureBatch::PictureReady(int cardId, const QImage& image)
{
    // Ignores pictures of cards this batch is not waiting for or already has, and any that arrive
    // after Finish.
    if (FFinished || !FMissing.remove(cardId))
        return;
    FPictures.insert(cardId, image);
    // The last picture restarts the timer at zero instead of calling Finish, so finished() is
    // emitted from the event loop and not from inside the cache's signal.
    if (FMissing.isEmpty())
        FLimit.start(0);
}

void TCardPictureBatch::Finish()
{
    if (FFinished)
        return;
    FFinished = true;
    FLimit.stop();
    Q_EMIT finished(FPictures);
    deleteLater();
}
