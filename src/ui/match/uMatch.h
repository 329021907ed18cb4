#pragma once

#include "MatchView.h"

#include <QString>
#include <QWidget>

class QLineEdit;
class TBitmapStateButton;
class TListBox;
class TTextLabel;

// "对局": the game being played beside the panel. The deck in play (the one the game started
// with, from its Decks.log, else the one the player chose: a deck's "记牌用这套" or a pasted
// deck code) as rows in the deck detail's style: cost, name with the chance to be the next
// draw in a column of its own, copies left (greyed at none left); the cards drawn this turn
// marked. Below: the cards created or shuffled into the deck and the opponent's cards played so
// far with their turn. It paints the view it is given and keeps nothing of the game itself.
class TMatchPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxOpponentLines = 12;

    explicit TMatchPage(QWidget* parent = nullptr);
    ~TMatchPage() override;

    void ShowView(const TMatchView& view);
    // The code the player pasted was refused: why, until the next change of the game.
    void RefuseCode(const QString& why);
    const TMatchView& View() const { return FView; }
    // The line under the state: the deck's record this season and today's, or what keeps the
    // history from being written.
    void ShowRecord(const QString& text);
    static QString RecordText(int deckWon, int deckLost, int todayWon, int todayLost, bool hasDeck);

    // The parts, for tests.
    TListBox* DeckList() const;
    TTextLabel* StateLabel() const;
    TTextLabel* OpponentLabel() const;
    TTextLabel* RecordLabel() const { return lbl_MatchRecord; }
    QLineEdit* CodeEdit() const;

    // The state line's parts, the most important first; the label drops parts from the end until
    // the rest fits.
    static QStringList StateParts(const TMatchView& view);

Q_SIGNALS:
    // The player pasted a deck code and pressed Enter: the program answers by a new view, or
    // by RefuseCode.
    void deckCodeEntered(const QString& code);
    // "对战记录" clicked.
    void historyRequested();
    // The page shows: the record line is to be brought up to date.
    void recordWanted();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void EnsureBuilt() const;
    void Build();
    void Refresh();
    void FillRows();
    void FillTexts();
    QString FittedState() const;

    TMatchView FView;
    bool FShown = false; // the parts show FView
    QString FCodeRefused;
    QString FRecord;

    QWidget* lyt_MatchHead = nullptr;
    TTextLabel* lbl_MatchTitle = nullptr;
    TTextLabel* lbl_MatchState = nullptr;
    TTextLabel* lbl_MatchRecord = nullptr;
    TBitmapStateButton* btn_MatchHistory = nullptr;
    TListBox* lst_MatchDeck = nullptr;
    QWidget* lyt_MatchFoot = nullptr;
    TTextLabel* lbl_Opponent = nullptr;
    QLineEdit* edt_DeckCode = nullptr;
};
