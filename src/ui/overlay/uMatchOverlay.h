#pragma once

#include "MatchOverlayOptions.h"
#include "MatchView.h"
#include "OverlayPlacement.h"

#include <QPointer>
#include <QWidget>

class QWindow;

// "对局浮窗": one strip of the match drawn over the game's window, the player's deck at its left
// edge or the opponent's side at its right (one window each, so that the game shows between
// them without a compositing manager, and only the strips take memory). Frameless, it takes
// neither the focus nor a click (its input shape is empty: every click goes to the game under
// it), and it is the game window's transient, so the window manager keeps it just above the
// game and below other programs' windows. Without a compositing manager it is drawn opaque.
class Tfrm_MatchOverlay : public QWidget
{
    Q_OBJECT

public:
    enum class TSide { Deck, Opponent };

    explicit Tfrm_MatchOverlay(TSide side, QWidget* parent = nullptr);
    ~Tfrm_MatchOverlay() override;

    // Repaints only when the view differs from the one shown.
    void ShowView(const TMatchView& view);
    void SetOptions(const TMatchOverlayOptions& options);
    void SetComposited(bool composited);
    // The game's window (its X id, 0: none) and where it and the screen are, in the display's
    // pixels.
    void Place(quint32 gameWindow, const QRect& game, const QRect& screen);

    TSide Side() const { return FSide; }
    // Whether its strip is wanted and fits over the game's window as placed.
    bool Fits() const { return !Strip().isEmpty(); }
    // Its strip in the display's pixels, on the screen (empty when left out).
    QRect ScreenRect() const { return Strip().translated(FLayout.window.topLeft()); }
    const TOverlayPlacement::TLayout& Layout() const { return FLayout; }
    const TMatchView& View() const { return FView; }
    bool Composited() const { return FComposited; }
    int PaintCount() const { return FPaints; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Relayout();
    QRect Strip() const { return FSide == TSide::Deck ? FLayout.deck : FLayout.opponent; }
    QRect Logical(const QRect& device) const;

    TSide FSide;
    TMatchView FView;
    TMatchOverlayOptions FOptions;
    bool FComposited = false;
    quint32 FGameWindow = 0;
    QPointer<QWindow> FGameHandle; // the game's window as the toolkit's foreign window
    QRect FGame;
    QRect FScreen;
    TOverlayPlacement::TLayout FLayout;
    int FPaints = 0;
};
