#pragma once
// Every image button of the windows with its pictures, size and caption, and its rendering in
// each visual state by the program's own image button.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace gallery {

enum class TShotState { Normal, Hover, Pressed, Selected, Down };

struct TButtonSpec {
    QString controls;  // the controls that look like this
    QString window;    // where they are
    QString strip;     // strip picture (Glyph cells), or empty
    QString threeBase; // three-picture mode: base path of _normal/_hover/_down, or empty
    int glyph = 3;
    QSize size;
    QString caption;
    QFont font;
    QColor color = Qt::black;
    QColor downColor; // DownCaptionColor (invalid: the font colour)
    bool linkStyle = false;
    bool autoSize = false;
};

QList<TButtonSpec> allButtons();
QString stateName(TShotState s);
QList<TShotState> allStates();

// The button drawn by TBitmapStateButton in state `s`.
QImage renderButton(const TButtonSpec& spec, TShotState s);

} // namespace gallery
