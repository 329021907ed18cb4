#pragma once

#include <QColor>
#include <QProxyStyle>

// The lists' small vertical scroll bars, drawn by hand: a flat groove the bar's whole width, no
// arrows, and a rounded handle inset by a pixel that lightens under the pointer. The handle is
// never shorter than MinHandle. Drawing them here rather than with a style sheet keeps the style
// sheet machinery (its parser, rules and per-widget caches) out of the program's lists.
class TListScrollStyle : public QProxyStyle
{
    Q_OBJECT

public:
    static constexpr int Extent = 8;
    static constexpr int MinHandle = 24;
    static constexpr int HandleMargin = 1;
    static constexpr qreal HandleRadius = 3;

    TListScrollStyle(QColor groove, QColor handle, QColor hover, QObject* parent);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

private:
    QColor FGroove;
    QColor FHandle;
    QColor FHover;
};
