/*
 * Keeps an urgent queue and a fetch-ahead queue of card downloads. FPending marks every card that
 * is queued or running, so a card is never fetched twice at once. StartQueued drains FQueue before
 * FLowQueue into whichever pool runs the fewest downloads. Each finished download frees its slot,
 * refills the queue, cuts the art band and emits pictureReady. For cached cards of the deck
 * fetched ahead, a zero-interval timer cuts one band per event-loop pass.
 */
#include "CardPictureCache.h"

#include "CacheLimit.h"
#include "CardPictureBatch.h"

#include "PictureFetch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <algorithm>

TCardPictureCache::TCardPictureCache(const TAppPaths& paths, const TSiteUrls& urls, QObject* parent)
    : QObject(parent), FPaths(paths), FUrls(urls)
{
    // One band per event-loop pass: the window stays responsive while a deck is hovered.
    FBandTimer.setSingleShot(true);
    FBandTimer.setInterval(0);
    connect(&FBandTimer, &QTimer::timeout, this, &TCardPictureCache::DecodeNextBand);
}

QImage TCardPictureCache::Cached(int cardId, bool* exists) const
{
    const QString file = FPaths.CardImageFile(cardId);
    const bool there = QFileInfo(file).isFile();
    if (exists)
        *exists = there;
    return there ? TPictureFetch::LoadFile(file) : QImage();
}

bool TCardPictureCache::Download(int cardId)
{
    // A card waiting in the fetch-ahead queue is already in FPending, so it moves to the urgent
    // queue instead of being queued twice.
    if (FLowQueue.removeOne(cardId)) {
        // Wanted now: ahead of the pictures fetched ahead.
        FQueue.append(cardId);
        StartQueued();
        return true;
    }
    if (FPending.contains(cardId))
        return true;
    if (FPaths.CardImageExists(cardId))
        return false;
    FPending.insert(cardId);
    FQueue.append(cardId);
    StartQueued();
    return true;
}

void TCardPictureCache::Prefetch(const QList<int>& cardIds)
{
    // Unstarted cards of the previous fetch ahead leave FPending first, so they can be queued
    // again below if this deck has them too.
    CancelPrefetch();
    FAhead = QSet<int>(cardIds.begin(), cardIds.end());
    FBands.clear();
    FBandQueue.clear();
    for (const int cardId : cardIds) {
        if (FPaths.CardImageExists(cardId)) {
            FBandQueue.append(cardId);
            continue;
        }
        if (FPending.contains(cardId))
            continue;
        FPending.insert(cardId);
        FLowQueue.append(cardId);
    }
    StartQueued();
    if (!FBandQueue.isEmpty())
        FBandTimer.start();
}

void TCardPictureCache::KeepBand(int cardId, const QImage& picture)
{
    // Only cards of the current fetch-ahead deck whose picture covers the whole band (x 56 to 227,
    // y 61 to 84) keep one. A null image never does.
    if (FAhead.contains(cardId) && picture.rect().contains(ArtBand))
        FBands.insert(cardId, picture.copy(ArtBand));
}

void TCardPictureCache::DecodeNextBand()
{
    if (FBandQueue.isEmpty())
        return;
    const int cardId = FBandQueue.takeFirst();
    // Skips a card whose band already came with a download. A missing or undecodable file gives a
    // null image, which keeps no band.
    if (!FBands.contains(cardId))
        KeepBand(cardId, Cached(cardId));
    if (!FBandQueue.isEmpty())
        FBandTimer.start();
}

void TCardPictureCache::CancelPrefetch()
{
    for (const int cardId : std::as_const(FLowQueue))
        FPending.remove(cardId);
    FLowQueue.clear();
}

void TCardPictureCache::StartQueued()
{
    // In each pool at most as many transfers as the network layer runs to one host at a time: a
    // request waiting for a connection would count its wait against its time-out.
    while (!FQueue.isEmpty() || !FLowQueue.isEmpty()) {
        // With running counts {3, 1}, pool 1 is taken. The loop stops once even the least busy
        // pool is full.
        const auto freest = std::min_element(FRunning.begin(), FRunning.end());
        if (*freest >= TNetAccess::ConnectionsPerHost)
            break;
        const int pool = static_cast<int>(freest - FRunning.begin());
        const int cardId = FQueue.isEmpty() ? FLowQueue.takeFirst() : FQueue.takeFirst();
        FPaths.ForceCardDir();
        ++*freest;
        auto* fetch = new TPictureFetch(FUrls.CardPictureURL(cardId), FPaths.CardImageFile(cardId), this);
        fetch->SetPool(pool);
        connect(fetch, &TPictureFetch::finished, this,
                [this, cardId, pool](const QImage& image, const QByteArray&, bool saved) {
                    --FRunning[static_cast<size_t>(pool)];
                    // The counter starts at SavesPerTrim minus one, so the first saved picture
                    // trims the cache, and after that every SavesPerTrim-th one does.
                    if (saved && ++FSavedSinceTrim >= TCacheLimit::SavesPerTrim) {
                        FSavedSinceTrim = 0;
                        TCacheLimit::Trim(TCacheLimit::PictureFolders(FPaths), TCacheLimit::PictureCacheBytes);
                    }
                    // The card leaves FPending and the freed slot is refilled before pictureReady,
                    // so handlers see IsDownloading as false.
                    FPending.remove(cardId);
                    StartQueued();
                    KeepBand(cardId, image);
                    Q_EMIT pictureReady(cardId, image);
                });
        fetch->Start();
    }
}

TCardPictureBatch* TCardPictureCache::FetchAll(const QList<int>& cardIds, int waitMs)
{
    return new TCardPictureBatch(*this, cardIds, waitMs, this);
}
