/*
 * Holds the main panel's pages. Build creates them once, adds them to the stacked widget, wires
 * the header and the collecting signals, and shows the requested page. Page maps a TMainPage to
 * its widget by pointer and Shown maps back by comparing with the stack's current widget, so the
 * order in the stack does not matter. Until Build has run, Built is false, the page getters are
 * null, and RegisterToolTips, ClearLists and PanelShown return at once.
 */
#include "MainPanelPages.h"

#include "BitmapStateButton.h"
#include "ListBox.h"
#include "TextLabel.h"
#include "VexoToolTips.h"
#include "uArticles.h"
#include "uCollection.h"
#include "uDeckBrowser.h"
#include "uDeckDetail.h"
#include "uMatch.h"

#include <QStackedWidget>

TMainPanelPages::TMainPanelPages(TMainPanelHost* host, const TPageServices& services, QStackedWidget* pageControl,
                                 const THeader& header)
    : FHost(host), FServices(services), FPageControl(pageControl), FHeader(header)
{
}

void TMainPanelPages::Build(TMainPage shown)
{
    // A second call returns before showing anything, so the page passed in is then ignored.
    if (Built())
        return;
    FDeckBrowser = new TDeckBrowserPage(FHost, FServices, FPageControl);
    FPageControl->addWidget(FDeckBrowser);
    FArticles = new TArticlesPage(FHost, FServices, FPageControl);
    FPageControl->addWidget(FArticles);
    FDeckDetail = new TDeckDetailPage(FHost, FServices, FPageControl);
    FDeckDetail->setObjectName(QStringLiteral("tbtm3"));
    FPageControl->addWidget(FDeckDetail);
    FCollection = new TCollectionPage(FHost, FServices, FPageControl);
    FPageControl->addWidget(FCollection);
    FMatch = new TMatchPage(FPageControl);
    FPageControl->addWidget(FMatch);
    // Must follow the construction above, since it connects to FCollection.
    ConnectHeader();

    ConnectCollecting(FCollection, FDeckDetail);
    Show(shown);
}

void TMainPanelPages::ConnectCollecting(TCollectionPage* collection, TDeckDetailPage* detail)
{
    // The deck id is read when the button is clicked, not when the connection is made.
    QObject::connect(detail, &TDeckDetailPage::collectClicked, collection,
                     [collection, detail] { collection->CollectDeck(detail->DeckId()); });
    // The collect button stays disabled from collectingChanged(true) until
    // collectingChanged(false), so a second collect cannot be started meanwhile.
    QObject::connect(collection, &TCollectionPage::collectingChanged, detail,
                     [detail](bool collecting) { detail->CollectButton()->setEnabled(!collecting); });
    QObject::connect(collection, &TCollectionPage::collectTip, detail, &TDeckDetailPage::ShowCollectionTip);
}

QWidget* TMainPanelPages::Page(TMainPage page) const
{
    switch (page) {
    case PageDeckBrowser:
        return FDeckBrowser;
    case PageArticles:
        return FArticles;
    case PageDeckDetail:
        return FDeckDetail;
    case PageCollection:
        return FCollection;
    case PageMatch:
        return FMatch;
    }
    // Reached only for a value outside the enum, which falls back to the deck browser.
    return FDeckBrowser;
}

void TMainPanelPages::Show(TMainPage page)
{
    QWidget* widget = Page(page);
    // Page returns null before Build; setCurrentWidget is also skipped when the page is already
    // current.
    if (widget && FPageControl->currentWidget() != widget)
        FPageControl->setCurrentWidget(widget);
}

TMainPage TMainPanelPages::Shown() const
{
    // Before Build every page is null and so is the empty stack's current widget, so the first
    // comparison matches and PageDeckBrowser is returned.
    for (TMainPage page : {PageDeckBrowser, PageArticles, PageDeckDetail, PageCollection, PageMatch})
        if (Page(page) == FPageControl->currentWidget())
            return page;
    return PageDeckBrowser;
}

void TMainPanelPages::ConnectHeader()
{
    // The collection tells what the panel's header shows; the header is the panel's own.
    TTextLabel* badge = FHeader.collectCount;
    TTextLabel* userName = FHeader.userName;
    // Either header part may be null; that part's connections are then not made.
    if (badge) {
        // collectCountShown also makes the badge visible; collectCountChanged below only updates
        // the number.
        QObject::connect(FCollection, &TCollectionPage::collectCountShown, badge, [badge](int count) {
            badge->SetText(QString::number(count));
            badge->show();
        });
        QObject::connect(FCollection, &TCollectionPage::collectCountChanged, badge,
                         [badge](int count) { badge->SetText(QString::number(count)); });
    }
    if (userName)
        QObject::connect(FCollection, &TCollectionPage::memberNameShown, userName, &TTextLabel::SetText);
}

void TMainPanelPages::RegisterToolTips(TVexoToolTips* tips) const
{
    if (!Built() || !tips)
        return;
    // Null entries in either page's list are skipped.
    const QList<QWidget*> controls = FDeckBrowser->HintedControls() + FCollection->HintedControls();
    for (QWidget* control : controls)
        if (control)
            tips->AddToolTip(control, true, QStringLiteral("Hint"));
    // The deck title, so that a cut-off title can be read in full.
    tips->AddToolTip(FDeckDetail->SubjectText(), true, QStringLiteral("Text"));
}

void TMainPanelPages::ClearLists()
{
    if (!Built())
        return;
    // The collection's list is not cleared here.
    FDeckDetail->List()->ClearListBox();
    FArticles->List()->ClearListBox();
    FDeckBrowser->List()->ClearListBox();
}

void TMainPanelPages::PanelShown()
{
    if (!Built())
        return;
    FDeckBrowser->ShowFirstPageIfEmpty();
    // The collection is loaded only while its list has no rows, so one already shown is not
    // reloaded each time the panel appears.
    if (FCollection->List()->RowCount() == 0)
        FCollection->ShowMyCollection(false);
}
