/*
 * Static helpers that build the start window's pieces: fonts set by pixel size, plain-text labels
 * with a set geometry and palette colour, and pictures that stretch to fill their label.
 */
#include "StartParts.h"

#include "PictureFile.h"

#include <QPainter>

QFont TStartParts::Font(int pixelSize, bool bold, const QString& family)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QLabel* TStartParts::Label(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                           const QFont& font, QRgb color, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    // fromRgba keeps the colour's alpha, so a translucent colour stays translucent.
    palette.setColor(QPalette::WindowText, QColor::fromRgba(color));
    label->setPalette(palette);
    return label;
}

QPixmap TStartParts::PanelPicture(const QString& resource, const QSize& size, QRgb fill, QRgb border)
{
    QPixmap picture = TPictureFile::Pixmap(resource);
    // Artwork that loads is used as it is, whatever its size.
    if (!picture.isNull())
        return picture;
    picture = QPixmap(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor::fromRgba(border), 2));
    p.setBrush(QColor::fromRgba(fill));
    // The 1 px inset keeps the 2 px pen inside the pixmap: for 100 x 50 the rect is (1, 1, 98, 48)
    // and the stroke spans 0 to 100.
    p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 3, 3);
    return picture;
}

QLabel* TStartParts::Picture(QWidget* parent, const char* name, const QRect& geometry, const QPixmap& picture)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setPixmap(picture);
    label->setScaledContents(true);
    return label;
}
