/*
 * Shows a turning ring of dots taken from a horizontal strip of FrameCount square frames. The
 * strip is loaded from a resource, or drawn in code when the resource is missing or too narrow. A
 * timer moves the frame index on by one, modulo FrameCount, every FrameMs and repaints; SetTurning
 * shows and starts it or stops and hides it. paintEvent cuts the current frame out of the strip
 * and centres it at the widget's own opacity.
 */
#include "StartBusyIndicator.h"

#include <QPainter>

namespace {

constexpr int FrameSize = 50;

// The ring drawn in code when the artwork is missing: twelve dots, the head darkest.
QPixmap drawnFrames()
{
    QPixmap strip(FrameSize * TStartBusyIndicator::FrameCount, FrameSize);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    for (int frame = 0; frame < TStartBusyIndicator::FrameCount; ++frame) {
        for (int dot = 0; dot < TStartBusyIndicator::FrameCount; ++dot) {
            p.save();
            p.translate(frame * FrameSize + FrameSize / 2.0, FrameSize / 2.0);
            // The whole ring turns a further 30 degrees each frame, so the darkest dot moves one
            // place per frame.
            p.rotate(30.0 * (dot + frame));
            // Alpha runs from 40 for dot 0 to 255 for dot 11 (40 + 215*11/11); dot 6 gives 40 +
            // 1290/11 = 157 with integer division.
            const int alpha = 40 + 215 * dot / (TStartBusyIndicator::FrameCount - 1);
            p.setBrush(QColor(0x5C, 0x1E, 0x10, alpha));
            p.drawEllipse(QPointF(0, -17), 3.5, 3.5);
            p.restore();
        }
    }
    return strip;
}

} // namespace

TStartBusyIndicator::TStartBusyIndicator(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    FFrames = QPixmap(QStringLiteral(":/skin/common/busy50_frames.png"));
    // A strip narrower than 50*12 = 600 pixels is replaced, so every frame's source square lies
    // inside the image.
    if (FFrames.isNull() || FFrames.width() < FrameSize * FrameCount)
        FFrames = drawnFrames();
    FTimer.setInterval(FrameMs);
    connect(&FTimer, &QTimer::timeout, this, [this] {
        FFrame = (FFrame + 1) % FrameCount;
        update();
    });
}

void TStartBusyIndicator::SetTurning(bool turning)
{
    setVisible(turning);
    if (turning)
        FTimer.start();
    else
        FTimer.stop();
}

void TStartBusyIndicator::SetOpacity(qreal opacity)
{
    opacity = qBound(0.0, opacity, 1.0);
    // Repaints only when the clamped value actually changes.
    if (qFuzzyCompare(opacity, FOpacity))
        return;
    FOpacity = opacity;
    update();
}

void TStartBusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setOpacity(FOpacity);
    // Each frame is taken as a square as wide as the strip is high; in a 50-pixel strip, frame 3
    // covers x 150..199.
    const int cell = FFrames.height();
    const QRect source(FFrame * cell, 0, cell, cell);
    QRect target(0, 0, cell, cell);
    target.moveCenter(rect().center());
    p.drawPixmap(target, FFrames, source);
}
