#pragma once

#include "CardSearch.h"

#include <QAbstractListModel>

#include <memory>

// The deck builder's card pool: the cards a search found, in its order, as rows for
// TBuilderCardDelegate. Holds indexes only; the table answers every row as it is painted. The
// tooltip (English name and text) is plain text made safe for the tooltip's rich text.
class TBuilderPoolModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void SetSearch(std::shared_ptr<const TCardSearch> search);
    void SetResults(QList<int> indexes);
    // The card of a row; null outside.
    const TCardTable::TCard* CardAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // "法" for a mage card, "中" for a neutral one, "多" for a card of several classes.
    static QString ClassMark(quint16 classes);

private:
    std::shared_ptr<const TCardSearch> FSearch;
    QList<int> FIndexes;
};
