/*
 * Animates a spinner. A timer that runs only between show and hide moves FFrame on and repaints.
 * paintEvent centres that square of the strip, or draws an arc when the strip is missing.
 */
#include "BusyIndicator.h"

#include <QPainter>

TBusyIndicator::TBusyIndicator(const QString& name, const QString& framesResource, int frameMs, QWidget* parent)
    : QWidget(parent)
    , FFrames(framesResource)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    FTimer.setInterval(frameMs);
    connect(&FTimer, &QTimer::timeout, this, [this] {
        // Wraps at the strip's frame count. With no frames it takes 12 steps, and 12 × 30° makes a
        // full turn.
        FFrame = (FFrame + 1) % (FrameCount() > 0 ? FrameCount() : 12);
        update();
    });
}

int TBusyIndicator::FrameCount() const
{
    const int side = FFrames.height();
    // Frames are squares as tall as the strip: 384 × 32 gives 12.
    return side > 0 ? FFrames.width() / side : 0;
}

void TBusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int side = FFrames.height();
    if (side <= 0 || FrameCount() == 0) {
        // No artwork: a ring with a moving gap.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgba(0xFF800000), 2));
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        // Angles are in 16ths of a degree. Each frame turns the start by −30°, and the 270° arc
        // leaves a 90° gap.
        painter.drawArc(r, -FFrame * 30 * 16, 270 * 16);
        return;
    }
    const QRect source(FFrame * side, 0, side, side);
    const QRect target((width() - side) / 2, (height() - side) / 2, side, side);
    painter.drawPixmap(target, FFrames, source);
}

void TBusyIndicator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FTimer.start();
}

void TBusyIndicator::hideEvent(QHideEvent* event)
{
    FTimer.stop();
    QWidget::hideEvent(event);
}
