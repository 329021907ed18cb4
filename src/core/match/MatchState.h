#pragma once

#include "CardsLeft.h"
#include "GameRecord.h"
#include "MatchDeckChoice.h"
#include "MatchView.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TCardTable;
class TMatchTracker;

// The tracking side of the match: the deck choice, the card names and the game the log reader
// follows, made into one TMatchView whenever one of them changes. Consumers get the view by
// viewChanged (only when it differs from the last) and never see the reader: the game is
// asked for afresh at every change, as the reader may have begun anew since.
class TMatchState : public QObject
{
    Q_OBJECT

public:
    // 'tracker' gives the reader's tracker as it is now.
    explicit TMatchState(std::function<const TMatchTracker&()> tracker, QObject* parent = nullptr);
    ~TMatchState() override;

    // The card table the names and costs come from (null: none yet, the card ids are shown).
    void SetCards(std::shared_ptr<const TCardTable> cards);
    bool HasCards() const { return bool(FCards); }
    // A line for what stands in the way of tracking; empty when nothing does.
    void SetNotice(const QString& notice);
    // The deck Decks.log names (serial 0: none).
    void SetLogDeck(const QString& name, const QString& code, int serial, qint64 deckId = 0);
    // The Power.log being read (its session folder dates the games' records).
    void SetPowerLog(const QString& path) { FPowerLog = path; }
    // The player's deck: a deck code; false (nothing changed) when the text is no deck code.
    bool ChooseCode(const QString& name, const QString& code);
    // The player's deck as cards.
    void ChooseCards(const QString& name, const QList<TCardsLeft::TDeckCard>& cards);
    // The reader read lines, or began anew.
    void Refresh();

    const TMatchView& View() const { return FView; }
    // The deck being counted.
    const TMatchDeckChoice::TDeck& Deck() const { return FChoice.Counted(); }

    // The cards of a deck code by the game's card ids, cheapest first (the number when the table
    // does not know a card); empty when the code is none.
    static QList<TCardsLeft::TDeckCard> DeckOfCode(const QString& code, const TCardTable* cards);

Q_SIGNALS:
    void viewChanged(const TMatchView& view);
    // A game read to its end (the friendly player won, lost, tied or conceded; not watched as a
    // spectator): its record, once.
    void gameEnded(const TGameRecord& record);

private:
    const QList<TCardsLeft::TDeckCard>& DeckCards();
    TMatchView Compute();
    void CheckEnd();
    TMatchView::TRow Row(const TCardsLeft::TRow& row) const;
    QString NameOf(const QString& cardId) const;
    int CostOf(const QString& cardId) const;

    std::function<const TMatchTracker&()> FTracker;
    std::shared_ptr<const TCardTable> FCards;
    TMatchDeckChoice FChoice;
    QString FNotice;
    QString FPowerLog;
    TMatchView FView;
    // The last game announced by gameEnded: its start and its players' accounts.
    TGameRecord FEnded;
    // The deck's cards for a deck-choice generation and table.
    QList<TCardsLeft::TDeckCard> FDeckCards;
    int FDeckGeneration = -1;
    const TCardTable* FDeckTable = nullptr;
};
