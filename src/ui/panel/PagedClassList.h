#pragma once

#include "BitmapStateButton.h"
#include "PageServices.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class QTimer;
class TAnswerStore;
class TListBox;
class TListRow;
class TOfflineMark;
class TMainPanelHost;
class TTextLabel;
struct TLayoutEntry;

// A page of the main panel that lists decks by class and page: ten class buttons on top, the
// list, and a bar with the two paging arrows, the page hint "n/m页" and "分享牌组". The deck
// browser and the collection are two of them; each says which request fills a page and how
// its answer becomes rows. Only the latest request fills the list.
// A deck the player is likely to open has its card pictures fetched ahead: the deck of the row
// the pointer rests on for PrefetchDwellMs, and the first deck of a freshly listed page.
class TPagedClassList : public QWidget
{
    Q_OBJECT

public:
    // The designed names of the page's parts (the collection's differ from the deck page's).
    struct TNames {
        QString page;
        QString buttonSuffix;
        QString classStrip;
        QString classLine;
        QString list;
        QString bar;
        QString barLine;
        QString prev;
        QString pageHint;
        QString next;
        QString share;
    };

    TPagedClassList(TMainPanelHost* host, const TPageServices& services, const TNames& names, int rowHeight,
                    QWidget* parent);
    ~TPagedClassList() override;

    // Clicks of the page's controls, as the mouse gives them.
    void PfButtonClick(TBitmapStateButton* button);
    void NextPageClick();
    void PrevPageClick();
    void ShareClick();

    TListBox* List() const { return FList; }
    int PageNumber() const;
    int PageCount() const { return FPageCount; }
    int CurrentPfType() const { return FPfType; }
    QString PageHint() const;
    TBitmapStateButton* SelectedPfButton() const { return FSelected; }
    TBitmapStateButton* PfButton(int pfId) const;
    const QList<TBitmapStateButton*>& PfButtons() const { return FPfButtons; }
    // The controls the main panel registers with the tooltip window.
    QList<QWidget*> HintedControls() const;

    static constexpr int PrefetchDwellMs = 300;

protected:
    // The request of one page of a class.
    virtual QString PageURL(int pfId, int page) const = 0;
    // The answer of the latest request.
    virtual void HandleAnswer(const QString& text) = 0;
    // The page's own layout table, applied after every resize.
    virtual void Relayout() = 0;
    // Where the page's last good answers are kept, and whether an answer can be read (an
    // unreadable answer shows the kept one instead).
    virtual TAnswerStore KeptAnswers() const = 0;
    virtual bool Readable(const QString& text) const = 0;

    // Page 1 of a class: the list is emptied and the request sent.
    void ViewByPf(int pfId);
    // One page of a class: the list is emptied and the request sent.
    void LoadPage(int pfId, int page);
    // The page count of the latest answer, and the hint "page/count页".
    void SetPageCount(int count);
    void ShowPageHint();
    // The selection mark moves to the button (none when null).
    void SelectPfButton(TBitmapStateButton* button);

    TMainPanelHost* Host() const { return FHost; }
    const TPageServices& Services() const { return FServices; }

    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PointerEntered(TListRow* row);
    void PointerLeft(TListRow* row);
    // The deck's missing card pictures, fetched ahead through the card cache.
    void PrefetchDeckOf(TListRow* row);
    void PrefetchFirstRow();

    TMainPanelHost* FHost;
    TPageServices FServices;
    QString FButtonSuffix;
    int FPfType = 0;
    int FPageCount = 1;
    int FRequestSerial = 0;
    QPointer<TBitmapStateButton> FSelected;

    QList<TBitmapStateButton*> FPfButtons;
    TOfflineMark* FOfflineMark = nullptr;
    TListBox* FList = nullptr;
    QWidget* FBar = nullptr;
    TBitmapStateButton* FPrev = nullptr;
    TTextLabel* FPageHint = nullptr;
    TBitmapStateButton* FNext = nullptr;
    TBitmapStateButton* FShare = nullptr;

    QTimer* FDwell = nullptr;
    QPointer<TListRow> FHovered;    // the row the pointer rests on
    QPointer<TListRow> FPrefetched; // the row whose deck is fetched ahead
};
