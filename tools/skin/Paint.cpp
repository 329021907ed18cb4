/*
 * Provides shared helpers for building skin images: blank transparent images, noise textures,
 * per-pixel filters (grain, vignette, box blur), shadows and glows, common vector shapes, fonts,
 * and the two standard button faces. Pixel filters write QRgb values straight into scanlines, so
 * each first makes sure the image is ARGB32 premultiplied. Shadows and glows render the shape into
 * a separate layer, blur it, then draw the layer back with the caller's painter. Button images are
 * made by calling one StatePainter per State through paintState and joining the results left to
 * right with strip, so every strip holds Normal, Hover and Down in that order.
 */
#include "Paint.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace skin {

// Returns a w × h premultiplied image cleared to transparent; the fill is required because a new
// QImage's pixels are uninitialised.
QImage newImage(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

QImage newImage(QSize size)
{
    return newImage(size.width(), size.height());
}

// Builds a period × period grid of random values from the seed; period is raised to at least 1 so
// the modulo in at() never divides by zero.
ValueNoise::ValueNoise(int period, quint32 seed) : m_period(std::max(1, period))
{
    Rng rng(seed);
    m_grid.resize(m_period * m_period);
    for (float& v : m_grid)
        v = float(rng.unit());
}

// Samples the grid at (x, y) with smoothstep-weighted bilinear interpolation, wrapping both axes
// at the period so the noise tiles.
double ValueNoise::at(double x, double y) const
{
    // Wraps negative indices too: with period 4, i = −1 gives (−1 % 4 + 4) % 4 = 3.
    const auto wrap = [this](int i) { return ((i % m_period) + m_period) % m_period; };
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    double fx = x - x0, fy = y - y0;
    // Smoothstep 3t² − 2t³ keeps the blend's slope zero at cell edges, hiding the grid lines
    // linear blending would show.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const auto g = [&](int ix, int iy) { return double(m_grid[wrap(iy) * m_period + wrap(ix)]); };
    const double a = g(x0, y0) + (g(x0 + 1, y0) - g(x0, y0)) * fx;
    const double b = g(x0, y0 + 1) + (g(x0 + 1, y0 + 1) - g(x0, y0 + 1)) * fx;
    return a + (b - a) * fy;
}

// Rounds to nearest, then clamps to a valid 0..255 channel value.
static int clamp255(double v)
{
    return std::clamp(int(std::lround(v)), 0, 255);
}

// Fills an opaque image with base scaled per pixel by three octaves of value noise (the mottle)
// plus per-pixel random grain; tileable makes the noise periods fit the image size.
QImage texture(QSize size, const QColor& base, double mottle, double grain, quint32 seed, int cell, bool tileable)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // Periods chosen so that a tileable texture repeats exactly at its own size.
    const int periodX = tileable ? std::max(1, size.width() / cell) : 64;
    const double cellX = tileable ? double(size.width()) / periodX : cell;
    const double cellY = tileable ? double(size.height()) / periodX : cell;
    // Each octave doubles the period and gets its own derived seed, so the three layers differ yet
    // all still tile at the same image size.
    ValueNoise n1(periodX, seed), n2(periodX * 2, seed * 7 + 3), n3(periodX * 4, seed * 13 + 5);
    Rng rng(seed ^ 0xA5A5A5u);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Octave weights 0.55, 0.3 and 0.15 add up to 1, so m keeps the scale of a single
            // noise value.
            const double m = 0.55 * n1.at(x / cellX, y / cellY) + 0.3 * n2.at(2 * x / cellX, 2 * y / cellY) +
                             0.15 * n3.at(4 * x / cellX, 4 * y / cellY);
            // A mottle value m of 1 brightens by mottle and 0 darkens by it: with mottle 0.08, f
            // runs from 0.92 to 1.08 before the grain term adds its own ± grain.
            const double f = 1.0 + mottle * (m - 0.5) * 2 + grain * (rng.unit() - 0.5) * 2;
            line[x] = qRgba(clamp255(base.red() * f), clamp255(base.green() * f), clamp255(base.blue() * f), 255);
        }
    }
    return img;
}

