/*
 * Draws the deck's mana curve and answers its tooltips from one set of geometry helpers. SlotRect
 * places each cost bucket's column, and BarRect stands a bar on the base line with a height scaled
 * to the largest bucket. CountRect and LabelRect put the copy count above the bar and the cost
 * label below it. paintEvent and the tooltip code share these helpers, so the tooltip areas match
 * what is drawn. SetCurve replaces the data and schedules a repaint.
 */
#include "ManaCurveStrip.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

namespace {

// Eight slots of 33 pixels end at x 279, one pixel inside the 280-pixel strip.
constexpr int FirstSlotX = 15; // the 264 pixels of the slots centred in the list's 266 from x 14
constexpr int SlotWidth = 33;
constexpr int BarWidth = 21;
constexpr int CountHeight = 10;
constexpr int MinBarHeight = 2;

} // namespace

const QColor TManaCurveStrip::PageColour = QColor::fromRgba(0xFF4E1F19);
const QColor TManaCurveStrip::BarColour = QColor::fromRgba(0xFFB83A22);
const QColor TManaCurveStrip::RimColour = QColor::fromRgba(0xFFD8AE6A);
const QColor TManaCurveStrip::TextColour = QColor::fromRgba(0xFFD7B27B);

TManaCurveStrip::TManaCurveStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ManaCurveStrip"));
    setFixedSize(StripWidth, StripHeight);
    // The opaque flag holds because paintEvent fills the whole strip before it draws anything
    // else.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TManaCurveStrip::SetCurve(const TManaCurve& curve)
{
    FCurve = curve;
    update();
}

QRect TManaCurveStrip::SlotRect(int bucket)
{
    return QRect(FirstSlotX + bucket * SlotWidth, 0, SlotWidth, StripHeight);
}

int TManaCurveStrip::BarHeight(qint64 copies, qint64 maxCopies)
{
    // No copies gives a height of 0, so no bar is drawn, but the count is still written.
    if (copies <= 0 || maxCopies <= 0)
        return 0;
    // Rounds to the nearest pixel. Example: 3 copies with a maximum of 8 gives (96 + 8) / 16 = 6.
    // One copy with a maximum of 20 gives (32 + 20) / 40 = 1, which is raised to 2. The fullest
    // bucket always gets exactly 16.
    const qint64 scaled = (copies * MaxBarHeight * 2 + maxCopies) / (maxCopies * 2); // rounded
    return int(std::clamp<qint64>(scaled, MinBarHeight, MaxBarHeight));
}

QRect TManaCurveStrip::BarRect(int bucket) const
{
    const int height = BarHeight(FCurve.Copies(bucket), FCurve.MaxCopies());
    const QRect slot = SlotRect(bucket);
    // A 6-pixel gap on each side centres the bar in its slot. The bar's last row is BaseLineY - 1,
    // so it stands right on the base line.
    return QRect(slot.x() + (SlotWidth - BarWidth) / 2, BaseLineY - height, BarWidth, height);
}

QRect TManaCurveStrip::CountRect(int bucket) const
{
    // For a zero-height bar, top is BaseLineY, so the count spans rows 17 to 26 just above the
    // line. The tallest bar puts its count at row 1.
    return QRect(SlotRect(bucket).x(), BarRect(bucket).top() - 1 - CountHeight, SlotWidth, CountHeight);
}

QRect TManaCurveStrip::LabelRect(int bucket)
{
    return QRect(SlotRect(bucket).x(), BaseLineY + 1, SlotWidth, StripHeight - BaseLineY - 1);
}

QFont TManaCurveStrip::CountFont()
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(10);
    font.setBold(true);
    return font;
}

QFont TManaCurveStrip::LabelFont()
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(10);
    return font;
}

int TManaCurveStrip::BucketAt(const QPoint& point)
{
    if (point.y() < 0 || point.y() >= StripHeight || point.x() < FirstSlotX)
        return -1;
    // Example: x 15 to 47 is bucket 0 and x 48 is bucket 1. From x 279 on the division gives 8,
    // which is rejected.
    const int bucket = (point.x() - FirstSlotX) / SlotWidth;
    return bucket < TManaCurve::BucketCount ? bucket : -1;
}

QString TManaCurveStrip::ToolTipAt(const QPoint& point) const
{
    const int bucket = BucketAt(point);
    return bucket < 0 ? QString() : FCurve.NamesText(bucket);
}

bool TManaCurveStrip::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = ToolTipAt(help->pos());
    // With no text, any tip already showing is hidden and the event is ignored.
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        // The tip stays while the pointer is over the same bar, and changes with the bar. Card
        // names come from the card table: shown as text, never as markup.
        QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap), this,
                           SlotRect(BucketAt(help->pos())));
    }
    return true;
}

void TManaCurveStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), PageColour);
    // A single base line runs under all eight slots.
    p.fillRect(QRect(FirstSlotX, BaseLineY, SlotWidth * TManaCurve::BucketCount, 1), RimColour);
    for (int bucket = 0; bucket < TManaCurve::BucketCount; ++bucket) {
        const QRect bar = BarRect(bucket);
        if (bar.height() > 0) {
            p.fillRect(bar, RimColour);
            // The inset leaves a one-pixel rim on the left, top and right, while the bottom stays
            // flush with the base line.
            p.fillRect(bar.adjusted(1, 1, -1, 0), BarColour);
        }
        const qint64 copies = FCurve.Copies(bucket);
        // Empty buckets write their zero in a darker tone.
        p.setPen(copies > 0 ? TextColour : TextColour.darker(170));
        p.setFont(CountFont());
        p.drawText(CountRect(bucket), Qt::AlignHCenter | Qt::AlignBottom, QString::number(copies));
        p.setPen(TextColour.darker(130));
        p.setFont(LabelFont());
        p.drawText(LabelRect(bucket), Qt::AlignHCenter | Qt::AlignVCenter, TManaCurve::BucketLabel(bucket));
    }
}
