/*
 * Shows one search result as a single trimmed line of text and keeps the record it stands for.
 * SetCard and SetDeck store that record. SetArticle stores none, so HasRecord is false, and keeps
 * the article's type as the tag and its remark as the tag string. Presses and double clicks of the
 * left button go out as signals.
 */
#include "SearchRow.h"

#include "TextLabel.h"

#include <QMouseEvent>

TSearchRow::TSearchRow(QWidget* parent) : TListRow(QLatin1String(TemplateName), parent)
{
    setCursor(Qt::PointingHandCursor);
    // 269 wide and RowHeight tall; the label follows every later resize.
    resize(269, RowHeight);
    FText = new TTextLabel(QStringLiteral("text"), TTextLabel::YaHei(13), Qt::black, this);
    FText->SetTrimming(TTextLabel::TTrimming::Character);
    FText->SetMarginLeft(5);
    FText->setGeometry(rect());
}

TSearchRow::~TSearchRow() = default;

void TSearchRow::SetCard(const TCardInfoRec& card)
{
    FRecord = card;
    SetText(card.m_cn);
}

void TSearchRow::SetArticle(const TVGIData& article)
{
    // Drops any earlier card or deck, so Card() and Deck() give null.
    FRecord = std::monostate();
    SetText(article.m_Caption);
    SetTag(article.m_type);
    FTagString = article.m_remark;
}

void TSearchRow::SetDeck(const TUserCardGroupData& deck)
{
    FRecord = deck;
    SetText(deck.m_subject);
}

void TSearchRow::ApplyStyle()
{
    FText->SetText(Text());
}

void TSearchRow::mousePressEvent(QMouseEvent* event)
{
    // The base handles the press first; then the signal goes out for the left button only.
    TListRow::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT pressed(this);
}

void TSearchRow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A left double click is accepted and not passed on; any other button goes to the base.
        event->accept();
        Q_EMIT doubleClicked(this);
        return;
    }
    TListRow::mouseDoubleClickEvent(event);
}

void TSearchRow::resizeEvent(QResizeEvent* event)
{
    TListRow::resizeEvent(event);
    FText->setGeometry(rect());
}
