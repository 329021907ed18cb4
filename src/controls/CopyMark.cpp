/*
 * Draws two sheet outlines scaled to the widget's smaller side and turns a left press followed by
 * a left release inside the widget into clicked. Entering sets the hover colour; leaving clears it
 * and also drops any pending press. Each change of hover state repaints.
 */
#include "CopyMark.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor Normal = QColor::fromRgba(0xFFD7B27B);
const QColor Hover = QColor::fromRgba(0xFFF6DCB5);

} // namespace

TCopyMark::TCopyMark(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void TCopyMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = FHovered ? Hover : Normal;
    // Two sheets, the back one offset up and left, each a rounded outline.
    const qreal unit = qMin(width(), height()) / 20.0;
    QPen pen(colour, 1.6 * unit);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF back(3 * unit, 3 * unit, 10 * unit, 11 * unit);
    const QRectF front(7 * unit, 6.5 * unit, 10 * unit, 11 * unit);
    painter.drawRoundedRect(back, 1.5 * unit, 1.5 * unit);
    painter.setBrush(QColor::fromRgba(0xFF4E1F19));
    // The back sheet is drawn first and unfilled; the filled front sheet then covers the overlap
    // so the back one appears behind.
    painter.drawRoundedRect(front, 1.5 * unit, 1.5 * unit);
}

void TCopyMark::enterEvent(QEnterEvent* event)
{
    FHovered = true;
    update();
    QWidget::enterEvent(event);
}

void TCopyMark::leaveEvent(QEvent* event)
{
    FHovered = false;
    FPressed = false;
    update();
    QWidget::leaveEvent(event);
}

void TCopyMark::mousePressEvent(QMouseEvent* event)
{
    // A press with any other button clears a pending left press.
    FPressed = event->button() == Qt::LeftButton;
    event->accept();
}

void TCopyMark::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a left release after a left press, inside the widget; moving out before
    // releasing cancels it.
    const bool click = FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FPressed = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}
