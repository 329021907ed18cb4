#pragma once
// Painting helpers shared by all artwork of the skin: the palette, textures, frames, button faces
// and text. Everything is deterministic: the same build paints the same pixels.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <functional>

namespace skin {

// The palette of the skin.
namespace pal {
inline const QColor parchment{0xF6, 0xDC, 0xB5};      // page background
inline const QColor parchmentLight{0xFB, 0xEC, 0xD2}; // highlights on parchment
inline const QColor parchmentDark{0xE6, 0xC6, 0x96};  // shaded parchment
inline const QColor parchmentShade{0xD4, 0xB4, 0x93}; // subject strip of the deck page
inline const QColor redBrown{0x5C, 0x1E, 0x10};       // dark red-brown (texts, buttons)
inline const QColor redBrownDeep{0x4E, 0x1F, 0x19};   // deck detail page
inline const QColor maroon{0x3A, 0x12, 0x0A};         // deepest brown
inline const QColor ink{0x24, 0x0B, 0x06};            // outlines
inline const QColor gold{0xD7, 0xB2, 0x7B};           // gold text
inline const QColor goldText{0xE5, 0xCA, 0xA5};       // user name text
inline const QColor goldLight{0xF3, 0xD9, 0xA0};
inline const QColor goldBright{0xFF, 0xEC, 0xB4};
inline const QColor goldMid{0xC8, 0x9A, 0x4E};
inline const QColor goldDark{0x8E, 0x64, 0x2A};
inline const QColor bronze{0x6A, 0x45, 0x1C};
inline const QColor crimson{0xA8, 0x2E, 0x1E};
} // namespace pal

// A small xorshift generator: textures must not change between runs.
class Rng
{
public:
    explicit Rng(quint32 seed) : m_s(seed ? seed : 0x9E3779B9u) {}
    quint32 next()
    {
        m_s ^= m_s << 13;
        m_s ^= m_s >> 17;
        m_s ^= m_s << 5;
        return m_s;
    }
    double unit() { return next() / 4294967296.0; }

private:
    quint32 m_s;
};

QImage newImage(int w, int h);
QImage newImage(QSize size);

// Smooth value noise in 0..1. With a period the noise repeats every `period` cells, so a texture
// whose size is a multiple of cell * period tiles without seams.
class ValueNoise
{
public:
    ValueNoise(int period, quint32 seed);
    double at(double x, double y) const; // x, y in cells
private:
    int m_period;
    QList<float> m_grid;
};

// Texture of `size` around `base`: low-frequency mottling (relative strength `mottle`) and pixel
// grain (`grain`). `cell` is the mottling's feature size in pixels.
QImage texture(QSize size, const QColor& base, double mottle, double grain, quint32 seed, int cell = 24,
               bool tileable = false);

// Multiplies the RGB of every pixel by a luminance noise (keeps alpha): paper fibre, leather grain.
void addGrain(QImage& img, double amount, quint32 seed);

// Darkens the borders of an image towards its edges.
void vignette(QImage& img, double strength, double reach = 0.5);

QFont uiFont(qreal pixelSize, bool bold = false);   // 微软雅黑 in the program, WenQuanYi Micro Hei here
QFont songFont(qreal pixelSize, bool bold = false); // 宋体 in the program, WenQuanYi Zen Hei here

// Text with an optional one-pixel shadow or glow.
void drawText(QPainter& p, const QRectF& r, const QString& text, const QFont& font, const QColor& color,
              int align = Qt::AlignCenter, const QColor& shadow = QColor(), QPointF shadowOffset = {0, 1});

// Fills a (rounded) rectangle with an image, the image anchored at the rectangle's top-left.
void fillWithImage(QPainter& p, const QPainterPath& shape, const QImage& img, QPointF origin);

// Metallic gold gradient over the vertical extent y0..y1 (bright on top, deep at the bottom).
QLinearGradient goldGradient(qreal y0, qreal y1, int brightness = 0);

// A bevelled gold rim along a rounded rectangle: dark outer line, gold band, dark inner line.
void goldRim(QPainter& p, const QRectF& r, qreal radius, qreal band = 2.0, qreal opacity = 1.0);

// A thin engraved line: dark line with a light line under it (or a gold line on dark).
void engravedLine(QPainter& p, QPointF a, QPointF b, const QColor& dark, const QColor& light);

// Soft drop shadow of a shape: the shape blurred and offset.
void dropShadow(QPainter& p, const QPainterPath& shape, QPointF offset, qreal blur, const QColor& color);

// Box blur of an image (alpha included), radius in pixels, a few passes approximate a Gaussian.
QImage blurred(const QImage& img, int radius, int passes = 3);

// Outer glow around a shape, drawn under it.
void glow(QPainter& p, const QPainterPath& shape, qreal radius, const QColor& color);

// Places images side by side: the cells of a strip picture (normal, hover, down).
QImage strip(const QList<QImage>& cells);
QImage vstrip(const QList<QImage>& cells);

// Three states of a button painted by one function.
enum class State { Normal = 0, Hover = 1, Down = 2 };
using StatePainter = std::function<void(QPainter&, QRectF, State)>;
QImage paintState(QSize size, State s, const StatePainter& fn);
QImage paintStrip(QSize cell, const StatePainter& fn);

// Button faces. `r` is the cell rectangle.
void primaryButtonFace(QPainter& p, const QRectF& r, State s, qreal radius = 4);
void lightButtonFace(QPainter& p, const QRectF& r, State s, qreal radius = 4);

// A four-pointed sparkle, for ornaments.
QPainterPath sparkle(QPointF c, qreal r, qreal waist = 0.22);

// A small diamond ornament.
QPainterPath diamond(QPointF c, qreal rx, qreal ry);

// The filigree corner used on frames: a curl in the top-left corner of `r`, mirrored by flags.
void cornerOrnament(QPainter& p, QPointF corner, qreal size, bool flipX, bool flipY, const QColor& color);

// Rounded rectangle path helper.
QPainterPath rounded(const QRectF& r, qreal radius);

} // namespace skin
