// The updater's window (325 × 165): background and the animated progress picture.

#include "Artwork.h"
#include "GifWriter.h"
#include "Glyphs.h"
#include "Paint.h"

#include <cmath>

namespace skin {

namespace {

// The rectangle of the progress picture in window coordinates. The background draws its recess
// around it, and every frame copies exactly this part of the background, so the two stay aligned.
const QRect kProgress(45, 104, 234, 18);

// Paints a parchment body with a dark band over rows 0..55, then the edge lines, the icon and
// titles, the progress recess and the border.
QImage updaterBackground()
{
    const QSize size(325, 165);
    QImage body = texture(size, pal::parchment, 0.07, 0.012, 165, 26);
    vignette(body, 0.15, 0.3);
    QImage dark = texture(size, QColor(0x56, 0x1D, 0x0F), 0.1, 0.012, 166, 20);
    QImage img = newImage(size);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QRectF r(0, 0, 325, 165);
    p.drawImage(0, 0, body);
    // The source and target rectangles are the same, so the band is the top 56 rows of the dark
    // texture, unscaled.
    p.drawImage(QRectF(0, 0, 325, 56), dark, QRectF(0, 0, 325, 56));
    QLinearGradient g(0, 0, 0, 56);
    g.setColorAt(0, QColor(0xFF, 0xC8, 0x90, 45));
    g.setColorAt(1, QColor(0, 0, 0, 60));
    p.fillRect(QRectF(0, 0, 325, 56), g);
    // A dark row 56, gold rows 57..58, then a 6-row shadow fading into the parchment.
    p.fillRect(QRectF(0, 56, 325, 1), QColor(0x1E, 0x06, 0x02));
    p.fillRect(QRectF(0, 57, 325, 2), QBrush(goldGradient(57, 59)));
    QLinearGradient sh(0, 59, 0, 65);
    sh.setColorAt(0, QColor(0x5C, 0x30, 0x08, 60));
    sh.setColorAt(1, QColor(0x5C, 0x30, 0x08, 0));
    p.fillRect(QRectF(0, 59, 325, 6), sh);
    // Icon and title in the band.
    p.drawImage(QRectF(16, 10, 36, 36), programIcon(64));
    drawText(p, QRectF(62, 8, 250, 22), QStringLiteral("岚鹿卡匣"), uiFont(16, true), pal::goldLight,
             Qt::AlignLeft | Qt::AlignVCenter, QColor(0x10, 0x02, 0x00, 220));
    drawText(p, QRectF(62, 29, 250, 18), QStringLiteral("在线更新"), uiFont(12), pal::gold,
             Qt::AlignLeft | Qt::AlignVCenter, QColor(0x10, 0x02, 0x00, 200));
    // Recess of the progress picture.
    const QRectF trough = QRectF(kProgress).adjusted(-2, -2, 2, 2);
    p.setPen(QPen(QColor(0x8A, 0x5A, 0x2E), 1));
    p.setBrush(QColor(0x3A, 0x1A, 0x0E));
    p.drawRoundedRect(trough.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.drawLine(QPointF(trough.left() + 4, trough.bottom() + 0.5), QPointF(trough.right() - 4, trough.bottom() + 0.5));
    // Border: the window is cut to a rectangle with 3 × 3 rounded corners.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x24, 0x0B, 0x06), 1));
    // A dark 1 px outline on the outermost pixels, and a 1.5 px gold line centred 1.75 px in,
    // covering roughly 1..2.5.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(QPen(QBrush(goldGradient(0, 165)), 1.5));
    p.drawRoundedRect(r.adjusted(1.75, 1.75, -1.75, -1.75), 2, 2);
    return img;
}

// Frame `k` of `n`: gold bar with red stripes that travel right and a passing shine, laid on the
// background's own pixels (the GIF is opaque).
QImage progressFrame(const QImage& bg, int k, int n)
{
    // Starting from the background's own pixels keeps the frame matching the recess once the
    // opaque GIF is drawn over it.
    QImage img = bg.copy(kProgress).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, kProgress.width(), kProgress.height());
    const QPainterPath trough = rounded(r.adjusted(0.5, 0.5, -0.5, -0.5), 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2A, 0x10, 0x08));
    p.drawPath(trough);
    // The bar spans x 2..232 and y 2..16 inside the 234 × 18 frame.
    const QRectF barRect = r.adjusted(2, 2, -2, -2);
    const QPainterPath bar = rounded(barRect, 3);
    QLinearGradient g(0, barRect.top(), 0, barRect.bottom());
    g.setColorAt(0, QColor(0xFF, 0xE4, 0x9C));
    g.setColorAt(0.5, QColor(0xE0, 0xA8, 0x48));
    g.setColorAt(1, QColor(0xA8, 0x6C, 0x20));
    p.setBrush(g);
    p.drawPath(bar);
    p.save();
    p.setClipPath(bar);
    // For n = 32, shift runs 0, 0.5 … 15.5. The frame after k = 31 would have shift 16, one full
    // period, which looks the same as k = 0, so the loop has no jump.
    const qreal period = 16, shift = period * k / n;
    // Starting two periods left of the bar covers each stripe's 14 px slant at the left edge.
    for (qreal x = -period * 2 + shift; x < r.width() + period; x += period) {
        QPainterPath stripe;
        // Each stripe is a parallelogram 7 px wide that slants 14 px to the right from bottom to
        // top.
        stripe.moveTo(x, barRect.bottom());
        stripe.lineTo(x + 7, barRect.bottom());
        stripe.lineTo(x + 7 + 14, barRect.top());
        stripe.lineTo(x + 14, barRect.top());
        stripe.closeSubpath();
        p.setBrush(QColor(0xA8, 0x2E, 0x1E, 120));
        p.drawPath(stripe);
    }
    // Gloss on the upper half and a shine that passes once per loop.
    QLinearGradient gloss(0, barRect.top(), 0, barRect.center().y());
    gloss.setColorAt(0, QColor(255, 255, 255, 110));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(barRect.left(), barRect.top(), barRect.width(), barRect.height() / 2), gloss);
    // sx goes from -60 at k = 0 to about 283 at k = 31. The shine is 60 px wide, so at both ends
    // it lies fully off the 234 px bar.
    const qreal sx = -60 + (r.width() + 120) * k / n;
    QLinearGradient shine(sx - 30, 0, sx + 30, 0);
    shine.setColorAt(0, QColor(255, 250, 230, 0));
    shine.setColorAt(0.5, QColor(255, 250, 230, 150));
    shine.setColorAt(1, QColor(255, 250, 230, 0));
    p.fillRect(QRectF(sx - 30, barRect.top(), 60, barRect.height()), shine);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x1E, 0x06, 0x02), 1));
    p.drawPath(bar);
    return img;
}

} // namespace

