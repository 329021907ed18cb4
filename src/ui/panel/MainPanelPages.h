#pragma once

#include "MainPanelHost.h"
#include "PageServices.h"

#include <QList>

class QStackedWidget;
class QWidget;
class TArticlesPage;
class TCollectionPage;
class TDeckBrowserPage;
class TDeckDetailPage;
class TMatchPage;
class TTextLabel;
class TVexoToolTips;

// The main panel's pages, made together the first time the panel needs them: each page gets
// what it works with through its constructor, goes into the panel's page control at its
// TMainPage, and the set wires the pages to one another (the collection opens decks on
// the deck detail page). A new page is made and wired here; what it asks of the program goes
// out by its signals, which the program connects when the panel reports pagesBuilt.
class TMainPanelPages
{
public:
    // The panel's header parts the pages' signals are shown in: the collection's count badge and
    // the member's name.
    struct THeader {
        TTextLabel* collectCount = nullptr;
        TTextLabel* userName = nullptr;
    };

    TMainPanelPages(TMainPanelHost* host, const TPageServices& services, QStackedWidget* pageControl,
                    const THeader& header);

    // The deck detail's "收藏卡组" served by the collection page: asked and answered by signals.
    static void ConnectCollecting(TCollectionPage* collection, TDeckDetailPage* detail);

    // Makes the pages (once) and shows the given one.
    void Build(TMainPage shown);
    // The page control shows a page; which one it shows.
    void Show(TMainPage page);
    TMainPage Shown() const;
    bool Built() const { return FDeckBrowser != nullptr; }

    // Null before Build.
    TDeckBrowserPage* DeckBrowser() const { return FDeckBrowser; }
    TArticlesPage* Articles() const { return FArticles; }
    TDeckDetailPage* DeckDetail() const { return FDeckDetail; }
    TCollectionPage* Collection() const { return FCollection; }
    TMatchPage* Match() const { return FMatch; }

    // The pages' controls that show a hint in the tooltip window ("Hint"), and the deck title,
    // whose full text the tooltip shows ("Text").
    void RegisterToolTips(TVexoToolTips* tips) const;
    // The lists emptied (the panel's memory given back while it is hidden).
    void ClearLists();
    // What the pages do when the panel shows: the first deck page, the collection.
    void PanelShown();

private:
    void ConnectHeader();
    QWidget* Page(TMainPage page) const;

    TMainPanelHost* FHost;
    TPageServices FServices;
    QStackedWidget* FPageControl;
    THeader FHeader;
    TDeckBrowserPage* FDeckBrowser = nullptr;
    TArticlesPage* FArticles = nullptr;
    TDeckDetailPage* FDeckDetail = nullptr;
    TCollectionPage* FCollection = nullptr;
    TMatchPage* FMatch = nullptr;
};
