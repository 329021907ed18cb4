#pragma once

#include <QStyledItemDelegate>

// Paints a card row of the deck builder in the deck detail's colours: the mana gem with the
// cost, the name in its rarity's colour, and on the right either the class mark with attack and
// health (the pool) or "x2" (the deck). A row whose card breaks a rule has a red band.
class TBuilderCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum TRole {
        CostRole = Qt::UserRole + 1, // int; -1 unknown
        RarityRole,                  // int of TCardTable::TRarity; -1 unknown
        RightTextRole,               // QString
        ProblemRole,                 // bool
        DbfRole,                     // int
    };

    static constexpr int RowHeight = 28;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static QColor RarityColour(int rarity);
};
