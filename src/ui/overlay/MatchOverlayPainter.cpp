/*
 * Paints the match overlay's two strips, the player's deck and the opponent, onto a QPainter the
 * caller owns, using the rectangles and row limits of a TOverlayPlacement layout. Each strip is a
 * Frame (body fill, header with the title, footer text) followed by fixed-height rows placed by
 * RowRect. Each row has a narrow left column, a name cut to fit and a right column. DeckRows and
 * OpponentRows count the rows a whole view would need, while Deck and Opponent stop at the rows
 * the layout allows. Sizes are design pixels multiplied by the layout's scale.
 */
#include "MatchOverlayPainter.h"

#include "TextLabel.h"

#include <QPainter>

#include <cmath>

namespace {

// The match page's colours.
const QColor HeaderFill = QColor::fromRgba(0xFFF6DCB5);
const QColor BodyFill = QColor::fromRgba(0xFF4E1F19);
const QColor TitleText = QColor::fromRgba(0xFF5C1E10);
const QColor BodyText = QColor::fromRgba(0xFFF6DCB5);
const QColor CountText = QColor::fromRgba(0xFFFF975F);
const QColor DimText = QColor::fromRgba(0xFF8A6A5A);
const QColor LitFill = QColor(255, 226, 180, 60);

// Rounds a scaled design size and never returns less than 1: px(6, 0.1) is 1 and px(13, 1.5) is
// 20.
int px(double design, double scale)
{
    return std::max(1, int(std::lround(design * scale)));
}

QString handMark(const TMatchView::THandCard& card)
{
    // Turn 0 stands for the starting hand.
    QString text = card.turn == 0 ? QStringLiteral("起手") : QStringLiteral("第%1回合").arg(card.turn);
    if (card.fromMulligan)
        text += QStringLiteral(" 换来");
    if (card.mulligan)
        text += QStringLiteral(" 曾换掉");
    return text;
}

} // namespace

// With opaque set the alpha is 255; otherwise a percentage maps to 0–255, so 60 gives 153, and the
// clamp turns 150 (382) into 255.
TMatchOverlayPainter::TMatchOverlayPainter(QPainter& painter, const TOverlayPlacement::TLayout& layout, bool opaque,
                                           int opacity)
    : FPainter(painter), FLayout(layout), FAlpha(opaque ? 255 : std::clamp(opacity * 255 / 100, 0, 255))
{
}

int TMatchOverlayPainter::DeckRows(const TMatchView& view)
{
    return int(view.rows.size() + view.added.size());
}

int TMatchOverlayPainter::OpponentRows(const TMatchView& view)
{
    // The hand, a line between, then the cards played.
    return int(view.opponentHand.size() + 1 + view.opponentPlayed.size());
}

QRect TMatchOverlayPainter::RowRect(const QRect& strip, int index) const
{
    // Rows start below the header: with a header of 30 and rows of 20, index 2 starts at top + 70.
    return QRect(strip.left(), strip.top() + FLayout.headerHeight + index * FLayout.rowHeight, strip.width(),
                 FLayout.rowHeight);
}

