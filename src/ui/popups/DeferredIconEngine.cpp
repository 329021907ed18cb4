#include "DeferredIconEngine.h"

#include <QPainter>

TDeferredIconEngine::TDeferredIconEngine(std::function<QIcon()> maker) : FShared(std::make_shared<TShared>())
{
    FShared->maker = std::move(maker);
}

QIcon& TDeferredIconEngine::Real()
{
    if (!FShared->made) {
        FShared->made = true;
        if (FShared->maker)
            FShared->icon = FShared->maker();
    }
    return FShared->icon;
}

void TDeferredIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    Real().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize TDeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return Real().actualSize(size, mode, state);
}

QPixmap TDeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // At the ratio 1 the icon asks its engine for exactly this.
    return Real().pixmap(size, 1.0, mode, state);
}

QPixmap TDeferredIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    if (scale <= 1.0)
        return pixmap(size, mode, state);
    // The size asked for is in device pixels; the icon wants it in logical ones.
    return Real().pixmap(size / scale, scale, mode, state);
}

QList<QSize> TDeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return Real().availableSizes(mode, state);
}

QString TDeferredIconEngine::key() const
{
    return QStringLiteral("TDeferredIconEngine");
}

QIconEngine* TDeferredIconEngine::clone() const
{
    return new TDeferredIconEngine(*this);
}

bool TDeferredIconEngine::isNull()
{
    // Known to hold pictures without making them; once made, the icon says.
    return FShared->made && FShared->icon.isNull();
}
