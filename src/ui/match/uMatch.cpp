#include "uMatch.h"

#include "CardRow.h"
#include "DeckCode.h"
#include "LayoutTable.h"
#include "ListBox.h"
#include "MatchCards.h"
#include "MatchGame.h"
#include "TextLabel.h"

#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPalette>

#include <array>

namespace {

const std::array<TLayoutEntry, 7> Layout = {{
    {"lyt_MatchHead", 0, 0, 280, 60},
    {"lbl_MatchTitle", 8, 8, 264, 22},
    {"lbl_MatchState", 8, 33, 264, 20},
    {"lst_MatchDeck", 14, 64, 266, -150},
    {"lyt_MatchFoot", 0, -146, 280, 146},
    {"lbl_Opponent", 8, 4, 264, 106},
    {"edt_DeckCode", 8, 114, 264, 26},
}};

const QColor HeaderFill = QColor::fromRgba(0xFFF6DCB5);
const QColor FootFill = QColor::fromRgba(0xFF4E1F19);
const QColor TitleText = QColor::fromRgba(0xFF5C1E10);
const QColor FootText = QColor::fromRgba(0xFFF6DCB5);
constexpr qreal NoneLeftOpacity = 0.4;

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
    return QStringLiteral("%1%").arg(qRound(chance * 100));
}

} // namespace

