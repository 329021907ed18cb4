#pragma once

#include "MatchOverlayOptions.h"
#include "MatchView.h"
#include "OverlayPlacement.h"

#include <QPointer>
#include <QWidget>

class QWindow;

// "对局浮窗": the match drawn over the game's window. Frameless, it takes neither the focus nor
// a click (its input shape is empty: every click goes to the game under it), and it is the
// game window's transient, so the window manager keeps it just above the game and below other
// programs' windows. Only its two strips are part of the window (its shape), so the game shows
// between them without a compositing manager too; without one it is drawn opaque.
class Tfrm_MatchOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit Tfrm_MatchOverlay(QWidget* parent = nullptr);
    ~Tfrm_MatchOverlay() override;

    // Repaints only when the view differs from the one shown.
    void ShowView(const TMatchView& view);
    void SetOptions(const TMatchOverlayOptions& options);
    void SetComposited(bool composited);
    // The game's window (its X id, 0: none) and where it and the screen are, in the display's
    // pixels.
    void Place(quint32 gameWindow, const QRect& game, const QRect& screen);

    // Whether anything of it fits over the game's window as placed.
    bool Fits() const { return !FLayout.window.isEmpty(); }
    const TOverlayPlacement::TLayout& Layout() const { return FLayout; }
    const TMatchView& View() const { return FView; }
    bool Composited() const { return FComposited; }
    int PaintCount() const { return FPaints; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Relayout();
    QRect Logical(const QRect& device) const;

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
