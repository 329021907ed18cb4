/*
 * Builds the match page on first use and paints it from the TMatchView it is handed. EnsureBuilt
 * makes the head, list and foot the first time any part is asked for, and CodeEdit adds the
 * deck-code box on first show. ShowView stores a new view, and Refresh paints it once through
 * FillRows and FillTexts. FShown records that the parts already show FView, so further calls
 * change nothing until ShowView or EnsureBuilt clears it. The state line depends on the label's
 * width, so FittedState runs again on every resize and on every refused code.
 */
#include "uMatch.h"

#include "BitmapStateButton.h"
#include "CardRow.h"
#include "LayoutTable.h"
#include "ListBox.h"
#include "SkinWidgets.h"
#include "TextLabel.h"

#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPalette>

#include <array>

namespace {

// Each entry is an object name with a rectangle that TLayoutTable::Apply gives the child of that
// name. The table is applied again on resize and after the code box is made, so a part made later
// also gets its place.
const std::array<TLayoutEntry, 9> Layout = {{
    {"lyt_MatchHead", 0, 0, 280, 80},
    {"lbl_MatchTitle", 8, 8, 180, 22},
    {"btn_MatchHistory", 192, 7, 84, 25},
    {"lbl_MatchState", 8, 33, 264, 20},
    {"lbl_MatchRecord", 8, 55, 264, 18},
    {"lst_MatchDeck", 14, 84, 266, -170},
    {"lyt_MatchFoot", 0, -146, 280, 146},
    {"lbl_Opponent", 8, 4, 264, 106},
    {"edt_DeckCode", 8, 114, 264, 26},
}};

const QColor HeaderFill = QColor::fromRgba(0xFFF6DCB5);
const QColor FootFill = QColor::fromRgba(0xFF4E1F19);
const QColor TitleText = QColor::fromRgba(0xFF5C1E10);
const QColor FootText = QColor::fromRgba(0xFFF6DCB5);
const QColor RecordColour = QColor::fromRgba(0xFF8A4A2A);
const QColor ButtonText = QColor::fromRgba(0xFFFFE3EB);
constexpr qreal NoneLeftOpacity = 0.4;

// Used for the head and the foot: the palette colour plus autoFillBackground makes the panel paint
// its own solid background.
QWidget* filledPanel(const QString& name, const QColor& fill, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, fill);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    return panel;
}

QString percent(double chance)
{
    // Turns a chance from 0 to 1 into a whole percent: 0.333 gives "33%".
    return QStringLiteral("%1%").arg(qRound(chance * 100));
}

} // namespace

TMatchPage::TMatchPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tbtm_Match"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, FootFill);
    setPalette(palette);
    setAutoFillBackground(true);
}

TMatchPage::~TMatchPage() = default;