void TMatchOverlayPainter::Frame(const QRect& strip, const QString& title, const QString& foot)
{
    QColor body = BodyFill;
    body.setAlpha(FAlpha);
    FPainter.fillRect(strip, body);
    const QRect head(strip.left(), strip.top(), strip.width(), FLayout.headerHeight);
    QColor headFill = HeaderFill;
    // The header is never fainter than alpha 200, however faint the body is.
    headFill.setAlpha(std::max(FAlpha, 200));
    FPainter.fillRect(head, headFill);
    const int pad = px(6, FLayout.scale);
    FPainter.setFont(TTextLabel::YaHei(px(14, FLayout.scale), true));
    FPainter.setPen(TitleText);
    FPainter.drawText(head.adjusted(pad, 0, -pad, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      FPainter.fontMetrics().elidedText(title, Qt::ElideRight, head.width() - 2 * pad));
    // QRect's bottom() is inclusive, so bottom() + 1 is the first line past the strip and the
    // footer takes its last headerHeight pixels. The footer has no fill of its own and is drawn
    // over the body.
    const QRect footRect(strip.left(), strip.bottom() + 1 - FLayout.headerHeight, strip.width(), FLayout.headerHeight);
    FPainter.setFont(TTextLabel::YaHei(px(12, FLayout.scale)));
    FPainter.setPen(BodyText);
    FPainter.drawText(footRect.adjusted(pad, 0, -pad, 0), Qt::AlignVCenter | Qt::AlignLeft, foot);
}

void TMatchOverlayPainter::Row(const QRect& strip, int index, const QString& left, const QString& text,
                               const QString& right, bool dim, bool lit)
{
    const QRect row = RowRect(strip, index);
    if (lit)
        FPainter.fillRect(row, LitFill);
    const int pad = px(6, FLayout.scale);
    const int gem = px(26, FLayout.scale);
    const int count = px(34, FLayout.scale);
    FPainter.setFont(TTextLabel::YaHei(px(13, FLayout.scale), true));
    FPainter.setPen(dim ? DimText : CountText);
    FPainter.drawText(QRect(row.left() + pad, row.top(), gem, row.height()), Qt::AlignCenter, left);
    FPainter.setPen(dim ? DimText : Qt::white);
    FPainter.setFont(TTextLabel::YaHei(px(13, FLayout.scale)));
    // The name takes what is left after three pads, the left column and the count column.
    const QRect name(row.left() + pad + gem + pad, row.top(), row.width() - 3 * pad - gem - count, row.height());
    FPainter.drawText(name, Qt::AlignVCenter | Qt::AlignLeft,
                      FPainter.fontMetrics().elidedText(text, Qt::ElideRight, name.width()));
    FPainter.setPen(dim ? DimText : CountText);
    FPainter.drawText(QRect(row.right() - pad - count, row.top(), count, row.height()),
                      Qt::AlignVCenter | Qt::AlignRight, right);
}

void TMatchOverlayPainter::Deck(const TMatchView& view)
{
    const QRect strip = FLayout.deck;
    // The chance starts from the first deck row's, or 0 without rows, and becomes the highest
    // among the deck rows; added cards are not counted.
    const double next = view.rows.isEmpty() ? 0 : view.rows.first().drawChance;
    double best = next;
    for (const TMatchView::TRow& row : view.rows)
        best = std::max(best, row.drawChance);
    Frame(strip, view.deckName.isEmpty() ? QStringLiteral("我的牌库") : view.deckName,
          QStringLiteral("剩余 %1 张  下一张最高 %2%").arg(view.left).arg(std::lround(best * 100)));
    int index = 0;
    const auto rows = view.rows + view.added;
    for (const TMatchView::TRow& row : rows) {
        // Rows past the layout's limit are not drawn.
        if (index >= FLayout.deckRows)
            break;
        // A negative cost leaves the left column blank. A row is dimmed when no copies are left
        // and lit when drawn this turn.
        Row(strip, index++, row.cost >= 0 ? QString::number(row.cost) : QString(), row.name,
            QStringLiteral("×%1").arg(row.left), row.left == 0, row.drawnThisTurn);
    }
}

void TMatchOverlayPainter::Opponent(const TMatchView& view)
{
    const QRect strip = FLayout.opponent;
    Frame(strip, QStringLiteral("对手"),
          QStringLiteral("手牌 %1 张  已出 %2 张").arg(view.opponentHand.size()).arg(view.opponentPlayed.size()));
    int index = 0;
    for (qsizetype i = 0; i < view.opponentHand.size() && index < FLayout.opponentRows; ++i)
        Row(strip, index++, QString(), handMark(view.opponentHand[i]), QString(), false, false);
    // The separator takes a row only when there is room left for it.
    if (index < FLayout.opponentRows)
        ++index; // the line between the hand and the cards played
    // The latest plays are the ones that fit.
    const qsizetype room = FLayout.opponentRows - index;
    // With 10 rows, a hand of 3 and the separator, room is 6, so 9 plays start at index 3. When
    // room is 0 the start is the end and nothing is drawn.
    for (qsizetype i = std::max<qsizetype>(0, view.opponentPlayed.size() - room); i < view.opponentPlayed.size(); ++i) {
        const TMatchView::TPlayed& played = view.opponentPlayed[i];
        // The turn goes in the left column as "T" plus its number; a card with no name shows as
        // "（未知）".
        Row(strip, index++, QStringLiteral("T%1").arg(played.turn),
            played.name.isEmpty() ? QStringLiteral("（未知）") : played.name, QString(), false, false);
    }
}
