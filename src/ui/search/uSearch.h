#pragma once

#include "ContentRecords.h"

#include <QString>
#include <QWidget>

class TBusyIndicator;
class TListBox;
class TListRow;
class TSearchRow;
class TSiteUrls;
class TTextLabel;
class THsUserLoginManager;

// The results of a search made in the main panel's search box, laid over the panel's body
// under the box: matching cards, matching articles, and matching decks of the member's own
// collection. A card shows its details in the card preview, an article opens on the zone site,
// a collected deck opens in the panel's deck detail. Borderless and above other windows, it
// never takes the keyboard focus from the box. Created once (its controls when first
// shown); shown and closed by the panel.
class Tfrm_Search : public QWidget
{
    Q_OBJECT

public:
    static constexpr int SearchShowHeight = 25;
    static constexpr int HeaderHeight = 32;
    static constexpr int DesignWidth = 269;
    static constexpr int DesignHeight = 1191;

    Tfrm_Search(THsUserLoginManager& session, const TSiteUrls& urls, QWidget* parent = nullptr);
    ~Tfrm_Search() override;

    void SetWindowBounds(int left, int top, int width, int height);
    // Shows the window if it is hidden (without activating it), then searches.
    void ShowSearch(const QString& keyword);
    // Sends the request for the keyword (nothing for an empty one); the busy indicator turns
    // until the answer. Only the newest search's answer fills the lists: an older one still on
    // its way is dropped when it arrives. A failed request empties the lists and says so in one
    // dimmed line: the earlier word's results are no answer to this one.
    void DoSearch(const QString& keyword);
    // Empties the three lists and fills them from an answer; an answer that cannot be read
    // leaves them empty.
    void DoSearchRecvData(const QString& text);

    // The lists' events.
    void DoCardResultClick(TListRow* row);
    void lst_InfoMouseDown(TSearchRow* row);
    void lst_MyCollectionClick(TListRow* row);
    void DoDeckResultDblClick(TSearchRow* row);

    // The lists (the window's controls are built on the first of these calls or the first show).
    TListBox* CardList();
    TListBox* InfoList();
    TListBox* CollectionList();
    void setVisible(bool visible) override;
    // The URL of the last search sent (empty before the first).
    QString LastSearchURL() const { return FLastURL; }
    // Whether the newest search still waits for its answer.
    bool SearchPending() const { return FPending; }
    // The busy indicator and the failure line, as shown.
    bool BusyShown() const;
    bool FailureShown() const;
    QString FailureText() const;
    static constexpr const char* FailedText = "搜索失败，请稍后再试";

Q_SIGNALS:
    // A card of the results was clicked: its details are wanted.
    void cardChosen(const TCardInfoRec& card);
    // A collected deck was double-clicked: the panel's deck detail should open it (sent once
    // this window has closed).
    void deckOpenRequested(const TUserCardGroupData& deck);
    // The card preview is no longer wanted (the window closes, or a deck is opened).
    void previewCloseRequested();
    // The newest search's answer is in the lists.
    void resultsShown();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Build();
    QWidget* MakeSection(const QString& name, const QString& headerText, TListBox** list);
    void AddRows(TListBox* list, const QList<TListRow*>& rows);
    void ClearLists();
    // Marks the row in its own list and clears the other lists' selections.
    void SelectOnly(TListBox* list, TListRow* row);
    void Relayout();
    void SetPending(bool pending);
    void ShowFailure(bool failed);

    THsUserLoginManager& FSession;
    const TSiteUrls& FUrls;
    int FSearchSerial = 0;
    bool FPending = false;
    QString FLastURL;

    QWidget* lyt_SearchShow = nullptr;
    QWidget* lyt_cardgroup = nullptr;
    QWidget* lyt_info = nullptr;
    QWidget* lyt_collection = nullptr;
    TListBox* lst_Card = nullptr;
    TListBox* lst_Info = nullptr;
    TListBox* lst_MyCollection = nullptr;
    TBusyIndicator* AniIndicator = nullptr;
    TTextLabel* lbl_SearchFailed = nullptr;
};
