#pragma once
// The symbols of the hero classes, drawn as vector shapes in a 100 × 100 box, and the colours of
// each class. Ids follow the site's pf_id: 0 all classes, 1 to 9 the classes, 10 neutral.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace skin {

struct TClassGlyph {
    QPainterPath body;   // the symbol's silhouette (light)
    QPainterPath detail; // engraved lines on it (dark)
};

struct TClassLook {
    QString name;     // display name, as the class buttons' hints say
    QString file;     // english word used in descriptions
    QColor field;     // background colour of the emblem
    QColor fieldDeep; // its dark end
    QColor metal;     // colour of the symbol
};

TClassGlyph classGlyph(int pfId);
TClassLook classLook(int pfId);

// Draws the symbol of a class into `box` (keeps its aspect ratio, centred). `shine` lightens the
// symbol (hover), `outline` is the outline width in pixels.
void drawClassGlyph(QPainter& p, int pfId, const QRectF& box, qreal outline, int shine = 0, bool shadow = true);

} // namespace skin
