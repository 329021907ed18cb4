#pragma once

#include "CardsLeft.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLineEdit;
class TListBox;
class TMatchCards;
class TMatchGame;
class TTextLabel;

// "对局": the game being played beside the panel. The deck in play (the one the game started
// with, from its Decks.log, else the one the player chose: a deck's "记牌用这套" or a pasted
// deck code) as rows in the deck detail's style: cost, name with the chance to be the next
// draw, copies left (greyed at none left); the cards drawn this turn marked. Below: the cards
// created or shuffled into the deck and the opponent's cards played so far with their turn.
// It shows what it is given; the program connects it to the log reader.
class TMatchPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxOpponentLines = 12;

    TMatchPage(const TMatchCards& cards, QWidget* parent = nullptr);
    ~TMatchPage() override;

    // The game as it stands (null: none yet); spectating when this client watches another's game.
    void ShowGame(const TMatchGame* game, bool spectating);
    // The deck the game was started with (its deck code), as Decks.log says; empty clears it.
    void SetLogDeck(const QString& name, const QString& code);
    // The deck the player chose; used while Decks.log names none.
    void SetChosenDeck(const QString& name, const QList<TCardsLeft::TDeckCard>& deck);
    // A pasted deck code as the chosen deck; false (nothing changed) when it is none.
    bool SetChosenDeckCode(const QString& code);
    // A line under the title for what stands in the way (the logs cannot be turned on, ...).
    void SetNotice(const QString& text);

    // The cards of a deck code, by the game's card ids; empty when the code is none.
    QList<TCardsLeft::TDeckCard> DeckOfCode(const QString& code) const;

    // The parts, for tests.
    TListBox* DeckList() const;
    TTextLabel* StateLabel() const;
    TTextLabel* OpponentLabel() const;
    QLineEdit* CodeEdit() const;
    const TCardsLeft::TView& View() const { return FView; }

Q_SIGNALS:
    // The deck shown changed (another game's deck, or one chosen): its name.
    void deckShown(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void EnsureBuilt() const;
    void Build();
    void Refresh();
    void FillRows(const TCardsLeft::TView& view);
    void FillTexts(const TCardsLeft::TView& view);
    QString NameOf(const QString& cardId) const;
    const QList<TCardsLeft::TDeckCard>& Deck() const;
    QString DeckName() const;

    const TMatchCards& FCards;
    const TMatchGame* FGame = nullptr;
    bool FSpectating = false;
    QString FLogDeckName, FChosenName, FNotice;
    QList<TCardsLeft::TDeckCard> FLogDeck, FChosenDeck;
    TCardsLeft::TView FView;
    QString FShownSignature;

    QWidget* lyt_MatchHead = nullptr;
    TTextLabel* lbl_MatchTitle = nullptr;
    TTextLabel* lbl_MatchState = nullptr;
    TListBox* lst_MatchDeck = nullptr;
    QWidget* lyt_MatchFoot = nullptr;
    TTextLabel* lbl_Opponent = nullptr;
    QLineEdit* edt_DeckCode = nullptr;
};
