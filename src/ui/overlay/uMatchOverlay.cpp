/*
 * Keeps one overlay strip window in step with the game. ShowView, SetOptions and Place each store
 * their input and call Relayout. Relayout asks TOverlayPlacement for a layout built from the game
 * and screen rectangles, the options and the row counts the painter reports, then moves the window
 * onto its strip. paintEvent clears the window and hands the painter the stored layout and view,
 * working in device pixels. The window moves only when the layout changed and the strip fits.
 */
#include "uMatchOverlay.h"

#include "MatchOverlayPainter.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <cmath>

// The tool and frameless flags keep the window undecorated. The focus and input flags, together
// with the attributes below, keep keys and clicks going to the game.
Tfrm_MatchOverlay::Tfrm_MatchOverlay(TSide side, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint),
      FSide(side)
{
    setObjectName(side == TSide::Deck ? QStringLiteral("frm_MatchOverlay") : QStringLiteral("frm_MatchOverlay2"));
    setWindowTitle(QStringLiteral("对局浮窗"));
    // A visual with alpha; drawn opaque where no compositing manager would blend it.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

Tfrm_MatchOverlay::~Tfrm_MatchOverlay()
{
    delete FGameHandle;
}

// Comparing with the stored view skips the relayout when the same view arrives again. The row
// counts, and so the strip sizes, come from the view.
void Tfrm_MatchOverlay::ShowView(const TMatchView& view)
{
    if (view == FView)
        return;
    FView = view;
    Relayout();
    update();
}

void Tfrm_MatchOverlay::SetOptions(const TMatchOverlayOptions& options)
{
    if (options == FOptions)
        return;
    FOptions = options;
    Relayout();
    update();
}

// Only a repaint is needed, because compositing changes whether the painter draws opaque, not
// where the strips go.
void Tfrm_MatchOverlay::SetComposited(bool composited)
{
    if (composited == FComposited)
        return;
    FComposited = composited;
    update();
}

void Tfrm_MatchOverlay::Place(quint32 gameWindow, const QRect& game, const QRect& screen)
{
    // Only a new game window id rebuilds the transient link. A game window that merely moved just
    // replaces the rectangles below.
    if (gameWindow != FGameWindow) {
        FGameWindow = gameWindow;
        delete FGameHandle;
        // The old foreign window is deleted before the new id is wrapped. An id of 0 leaves the
        // overlay with no transient parent.
        FGameHandle = gameWindow != 0 ? QWindow::fromWinId(WId(gameWindow)) : nullptr;
        // The window manager reads whose transient it is when it is mapped.
        const bool shown = isVisible();
        // A visible window is hidden and shown again, so the window manager sees the new transient
        // parent when it maps the window.
        if (shown)
            hide();
        // winId() creates the native window, so windowHandle() is not null when the transient
        // parent is set.
        winId();
        windowHandle()->setTransientParent(FGameHandle);
        if (shown)
            show();
    }
    FGame = game;
    FScreen = screen;
    Relayout();
}

// Rounds the left and top down and the right and bottom edges up, so the logical rectangle covers
// every device pixel. Example at ratio 1.5: a device x of 10 and width 5 give left floor(6.67) = 6
// and right ceil(10) = 10, so the width is 4.
QRect Tfrm_MatchOverlay::Logical(const QRect& device) const
{
    const qreal ratio = devicePixelRatioF();
    const int left = int(std::floor(device.left() / ratio));
    const int top = int(std::floor(device.top() / ratio));
    return QRect(left, top, int(std::ceil((device.left() + device.width()) / ratio)) - left,
                 int(std::ceil((device.top() + device.height()) / ratio)) - top);
}

void Tfrm_MatchOverlay::Relayout()
{
    TOverlayPlacement::TInput input;
    input.game = FGame;
    input.screen = FScreen;
    input.scalePercent = FOptions.scale;
    input.deck = FOptions.deck;
    input.opponent = FOptions.opponent;
    input.deckRows = TMatchOverlayPainter::DeckRows(FView);
    input.opponentRows = TMatchOverlayPainter::OpponentRows(FView);
    const TOverlayPlacement::TLayout layout = TOverlayPlacement::Place(input);
    // An unchanged layout leaves the geometry alone. A strip that doesn't fit stores the new
    // layout but keeps its last geometry and gets no repaint.
    if (layout == FLayout)
        return;
    FLayout = layout;
    if (!Fits())
        return;
    // ScreenRect is in device pixels, while setGeometry takes logical ones.
    setGeometry(Logical(ScreenRect()));
    update();
}

void Tfrm_MatchOverlay::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    ++FPaints;
    QPainter painter(this);
    // Source mode writes the transparent fill instead of blending it, so the last frame's pixels
    // are wiped. Normal blending is restored for the strips.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Drawn in the display's pixels: the strips follow the game window, not the toolkit's scale.
    const qreal ratio = devicePixelRatioF();
    // Undoing the device pixel ratio lets the painter work in device pixels. The translation puts
    // the strip's top-left, given in the layout's coordinates, at the widget's origin.
    painter.scale(1 / ratio, 1 / ratio);
    painter.translate(-Strip().topLeft());
    // The painter is built for each paint and holds references to the QPainter and FLayout only
    // for this call.
    TMatchOverlayPainter strips(painter, FLayout, !FComposited, FOptions.opacity);
    if (FSide == TSide::Deck)
        strips.Deck(FView);
    else
        strips.Opponent(FView);
}