TMatchPage::TMatchPage(const TMatchCards& cards, QWidget* parent) : QWidget(parent), FCards(cards)
{
    setObjectName(QStringLiteral("tbtm_Match"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, FootFill);
    setPalette(palette);
    setAutoFillBackground(true);
    Refresh();
}

TMatchPage::~TMatchPage() = default;

// The parts are made when the page first shows (or a test asks for one): most players never open
// it, and its list would otherwise be built at start and refilled during every game.
void TMatchPage::EnsureBuilt() const
{
    if (lst_MatchDeck)
        return;
    auto* self = const_cast<TMatchPage*>(this);
    self->Build();
    TLayoutTable::Apply(self, Layout);
    // Made on a page already showing, they show of their own only once shown themselves.
    if (isVisible()) {
        for (QWidget* part : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            part->show();
    }
    self->FShownSignature.clear();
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

    lst_MatchDeck = new TListBox(TListBox::TLook::Dark, this);
    lst_MatchDeck->setObjectName(QStringLiteral("lst_MatchDeck"));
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
    connect(edit, &QLineEdit::returnPressed, self, [self, edit] {
        if (self->SetChosenDeckCode(edit->text().trimmed()))
            edit->clear();
        else
            edit->selectAll();
    });
    TLayoutTable::Apply(self, Layout);
    if (lyt_MatchFoot->isVisible())
        edit->show();
    return edit;
}

void TMatchPage::showEvent(QShowEvent* event)
{
    CodeEdit();
    QWidget::showEvent(event);
}

void TMatchPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    TLayoutTable::Apply(this, Layout);
}

void TMatchPage::ShowGame(const TMatchGame* game, bool spectating)
{
    FGame = game;
    FSpectating = spectating;
    Refresh();
}

QList<TCardsLeft::TDeckCard> TMatchPage::DeckOfCode(const QString& code) const
{
    const TDeckCode::TDecoded decoded = TDeckCode::Decode(code);
    QList<TCardsLeft::TDeckCard> deck;
    if (decoded.error != TDeckCode::TDecodeError::None)
        return deck;
    for (const TDeckCode::TCard& card : decoded.deck.cards) {
        const QString id = FCards.CardIdOfDbf(card.id);
        deck.append({id.isEmpty() ? QString::number(card.id) : id, int(card.copies)});
    }
    std::sort(deck.begin(), deck.end(), [this](const TCardsLeft::TDeckCard& a, const TCardsLeft::TDeckCard& b) {
        const int ca = FCards.Cost(a.cardId), cb = FCards.Cost(b.cardId);
        return ca != cb ? ca < cb : NameOf(a.cardId) < NameOf(b.cardId);
    });
    return deck;
}

void TMatchPage::SetLogDeck(const QString& name, const QString& code)
{
    FLogDeckName = name;
    FLogDeck = DeckOfCode(code);
    Refresh();
    Q_EMIT deckShown(DeckName());
}

void TMatchPage::SetChosenDeck(const QString& name, const QList<TCardsLeft::TDeckCard>& deck)
{
    FChosenName = name;
    FChosenDeck = deck;
    Refresh();
    Q_EMIT deckShown(DeckName());
}

bool TMatchPage::SetChosenDeckCode(const QString& code)
{
    const QList<TCardsLeft::TDeckCard> deck = DeckOfCode(code);
    if (deck.isEmpty())
        return false;
    SetChosenDeck(QStringLiteral("粘贴的卡组"), deck);
    return true;
}

void TMatchPage::SetNotice(const QString& text)
{
    FNotice = text;
    FShownSignature.clear();
    Refresh();
}

const QList<TCardsLeft::TDeckCard>& TMatchPage::Deck() const
{
    return FLogDeck.isEmpty() ? FChosenDeck : FLogDeck;
}

QString TMatchPage::DeckName() const
{
    return FLogDeck.isEmpty() ? FChosenName : FLogDeckName;
}

QString TMatchPage::NameOf(const QString& cardId) const
{
    const QString name = FCards.Name(cardId);
    return name.isEmpty() ? cardId : name;
}

void TMatchPage::Refresh()
{
    FView = TCardsLeft::Compute(Deck(), FGame);
    // Lines arrive many times a second while a game runs; the rows change far less often.
    QStringList parts{DeckName(),
                      FNotice,
                      QString::number(FView.left),
                      QString::number(FGame ? FGame->Turn() : -1),
                      QString::number(int(FSpectating)),
                      QString::number(FGame ? FGame->FriendlyPlayer() : -1),
                      QString::number(int(FGame && FGame->Complete()))};
    for (const TCardsLeft::TRow& row : FView.rows + FView.added)
        parts.append(QStringLiteral("%1:%2:%3").arg(row.cardId).arg(row.left).arg(int(row.drawnThisTurn)));
    for (const TCardsLeft::TPlayed& played : FView.opponentPlayed)
        parts.append(played.cardId);
    const QString signature = parts.join(QLatin1Char('|'));
    if (!lst_MatchDeck || signature == FShownSignature)
        return;
    FShownSignature = signature;
    FillRows(FView);
    FillTexts(FView);
}

void TMatchPage::FillRows(const TCardsLeft::TView& view)
{
    lst_MatchDeck->BeginUpdate();
    lst_MatchDeck->ClearListBox();
    QList<TListRow*> rows;
    for (const TCardsLeft::TRow& row : view.rows + view.added) {
        auto* cardRow = new TCardRow(TCardRow::TKind::Card);
        TViewCardDetailData record;
        record.m_cs = qMax(0, FCards.Cost(row.cardId));
        const QString mark = row.drawnThisTurn ? QStringLiteral("▶ ")
                             : row.inDeck == 0 ? QStringLiteral("+ ")
                                               : QString();
        const QString name = row.cardId.isEmpty() ? QStringLiteral("未知的牌") : NameOf(row.cardId);
        record.m_cardname =
            row.left > 0 ? QStringLiteral("%1%2  %3").arg(mark, name, percent(row.drawChance)) : mark + name;
        record.m_cardcount = row.left;
        cardRow->SetRecord(record);
        cardRow->ApplyStyle();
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

void TMatchPage::FillTexts(const TCardsLeft::TView& view)
{
    const QString deck = DeckName();
    lbl_MatchTitle->SetText(deck.isEmpty() ? QStringLiteral("对局记牌") : deck);
    QString state;
    if (!FNotice.isEmpty())
        state = FNotice;
    else if (!FGame)
        state = QStringLiteral("等待对局开始");
    else if (FGame->FriendlyPlayer() == 0)
        state = QStringLiteral("对局开始，等待发牌");
    else
        state = QStringLiteral("%1第 %2 回合 · 牌库剩余 %3 张 · 已抽 %4 张")
                    .arg(FSpectating ? QStringLiteral("观战 · ") : QString())
                    .arg(FGame->Turn())
                    .arg(view.left)
                    .arg(view.drawn);
    if (FGame && FGame->Complete())
        state += QStringLiteral(" · 对局结束");
    lbl_MatchState->SetText(state);

    // The newest first.
    QStringList plays;
    const qsizetype first = qMax<qsizetype>(0, view.opponentPlayed.size() - MaxOpponentLines);
    for (qsizetype i = view.opponentPlayed.size() - 1; i >= first; --i) {
        const TCardsLeft::TPlayed& played = view.opponentPlayed.at(i);
        plays.append(QStringLiteral("第%1回合 %2")
                         .arg(played.turn)
                         .arg(played.cardId.isEmpty() ? QStringLiteral("未知的牌") : NameOf(played.cardId)));
    }
    if (plays.isEmpty())
        plays.append(QStringLiteral("还没有"));
    lbl_Opponent->SetText(QStringLiteral("对手已打出：") + plays.join(QStringLiteral("；")));
}
