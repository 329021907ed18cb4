#include "ButtonShots.h"

#include "BitmapStateButton.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

namespace gallery {

namespace {

void send(QWidget& w, QEvent& e)
{
    QCoreApplication::sendEvent(&w, &e);
}

} // namespace

QImage renderButton(const TButtonSpec& spec, TShotState s)
{
    TBitmapStateButton b;
    if (!spec.threeBase.isEmpty())
        b.SetPictureFiles(spec.threeBase + QStringLiteral("_normal.png"), spec.threeBase + QStringLiteral("_hover.png"),
                          spec.threeBase + QStringLiteral("_down.png"));
    else if (!spec.strip.isEmpty())
        b.SetStripFile(spec.strip, spec.glyph);
    b.resize(spec.size);
    b.SetAutoSize(spec.autoSize);
    if (!spec.caption.isEmpty()) {
        b.setFont(spec.font);
        b.SetText(spec.caption);
        b.SetShowText(true);
        b.SetFontColor(spec.color);
        b.SetDownCaptionColor(spec.downColor.isValid() ? spec.downColor : spec.color);
        b.SetLinkStyle(spec.linkStyle);
    }
    // Drive the button into the state the way the mouse and the windows do.
    const QPointF centre(spec.size.width() / 2.0, spec.size.height() / 2.0);
    switch (s) {
    case TShotState::Normal:
        break;
    case TShotState::Hover: {
        QEnterEvent enter(centre, centre, centre);
        send(b, enter);
        break;
    }
    case TShotState::Pressed: {
        QEnterEvent enter(centre, centre, centre);
        send(b, enter);
        // The hover is painted before the press arrives, as on screen (a link keeps its underline).
        QImage hovered(b.size(), QImage::Format_ARGB32_Premultiplied);
        b.render(&hovered, QPoint(), QRegion(), QWidget::DrawChildren);
        QMouseEvent press(QEvent::MouseButtonPress, centre, centre, centre, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        send(b, press);
        break;
    }
    case TShotState::Selected:
        b.SetSelect(true);
        break;
    case TShotState::Down:
        b.SetDown(true);
        break;
    }
    // A first render lets AutoSize settle the size; the second one is the picture.
    QImage probe(b.size(), QImage::Format_ARGB32_Premultiplied);
    probe.fill(Qt::transparent);
    b.render(&probe, QPoint(), QRegion(), QWidget::DrawChildren);
    QImage out(b.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    b.render(&out, QPoint(), QRegion(), QWidget::DrawChildren);
    return out;
}

} // namespace gallery
