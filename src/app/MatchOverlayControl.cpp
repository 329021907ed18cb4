#include "MatchOverlayControl.h"

#include "CompositingWatch.h"
#include "GameWindowWatch.h"
#include "LogCategories.h"
#include "X11Link.h"
#include "uMatchOverlay.h"

TMatchOverlayControl::TMatchOverlayControl(QObject* parent) : QObject(parent), FWhy(QStringLiteral("off")) {}

TMatchOverlayControl::~TMatchOverlayControl()
{
    if (FWatch) {
        disconnect(FWatch, nullptr, this, nullptr);
        disconnect(FCompositing, nullptr, this, nullptr);
    }
    FWindow.reset();
    delete FWatch;
    delete FCompositing;
}

void TMatchOverlayControl::ShowView(const TMatchView& view)
{
    if (view == FView)
        return;
    FView = view;
    if (FWindow)
        FWindow->ShowView(view);
    Apply();
}

void TMatchOverlayControl::SetOptions(const TMatchOverlayOptions& options)
{
    if (options == FOptions)
        return;
    FOptions = options;
    if (FWindow)
        FWindow->SetOptions(options);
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
    return FOptions.enabled && (FOptions.deck || FOptions.opponent) && FView.hasGame && !FView.complete;
}

bool TMatchOverlayControl::Connect()
{
    if (FLink)
        return FLink->Connected();
    FLink = std::make_unique<TX11Link>();
    if (!FLink->Connected())
        return false;
    FInputShape = FLink->HasInputShape();
    FWatch = new TGameWindowWatch(*FLink);
    FCompositing = new TCompositingWatch(*FLink);
    connect(FWatch, &TGameWindowWatch::changed, this, &TMatchOverlayControl::Apply);
    connect(FCompositing, &TCompositingWatch::changed, this, &TMatchOverlayControl::Apply);
    FWindow = std::make_unique<Tfrm_MatchOverlay>();
    FWindow->SetOptions(FOptions);
    FWindow->ShowView(FView);
    return true;
}

void TMatchOverlayControl::Hide(const QString& why)
{
    FWhy = why;
    if (!FWindow || !FWindow->isVisible())
        return;
    FWindow->hide();
    Q_EMIT shownChanged(false);
}

void TMatchOverlayControl::Apply()
{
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
    FWindow->SetComposited(FCompositing->Composited());
    FWindow->Place(game.window, game.geometry, FLink->RootGeometry());
    if (!FWindow->Fits())
        return Hide(QStringLiteral("the game window is too small"));
    FWhy.clear();
    if (FWindow->isVisible())
        return;
    FWindow->show();
    // The toolkit's empty input shape needs XFixes; the shape set here needs only SHAPE.
    FLink->ClearInputShape(quint32(FWindow->winId()));
    FLink->Flush();
    Q_EMIT shownChanged(true);
}
