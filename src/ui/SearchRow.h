#pragma once

#include "ContentRecords.h"
#include "ListRow.h"

#include <variant>

class TTextLabel;

// A row of the search window's lists: one line of text over the row. It owns what the row
// stands for: a card, an article (its type as the row's tag, its page name as the tag string)
// or a collected deck.
class TSearchRow : public TListRow
{
    Q_OBJECT

public:
    static constexpr const char* TemplateName = "listboxitem_search";
    static constexpr int RowHeight = 25;

    explicit TSearchRow(QWidget* parent = nullptr);
    ~TSearchRow() override;

    void SetCard(const TCardInfoRec& card);
    void SetArticle(const TVGIData& article);
    void SetDeck(const TUserCardGroupData& deck);

    // The record, or null when the row holds another kind.
    const TCardInfoRec* Card() const { return std::get_if<TCardInfoRec>(&FRecord); }
    const TUserCardGroupData* Deck() const { return std::get_if<TUserCardGroupData>(&FRecord); }
    QString TagString() const { return FTagString; }

    void ApplyStyle() override;
    bool HasRecord() const override { return !std::holds_alternative<std::monostate>(FRecord); }

Q_SIGNALS:
    // The left button went down on the row (the article list acts on the press).
    void pressed(TSearchRow* row);
    void doubleClicked(TSearchRow* row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::variant<std::monostate, TCardInfoRec, TUserCardGroupData> FRecord;
    QString FTagString;
    TTextLabel* FText = nullptr;
};
