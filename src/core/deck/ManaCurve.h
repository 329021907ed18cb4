#pragma once

#include "ContentRecords.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

// A deck's mana curve: eight buckets for the costs 0, 1, ..., 6 and 7 or more. A bucket counts
// copies (the sum of "num" of its cards) and keeps its cards' names in the deck's order.
class TManaCurve
{
public:
    static constexpr int BucketCount = 8;

    struct TBucket {
        qint64 copies = 0;
        QStringList names;        // one entry per card, first appearance first
        QList<qint64> nameCopies; // the copies of each name
    };

    // Rows without copies (num 0 or less) are left out; a negative cost counts as 0.
    static TManaCurve FromCards(const QList<TViewCardDetailData>& cards);
    static int BucketOf(qint32 cost);
    // "0" to "6" and "7+".
    static QString BucketLabel(int bucket);

    // A bucket outside 0-7 reads as the nearest one.
    const TBucket& Bucket(int bucket) const { return FBuckets[std::size_t(qBound(0, bucket, BucketCount - 1))]; }
    qint64 Copies(int bucket) const { return Bucket(bucket).copies; }
    qint64 MaxCopies() const;
    qint64 TotalCopies() const;
    // The bucket's card names, one a line, with "×N" after a card of more than one copy.
    QString NamesText(int bucket) const;

private:
    std::array<TBucket, BucketCount> FBuckets;
};
