/*
 * Paints one skin picture as a widget that ignores the mouse. paintEvent lays down the optional
 * fill colour, then passes the picture to the static Draw, which other painters can also call with
 * their own rectangle and wrap mode. Each setter schedules a repaint.
 */
#include "SkinPicture.h"

#include <QPainter>

TSkinPicture::TSkinPicture(const QString& name, const QPixmap& picture, TWrap wrap, QWidget* parent)
    : QWidget(parent), FPicture(picture), FWrap(wrap)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TSkinPicture::SetPicture(const QPixmap& picture)
{
    FPicture = picture;
    update();
}

void TSkinPicture::SetFill(const QColor& colour)
{
    FFill = colour;
    update();
}

void TSkinPicture::Draw(QPainter& painter, const QRect& rect, const QPixmap& picture, TWrap wrap)
{
    // A null picture or an empty rectangle draws nothing, whatever the wrap mode.
    if (picture.isNull() || rect.isEmpty())
        return;
    switch (wrap) {
    case TWrap::Tile:
        painter.drawTiledPixmap(rect, picture);
        break;
    case TWrap::Stretch:
        painter.drawPixmap(rect, picture);
        break;
    case TWrap::Original:
        painter.drawPixmap(rect.topLeft(), picture);
        break;
    case TWrap::Center:
        // A picture larger than the rectangle gets negative offsets and overflows it evenly.
        // Example: a picture 40 wide in a rectangle 30 wide starts 5 pixels left of it.
        painter.drawPixmap(rect.x() + (rect.width() - picture.width()) / 2,
                           rect.y() + (rect.height() - picture.height()) / 2, picture);
        break;
    }
}

void TSkinPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (FFill.isValid())
        painter.fillRect(rect(), FFill);
    Draw(painter, rect(), FPicture, FWrap);
}