// The background is saved first and then reused for the frames, so the GIF and the strip are cut
// from the same pixels.
void paintUpdater(TSkinWriter& w)
{
    w.section(QStringLiteral("Updater (`update`, `Tfrm_Main`)"));
    const QImage bg = updaterBackground();
    w.save(QStringLiteral("skin/update/bg.png"), bg, QStringLiteral("picture at 0,0"),
           QStringLiteral("`img_back` 325 × 165 (resource \"BACKGROUND\"): title band with the icon, parchment "
                          "body for `lbl_CheckMsg` (8,68), `lbl_closetips` (85,85), recess of `img_Progress` "
                          "(45,104), `lbl_Progress` (137,126)"));
    const int n = 32;
    QList<QImage> frames;
    for (int k = 0; k < n; ++k)
        frames.append(progressFrame(bg, k, n));
    w.saveFile(QStringLiteral("skin/update/progress.gif"), TGifWriter::encode(frames, 4), QStringLiteral("234 × 18"),
               QStringLiteral("animated GIF, %1 frames of 40 ms, endless loop").arg(n),
               QStringLiteral("`img_Progress` 234 × 18 at 45,104 (resource \"PROGRESSBAR\"), play with QMovie"));
    // The same 32 frames, stacked as one picture; the layout text says top to bottom.
    w.save(QStringLiteral("skin/update/progress_frames.png"), vstrip(frames),
           QStringLiteral("%1 frames of 234 × 18 stacked top to bottom, 40 ms each").arg(n),
           QStringLiteral("the same animation as frames (for a painter without GIF support)"));
}

} // namespace skin