// The parts are made when the page first shows (or a test asks for one): most players never open
// it, and its list would otherwise be built at start and refilled during every game.
void TMatchPage::EnsureBuilt() const
{
    if (lst_MatchDeck)
        return;
    // The accessors are const but build on demand, so building has to go through a non-const
    // pointer.
    auto* self = const_cast<TMatchPage*>(this);
    self->Build();
    TLayoutTable::Apply(self, Layout);
    // Made on a page already showing, they show of their own only once shown themselves.
    if (isVisible()) {
        // Only direct children need this; the labels inside the head and the foot show along with
        // their panel.
        for (QWidget* part : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            part->show();
    }
    // A ShowView that came before the build stored its view, but Refresh returned early; clearing
    // FShown makes this Refresh paint that view.
    self->FShown = false;
    self->Refresh();
}

TListBox* TMatchPage::DeckList() const
{
    EnsureBuilt();
    return lst_MatchDeck;
}

TTextLabel* TMatchPage::StateLabel() const
{
    EnsureBuilt();
    return lbl_MatchState;
}

TTextLabel* TMatchPage::OpponentLabel() const
{
    EnsureBuilt();
    return lbl_Opponent;
}

void TMatchPage::Build()
{
    lyt_MatchHead = filledPanel(QStringLiteral("lyt_MatchHead"), HeaderFill, this);
    lbl_MatchTitle =
        new TTextLabel(QStringLiteral("lbl_MatchTitle"), TTextLabel::YaHei(18, true), TitleText, lyt_MatchHead);
    lbl_MatchTitle->SetTrimming(TTextLabel::TTrimming::Character);
    lbl_MatchState = new TTextLabel(QStringLiteral("lbl_MatchState"), TTextLabel::YaHei(13), TitleText, lyt_MatchHead);
    lbl_MatchState->SetTrimming(TTextLabel::TTrimming::Character);
    lbl_MatchRecord =
        new TTextLabel(QStringLiteral("lbl_MatchRecord"), TTextLabel::YaHei(12), RecordColour, lyt_MatchHead);
    lbl_MatchRecord->SetTrimming(TTextLabel::TTrimming::Character);
    // FRecord may have been set by ShowRecord before the parts existed; it is applied here.
    lbl_MatchRecord->SetText(FRecord);
    btn_MatchHistory = SkinWidgets::CaptionButton(lyt_MatchHead, QStringLiteral("btn_MatchHistory"),
                                                  QStringLiteral(":/skin/detail/btn_collect.png"),
                                                  QStringLiteral("对战记录"), TTextLabel::YaHei(14), ButtonText);
    connect(btn_MatchHistory, &TBitmapStateButton::clicked, this, &TMatchPage::historyRequested);

    lst_MatchDeck = new TListBox(TListBox::TLook::Dark, this);
    lst_MatchDeck->setObjectName(QStringLiteral("lst_MatchDeck"));
    // The rows are TCardRow widgets, so the list uses their height.
    lst_MatchDeck->SetItemHeight(TCardRow::RowHeight);
    lst_MatchDeck->setFocusPolicy(Qt::NoFocus);

    lyt_MatchFoot = filledPanel(QStringLiteral("lyt_MatchFoot"), FootFill, this);
    lbl_Opponent = new TTextLabel(QStringLiteral("lbl_Opponent"), TTextLabel::YaHei(12), FootText, lyt_MatchFoot);
    lbl_Opponent->SetWordWrap(true);
    lbl_Opponent->SetAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// The code box is made when the page first shows (or is asked for): a line edit lays out its text
// as it is made, which loads the font database, and the page is not on the screen at start.
QLineEdit* TMatchPage::CodeEdit() const
{
    if (edt_DeckCode)
        return edt_DeckCode;
    EnsureBuilt();
    auto* self = const_cast<TMatchPage*>(this);
    QLineEdit* edit = new QLineEdit(lyt_MatchFoot);
    self->edt_DeckCode = edit;
    edit->setObjectName(QStringLiteral("edt_DeckCode"));
    edit->setPlaceholderText(QStringLiteral("粘贴卡组代码，回车记牌用这套"));
    edit->setFont(TTextLabel::YaHei(12));
    // Only a click gives it the keyboard: the page never takes it from the game by itself.
    edit->setFocusPolicy(Qt::ClickFocus);
    // FCodeRefused is cleared before the emit. A receiver connected directly that refuses the code
    // calls RefuseCode during the emit, which sets it again, so the check afterwards tells a
    // refusal from an acceptance. A receiver that answers later leaves it empty, and the box is
    // cleared.
    connect(edit, &QLineEdit::returnPressed, self, [self, edit] {
        const QString code = edit->text().trimmed();
        // A blank or whitespace-only entry is ignored and nothing is emitted.
        if (code.isEmpty())
            return;
        self->FCodeRefused.clear();
        Q_EMIT self->deckCodeEntered(code);
        // Taken: the box empties for the next one. Refused: the text stays, selected, and the
        // state line says why.
        if (self->FCodeRefused.isEmpty())
            edit->clear();
        else
            edit->selectAll();
    });
    // Applied again so the new box gets its rectangle from the table.
    TLayoutTable::Apply(self, Layout);
    if (lyt_MatchFoot->isVisible())
        edit->show();
    return edit;
}

void TMatchPage::showEvent(QShowEvent* event)
{
    // Everything is built on the first show. After that the call returns at once, and the record
    // line is asked for on every show.
    CodeEdit();
    QWidget::showEvent(event);
    Q_EMIT recordWanted();
}

void TMatchPage::ShowRecord(const QString& text)
{
    FRecord = text;
    if (lbl_MatchRecord)
        lbl_MatchRecord->SetText(text);
}

QString TMatchPage::RecordText(int deckWon, int deckLost, int todayWon, int todayLost, bool hasDeck)
{
    const auto rate = [](int won, int lost) {
        // Returns "—" when no games were played; otherwise a rounded share, so 2 won and 1 lost
        // gives "67%".
        return won + lost == 0 ? QStringLiteral("—") : QStringLiteral("%1%").arg(qRound(100.0 * won / (won + lost)));
    };
    const QString today = QStringLiteral("今日 %1胜%2负").arg(todayWon).arg(todayLost);
    if (!hasDeck)
        return today;
    // RecordText(3, 1, 2, 0, true) gives "本套本赛季 3胜1负 胜率 75% · 今日 2胜0负"; the two-string arg fills
    // %3 and %4 together.
    return QStringLiteral("本套本赛季 %1胜%2负 胜率 %3 · %4")
        .arg(deckWon)
        .arg(deckLost)
        .arg(rate(deckWon, deckLost), today);
}

void TMatchPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width can change how many state parts fit.
    TLayoutTable::Apply(this, Layout);
    if (lbl_MatchState)
        lbl_MatchState->SetText(FittedState());
}

void TMatchPage::ShowView(const TMatchView& view)
{
    // An identical view leaves everything as it is, including a refusal message still shown.
    if (view == FView)
        return;
    FView = view;
    FCodeRefused.clear();
    FShown = false;
    Refresh();
}

void TMatchPage::RefuseCode(const QString& why)
{
    FCodeRefused = why;
    if (lbl_MatchState)
        lbl_MatchState->SetText(FittedState());
}

void TMatchPage::Refresh()
{
    // Does nothing before the build, since EnsureBuilt calls it afterwards, or when the parts
    // already show FView.
    if (!lst_MatchDeck || FShown)
        return;
    FShown = true;
    FillRows();
    FillTexts();
}

void TMatchPage::FillRows()
{
    lst_MatchDeck->BeginUpdate();
    lst_MatchDeck->ClearListBox();
    QList<TListRow*> rows;
    // The deck's own rows come first, followed by the cards added during the game.
    for (const TMatchView::TRow& row : FView.rows + FView.added) {
        auto* cardRow = new TCardRow(TCardRow::TKind::Card);
        TViewCardDetailData record;
        record.m_cs = qMax(0, row.cost);
        // A card drawn this turn gets "▶ " even if it was not in the starting deck; otherwise a
        // card with inDeck 0 gets "+ ".
        const QString mark = row.drawnThisTurn ? QStringLiteral("▶ ")
                             : row.inDeck == 0 ? QStringLiteral("+ ")
                                               : QString();
        record.m_cardname = mark + row.name;
        record.m_cardcount = row.left;
        cardRow->SetRecord(record);
        cardRow->ApplyStyle();
        // The draw chance is only shown for cards that have copies left.
        cardRow->SetNote(row.left > 0 ? percent(row.drawChance) : QString());
        if (row.left == 0) {
            auto* grey = new QGraphicsOpacityEffect(cardRow);
            grey->setOpacity(NoneLeftOpacity);
            cardRow->setGraphicsEffect(grey);
        }
        rows.append(cardRow);
    }
    lst_MatchDeck->AddRows(rows);
    lst_MatchDeck->EndUpdate();
}

QStringList TMatchPage::StateParts(const TMatchView& view)
{
    // A notice replaces all the other parts.
    if (!view.notice.isEmpty())
        return {view.notice};
    if (!view.hasGame)
        return {QStringLiteral("等待对局开始")};
    QStringList parts;
    // A game that is complete but never dealt gives "对局结束" followed by "对局开始，等待发牌".
    if (view.complete)
        parts.append(QStringLiteral("对局结束"));
    if (!view.dealt) {
        parts.append(QStringLiteral("对局开始，等待发牌"));
        return parts;
    }
    parts.append(QStringLiteral("牌库剩余 %1 张").arg(view.left));
    parts.append(QStringLiteral("第 %1 回合").arg(view.turn));
    if (view.spectating)
        parts.append(QStringLiteral("观战"));
    parts.append(QStringLiteral("已抽 %1 张").arg(view.drawn));
    return parts;
}

// The parts that fit the line, in their order of importance; the first is cut if it alone is
// too long.
QString TMatchPage::FittedState() const
{
    // A refusal takes the whole line until the view changes.
    if (!FCodeRefused.isEmpty())
        return FCodeRefused;
    const QStringList parts = StateParts(FView);
    const QFontMetrics metrics(lbl_MatchState->font());
    const int room = lbl_MatchState->width();
    // StateParts always returns at least one part. The first part is kept even when it alone is
    // too wide, and the label trims it by character.
    QString shown = parts.value(0);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString longer = shown + QStringLiteral(" · ") + parts.at(i);
        // The loop stops at the first part that does not fit; later, shorter parts are not tried,
        // which keeps the order of importance.
        if (metrics.horizontalAdvance(longer) > room)
            break;
        shown = longer;
    }
    return shown;
}

void TMatchPage::FillTexts()
{
    lbl_MatchTitle->SetText(FView.deckName.isEmpty() ? QStringLiteral("对局记牌") : FView.deckName);
    lbl_MatchState->SetText(FittedState());

    // The newest first.
    QStringList plays;
    // With 15 plays, first is 3 and the loop takes indices 14 down to 3: the 12 newest, newest
    // first.
    const qsizetype first = qMax<qsizetype>(0, FView.opponentPlayed.size() - MaxOpponentLines);
    for (qsizetype i = FView.opponentPlayed.size() - 1; i >= first; --i) {
        const TMatchView::TPlayed& played = FView.opponentPlayed.at(i);
        plays.append(QStringLiteral("第%1回合 %2").arg(played.turn).arg(played.name));
    }
    if (plays.isEmpty())
        plays.append(QStringLiteral("还没有"));
    lbl_Opponent->SetText(QStringLiteral("对手已打出：") + plays.join(QStringLiteral("；")));
}
