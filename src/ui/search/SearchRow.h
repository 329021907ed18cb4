#pragma once

#include "ContentRecords.h"
#include "ListRow.h"

#include <QFont>

#include <variant>

// A row of the search window's lists: one line of text over the row. It owns what the row
// stands for: a card, an article (its type as the row's tag, its page name as the tag string)
// or a collected deck. The row draws its text itself rather than through a child label: a
// search fills dozens of rows at once, and one widget per row halves what each costs to make,
// style and show.
class TSearchRow : public TListRow
{
    Q_OBJECT

public:
    static constexpr const char* TemplateName = "listboxitem_search";
    static constexpr int RowHeight = 25;
    static constexpr int TextMarginLeft = 5;

    explicit TSearchRow(QWidget* parent = nullptr);
    ~TSearchRow() override;

    void SetCard(const TCardInfoRec& card);
    void SetArticle(const TVGIData& article);
    void SetDeck(const TUserCardGroupData& deck);

    // The record, or null when the row holds another kind.
    const TCardInfoRec* Card() const { return std::get_if<TCardInfoRec>(&FRecord); }
    const TUserCardGroupData* Deck() const { return std::get_if<TUserCardGroupData>(&FRecord); }
    QString TagString() const { return FTagString; }

    // The text as drawn at the current width: one line, cut at a character with an ellipsis.
    QString ShownText() const;
    static QFont TextFont();

    void ApplyStyle() override;
    bool HasRecord() const override { return !std::holds_alternative<std::monostate>(FRecord); }

Q_SIGNALS:
    // The left button went down on the row (the article list acts on the press).
    void pressed(TSearchRow* row);
    void doubleClicked(TSearchRow* row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont ResolvedFont() const;

    std::variant<std::monostate, TCardInfoRec, TUserCardGroupData> FRecord;
    QString FTagString;
};
