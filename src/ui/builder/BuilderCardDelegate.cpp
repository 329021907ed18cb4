/*
 * Paints deck-builder card rows from item data roles and fixes their height. paint fills a row
 * band whose colour prefers a rule problem over selection, and selection over hover. It then draws
 * a round gem with the cost ("?" when negative) and the name in RarityColour, elided to fit. Last
 * comes the RightTextRole text, right-aligned, when it is present. sizeHint keeps the base width
 * but forces RowHeight, so every row is equally tall.
 */
#include "BuilderCardDelegate.h"

#include "ManaCurveStrip.h"
#include "TextLabel.h"

#include <QPainter>

QColor TBuilderCardDelegate::RarityColour(int rarity)
{
    switch (rarity) {
    case 0:
        return QColor(0xD8, 0xD8, 0xD8); // free
    case 1:
        return QColor(0xFF, 0xFF, 0xFF); // common
    case 2:
        return QColor(0x4F, 0xA8, 0xFF); // rare
    case 3:
        return QColor(0xC6, 0x6C, 0xFF); // epic
    case 4:
        return QColor(0xFF, 0x9C, 0x1A); // legendary
    default:
        // Any other value, including -1 for an unknown card, gets grey.
        return QColor(0x9A, 0x9A, 0x9A);
    }
}

void TBuilderCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    // The 2-pixel side and 1-pixel top and bottom insets leave a visible gap between neighbouring
    // rows.
    const QRect row = option.rect.adjusted(2, 1, -2, -1);
    const bool selected = option.state & QStyle::State_Selected;
    const bool hovered = option.state & QStyle::State_MouseOver;
    QColor fill = TManaCurveStrip::PageColour;
    if (index.data(ProblemRole).toBool())
        fill = QColor(0x8A, 0x1C, 0x1C);
    else if (selected)
        fill = QColor(0x6B, 0x3A, 0x22);
    else if (hovered)
        fill = QColor(0x52, 0x2C, 0x1C);
    painter->fillRect(row, fill);
    painter->setPen(TManaCurveStrip::RimColour);
    painter->drawLine(row.bottomLeft(), row.bottomRight());

    // The mana gem.
    painter->setRenderHint(QPainter::Antialiasing);
    // The gem is a square 6 pixels smaller than the band: a 28-pixel row becomes a 26-pixel band
    // after the inset, giving a 20x20 gem 3 pixels below the band top.
    const QRect gem(row.left() + 4, row.top() + 3, row.height() - 6, row.height() - 6);
    painter->setBrush(QColor(0x1E, 0x5E, 0xC8));
    painter->setPen(QPen(TManaCurveStrip::RimColour, 1));
    painter->drawEllipse(gem);
    const int cost = index.data(CostRole).toInt();
    QFont font = TTextLabel::YaHei(10);
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(gem, Qt::AlignCenter, cost < 0 ? QStringLiteral("?") : QString::number(cost));

    const QString right = index.data(RightTextRole).toString();
    // A fixed 78-pixel column holds the right text. The name gets what is left: a 300-pixel band
    // gives 300 - 20 - 16 - 78 = 186 pixels.
    const int rightWidth = right.isEmpty() ? 0 : 78;
    const QRect name(gem.right() + 8, row.top(), row.width() - gem.width() - 16 - rightWidth, row.height());
    painter->setFont(TTextLabel::YaHei(10));
    painter->setPen(RarityColour(index.data(RarityRole).toInt()));
    painter->drawText(
        name, Qt::AlignLeft | Qt::AlignVCenter,
        painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, name.width()));
    if (rightWidth > 0) {
        painter->setPen(TManaCurveStrip::TextColour);
        painter->drawText(QRect(row.right() - rightWidth - 4, row.top(), rightWidth, row.height()),
                          Qt::AlignRight | Qt::AlignVCenter, right);
    }
    painter->restore();
}

QSize TBuilderCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), RowHeight);
}
