/*
 * Draws the lists' scroll bars by hand on top of a proxy style. pixelMetric fixes the bar's
 * thickness and the handle's minimum length. subControlRect works out the handle, page and
 * zero-size arrow rectangles from the slider option, and drawComplexControl paints from that same
 * layout, so hit areas and drawing agree. polish turns on hover tracking, and any other control
 * falls through to the base style.
 */
#include "ListScrollStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionSlider>
#include <QWidget>

TListScrollStyle::TListScrollStyle(QColor groove, QColor handle, QColor hover, QObject* parent)
    : FGroove(groove), FHandle(handle), FHover(hover)
{
    // With the owner as parent, the style is deleted together with its owner.
    setParent(parent);
}

int TListScrollStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return Extent;
    case PM_ScrollBarSliderMin:
        // The minimum includes both margins, so after the one-pixel inset the drawn handle is
        // still MinHandle long: 26 pixels are reserved and 24 are shown.
        return MinHandle + 2 * HandleMargin;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect TListScrollStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                                       const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, subControl, widget);

    const bool horizontal = bar->orientation == Qt::Horizontal;
    const QRect whole = bar->rect;
    const int length = horizontal ? whole.width() : whole.height();
    int handle = length;
    if (bar->maximum != bar->minimum) {
        const qint64 range = qint64(bar->maximum) - bar->minimum;
        // The handle takes the page's share of the whole scrollable length. Example: length 200,
        // range 300 and pageStep 100 give 100 * 200 / 400 = 50 pixels.
        handle = static_cast<int>(qint64(bar->pageStep) * length / (range + bar->pageStep));
        const int least = pixelMetric(PM_ScrollBarSliderMin);
        // Very large ranges always get the minimum length, whatever the ratio gives.
        if (handle < least || range > INT_MAX / 2)
            handle = least;
        // A bar shorter than the minimum clamps the handle to the bar's length, so length - handle
        // is never negative.
        handle = qMin(handle, length);
    }
    // The position is mapped over the free track only, so the handle's start runs from 0 to length
    // - handle.
    const int start =
        sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - handle, bar->upsideDown);
    const auto span = [&](int from, int to) {
        return horizontal ? QRect(whole.left() + from, whole.top(), to - from, whole.height())
                          : QRect(whole.left(), whole.top() + from, whole.width(), to - from);
    };
    // The pages take in the handle's first and last lines, its margin: a click there pages.
    switch (subControl) {
    case SC_ScrollBarSlider:
        return visualRect(bar->direction, whole, span(start, start + handle));
    case SC_ScrollBarSubPage:
        return visualRect(bar->direction, whole, span(0, start + 1));
    case SC_ScrollBarAddPage:
        return visualRect(bar->direction, whole, span(start + handle - 1, length));
    case SC_ScrollBarSubLine: // no arrows
        return visualRect(bar->direction, whole, span(0, 0));
    case SC_ScrollBarAddLine:
        return visualRect(bar->direction, whole, span(length, length));
    case SC_ScrollBarGroove:
        return whole;
    default:
        return {};
    }
}

void TListScrollStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                          const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The groove is filled over the whole bar on every paint, and the handle is drawn over it.
    painter->fillRect(bar->rect, FGroove);
    if (!(bar->subControls & SC_ScrollBarSlider))
        return;
    const QRect handle = subControlRect(control, option, SC_ScrollBarSlider, widget)
                             .adjusted(HandleMargin, HandleMargin, -HandleMargin, -HandleMargin);
    // A bar with nothing to scroll keeps its handle plain.
    const bool hovered =
        (bar->state & State_MouseOver) && (bar->activeSubControls & SC_ScrollBarSlider) && bar->maximum != bar->minimum;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(handle), HandleRadius, HandleRadius);
    // save and restore keep the antialiasing hint from reaching whatever the painter draws later.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(shape, hovered ? FHover : FHandle);
    painter->restore();
}

// The handle's hover colour needs the bar to follow the pointer.
void TListScrollStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    widget->setAttribute(Qt::WA_Hover, true);
}
