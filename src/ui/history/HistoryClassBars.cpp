/*
 * Paints one bar for each entry handed to SetBars, left to right in the order given. Each bar's
 * height is its won share of games, with the integer rate drawn above it and the class's Chinese
 * name and game count drawn below. BarRect holds all the bar geometry, and paintEvent calls it for
 * each bar, so tests of BarRect see exactly what is drawn. SetBars only stores the list and
 * schedules a repaint. Behind the bars, a dashed line at half the bar area marks 50 % and a solid
 * line marks the base.
 */
#include "HistoryClassBars.h"

#include "CardTable.h"
#include "ManaCurveStrip.h"
#include "TextLabel.h"

#include <QPainter>

namespace {

constexpr int Top = 16;    // room for the rate above a full bar
constexpr int Bottom = 30; // room for the class and the games under the bars
// Space before the first bar and between neighbours; each bar is its slot less this gap.
constexpr int Gap = 6;

} // namespace

THistoryClassBars::THistoryClassBars(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HistoryClassBars"));
    setMinimumSize(260, 120);
}

void THistoryClassBars::SetBars(const QList<TBar>& bars)
{
    FBars = bars;
    update();
}

// Exact match on the code; any code not in the table (including "OTHER" and an empty one) gets the
// last, fallback colour.
QColor THistoryClassBars::ClassColour(const QString& classCode)
{
    static const QList<std::pair<QString, QColor>> Colours = {
        {QStringLiteral("DEATHKNIGHT"), QColor(0xC4, 0x1E, 0x3A)},
        {QStringLiteral("DEMONHUNTER"), QColor(0xA3, 0x30, 0xC9)},
        {QStringLiteral("DRUID"), QColor(0xFF, 0x7C, 0x0A)},
        {QStringLiteral("HUNTER"), QColor(0x8C, 0xB8, 0x4A)},
        {QStringLiteral("MAGE"), QColor(0x3F, 0xB3, 0xE0)},
        {QStringLiteral("PALADIN"), QColor(0xE8, 0x8C, 0xBA)},
        {QStringLiteral("PRIEST"), QColor(0xB8, 0xB8, 0xB8)},
        {QStringLiteral("ROGUE"), QColor(0xE0, 0xC8, 0x30)},
        {QStringLiteral("SHAMAN"), QColor(0x00, 0x70, 0xDE)},
        {QStringLiteral("WARLOCK"), QColor(0x87, 0x88, 0xEE)},
        {QStringLiteral("WARRIOR"), QColor(0xC6, 0x9B, 0x6D)},
    };
    for (const auto& [code, colour] : Colours)
        if (code == classCode)
            return colour;
    return QColor(0x8A, 0x7A, 0x66);
}

QRect THistoryClassBars::BarRect(int index) const
{
    // Out of range gives an empty rectangle, which fillRect draws as nothing.
    if (index < 0 || index >= FBars.size())
        return {};
    // Example: width 420 with 5 bars gives (420 - 6) / 5 = 82 px slots and 76 px bars; qMax keeps
    // the slot at least 1 when there are more bars than pixels.
    const int slot = qMax(1, (width() - Gap) / int(FBars.size()));
    const int full = height() - Top - Bottom;
    const TBar& bar = FBars.at(index);
    // Integer maths: a 104 px bar area with 7 won of 10 gives 72 px. A class with games but no
    // wins stays 1 px tall; a class with no games gets height 0.
    const int barHeight = bar.games > 0 ? qMax(1, full * bar.won / bar.games) : 0;
    return QRect(Gap + index * slot, Top + full - barHeight, slot - Gap, barHeight);
}

void THistoryClassBars::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int full = height() - Top - Bottom;
    painter.setPen(QPen(TManaCurveStrip::RimColour, 1, Qt::DashLine));
    painter.drawLine(0, Top + full / 2, width(), Top + full / 2);
    painter.setPen(TManaCurveStrip::RimColour);
    painter.drawLine(0, Top + full, width(), Top + full);
    for (int i = 0; i < FBars.size(); ++i) {
        const TBar& bar = FBars.at(i);
        const QRect r = BarRect(i);
        painter.fillRect(r, ClassColour(bar.classCode));
        painter.setPen(QColor(0x3E, 0x1C, 0x10));
        painter.setFont(TTextLabel::YaHei(10, true));
        // Whole percent, truncated: 2 of 3 shows "66%". No text is drawn when there are no games.
        const QString rate = bar.games > 0 ? QStringLiteral("%1%").arg(100 * bar.won / bar.games) : QString();
        painter.drawText(QRect(r.x() - Gap / 2, r.top() - 14, r.width() + Gap, 13), Qt::AlignCenter, rate);
        painter.setFont(TTextLabel::YaHei(10));
        // A code the card table does not know as a class is labelled 其他.
        const TCardTable::TClass cls = TCardTable::ClassFromName(bar.classCode);
        const QString name = cls == TCardTable::NoClass ? QStringLiteral("其他") : TCardTable::ClassNameCn(cls);
        const QRect under(r.x() - Gap / 2, Top + full + 2, r.width() + Gap, 13);
        painter.drawText(under, Qt::AlignCenter, name);
        painter.drawText(under.translated(0, 13), Qt::AlignCenter, QString::number(bar.games));
    }
}
