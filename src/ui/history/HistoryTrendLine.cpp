/*
 * Draws the win rate of each point handed to SetPoints as a polyline. Points are spaced evenly
 * across the width whatever their labels, and run from 0 % at the base line to 100 % at the top
 * margin. PointAt holds the geometry used by both painting and tests. A period with no games plots
 * at 0 %. SetPoints only stores and repaints.
 */
#include "HistoryTrendLine.h"

#include "ManaCurveStrip.h"
#include "TextLabel.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int Margin = 8;
constexpr int Bottom = 18;

} // namespace

THistoryTrendLine::THistoryTrendLine(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HistoryTrendLine"));
    setMinimumSize(260, 120);
}

void THistoryTrendLine::SetPoints(const QList<TPoint>& points)
{
    FPoints = points;
    update();
}

QPointF THistoryTrendLine::PointAt(int index) const
{
    if (index < 0 || index >= FPoints.size())
        return {};
    const double w = width() - 2 * Margin;
    const double h = height() - Margin - Bottom;
    // With width 416, w is 400 and 5 points land at x = 0, 100, 200, 300, 400 (plus the margin). A
    // single point is centred instead of dividing by zero.
    const double x = FPoints.size() == 1 ? w / 2 : w * index / (FPoints.size() - 1);
    const TPoint& p = FPoints.at(index);
    const double rate = p.games > 0 ? double(p.won) / p.games : 0;
    // Example: height 150 gives h = 124; 3 of 4 won puts y at 8 + 124 × 0.25 = 39.
    return QPointF(Margin + x, Margin + h * (1 - rate));
}

void THistoryTrendLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int h = height() - Margin - Bottom;
    painter.setPen(QPen(TManaCurveStrip::RimColour, 1, Qt::DashLine));
    painter.drawLine(Margin, Margin + h / 2, width() - Margin, Margin + h / 2);
    painter.setPen(TManaCurveStrip::RimColour);
    painter.drawLine(Margin, Margin + h, width() - Margin, Margin + h);
    // With no points only the two guide lines are drawn.
    if (FPoints.isEmpty())
        return;
    QPainterPath path(PointAt(0));
    for (int i = 1; i < FPoints.size(); ++i)
        path.lineTo(PointAt(i));
    painter.setPen(QPen(TManaCurveStrip::BarColour, 2));
    painter.drawPath(path);
    painter.setBrush(TManaCurveStrip::BarColour);
    // Above 60 points only the line is drawn, without a dot at each point.
    if (FPoints.size() <= 60)
        for (int i = 0; i < FPoints.size(); ++i)
            painter.drawEllipse(PointAt(i), 2.5, 2.5);
    painter.setPen(QColor(0x3E, 0x1C, 0x10));
    painter.setFont(TTextLabel::YaHei(10));
    const QRect under(Margin, height() - Bottom + 2, width() - 2 * Margin, Bottom - 2);
    // Only the first and last labels are shown; a single point gets just the left one.
    painter.drawText(under, Qt::AlignLeft | Qt::AlignVCenter, FPoints.first().label);
    if (FPoints.size() > 1)
        painter.drawText(under, Qt::AlignRight | Qt::AlignVCenter, FPoints.last().label);
}
