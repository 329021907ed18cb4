/*
 * Builds the start window's background as one cached pixmap: the window artwork stretched to the
 * widget's size, then each entry recorded by AddPanel or AddPicture drawn over it at its place.
 * AddPanel also makes an empty child widget to hold controls, whose look comes only from this
 * picture. Any addition or ReleasePicture empties the cache, and the next paintEvent composes it
 * again.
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
    AddPicture(geometry, resource, fill, border);
    return panel;
}

void TStartBackground::AddPicture(const QRect& place, const QString& resource, QRgb fill, QRgb border)
{
    FPanels.push_back({place, resource, fill, border});
    // Dropping the cached picture makes the next paint include the new entry.
    FPicture = QPixmap();
}

void TStartBackground::ReleasePicture()
{
    FPicture = QPixmap();
}

QPixmap TStartBackground::Compose() const
{
    QPixmap picture =
        TStartParts::PanelPicture(QStringLiteral(":/skin/start/bg.png"), Layout::Window, 0xFF4E1F19, 0xFFD7B27B);
    // Artwork of another size is stretched to the widget, ignoring its aspect ratio.
    if (picture.size() != size())
        picture = picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(&picture);
    // Entries are drawn in the order they were added, so later ones cover earlier ones where they
    // overlap.
    for (const TPanel& panel : FPanels) {
        QPixmap art = TStartParts::PanelPicture(panel.resource, panel.place.size(), panel.fill, panel.border);
        // As a label showing the artwork in its whole rectangle would draw it.
        if (art.size() != panel.place.size())
            art = art.scaled(panel.place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        p.drawPixmap(panel.place.topLeft(), art);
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
    // Clipping to the rounded rectangle leaves the corners outside the radius unpainted.
    p.setClipPath(clip);
    p.drawPixmap(rect(), FPicture);
}
