#pragma once

#include "ContentRecords.h"
#include "PagedClassList.h"

#include <functional>

class TDeckRow;
class TPfNames;
class TSiteUrls;

// Page 0 of the main panel: the decks members have published, filtered by class with ten class
// buttons and paged ten to a page with two arrows; each row opens its deck on the deck detail
// page. The site's class names are fetched at start, before the page is built (FetchClassNames).
class TDeckBrowserPage : public TPagedClassList
{
    Q_OBJECT

public:
    TDeckBrowserPage(TMainPanelHost* host, const TPageServices& services, QWidget* parent);
    ~TDeckBrowserPage() override;

    // Writes the class ids into the buttons' Tag (the page's creation does it too) and starts
    // the class-name fetch, which ends with pfNamesFetched.
    void InitPfButtonTag();
    // The site's class names, fetched in the background from urls and published in one step
    // into names (its changed signal follows); done (optional) runs when the fetch has ended
    // either way. The request lives with owner.
    static void FetchClassNames(const TSiteUrls& urls, TPfNames* names, QObject* owner,
                                std::function<void()> done = {});

    // Page 1 of a class: the list is emptied and the request sent.
    void ViewCardGroupByPf(int pfId) { ViewByPf(pfId); }
    void LoadUserCardGroup(int pfId, int page) { LoadPage(pfId, page); }
    // The answer of a deck list request.
    void DoUserCardGroupRecvData(const QString& text);

    // What the main panel's show handler does with an empty list: page 1 of all classes with
    // 全部 as the selected button.
    void ShowFirstPageIfEmpty();

Q_SIGNALS:
    // The class-name fetch has ended (the dictionary holds the site's names or was emptied).
    void pfNamesFetched();

protected:
    QString PageURL(int pfId, int page) const override;
    void HandleAnswer(const QString& text) override { DoUserCardGroupRecvData(text); }
    TAnswerStore KeptAnswers() const override;
    bool Readable(const QString& text) const override;
    void Relayout() override;

private:
    void AddDeckRow(const TUserCardGroupData& deck);
    void ViewDeck(TDeckRow* row);
};
