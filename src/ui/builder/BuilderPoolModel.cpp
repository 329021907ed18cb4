/*
 * Exposes search results as list rows. SetSearch installs a search and empties the rows;
 * SetResults replaces the index list. Both wrap the change in a model reset, so views read
 * everything again. Each row holds only an index into the search's table. data looks the card up
 * on each call through CardAt and returns an empty QVariant for rows out of range or before any
 * search.
 */
#include "BuilderPoolModel.h"

#include "BuilderCardDelegate.h"

#include <QTextDocument>

void TBuilderPoolModel::SetSearch(std::shared_ptr<const TCardSearch> search)
{
    beginResetModel();
    FSearch = std::move(search);
    FIndexes.clear();
    endResetModel();
}

void TBuilderPoolModel::SetResults(QList<int> indexes)
{
    beginResetModel();
    FIndexes = std::move(indexes);
    endResetModel();
}

const TCardTable::TCard* TBuilderPoolModel::CardAt(int row) const
{
    if (!FSearch || row < 0 || row >= FIndexes.size())
        return nullptr;
    // The stored value is a position in the table's card list, not a dbfId.
    return &FSearch->Table().Cards().at(FIndexes.at(row));
}

int TBuilderPoolModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FIndexes.size());
}

QString TBuilderPoolModel::ClassMark(quint16 classes)
{
    // More than one class bit gives the mark for several classes; otherwise the bits are cast to
    // one class, and the first character of its name is the mark.
    if (qPopulationCount(classes) > 1)
        return QStringLiteral("多");
    return TCardTable::ClassNameCn(TCardTable::TClass(classes)).left(1);
}

QVariant TBuilderPoolModel::data(const QModelIndex& index, int role) const
{
    const TCardTable::TCard* card = CardAt(index.row());
    if (!card)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return card->cn;
    case Qt::ToolTipRole:
        // The table's texts come from the network: shown as text, never read as markup.
        return Qt::convertFromPlainText(card->en.isEmpty() ? card->text : card->en + QLatin1Char('\n') + card->text);
    case TBuilderCardDelegate::CostRole:
        return card->cost;
    case TBuilderCardDelegate::RarityRole:
        return int(card->rarity);
    case TBuilderCardDelegate::DbfRole:
        return card->dbfId;
    case TBuilderCardDelegate::RightTextRole: {
        QString stats;
        // Stats appear when either value is non-negative, with a negative one shown as 0: attack 3
        // and health -1 give "3/0". With both negative, only the mark and two spaces remain.
        if (card->attack >= 0 || card->health >= 0)
            stats = QStringLiteral("%1/%2").arg(qMax(card->attack, 0)).arg(qMax(card->health, 0));
        return QString(ClassMark(card->classes) + QStringLiteral("  ") + stats);
    }
    default:
        return QVariant();
    }
}
