#pragma once

#include <QIcon>
#include <QIconEngine>

#include <functional>
#include <memory>

// An icon whose pictures are made when it is first drawn or measured: the program's icon has
// eight sizes, and decoding them all at start is wasted while nothing shows it. Everything is
// asked of the icon the maker returns, so what is drawn is the same. Copies share that icon.
class TDeferredIconEngine : public QIconEngine
{
public:
    explicit TDeferredIconEngine(std::function<QIcon()> maker);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;
    bool isNull() override;

private:
    struct TShared {
        std::function<QIcon()> maker;
        QIcon icon;
        bool made = false;
    };

    QIcon& Real();

    std::shared_ptr<TShared> FShared;
};
