#pragma once

#include <QList>
#include <QString>
#include <QWidget>

// The history window's win rate over time: one point a day or week (its games and wins), joined
// by a line in the skin's red over a dashed 50 % line; the first and the last period named under
// it. Painted by hand, as the mana curve is.
class THistoryTrendLine : public QWidget
{
    Q_OBJECT

public:
    struct TPoint {
        QString label; // "2026-03-09"
        int games = 0;
        int won = 0;
    };

    explicit THistoryTrendLine(QWidget* parent = nullptr);

    void SetPoints(const QList<TPoint>& points);
    const QList<TPoint>& Points() const { return FPoints; }
    // A point's place in the widget (for tests).
    QPointF PointAt(int index) const;

    QSize sizeHint() const override { return QSize(420, 150); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<TPoint> FPoints;
};
