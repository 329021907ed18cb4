/*
 * Paints a window background from a base skin picture, with each added panel's artwork drawn at
 * that panel's place, and keeps the result as one cached pixmap. AddPanel creates a child widget,
 * records where its picture comes from along with its fallback colours, and drops the cache.
 * paintEvent composes a new picture only when the cache is null, then draws it clipped to a
 * rounded rectangle. ReleasePicture frees the cache, and the next paint rebuilds it.
 */
#include "StartBackground.h"

#include "StartLayout.h"
#include "StartParts.h"

#include <QPainter>
#include <QPainterPath>

namespace Layout = StartLayout;

TStartBackground::TStartBackground(QWidget* parent) : QWidget(parent) {}

QWidget* TStartBackground::AddPanel(const char* name, const QRect& geometry, const QString& resource, QRgb fill,
                                    QRgb border)
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(geometry);
    FPanels.push_back({panel, resource, fill, border});
    // Dropping the cache makes the next paint include this panel; otherwise the old composition
    // would keep showing.
    FPicture = QPixmap();
    return panel;
}

void TStartBackground::ReleasePicture()
{
    FPicture = QPixmap();
}

QPixmap TStartBackground::Compose() const
{
    QPixmap picture =
        TStartParts::PanelPicture(QStringLiteral(":/skin/start/bg.png"), Layout::Window, 0xFF4E1F19, 0xFFD7B27B);
    if (picture.size() != size())
        picture = picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(&picture);
    for (const TPanel& panel : FPanels) {
        // The panel's geometry is read when composing, so a panel moved later shows in its old
        // place until the cache is dropped.
        const QRect place = panel.widget->geometry();
        QPixmap art = TStartParts::PanelPicture(panel.resource, place.size(), panel.fill, panel.border);
        // As a label showing the artwork in its whole rectangle would draw it.
        if (art.size() != place.size())
            art = art.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        p.drawPixmap(place.topLeft(), art);
    }
    return picture;
}

void TStartBackground::paintEvent(QPaintEvent*)
{
    if (FPicture.isNull())
        FPicture = Compose();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), Layout::BackgroundRadius, Layout::BackgroundRadius);
    p.setClipPath(clip);
    p.drawPixmap(rect(), FPicture);
}
