#pragma once

#include "BitmapStateButton.h"
#include "ContentRecords.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class TDeckRow;
class TListBox;
class TMainPanelHost;
class TTextLabel;

// Page 0 of the main panel: the decks members have published, filtered by class with ten class
// buttons and paged ten to a page with two arrows; each row opens its deck on the deck detail
// page. The page also fetches the site's class names at start (InitPfButtonTag).
class TDeckBrowserPage : public QWidget
{
    Q_OBJECT

public:
    TDeckBrowserPage(TMainPanelHost* host, QWidget* parent);
    ~TDeckBrowserPage() override;

    // Writes the class ids into the buttons' Tag and starts the class-name fetch (once, at the
    // main panel's creation).
    void InitPfButtonTag();

    // Page 1 of a class: the list is emptied and the request sent.
    void ViewCardGroupByPf(int pfId);
    void LoadUserCardGroup(int pfId, int page);
    // The answer of a deck list request.
    void DoUserCardGroupRecvData(const QString& text);

    // What the main panel's show handler does with an empty list: page 1 of all classes with
    // 全部 as the selected button.
    void ShowFirstPageIfEmpty();

    // Clicks of the page's controls, as the mouse gives them.
    void PfButtonClick(TBitmapStateButton* button);
    void NextPageClick();
    void PrevPageClick();
    void ShareClick();

    TListBox* List() const { return lst_ViewUserCardGroup; }
    int PageNumber() const;
    int PageCount() const { return FUserCardGroupPageCount; }
    int CurrentPfType() const { return FCurrentPfType; }
    QString PageHint() const;
    TBitmapStateButton* SelectedPfButton() const { return FLastCardGroupSelectObject; }
    TBitmapStateButton* PfButton(int pfId) const;
    const QList<TBitmapStateButton*>& PfButtons() const { return FPfButtons; }
    // The controls the main panel registers with the tooltip window.
    QList<QWidget*> HintedControls() const;

Q_SIGNALS:
    // The class-name fetch has ended (the dictionary holds the site's names or was emptied).
    void pfNamesFetched();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void AddDeckRow(const TUserCardGroupData& deck);
    void ViewDeck(TDeckRow* row);
    void Relayout();

    TMainPanelHost* FHost;
    int FCurrentPfType = 0;
    int FUserCardGroupPageCount = 1;
    QPointer<TBitmapStateButton> FLastCardGroupSelectObject;
    int FRequestSerial = 0;

    QList<TBitmapStateButton*> FPfButtons;
    TListBox* lst_ViewUserCardGroup = nullptr;
    TBitmapStateButton* btn_ViewCardGroupPrev = nullptr;
    TBitmapStateButton* btn_ViewCardGroupNext = nullptr;
    TBitmapStateButton* btn_ShareCardGroup = nullptr;
    TTextLabel* lbl_PageHint = nullptr;
};
