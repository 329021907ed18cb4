/*
 * Keeps the two overlay windows over the game's window in step with the match view, the options
 * and the hotkey. Each input change calls Apply. Apply goes through the conditions in order and
 * ends in either Hide, which records why in FWhy, or Show. The X link, both watches and both
 * windows are made only by the first Apply that finds the overlay wanted. Changes from the watches
 * call Apply again.
 */
#include "MatchOverlayControl.h"

#include "CompositingWatch.h"
#include "GameWindowWatch.h"
#include "LogCategories.h"
#include "X11Link.h"
#include "uMatchOverlay.h"

TMatchOverlayControl::TMatchOverlayControl(QObject* parent) : QObject(parent), FWhy(QStringLiteral("off")) {}

TMatchOverlayControl::~TMatchOverlayControl()
{
    // The watches are disconnected before anything is torn down, so a late change cannot run Apply
    // on half-destroyed members.
    if (FWatch) {
        disconnect(FWatch, nullptr, this, nullptr);
        disconnect(FCompositing, nullptr, this, nullptr);
    }
    FDeck.reset();
    FOpponent.reset();
    // The watches were built on *FLink. They are deleted here, before FLink, a member, is
    // destroyed after this body.
    delete FWatch;
    delete FCompositing;
}

void TMatchOverlayControl::ShowView(const TMatchView& view)
{
    // An equal view does nothing, which keeps the windows from being repainted and Apply from
    // running again.
    if (view == FView)
        return;
    FView = view;
    for (Tfrm_MatchOverlay* window : Windows())
        window->ShowView(view);
    Apply();
}

void TMatchOverlayControl::SetOptions(const TMatchOverlayOptions& options)
{
    if (options == FOptions)
        return;
    FOptions = options;
    for (Tfrm_MatchOverlay* window : Windows())
        window->SetOptions(options);
    Apply();
}

void TMatchOverlayControl::SetHiddenByHotKey(bool hidden)
{
    if (hidden == FHiddenByHotKey)
        return;
    FHiddenByHotKey = hidden;
    Apply();
}

bool TMatchOverlayControl::Wanted() const
{
    // For example, with the option on and only the deck side chosen, a game in progress is wanted,
    // but the same game once complete is not.
    return FOptions.enabled && (FOptions.deck || FOptions.opponent) && FView.hasGame && !FView.complete;
}

bool TMatchOverlayControl::Connect()
{
    // A link that failed to connect is kept, so later calls return false at once without
    // connecting again.
    if (FLink)
        return FLink->Connected();
    FLink = std::make_unique<TX11Link>();
    if (!FLink->Connected())
        return false;
    // The SHAPE answer is read once, when the link is made.
    FInputShape = FLink->HasInputShape();
    FWatch = new TGameWindowWatch(*FLink);
    FCompositing = new TCompositingWatch(*FLink);
    connect(FWatch, &TGameWindowWatch::changed, this, &TMatchOverlayControl::Apply);
    connect(FCompositing, &TCompositingWatch::changed, this, &TMatchOverlayControl::Apply);
    // The windows get the current options and view right away, since the changes that came before
    // the link were applied to no window.
    FDeck = std::make_unique<Tfrm_MatchOverlay>(Tfrm_MatchOverlay::TSide::Deck);
    FOpponent = std::make_unique<Tfrm_MatchOverlay>(Tfrm_MatchOverlay::TSide::Opponent);
    for (Tfrm_MatchOverlay* window : Windows()) {
        window->SetOptions(FOptions);
        window->ShowView(FView);
    }
    return true;
}

QList<Tfrm_MatchOverlay*> TMatchOverlayControl::Windows() const
{
    // Before the first successful Connect there are no windows. Callers then loop over an empty
    // list.
    if (!FDeck)
        return {};
    return {FDeck.get(), FOpponent.get()};
}

void TMatchOverlayControl::Hide(const QString& why)
{
    // The reason is updated even when the overlay was already hidden. shownChanged fires only on
    // the change from shown to hidden.
    FWhy = why;
    for (Tfrm_MatchOverlay* window : Windows())
        window->hide();
    if (!FShown)
        return;
    FShown = false;
    Q_EMIT shownChanged(false);
}

void TMatchOverlayControl::Show()
{
    FWhy.clear();
    for (Tfrm_MatchOverlay* window : Windows()) {
        // One window may fit while the other does not; the one that does not fit is kept hidden.
        if (!window->Fits()) {
            window->hide();
            continue;
        }
        // A window already showing is skipped, so its input shape is cleared only when it first
        // appears.
        if (window->isVisible())
            continue;
        window->show();
        // The toolkit's empty input shape needs XFixes; the shape set here needs only SHAPE.
        FLink->ClearInputShape(quint32(window->winId()));
    }
    // Queued display requests, such as the input shapes, are sent now.
    FLink->Flush();
    if (FShown)
        return;
    FShown = true;
    Q_EMIT shownChanged(true);
}

void TMatchOverlayControl::Apply()
{
    // The watches are switched off while the overlay is not wanted, so the display is not read.
    // FWatch is null before the first Connect.
    if (!Wanted()) {
        if (FWatch) {
            FWatch->SetActive(false);
            FCompositing->SetActive(false);
        }
        Hide(QStringLiteral("no game"));
        return;
    }
    if (!Connect())
        return Hide(QStringLiteral("no X display"));
    if (!FInputShape)
        return Hide(QStringLiteral("the display cannot let clicks through a window (no SHAPE)"));
    FWatch->SetActive(true);
    FCompositing->SetActive(true);
    const TGameWindowState& game = FWatch->State();
    if (game.window == 0)
        return Hide(QStringLiteral("no game window"));
    if (!game.shown)
        return Hide(QStringLiteral("game window not shown"));
    if (FHiddenByHotKey)
        return Hide(QStringLiteral("hidden by the hotkey"));
    // One window fitting is enough to show the overlay.
    bool fits = false;
    const QRect screen = FLink->RootGeometry();
    for (Tfrm_MatchOverlay* window : Windows()) {
        window->SetComposited(FCompositing->Composited());
        window->Place(game.window, game.geometry, screen);
        fits = fits || window->Fits();
    }
    if (!fits)
        return Hide(QStringLiteral("the game window is too small"));
    Show();
}
