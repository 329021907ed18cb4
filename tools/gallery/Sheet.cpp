/*
 * Font and painting helpers for the gallery, plus a flow layout that turns a queue of headings,
 * tiles and wide images into one contact-sheet image. Callers fill a TSheet with heading(), add()
 * and addWide() in display order. render() then works in two passes over that queue: first it
 * gives each item a rectangle, row by row, and then it paints the title band and each item into
 * the rectangle it was given. The layout constants below are shared by tileSize and both passes,
 * so the measured sizes and the painted positions always agree.
 */
#include "Sheet.h"

#include <QFontMetrics>
#include <QImageReader>

#include <algorithm>

namespace gallery {

namespace {

const QColor kSheetBg(0x1E, 0x16, 0x13);
const QColor kTileBg(0x2C, 0x21, 0x1C);
const QColor kGold(0xD7, 0xB2, 0x7B);
const QColor kParchment(0xF6, 0xDC, 0xB5);
const QColor kDim(0xA8, 0x94, 0x80);

// Outer margin of the sheet; it is also the left edge every row starts from.
constexpr int kMargin = 28;
// Space between neighbouring tiles and between rows.
constexpr int kGap = 14;
// Padding inside a tile, around its image.
constexpr int kPad = 10;
// Height reserved under a tile's image for the caption line and the note line.
constexpr int kCaption = 36;

// The width is the largest of the zoomed image width, the wider of the two text lines and a floor
// of 64, plus padding on both sides. For example, a 32-pixel-square image at zoom 2 with 50-pixel
// captions gives max(64, 50, 64) + 20 = 84 wide and 64 + 20 + 36 = 120 high.
QSize tileSize(const TTile& t)
{
    const QFontMetrics fm(yahei(12));
    const int textW = std::max(fm.horizontalAdvance(t.caption), QFontMetrics(yahei(11)).horizontalAdvance(t.note));
    const int w = std::max({t.image.width() * t.zoom, textW, 64}) + 2 * kPad;
    return {w, t.image.height() * t.zoom + 2 * kPad + kCaption};
}

} // namespace

QFont font(const QString& family, qreal px, bool bold)
{
    QFont f(family);
    // The pixel size is truncated to an int, so 12.7 becomes 12.
    f.setPixelSize(int(px));
    f.setBold(bold);
    return f;
}

QFont yahei(qreal px, bool bold)
{
    return font(QStringLiteral("微软雅黑"), px, bold);
}

QFont song(qreal px, bool bold)
{
    return font(QStringLiteral("宋体"), px, bold);
}

QImage picture(const QString& resource)
{
    QImageReader r(resource);
    QImage img = r.read();
    // A failed read gives back the null image as it is. A good read is converted to the
    // premultiplied ARGB format that the sheets are painted in.
    return img.isNull() ? img : img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void checkerboard(QPainter& p, const QRect& r, int cell)
{
    p.save();
    // The clip keeps the last partial cells of each row and column inside r; save/restore removes
    // the clip again for the caller.
    p.setClipRect(r);
    p.fillRect(r, QColor(0x3A, 0x3A, 0x3A));
    // Each row's index is (y - top) / cell, and odd rows start their lighter squares one cell to
    // the right. With cell 6, the row at top+6 has index 1, so its squares start at left+6, which
    // gives the alternating pattern.
    for (int y = r.top(); y < r.bottom(); y += cell)
        for (int x = r.left() + ((y - r.top()) / cell % 2) * cell; x < r.right(); x += 2 * cell)
            p.fillRect(QRect(x, y, cell, cell), QColor(0x4A, 0x4A, 0x4A));
    p.restore();
}

void text(QPainter& p, const QRectF& r, const QString& s, const QFont& f, const QColor& c, int align)
{
    // The font and pen are set only between save and restore, so they do not leak into the
    // caller's painter.
    p.save();
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, align, s);
    p.restore();
}

TSheet::TSheet(int width, const QString& title, const QString& subtitle)
    : m_width(width), m_title(title), m_subtitle(subtitle)
{
}

void TSheet::heading(const QString& title)
{
    Item i;
    // A heading has the flag set and its text in tile.caption. Its image stays null.
    i.heading = true;
    i.tile.caption = title;
    m_items.append(i);
}

void TSheet::add(const TTile& tile)
{
    Item i;
    i.tile = tile;
    m_items.append(i);
}

void TSheet::addWide(const QImage& image, const QString& caption)
{
    Item i;
    i.wide = true;
    i.tile.image = image;
    i.tile.caption = caption;
    m_items.append(i);
}

QImage TSheet::render() const
{
    // First pass: positions, row by row; the tiles of a row are centred.
    struct Placed {
        const Item* item;
        QRect rect;
    };
    QList<Placed> placed;
    // Items start at 98. That is below the 80-pixel title band and its 2-pixel rule, plus a gap.
    int y = kMargin + 70, x = kMargin, rowH = 0;
    qsizetype rowStart = 0;
    // This closes the open row, but only if a tile was placed on it (x moved past the margin). The
    // row width leaves out the trailing gap. When centring is on, the row is shifted by half the
    // width left over: with width 1600 and a row 1000 wide, the shift is (1544 - 1000) / 2 = 272.
    // The lambda always resets x, rowH and rowStart, so calling it on an empty row does nothing
    // else.
    const auto newRow = [&] {
        if (x > kMargin) {
            const int rowWidth = x - kGap - kMargin;
            const int shift = (m_width - 2 * kMargin - rowWidth) / 2;
            for (qsizetype i = rowStart; i < placed.size(); ++i)
                placed[i].rect.translate(m_centred ? shift : 0, 0);
            y += rowH + kGap;
        }
        x = kMargin;
        rowH = 0;
        rowStart = placed.size();
    };
    for (const Item& it : m_items) {
        if (it.heading) {
            newRow();
            // 8 pixels go above the heading and its rectangle is 30 high. The 40-pixel advance
            // leaves room for the rule painted 2 pixels under it.
            y += 8;
            placed.append({&it, QRect(kMargin, y, m_width - 2 * kMargin, 30)});
            y += 40;
            // newRow set rowStart before the heading was appended. Moving rowStart past the
            // heading stops the next row's centring shift from moving the heading too.
            rowStart = placed.size();
            continue;
        }
        if (it.wide) {
            newRow();
            // A wide item's rectangle is the image size plus 30 pixels for its caption. It is
            // never centred, because rowStart moves past it.
            placed.append({&it, QRect(kMargin, y, it.tile.image.width(), it.tile.image.height() + 30)});
            y += it.tile.image.height() + 30 + kGap;
            rowStart = placed.size();
            continue;
        }
        const QSize s = tileSize(it.tile);
        // This wraps once the tile would cross the right margin. A tile wider than the usable
        // width still gets placed: on an empty row newRow only resets, so the tile sits alone at
        // the left margin.
        if (x + s.width() > m_width - kMargin)
            newRow();
        placed.append({&it, QRect(QPoint(x, y), s)});
        x += s.width() + kGap;
        rowH = std::max(rowH, s.height());
    }
    // Closes and centres the last row and adds its height to y.
    newRow();
    // y already includes the gap after the last row, so the bottom margin comes on top of that
    // gap.
    const int height = y + kMargin;

    QImage sheet(m_width, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(kSheetBg);
    QPainter p(&sheet);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Title bar.
    QLinearGradient band(0, 0, 0, 80);
    band.setColorAt(0, QColor(0x5C, 0x1E, 0x10));
    band.setColorAt(1, QColor(0x3A, 0x12, 0x0A));
    // The title band is 80 pixels of vertical gradient with a 2-pixel gold rule under it. The
    // title and subtitle are painted inside the band.
    p.fillRect(QRect(0, 0, m_width, 80), band);
    p.fillRect(QRect(0, 80, m_width, 2), kGold);
    text(p, QRectF(kMargin, 10, m_width - 2 * kMargin, 36), m_title, yahei(26, true), kParchment);
    text(p, QRectF(kMargin, 46, m_width - 2 * kMargin, 24), m_subtitle, yahei(13), kGold);
    for (const Placed& pl : placed) {
        const Item& it = *pl.item;
        if (it.heading) {
            text(p, QRectF(pl.rect), it.tile.caption, yahei(18, true), kGold);
            p.fillRect(QRect(pl.rect.left(), pl.rect.bottom() + 2, pl.rect.width(), 1), QColor(0xD7, 0xB2, 0x7B, 90));
            continue;
        }
        if (it.wide) {
            p.drawImage(pl.rect.topLeft(), it.tile.image);
            text(p, QRectF(pl.rect.left(), pl.rect.top() + it.tile.image.height() + 4, pl.rect.width(), 22),
                 it.tile.caption, yahei(13), kDim);
            continue;
        }
        p.setPen(QPen(QColor(0x4A, 0x38, 0x2E), 1));
        p.setBrush(kTileBg);
        // The half-pixel inset puts the 1-pixel antialiased border on pixel centres, so the border
        // stays sharp.
        p.drawRoundedRect(QRectF(pl.rect).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        const QSize shown = it.tile.image.size() * it.tile.zoom;
        // The image is centred horizontally within the tile, kPad below the tile's top edge.
        const QRect imgRect(pl.rect.left() + (pl.rect.width() - shown.width()) / 2, pl.rect.top() + kPad, shown.width(),
                            shown.height());
        if (it.tile.desktop) {
            // The desktop backdrop reaches 7 pixels (kPad - 3) beyond the image on each side.
            const QRect deskRect = imgRect.adjusted(-kPad + 3, -kPad + 3, kPad - 3, kPad - 3);
            QLinearGradient desk(deskRect.topLeft(), deskRect.bottomRight());
            desk.setColorAt(0, QColor(0x5A, 0x6E, 0x80));
            desk.setColorAt(1, QColor(0x2E, 0x3A, 0x48));
            p.fillRect(deskRect, desk);
        } else {
            checkerboard(p, imgRect);
        }
        p.save();
        // With smooth transforms off, zoomed images are scaled nearest-neighbour, so their pixels
        // stay hard-edged.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(imgRect, it.tile.image);
        p.restore();
        // The caption line starts 6 pixels under the image and is inset 4 pixels on each side. The
        // note line is painted 16 pixels lower.
        const QRectF cap(pl.rect.left() + 4, imgRect.bottom() + 6, pl.rect.width() - 8, 17);
        text(p, cap, it.tile.caption, yahei(12), kParchment, Qt::AlignHCenter | Qt::AlignVCenter);
        text(p, cap.translated(0, 16), it.tile.note, yahei(11), kDim, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    return sheet;
}

} // namespace gallery
