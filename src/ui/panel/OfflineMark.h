#pragma once

#include "TextLabel.h"

#include <QDateTime>

// The small dimmed mark "离线 · 更新于 HH:mm" of a page that shows an answer kept from an
// earlier visit because the site could not give a fresh one. Hidden while the page's answer is
// fresh.
class TOfflineMark : public TTextLabel
{
    Q_OBJECT

public:
    static constexpr qreal DimOpacity = 0.6;

    // geometry: in the parent's coordinates; the text is right-aligned in it.
    TOfflineMark(const QRect& geometry, const QColor& colour, int pixelSize, QWidget* parent);

    void ShowKeptAt(const QDateTime& keptAt);
    void Clear();
};
