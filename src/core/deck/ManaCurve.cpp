/*
 * Builds a deck's mana curve from card rows by adding each row's copies to the bucket of its cost
 * and merging repeated names within a bucket. FromCards is the only method that fills the fixed
 * array of buckets; every other method only reads it, and those taking a bucket number clamp it
 * through Bucket.
 */
#include "ManaCurve.h"

TManaCurve TManaCurve::FromCards(const QList<TViewCardDetailData>& cards)
{
    TManaCurve curve;
    for (const TViewCardDetailData& card : cards) {
        // A row of count 0 or less adds nothing, so it can never lower a bucket's total or leave a
        // name with no copies.
        if (card.m_cardcount < 1)
            continue;
        TBucket& bucket = curve.FBuckets[std::size_t(BucketOf(card.m_cs))];
        bucket.copies += card.m_cardcount;
        // names and nameCopies are parallel lists sharing one index. For example, rows "X" ×1 and
        // "X" ×2 at cost 3 give bucket 3 one name with 3 copies, and 3 copies in all.
        const qsizetype at = bucket.names.indexOf(card.m_cardname);
        if (at >= 0) {
            bucket.nameCopies[at] += card.m_cardcount;
        } else {
            bucket.names.append(card.m_cardname);
            bucket.nameCopies.append(card.m_cardcount);
        }
    }
    return curve;
}

int TManaCurve::BucketOf(qint32 cost)
{
    // Costs are clamped, not rejected: a cost of -2 falls in bucket 0 and a cost of 10 falls in
    // bucket 7.
    return qBound(0, cost, BucketCount - 1);
}

QString TManaCurve::BucketLabel(int bucket)
{
    return bucket >= BucketCount - 1 ? QStringLiteral("%1+").arg(BucketCount - 1) : QString::number(bucket);
}

qint64 TManaCurve::MaxCopies() const
{
    qint64 most = 0;
    for (const TBucket& bucket : FBuckets)
        most = qMax(most, bucket.copies);
    return most;
}

qint64 TManaCurve::TotalCopies() const
{
    qint64 total = 0;
    for (const TBucket& bucket : FBuckets)
        total += bucket.copies;
    return total;
}

QString TManaCurve::NamesText(int bucket) const
{
    const TBucket& b = Bucket(bucket);
    QStringList lines;
    for (qsizetype i = 0; i < b.names.size(); ++i)
        lines.append(b.nameCopies.at(i) > 1 ? b.names.at(i) + QStringLiteral(" ×%1").arg(b.nameCopies.at(i))
                                            : b.names.at(i));
    return lines.join(QLatin1Char('\n'));
}
