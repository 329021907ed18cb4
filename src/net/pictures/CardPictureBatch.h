#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>

class TCardPictureCache;

// The pictures of several cards gathered in one go: the cached ones at once, the missing ones
// downloaded together. finished() follows, always after the call that made the batch has
// returned, when the last picture is in or the time limit has passed; cards still missing then
// are not in the result (their pictures still come later through the cache's pictureReady). A
// card without a picture maps to a null image. The batch deletes itself after finished().
class TCardPictureBatch : public QObject
{
    Q_OBJECT

public:
    TCardPictureBatch(TCardPictureCache& cache, const QList<int>& cardIds, int waitMs, QObject* parent = nullptr);

    const QHash<int, QImage>& Pictures() const { return FPictures; }
    bool IsFinished() const { return FFinished; }

Q_SIGNALS:
    void finished(const QHash<int, QImage>& pictures);

private:
    void PictureReady(int cardId, const QImage& image);
    void Finish();

    QHash<int, QImage> FPictures;
    QSet<int> FMissing;
    QTimer FLimit;
    bool FFinished = false;
};
