/*
 * Builds the session with the default member picture, loaded from the artwork or drawn when the
 * artwork cannot be loaded.
 */
#include "HsUserLoginManager.h"

#include "PictureFetch.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

THsUserLoginManager::THsUserLoginManager(QObject* parent) : TUserLoginManager(parent)
{
    SetDefaultPicture(DefaultPicture());
}

QImage THsUserLoginManager::DefaultPicture()
{
    QImage picture = TPictureFetch::LoadFile(QString::fromLatin1(DefaultPictureResource));
    if (!picture.isNull())
        return picture;
    // A plain silhouette on the panel colour.
    picture = QImage(DefaultPictureWidth, DefaultPictureHeight, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0xF6, 0xDC, 0xB5));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xBC, 0x9B, 0x69));
    // The width is 118, so cx = 59 and the head circle has radius 19. The body runs from x 23 to
    // 95 and y 60 to 110, past the bottom edge at 97, so only its top shows.
    const qreal cx = DefaultPictureWidth / 2.0;
    painter.drawEllipse(QPointF(cx, 36), 19, 19);
    QPainterPath body;
    body.addRoundedRect(QRectF(cx - 36, 60, 72, 50), 30, 30);
    painter.drawPath(body);
    painter.end();
    return picture;
}
