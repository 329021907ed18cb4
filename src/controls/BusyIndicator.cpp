/*
 * Animates a busy indicator by stepping a frame index on a timer and drawing the matching square
 * cell of a picture strip, or a turning arc when there is no usable strip. Frames() decodes the
 * strip on first use and keeps it in FFrames, and SetTurning(false) empties it so that the next
 * draw decodes it again. For the start look, a missing or too narrow strip is replaced by twelve
 * dots drawn in code. The timer runs only while the indicator is turning and shown: showEvent
 * restarts it and hideEvent stops it.
 */
#include "BusyIndicator.h"

#include "PictureFile.h"

#include <QPainter>

namespace {

// The start look drawn in code when its artwork is missing: twelve dots, the head darkest.
QPixmap drawnDots()
{
    constexpr int size = TBusyIndicator::StartFrameSize;
    constexpr int count = TBusyIndicator::StartFrameCount;
    QPixmap strip(size * count, size);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    for (int frame = 0; frame < count; ++frame) {
        for (int dot = 0; dot < count; ++dot) {
            p.save();
            // Moves the origin to the centre of this frame's cell; with 50-pixel cells, frame 2 is
            // centred at (125, 25).
            p.translate(frame * size + size / 2.0, size / 2.0);
            // Each frame turns the whole ring a further 30 degrees, and twelve dots 30 degrees
            // apart fill the circle.
            p.rotate(30.0 * (dot + frame));
            // Alpha rises from 40 at dot 0 to 255 at dot 11 with integer division; dot 5 gives 40
            // + 1075 / 11 = 137.
            const int alpha = 40 + 215 * dot / (count - 1);
            p.setBrush(QColor(0x5C, 0x1E, 0x10, alpha));
            p.drawEllipse(QPointF(0, -17), 3.5, 3.5);
            p.restore();
        }
    }
    return strip;
}

} // namespace

TBusyIndicator::TBusyIndicator(const QString& name, const QString& framesResource, int frameMs, QWidget* parent,
                               TLook look)
    : QWidget(parent), FLook(look), FResource(framesResource)
{
    setObjectName(name);
    // Mouse events pass through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    FTimer.setInterval(frameMs);
    connect(&FTimer, &QTimer::timeout, this, [this] {
        // FrameCount() may decode the strip. When it is 0, the count falls back to 12 so that the
        // ring's gap keeps moving.
        FFrame = (FFrame + 1) % (FrameCount() > 0 ? FrameCount() : 12);
        update();
    });
}

// The strip is decoded when the indicator first draws or counts its frames, and let go when it
// stops: most of the time an indicator is hidden.
const QPixmap& TBusyIndicator::Frames() const
{
    if (FFrames.isNull()) {
        FFrames = TPictureFile::Pixmap(FResource);
        // A start strip narrower than 12 cells of 50 pixels (600 pixels) cannot supply every
        // frame, so the drawn dots are used.
        if (FLook == TLook::Start && (FFrames.isNull() || FFrames.width() < StartFrameSize * StartFrameCount))
            FFrames = drawnDots();
    }
    return FFrames;
}

int TBusyIndicator::FrameCount() const
{
    if (FLook == TLook::Start)
        return StartFrameCount;
    const int side = Frames().height();
    // Cells are square with the strip's height as their side, so a 480 x 40 strip has 12 frames;
    // an empty strip gives 0.
    return side > 0 ? Frames().width() / side : 0;
}

void TBusyIndicator::SetTurning(bool turning)
{
    FTurning = turning;
    setVisible(turning);
    if (turning) {
        FTimer.start();
    } else {
        FTimer.stop();
        // Frees the decoded strip while stopped; the next draw or frame count decodes it again.
        FFrames = QPixmap();
    }
}

void TBusyIndicator::SetOpacity(qreal opacity)
{
    // The value is clamped to 0..1, and an unchanged value skips the repaint.
    opacity = qBound(0.0, opacity, 1.0);
    if (qFuzzyCompare(opacity, FOpacity))
        return;
    FOpacity = opacity;
    update();
}

void TBusyIndicator::PaintRing(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(0xFF800000), 2));
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    // Angles are in sixteenths of a degree. The start moves 30 degrees clockwise per frame, and
    // the 270-degree arc leaves a 90-degree gap; frame 3 starts at -90 degrees.
    painter.drawArc(r, -FFrame * 30 * 16, 270 * 16);
}

void TBusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(FOpacity);
    const QPixmap& frames = Frames();
    const int side = frames.height();
    // An empty strip, or one narrower than a single cell, falls back to the ring.
    if (side <= 0 || FrameCount() == 0) {
        PaintRing(painter);
        return;
    }
    const QRect source(FFrame * side, 0, side, side);
    QRect target(0, 0, side, side);
    // Each look keeps its own rounding of the centre.
    if (FLook == TLook::Start)
        target.moveCenter(rect().center());
    else
        target.moveTopLeft(QPoint((width() - side) / 2, (height() - side) / 2));
    painter.drawPixmap(target, frames, source);
}

void TBusyIndicator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // SetTurning(true) shows the widget, which also comes through here; a stopped indicator stays
    // still when shown.
    if (FTurning)
        FTimer.start();
}

void TBusyIndicator::hideEvent(QHideEvent* event)
{
    // Stopping on hide keeps a hidden indicator from being woken to step frames.
    FTimer.stop();
    QWidget::hideEvent(event);
}
