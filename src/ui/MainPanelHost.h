#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include <functional>

class QWidget;
class Tfrm_CardPrview;
class THttpThread;
class TVexoToolTips;
class TUserCardGroupData;

// The pages of the main panel's page control.
enum TMainPage { PageDeckBrowser = 0, PageArticles = 1, PageDeckDetail = 2, PageCollection = 3, PageMatch = 4 };

// What the main panel offers the pages it holds (deck browser, articles, deck detail,
// collection): the shared loading and error indicators, page switching, the class pictures and
// the card-row overlay, the tooltip window, opening a deck and the card preview window. The
// program's services come to each page in its constructor (TPageServices).
class TMainPanelHost
{
public:
    virtual ~TMainPanelHost() = default;

    virtual void ShowLoadTips(bool visible, const QString& text) = 0;
    virtual void ShowLoadError() = 0;
    // Binds the indicators to a list request's worker about to be started: the loading
    // indicator shows at once and while the answer arrives, hides when it has arrived; an error
    // shows the error indicator (the message logged under "Error"). With isCurrent, the
    // indicators follow the worker only while it still answers the page's latest request.
    virtual void BindHttpIndicators(THttpThread* worker, std::function<bool()> isCurrent = {}) = 0;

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

    // The card picture window beside the panel; null until the program has made it.
    virtual Tfrm_CardPrview* CardPreview() const = 0;
};
