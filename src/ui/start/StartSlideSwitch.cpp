/*
 * A dot switch that cross-fades between its up and down pictures as FDownLevel goes from 0 to 1.
 * Without both pictures it mixes the two colours instead. The level is driven by a 200 ms
 * animation, and every value it produces repaints the switch. SetPressed is the only place the
 * pressed state changes; a click only emits the tag.
 */
#include "StartSlideSwitch.h"

#include "PictureFile.h"

#include <QMouseEvent>
#include <QPainter>

TStartSlideSwitch::TStartSlideSwitch(int tag, QWidget* parent)
    : QWidget(parent), FTag(tag), FUpPicture(TPictureFile::Pixmap(QStringLiteral(":/skin/start/dot_off.png"))),
      FDownPicture(TPictureFile::Pixmap(QStringLiteral(":/skin/start/dot_on.png")))
{
    setCursor(Qt::PointingHandCursor);
    FAnimation.setDuration(200);
    connect(&FAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        FDownLevel = value.toReal();
        update();
    });
}

void TStartSlideSwitch::SetPressed(bool pressed)
{
    // Repeating the current state leaves a running fade alone.
    if (FPressed == pressed)
        return;
    FPressed = pressed;
    FAnimation.stop();
    const qreal target = pressed ? 1.0 : 0.0;
    if (isVisible()) {
        // Starting from the current level lets a reversed fade continue from where it was instead
        // of jumping.
        FAnimation.setStartValue(FDownLevel);
        FAnimation.setEndValue(target);
        FAnimation.start();
    } else {
        // While hidden, the level is set at once, so the switch appears already in its final
        // state.
        FDownLevel = target;
        update();
    }
}

void TStartSlideSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!FUpPicture.isNull() && !FDownPicture.isNull()) {
        p.setOpacity(1.0 - FDownLevel);
        p.drawPixmap(rect(), FUpPicture);
        p.setOpacity(FDownLevel);
        p.drawPixmap(rect(), FDownPicture);
        return;
    }
    const QColor up = QColor::fromRgba(UpColor);
    const QColor down = QColor::fromRgba(DownColor);
    // Example: at level 0.5, the red channels of up (128) and down (255) give qRound(191.5) = 192.
    const auto mix = [this](int a, int b) { return qRound(a + (b - a) * FDownLevel); };
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0, 0, 0, 70), 1));
    p.setBrush(QColor(mix(up.red(), down.red()), mix(up.green(), down.green()), mix(up.blue(), down.blue())));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
}

void TStartSlideSwitch::mousePressEvent(QMouseEvent* event)
{
    FMousePressed = event->button() == Qt::LeftButton;
    event->accept();
}

void TStartSlideSwitch::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        FMousePressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FMousePressed = false;
    if (click)
        Q_EMIT clicked(FTag);
}
