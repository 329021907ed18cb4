#pragma once

#include <QImage>
#include <QPixmap>

class QWidget;
class TVexoToolTips;
class TUserCardGroupData;

// The pages of the main panel (the panel finds a page's widget by it, not by its position).
enum TMainPage { PageDeckBrowser, PageArticles, PageDeckDetail, PageCollection, PageMatch };

// What the main panel offers the pages it holds (deck browser, articles, deck detail,
// collection): page switching, the class pictures and the card-row overlay, the tooltip window,
// the panel's window and opening a deck. The program's services (the session, the card
// pictures, the folders, the site's addresses, the shared loading indicator) come to each page
// in its constructor (TPageServices); what a page has to tell others it says by its signals.
class TMainPanelHost
{
public:
    virtual ~TMainPanelHost() = default;

    virtual void GotoPage(TMainPage page) = 0;
    virtual TMainPage CurrentPage() const = 0;

    // The class picture of a class id 1..9 (118 x 97); an empty picture otherwise.
    virtual QPixmap PfImage(int pfId) const = 0;
    // The 140 x 5 overlay drawn over card art strips.
    virtual QImage BgTitImage() const = 0;
    virtual TVexoToolTips* ToolTips() const = 0;
    virtual QWidget* PanelWindow() = 0;

    // Shows the deck on the deck detail page; false (nothing changed) when it has no cards.
    virtual bool OpenDeck(const TUserCardGroupData& deck) = 0;
};
