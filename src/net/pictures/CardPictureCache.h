#pragma once

#include "AppPaths.h"
#include "CacheLimit.h"
#include "NetAccess.h"
#include "SiteUrls.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSet>
#include <QTimer>

#include <array>

class TCardPictureBatch;

// Card pictures: the cache file of a card (Data/card/<id>.png) first, else a download of the
// card picture from the content host, whose bytes are stored unchanged in the cache file.
// Several cards download at once (MaxParallel, over the UI thread's connection pools; the others
// queued); a card asked for again while its download runs shares that download. A cache file that does not decode
// counts as no picture (and is not fetched again). Lives on the UI thread; the program owns one and hands it to the
// windows that show cards.
class TCardPictureCache : public QObject
{
    Q_OBJECT

public:
    // Pictures kept in the card folder of paths, fetched from the content host of urls (both
    // outlive the cache).
    TCardPictureCache(const TAppPaths& paths, const TSiteUrls& urls, QObject* parent = nullptr);

    // The cached picture of a card; null when there is no cache file or it is no picture.
    // exists tells whether the cache file is there.
    QImage Cached(int cardId, bool* exists = nullptr) const;

    // Starts the download of a card that has no cache file (nothing when one runs already);
    // pictureReady follows. Returns false when the cache file exists (nothing to download).
    bool Download(int cardId);
    bool IsDownloading(int cardId) const { return FPending.contains(cardId); }

    // The pictures of a whole deck: cached ones at once, the missing ones downloaded together;
    // the batch's finished() follows when they are all in or after waitMs (see
    // TCardPictureBatch). The batch belongs to this cache and deletes itself when finished.
    TCardPictureBatch* FetchAll(const QList<int>& cardIds, int waitMs);

    // Fetches ahead the missing pictures of a deck the player is likely to open, behind every
    // other download. It replaces the previous fetch ahead: of that one, the pictures whose
    // download has not started are dropped (one deck ahead at most). A card already cached,
    // queued or downloading is not asked for again.
    void Prefetch(const QList<int>& cardIds);
    // Drops the fetch-ahead pictures whose download has not started.
    void CancelPrefetch();
    // The art band of a card of the deck fetched ahead (the part of its picture a card row
    // shows), cut when its picture arrived or, for a cached card, decoded in the background:
    // the deck then opens without decoding. Null when not at hand.
    QImage Band(int cardId) const { return FBands.value(cardId); }
    static constexpr QRect ArtBand{56, 61, 172, 24};
    // The fetch-ahead pictures still waiting for a free connection.
    int PrefetchQueued() const { return FLowQueue.size(); }

    static constexpr int DeckWaitMs = 7000;
    static constexpr int PreviewWaitMs = 5000;
    // Downloads running at once, spread over the UI thread's connection pools; the others wait
    // in line.
    static constexpr int MaxParallel = TNetAccess::ConnectionsPerHost * TNetAccess::UiPools;

Q_SIGNALS:
    // A download ended: the picture, or a null image when there is none.
    void pictureReady(int cardId, const QImage& image);

private:
    const TAppPaths& FPaths;
    const TSiteUrls& FUrls;
    void StartQueued();
    void KeepBand(int cardId, const QImage& picture);
    void DecodeNextBand();

    QSet<int> FPending; // queued or running
    QList<int> FQueue;
    QList<int> FLowQueue; // fetched ahead, after FQueue
    QSet<int> FAhead;     // the cards of the deck fetched ahead
    QHash<int, QImage> FBands;
    QList<int> FBandQueue; // cached cards of that deck whose band is still to be cut
    QTimer FBandTimer;
    std::array<int, TNetAccess::UiPools> FRunning{};     // downloads running per pool
    int FSavedSinceTrim = TCacheLimit::SavesPerTrim - 1; // the first save trims
};
