#pragma once

#include "ContentRecords.h"
#include "DeckCode.h"
#include "PageServices.h"

#include <QImage>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

class TCopyMark;
class QFrame;
class QGraphicsOpacityEffect;
class QMenu;
class QPropertyAnimation;
class QTimer;
class TBitmapStateButton;
class TCardRow;
class TListBox;
class TListRow;
class TMainPanelHost;
class TManaCurveStrip;
class TSkinPicture;
class TTextLabel;

// Page 2 of the main panel: one deck. Who published it and when, its title and class, one row
// per card (cost, name on a strip of the card's art, copies) and a last row with the number of
// cards out of 30 and the deck's dust total. A click on a card row shows the card's picture in
// the card popup beside the main panel. The page also holds the collect button with its fading
// tip, the editor's review and the share link. Between the class banner and the card list a
// strip draws the deck's mana curve; Ctrl+Shift+C, or the menu of a right-click on the header,
// the class banner or the total row, copies the game's deck code of the deck on show.
class TDeckDetailPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DefaultPictureWaitMs = 7000;

    TDeckDetailPage(TMainPanelHost* host, const TPageServices& services, QWidget* parent);
    ~TDeckDetailPage() override;

    // Shows the deck: switches the main panel to this page, fills the header and one row per
    // card entry in the deck's order, then the total row, at once, and returns. Then the
    // pictures: the cached ones are decoded one at a time between paints, the missing ones are
    // all requested together. Each picture fills its rows as it comes; the busy indicator ends,
    // and opened() follows, when the last one is in or after 7000 ms for the whole deck (a later
    // picture still fills its rows). Another deck opened meanwhile takes over: the older opening
    // then ends without opened().
    // False, with the page unchanged, when the deck has no cards (an empty, unreadable or
    // empty-array card list).
    bool OpenDeck(const TUserCardGroupData& deck);

    // The card popup for a clicked object: a card row shows its picture beside the main panel;
    // anything that is not a row hides the popup; a row without a record does nothing.
    void DoCardItemClick(QObject* sender);

    // "查看编辑评价": the review of the deck on show in a message box owned by the main panel.
    void btn_viewcommentClick();
    // "我也要分享": the zone site's share page in the browser.
    void ShareClick();

    // The collect tip: the text shown at full opacity, fading out over 2.5 seconds. The tip
    // widens to the left when its text needs more than its designed width.
    void ShowCollectionTip(const QString& text);
    QRect CollectionTipGeometry() const;

    // Puts the game's deck code of the deck on show on the clipboard and the primary selection
    // and says so in the tip. Nothing (an empty result) before the first deck.
    TDeckCode::TDeckResult CopyDeckCode();
    bool HasDeck() const { return FHasDeck; }
    // The menu of a right-click on the header, the class banner or the total row.
    QMenu* CodeMenu() const { return FCodeMenu; }
    // The copy mark on the class banner (a click copies as Ctrl+Shift+C does).
    TCopyMark* CopyMark() const { return img_CopyCode; }
    QString CollectionTipText() const;
    qreal CollectionTipOpacity() const;

    // The id of the deck on show (the list's Tag); 0 before the first deck.
    int DeckId() const;
    // The editor's review of the deck on show (empty when there is none).
    QString Comment() const { return FComment; }
    // Whether an opening is still waiting for card pictures.
    bool IsOpening() const;
    // The limit of the wait for a deck's pictures (tests shorten it).
    int PictureWaitMs() const { return FPictureWaitMs; }
    void SetPictureWaitMs(int milliseconds) { FPictureWaitMs = milliseconds; }

    TListBox* List() const { return lst_CardGroupDetail; }
    TManaCurveStrip* CurveStrip() const { return FCurveStrip; }
    TCardRow* CardRow(int index) const;
    TTextLabel* SubjectText() const { return Text_subject; }
    TBitmapStateButton* CollectButton() const { return btn_CardGroupCollection; }
    TBitmapStateButton* CommentButton() const { return btn_viewcomment; }
    TBitmapStateButton* ShareButton() const { return BitmapStateButton6; }

Q_SIGNALS:
    // "收藏卡组" was clicked.
    void collectClicked();
    // A deck's rows (the total row included) are all in the list.
    void rowsAdded(int deckId);
    // "记牌用这套": the deck on show is to be the one the match page counts (its deck code).
    void trackDeckRequested(const QString& name, const QString& code);
    // The opening of a deck has ended: its last picture is in, or the time limit has passed.
    void opened(int deckId);
    // "编辑副本": a copy of the shown deck, as its code, is to be opened in the deck builder.
    void editCopyRequested(const QString& code);
    // A card row was clicked: its picture (null while it is missing: the card back) is to be
    // shown beside the panel (its frame; null when the page has no panel window).
    void cardPictureShown(const QImage& picture, const QRect& panel);
    // The picture of the card last shown has arrived.
    void cardPictureArrived(const QImage& picture);
    // The card picture is to go (the pointer left the list, another deck, a click elsewhere).
    void cardPictureHidden();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildHeader();
    void BuildBody();
    void BuildFooter();
    void Relayout();
    void FillHeader(const TUserCardGroupData& deck);
    TCardRow* AddCardRow(const TViewCardDetailData& card);
    void AddTotalRow(qint32 cardCount, qint32 dust);
    void PictureReady(int cardId, const QImage& image);
    void DecodeNextCached();
    void FinishOpening();
    void HidePreview();
    void BuildCodeCopy();
    bool OffersCodeMenu(QObject* watched, const QPoint& pos) const;
    void PlaceCollectionTip();

    TMainPanelHost* FHost;
    TPageServices FServices;
    QString FComment;
    int FPictureWaitMs = DefaultPictureWaitMs;
    QSet<int> FAwaited;         // card pictures the current opening waits for
    QList<int> FCachedToDecode; // cached pictures of the deck on show not yet decoded
    QTimer* FDecodeTimer = nullptr;
    QTimer* FWaitTimer = nullptr;   // the time limit of the current opening
    QPointer<TCardRow> FPreviewRow; // the row whose picture the popup shows
    bool FHasDeck = false;
    int FDeckPf = 0;
    QList<TViewCardDetailData> FDeckCards; // the entries of the deck on show, for its code
    int FTipWidth = 0;                     // the collect tip's width for its current text
    QMenu* FCodeMenu = nullptr;

    QWidget* lyt7 = nullptr;
    TTextLabel* lbl_UserCardGroup = nullptr;
    TTextLabel* lbl_UserPushTime = nullptr;
    TBitmapStateButton* btn_CardGroupCollection = nullptr;
    QFrame* rect_CollectionAni = nullptr;
    TTextLabel* text_Collection = nullptr;
    QGraphicsOpacityEffect* FCollectionOpacity = nullptr;
    QPropertyAnimation* FloatAni_CollectionTips = nullptr;
    QWidget* lyt11 = nullptr;
    TTextLabel* Text_subject = nullptr;
    QWidget* lyt12 = nullptr;
    TSkinPicture* img_pfplate = nullptr;
    TCopyMark* img_CopyCode = nullptr;
    TTextLabel* text_pfname = nullptr;
    TManaCurveStrip* FCurveStrip = nullptr;
    TListBox* lst_CardGroupDetail = nullptr;
    QWidget* lyt15 = nullptr;
    TBitmapStateButton* btn_viewcomment = nullptr;
    TBitmapStateButton* BitmapStateButton6 = nullptr;
};
