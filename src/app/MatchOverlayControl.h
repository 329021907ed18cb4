#pragma once

#include "GameWindowState.h"
#include "MatchOverlayOptions.h"
#include "MatchView.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class TCompositingWatch;
class TGameWindowWatch;
class TX11Link;
class Tfrm_MatchOverlay;

// Decides when the overlay is over the game: the player turned it on, the tracker follows a
// game that has not ended, the game's window is found and shown, the hotkey has not hidden the
// program, and the display can let clicks through a window. Nothing touches the display until
// the overlay is first wanted; while it is not, nothing is read from it.
class TMatchOverlayControl : public QObject
{
    Q_OBJECT

public:
    explicit TMatchOverlayControl(QObject* parent = nullptr);
    ~TMatchOverlayControl() override;

    void ShowView(const TMatchView& view);
    void SetOptions(const TMatchOverlayOptions& options);
    void SetHiddenByHotKey(bool hidden);

    // The deck's and the opponent's windows, once the overlay was first wanted (none before).
    QList<Tfrm_MatchOverlay*> Windows() const;
    Tfrm_MatchOverlay* DeckWindow() const { return FDeck.get(); }
    Tfrm_MatchOverlay* OpponentWindow() const { return FOpponent.get(); }
    bool Shown() const { return FShown; }
    // Why the overlay is not shown now; empty when it is.
    QString Why() const { return FWhy; }

Q_SIGNALS:
    // Shown or hidden.
    void shownChanged(bool shown);

private:
    bool Wanted() const;
    bool Connect();
    void Apply();
    void Hide(const QString& why);
    void Show();

    TMatchView FView;
    TMatchOverlayOptions FOptions;
    bool FHiddenByHotKey = false;
    QString FWhy;
    std::unique_ptr<TX11Link> FLink;
    TGameWindowWatch* FWatch = nullptr;
    TCompositingWatch* FCompositing = nullptr;
    bool FInputShape = false;
    std::unique_ptr<Tfrm_MatchOverlay> FDeck;
    std::unique_ptr<Tfrm_MatchOverlay> FOpponent;
    bool FShown = false;
};
