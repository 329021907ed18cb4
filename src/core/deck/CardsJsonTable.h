#pragma once

#include "MatchCards.h"

#include <QString>

#include <memory>

class TCardTable;

// The site's card table (TCardTable: "cards-all.json" or the kept copy of the deck builder) as
// the match page's card names, read on the first question (most runs never ask). A file that is
// missing or unreadable gives an empty table: the page then shows the card ids.
class TCardsJsonTable : public TMatchCards
{
public:
    explicit TCardsJsonTable(const QString& path);
    ~TCardsJsonTable() override;

    qsizetype Size() const;

    QString Name(const QString& cardId) const override;
    int Cost(const QString& cardId) const override;
    QString CardIdOfDbf(qint64 dbfId) const override;

private:
    const TCardTable* table() const;

    QString FPath;
    mutable bool FRead = false;
    mutable std::shared_ptr<const TCardTable> FTable;
};
