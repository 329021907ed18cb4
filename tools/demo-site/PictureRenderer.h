#pragma once

#include "DemoRecords.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>

#include <functional>

// Draws the site's pictures on demand and keeps each encoded result in memory:
// card pictures (PNG, 260 x 365, the name band at (56,61)-(228,85) where the deck list cuts its
// strip), slide pictures (JPEG, 370 x 250), video thumbnails (JPEG, 120 x 80) and member
// pictures (JPEG, 120 x 120). Thread-safe: drawing is serialised by one lock.
class PictureRenderer
{
public:
    static constexpr int CardWidth = 260;
    static constexpr int CardHeight = 365;

    QByteArray cardPng(const DemoCard& card);
    QByteArray slideJpeg(const DemoSlide& slide, int index);
    QByteArray thumbJpeg(const DemoVideo& video);
    QByteArray avatarJpeg(const DemoUser& user);

    static QColor classColour(int pfId);

private:
    QByteArray cached(const QString& key, const char* format, const std::function<QImage()>& draw);

    static QImage drawCard(const DemoCard& card);
    static QImage drawSlide(const DemoSlide& slide, int index);
    static QImage drawThumb(const DemoVideo& video);
    static QImage drawAvatar(const DemoUser& user);

    QMutex m_lock;
    QHash<QString, QByteArray> m_cache;
};