// Multiplies each visible pixel's colour by a random factor of 1 ± amount, converting to
// premultiplied first because the loop writes raw QRgb values.
void addGrain(QImage& img, double amount, quint32 seed)
{
    if (img.format() != QImage::Format_ARGB32_Premultiplied)
        img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Rng rng(seed);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            // The random draw comes before the transparent-pixel skip, so each pixel uses one draw
            // and the pattern does not shift with the image's alpha.
            const double f = 1.0 + amount * (rng.unit() - 0.5) * 2;
            if (a == 0)
                continue;
            // Each channel is capped at alpha to keep the premultiplied pixel valid when
            // brightening.
            line[x] = qRgba(std::min(a, clamp255(qRed(c) * f)), std::min(a, clamp255(qGreen(c) * f)),
                            std::min(a, clamp255(qBlue(c) * f)), a);
        }
    }
}

void vignette(QImage& img, double strength, double reach)
{
    if (img.format() != QImage::Format_ARGB32_Premultiplied)
        img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double w = img.width(), h = img.height();
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const double dx = std::abs((x + 0.5) / w - 0.5) * 2, dy = std::abs((y + 0.5) / h - 0.5) * 2;
            const double d = std::max(0.0, (std::max(dx, dy) - (1 - reach)) / reach);
            const double f = 1.0 - strength * d * d;
            const QRgb c = line[x];
            line[x] = qRgba(clamp255(qRed(c) * f), clamp255(qGreen(c) * f), clamp255(qBlue(c) * f), qAlpha(c));
        }
    }
}

