/*
 * A search result row that paints its own single line of text on top of what the list row paints.
 * The Set methods keep a card or a deck in a variant, and Card, Deck and HasRecord read it back.
 * An article keeps no record, only its tag and tag string. A left-button press or double click is
 * passed on as the row's own signal, which carries the row.
 */
#include "SearchRow.h"

#include "TextLabel.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

TSearchRow::TSearchRow(QWidget* parent) : TListRow(QLatin1String(TemplateName), parent)
{
    setCursor(Qt::PointingHandCursor);
    // The width matches the search window's design width of 269. The height is the list's item
    // height.
    resize(269, RowHeight);
}

TSearchRow::~TSearchRow() = default;

QFont TSearchRow::TextFont()
{
    return TTextLabel::YaHei(13);
}

// The text font completed from the row's own, as a label's font is from its parent.
QFont TSearchRow::ResolvedFont() const
{
    return TextFont().resolve(font());
}

void TSearchRow::SetCard(const TCardInfoRec& card)
{
    FRecord = card;
    SetText(card.m_cn);
}

void TSearchRow::SetArticle(const TVGIData& article)
{
    // An article row holds monostate, so HasRecord is false and Card and Deck return null for it.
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
    update();
}

QString TSearchRow::ShownText() const
{
    QString line = Text();
    // Newlines become spaces, so a caption of several lines still draws as one line.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Room for the text is the row width minus the left margin, never below 0. At 269 px that
    // leaves 264 px before the ellipsis.
    return QFontMetrics(ResolvedFont()).elidedText(line, Qt::ElideRight, qMax(0, width() - TextMarginLeft));
}

void TSearchRow::mousePressEvent(QMouseEvent* event)
{
    // The list row's own press handling still runs before the signal goes out.
    TListRow::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT pressed(this);
}

void TSearchRow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A left double click is taken here and does not reach the list row. Other buttons are handled
    // by the base class.
    if (event->button() == Qt::LeftButton) {
        event->accept();
        Q_EMIT doubleClicked(this);
        return;
    }
    TListRow::mouseDoubleClickEvent(event);
}

void TSearchRow::paintEvent(QPaintEvent* event)
{
    TListRow::paintEvent(event);
    // The base painting still runs for a row without text, but nothing is drawn over it.
    if (Text().isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setFont(ResolvedFont());
    painter.drawText(rect().adjusted(TextMarginLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     ShownText());
}
