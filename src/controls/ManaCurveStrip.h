#pragma once

#include "ManaCurve.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QWidget>

// The deck detail's mana curve: a strip of 280 x 40 on the page's dark red-brown with eight
// bars (costs 0 to 6 and 7+) in the class banner's red with a gold rim, the number of copies
// above each bar and the cost under it. The tooltip of a bar lists its cards' names.
//
// The bars sit over the card list's columns (from x 14, 266 wide): eight slots of 33, bars 21
// wide, standing on a gold base line at y 28; the tallest bar is 16 high, so that its count
// starts one pixel under the top, the others in proportion (at least 2 for one copy).
class TManaCurveStrip : public QWidget
{
    Q_OBJECT
public:
    static constexpr int StripWidth = 280;
    static constexpr int StripHeight = 40;
    static constexpr int MaxBarHeight = 16;
    static constexpr int BaseLineY = 28;

    static const QColor PageColour;
    static const QColor BarColour;
    static const QColor RimColour;
    static const QColor TextColour;

    explicit TManaCurveStrip(QWidget* parent = nullptr);

    void SetCurve(const TManaCurve& curve);
    const TManaCurve& Curve() const { return FCurve; }

    // Geometry, in the strip's coordinates.
    static QRect SlotRect(int bucket);
    static int BarHeight(qint64 copies, qint64 maxCopies);
    QRect BarRect(int bucket) const;
    // Where the count is written: just above the bar, one pixel clear of it.
    QRect CountRect(int bucket) const;
    static QRect LabelRect(int bucket);
    static QFont CountFont();
    static QFont LabelFont();
    // The bucket under a point, or -1.
    static int BucketAt(const QPoint& point);
    // The tooltip at a point: the names of the bar's cards, empty over no card.
    QString ToolTipAt(const QPoint& point) const;

    QSize sizeHint() const override { return QSize(StripWidth, StripHeight); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TManaCurve FCurve;
};