// Returns the interface font at a pixel size rounded to whole pixels, antialiased and unhinted.
QFont uiFont(qreal pixelSize, bool bold)
{
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(int(std::lround(pixelSize)));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Same as uiFont with another family, but leaves the hinting preference at its default.
QFont songFont(qreal pixelSize, bool bold)
{
    QFont f(QStringLiteral("WenQuanYi Zen Hei"));
    f.setPixelSize(int(std::lround(pixelSize)));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Draws the shadow copy first, offset by shadowOffset, only when shadow is a valid colour, then
// the text over it; save and restore keep the caller's font and pen.
void drawText(QPainter& p, const QRectF& r, const QString& text, const QFont& font, const QColor& color, int align,
              const QColor& shadow, QPointF shadowOffset)
{
    p.save();
    p.setFont(font);
    if (shadow.isValid()) {
        p.setPen(shadow);
        p.drawText(r.translated(shadowOffset), align, text);
    }
    p.setPen(color);
    p.drawText(r, align, text);
    p.restore();
}

// Fills shape with img as a pattern whose origin moves to origin, so the texture lines up with the
// shape instead of the painter's origin.
void fillWithImage(QPainter& p, const QPainterPath& shape, const QImage& img, QPointF origin)
{
    p.save();
    QBrush b(img);
    b.setTransform(QTransform::fromTranslate(origin.x(), origin.y()));
    p.setPen(Qt::NoPen);
    p.setBrush(b);
    p.drawPath(shape);
    p.restore();
}

// Five-stop vertical gold ramp from y0 to y1; brightness > 0 lightens by that percentage and < 0
// darkens.
QLinearGradient goldGradient(qreal y0, qreal y1, int brightness)
{
    QLinearGradient g(0, y0, 0, y1);
    // Example: brightness 10 uses lighter(110); −20 uses darker(120); 0 leaves the colours as they
    // are.
    const auto adj = [brightness](QColor c) {
        return brightness >= 0 ? c.lighter(100 + brightness) : c.darker(100 - brightness);
    };
    g.setColorAt(0.0, adj(QColor(0xFF, 0xF0, 0xC0)));
    g.setColorAt(0.35, adj(QColor(0xE8, 0xC2, 0x74)));
    g.setColorAt(0.55, adj(QColor(0xB8, 0x86, 0x3A)));
    g.setColorAt(0.8, adj(QColor(0xD9, 0xAE, 0x62)));
    g.setColorAt(1.0, adj(QColor(0x8A, 0x5E, 0x24)));
    return g;
}

// A radius of zero or less gives a plain rectangle.
QPainterPath rounded(const QRectF& r, qreal radius)
{
    QPainterPath path;
    if (radius <= 0)
        path.addRect(r);
    else
        path.addRoundedRect(r, radius, radius);
    return path;
}

// Draws three nested outlines inside r: a dark outer line, a gold band of width band, and a dark
// inner line; opacity multiplies into the painter's current opacity.
void goldRim(QPainter& p, const QRectF& r, qreal radius, qreal band, qreal opacity)
{
    p.save();
    p.setOpacity(p.opacity() * opacity);
    p.setBrush(Qt::NoBrush);
    // Dark outer line.
    p.setPen(QPen(QColor(0x24, 0x0B, 0x06, 230), 1.0));
    p.drawPath(rounded(r.adjusted(0.5, 0.5, -0.5, -0.5), radius));
    // Gold band.
    QPen gold(QBrush(goldGradient(r.top(), r.bottom())), band);
    p.setPen(gold);
    // The band's centre sits 1 + band / 2 in, so it starts just inside the outer line. Example
    // band 1.8: centre 1.9, covering 1.0..2.8, with the inner line at 3.3 covering 2.8..3.8.
    const qreal o = 1.0 + band / 2;
    p.drawPath(rounded(r.adjusted(o, o, -o, -o), std::max<qreal>(0, radius - 1)));
    // Dark inner line.
    p.setPen(QPen(QColor(0x24, 0x0B, 0x06, 170), 1.0));
    const qreal i = 1.0 + band + 0.5;
    p.drawPath(rounded(r.adjusted(i, i, -i, -i), std::max<qreal>(0, radius - band)));
    p.restore();
}

// Dark line, then a light line one pixel below it, giving a cut-in look.
void engravedLine(QPainter& p, QPointF a, QPointF b, const QColor& dark, const QColor& light)
{
    p.save();
    p.setPen(QPen(dark, 1));
    p.drawLine(a, b);
    p.setPen(QPen(light, 1));
    p.drawLine(a + QPointF(0, 1), b + QPointF(0, 1));
    p.restore();
}

// Box blur of radius radius repeated passes times, each pass horizontal then vertical; since it
// runs on premultiplied data, colour and alpha average together.
QImage blurred(const QImage& src, int radius, int passes)
{
    QImage img = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Radius 0 or less returns the converted copy unchanged.
    if (radius <= 0)
        return img;
    const int w = img.width(), h = img.height();
    QList<int> acc(std::max(w, h) * 4);
    for (int pass = 0; pass < passes; ++pass) {
        // Horizontal then vertical running sums over the four channels.
        for (int dir = 0; dir < 2; ++dir) {
            // Horizontal: one line per row of length width; vertical: one line per column of
            // length height.
            const int lines = dir == 0 ? h : w, len = dir == 0 ? w : h;
            QList<QRgb> buf(len);
            for (int l = 0; l < lines; ++l) {
                // Copying the line to buf first matters because results overwrite img in place
                // while the running sum still needs the original values.
                for (int i = 0; i < len; ++i)
                    buf[i] = dir == 0 ? reinterpret_cast<const QRgb*>(img.constScanLine(l))[i]
                                      : reinterpret_cast<const QRgb*>(img.constScanLine(i))[l];
                long sa = 0, sr = 0, sg = 0, sb = 0;
                const int n = 2 * radius + 1;
                // The starting window is clamped, so edge pixels repeat. Example radius 2, n = 5:
                // index 0 starts as three copies of buf[0] plus buf[1] and buf[2].
                for (int i = -radius; i <= radius; ++i) {
                    const QRgb c = buf[std::clamp(i, 0, len - 1)];
                    sa += qAlpha(c), sr += qRed(c), sg += qGreen(c), sb += qBlue(c);
                }
                for (int i = 0; i < len; ++i) {
                    const QRgb out = qRgba(int(sr / n), int(sg / n), int(sb / n), int(sa / n));
                    if (dir == 0)
                        reinterpret_cast<QRgb*>(img.scanLine(l))[i] = out;
                    else
                        reinterpret_cast<QRgb*>(img.scanLine(i))[l] = out;
                    // Sliding the window: add the pixel entering on the right, subtract the one
                    // leaving on the left, both clamped to the line.
                    const QRgb add = buf[std::clamp(i + radius + 1, 0, len - 1)];
                    const QRgb sub = buf[std::clamp(i - radius, 0, len - 1)];
                    sa += qAlpha(add) - qAlpha(sub), sr += qRed(add) - qRed(sub);
                    sg += qGreen(add) - qGreen(sub), sb += qBlue(add) - qBlue(sub);
                }
            }
        }
    }
    return img;
}

// Renders shape in color into a padded layer shifted by offset, blurs it, and draws it at the
// matching place in p.
void dropShadow(QPainter& p, const QPainterPath& shape, QPointF offset, qreal blur, const QColor& color)
{
    // Padding of 3 · blur on all sides keeps the blurred edge inside the layer. Example blur 3: 9
    // px padding.
    const QRectF br = shape.boundingRect().adjusted(-blur * 3, -blur * 3, blur * 3, blur * 3).translated(offset);
    const QRect area = br.toAlignedRect();
    QImage layer = newImage(area.size());
    {
        // The inner painter lives in its own block so it ends before the layer is read by blurred.
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.translate(-area.topLeft() + offset);
        lp.setPen(Qt::NoPen);
        lp.setBrush(color);
        lp.drawPath(shape);
    }
    // Blur radius is blur / 2 rounded, at least 1: blur 3 gives 2, blur 2 gives 1.
    p.drawImage(area.topLeft(), blurred(layer, std::max(1, int(std::lround(blur / 2)))));
}

// Grows shape by radius / 2 on each side with a round-joined stroke, unites it with the shape so
// the inside is filled too, and blurs the result as a centred shadow.
void glow(QPainter& p, const QPainterPath& shape, qreal radius, const QColor& color)
{
    QPainterPathStroker st;
    st.setWidth(radius);
    st.setJoinStyle(Qt::RoundJoin);
    const QPainterPath grown = st.createStroke(shape).united(shape);
    dropShadow(p, grown, {0, 0}, radius, color);
}

// Joins cells left to right; width is their sum, height the tallest, so shorter cells leave
// transparent space below.
QImage strip(const QList<QImage>& cells)
{
    int w = 0, h = 0;
    for (const QImage& c : cells)
        w += c.width(), h = std::max(h, c.height());
    QImage out = newImage(w, h);
    QPainter p(&out);
    int x = 0;
    for (const QImage& c : cells) {
        p.drawImage(x, 0, c);
        x += c.width();
    }
    return out;
}

// Joins cells top to bottom; height is their sum, width the widest, so narrower cells leave
// transparent space to the right.
QImage vstrip(const QList<QImage>& cells)
{
    int w = 0, h = 0;
    for (const QImage& c : cells)
        h += c.height(), w = std::max(w, c.width());
    QImage out = newImage(w, h);
    QPainter p(&out);
    int y = 0;
    for (const QImage& c : cells) {
        p.drawImage(0, y, c);
        y += c.height();
    }
    return out;
}

// Paints one state on a fresh transparent image; fn gets a rect at (0, 0) of the cell size, so
// painters can use coordinates within one cell.
QImage paintState(QSize size, State s, const StatePainter& fn)
{
    QImage img = newImage(size);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    fn(p, QRectF(QPointF(0, 0), QSizeF(size)), s);
    return img;
}

// Three cells in Normal, Hover, Down order; an 84 × 25 cell gives a 252 × 25 strip.
QImage paintStrip(QSize cell, const StatePainter& fn)
{
    return strip(
        {paintState(cell, State::Normal, fn), paintState(cell, State::Hover, fn), paintState(cell, State::Down, fn)});
}

// Paints the dark red button face for state s: body gradient, a top shine (or a top shade when
// pressed), then a dark outline and a gold inner line.
void primaryButtonFace(QPainter& p, const QRectF& r, State s, qreal radius)
{
    p.save();
    const QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = rounded(body, radius);
    QLinearGradient g(0, r.top(), 0, r.bottom());
    switch (s) {
    case State::Normal:
        g.setColorAt(0, QColor(0x9A, 0x38, 0x22));
        // The nearby stops at 0.48 and 0.52 make a sharp step at mid-height, splitting the face
        // into two tones.
        g.setColorAt(0.48, QColor(0x74, 0x26, 0x15));
        g.setColorAt(0.52, QColor(0x62, 0x1F, 0x11));
        g.setColorAt(1, QColor(0x4A, 0x15, 0x0A));
        break;
    case State::Hover:
        g.setColorAt(0, QColor(0xBC, 0x4C, 0x2E));
        g.setColorAt(0.48, QColor(0x92, 0x33, 0x1C));
        g.setColorAt(0.52, QColor(0x7E, 0x2A, 0x16));
        g.setColorAt(1, QColor(0x60, 0x1C, 0x0D));
        break;
    case State::Down:
        // Down reverses the ramp, dark at the top, so the face looks pressed in.
        g.setColorAt(0, QColor(0x3A, 0x10, 0x07));
        g.setColorAt(0.5, QColor(0x56, 0x1B, 0x0E));
        g.setColorAt(1, QColor(0x6E, 0x25, 0x14));
        break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(shape);
    // Leather grain is too fine to notice on a button; a soft top shine gives it volume instead.
    if (s != State::Down) {
        QLinearGradient shine(0, r.top(), 0, r.center().y());
        shine.setColorAt(0, QColor(255, 225, 180, s == State::Hover ? 70 : 50));
        shine.setColorAt(1, QColor(255, 225, 180, 0));
        p.setBrush(shine);
        // The shine covers only the upper half: the bottom is pulled up by half the body height
        // and the sides are inset 2 px.
        p.drawPath(rounded(body.adjusted(2, 2, -2, -body.height() / 2), std::max<qreal>(0, radius - 2)));
    } else {
        QLinearGradient shade(0, r.top(), 0, r.top() + 6);
        shade.setColorAt(0, QColor(0, 0, 0, 90));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        p.setBrush(shade);
        p.drawPath(shape);
    }
    // Rim: dark outline, gold inner line.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x22, 0x08, 0x03), 1));
    p.drawPath(shape);
    // The gold inner line is brightest on Hover, dimmest on Down, and fades to 1.5 × darker
    // towards the bottom.
    const QColor rim = s == State::Hover  ? QColor(0xFF, 0xDE, 0x96)
                       : s == State::Down ? QColor(0xA8, 0x7C, 0x3E)
                                          : QColor(0xD9, 0xAE, 0x62);
    QLinearGradient rg(0, r.top(), 0, r.bottom());
    rg.setColorAt(0, rim);
    rg.setColorAt(1, rim.darker(150));
    p.setPen(QPen(QBrush(rg), 1));
    p.drawPath(rounded(body.adjusted(1, 1, -1, -1), std::max<qreal>(0, radius - 1)));
    p.restore();
}

// Paints the light parchment button face: gradient body, a white top line (Hover brighter) or a
// brown top shade on Down, a brown edge, and an extra warm inner line on Hover.
void lightButtonFace(QPainter& p, const QRectF& r, State s, qreal radius)
{
    p.save();
    const QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = rounded(body, radius);
    QLinearGradient g(0, r.top(), 0, r.bottom());
    switch (s) {
    case State::Normal:
        g.setColorAt(0, QColor(0xFF, 0xF3, 0xDA));
        g.setColorAt(0.45, QColor(0xF2, 0xD7, 0xA6));
        g.setColorAt(0.55, QColor(0xE8, 0xC6, 0x8A));
        g.setColorAt(1, QColor(0xD6, 0xAA, 0x66));
        break;
    case State::Hover:
        g.setColorAt(0, QColor(0xFF, 0xFA, 0xEA));
        g.setColorAt(0.45, QColor(0xFC, 0xE6, 0xB8));
        g.setColorAt(0.55, QColor(0xF6, 0xD5, 0x96));
        g.setColorAt(1, QColor(0xE8, 0xBC, 0x70));
        break;
    case State::Down:
        g.setColorAt(0, QColor(0xC9, 0x9C, 0x5A));
        g.setColorAt(0.5, QColor(0xE0, 0xBA, 0x7C));
        g.setColorAt(1, QColor(0xF0, 0xD2, 0x9E));
        break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(shape);
    if (s == State::Down) {
        QLinearGradient shade(0, r.top(), 0, r.top() + 6);
        shade.setColorAt(0, QColor(0x5C, 0x30, 0x08, 90));
        shade.setColorAt(1, QColor(0x5C, 0x30, 0x08, 0));
        p.setBrush(shade);
        p.drawPath(shape);
    } else {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, s == State::Hover ? 200 : 150), 1));
        // The line is inset by radius at both ends so it stays within the straight part of the top
        // edge.
        p.drawLine(QPointF(body.left() + radius, body.top() + 1.5), QPointF(body.right() - radius, body.top() + 1.5));
    }
    p.setBrush(Qt::NoBrush);
    const QColor edge = s == State::Hover ? QColor(0x9A, 0x56, 0x1C) : QColor(0x7A, 0x48, 0x1E);
    p.setPen(QPen(edge, 1));
    p.drawPath(shape);
    if (s == State::Hover) {
        p.setPen(QPen(QColor(0xFF, 0xE6, 0x9E, 160), 1));
        p.drawPath(rounded(body.adjusted(1, 1, -1, -1), std::max<qreal>(0, radius - 1)));
    }
    p.restore();
}

// Four-pointed star of radius r around c; each curve's control point sits w · 0.4 from the centre,
// so a smaller waist pulls the sides in and sharpens the points.
QPainterPath sparkle(QPointF c, qreal r, qreal waist)
{
    QPainterPath path;
    const qreal w = r * waist;
    path.moveTo(c.x(), c.y() - r);
    path.quadTo(c.x() + w * 0.4, c.y() - w * 0.4, c.x() + r, c.y());
    path.quadTo(c.x() + w * 0.4, c.y() + w * 0.4, c.x(), c.y() + r);
    path.quadTo(c.x() - w * 0.4, c.y() + w * 0.4, c.x() - r, c.y());
    path.quadTo(c.x() - w * 0.4, c.y() - w * 0.4, c.x(), c.y() - r);
    path.closeSubpath();
    return path;
}

// Rhombus around c with horizontal half-width rx and vertical half-height ry.
QPainterPath diamond(QPointF c, qreal rx, qreal ry)
{
    QPainterPath path;
    path.moveTo(c.x(), c.y() - ry);
    path.lineTo(c.x() + rx, c.y());
    path.lineTo(c.x(), c.y() + ry);
    path.lineTo(c.x() - rx, c.y());
    path.closeSubpath();
    return path;
}

// Draws a curl, a small scroll and a diamond in a 20-unit design space at corner; the flips mirror
// it for the other corners.
void cornerOrnament(QPainter& p, QPointF corner, qreal size, bool flipX, bool flipY, const QColor& color)
{
    p.save();
    p.translate(corner);
    p.scale(flipX ? -1 : 1, flipY ? -1 : 1);
    const qreal s = size / 20.0;
    // Scaling by size / 20 maps the design space to size pixels.
    p.scale(s, s);
    QPainterPath curl;
    curl.moveTo(0, 12);
    curl.cubicTo(0, 4, 4, 0, 12, 0);
    curl.moveTo(3, 18);
    curl.cubicTo(3, 8, 8, 3, 18, 3);
    QPainterPath scroll;
    scroll.moveTo(6, 6);
    scroll.cubicTo(11, 6, 12, 11, 8, 11);
    scroll.cubicTo(5, 11, 5, 8, 7, 8);
    p.setBrush(Qt::NoBrush);
    // The pen width is divided by the scale so strokes stay 1.2 px on screen at any size.
    p.setPen(QPen(color, 1.2 / s, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(curl);
    p.drawPath(scroll);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(diamond(QPointF(14, 14), 2.2, 2.2));
    p.restore();
}

} // namespace skin
