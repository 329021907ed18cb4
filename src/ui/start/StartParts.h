#pragma once

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QRgb>
#include <QString>

// The small builders of the start window and its panels: its fonts, plain labels and pictures
// placed as designed, and panel pictures with a drawn stand-in when the artwork is missing.
class TStartParts
{
public:
    TStartParts() = delete;

    static QFont Font(int pixelSize, bool bold = false, const QString& family = QStringLiteral("微软雅黑"));
    static QLabel* Label(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                         const QFont& font, QRgb color, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    // A panel picture from the artwork, or a drawn stand-in of the same size.
    static QPixmap PanelPicture(const QString& resource, const QSize& size, QRgb fill, QRgb border);
    static QLabel* Picture(QWidget* parent, const char* name, const QRect& geometry, const QPixmap& picture);
};
