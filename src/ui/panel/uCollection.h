#pragma once

#include "PagedClassList.h"
#include "uDeckDetail.h"

#include <QPointer>

class TCollectionRow;

// Page 3 of the main panel, "我的收藏": the member's collected decks, filtered by class with
// ten class buttons and paged fifteen to a page; a row opens its deck on the deck detail page.
// The page also runs the collect action of the deck detail page and tells the panel's header
// the count and the member's name by its signals. Both need a login: while nobody is logged in the login prompt is
// offered first.
class TCollectionPage : public TPagedClassList
{
    Q_OBJECT

public:
    static constexpr int PageSize = 15;

    TCollectionPage(TMainPanelHost* host, const TPageServices& services, QWidget* parent);
    ~TCollectionPage() override;

    // The login prompt, then (when accepted) the login window, then ShowMyCollection.
    void ShowLoginTips(bool switchPage);
    // With a member logged in: page 1 of all classes, 全部 selected, optionally this page shown.
    void ShowMyCollection(bool switchPage);
    void ViewMyCollectionByPf(int pfId) { ViewByPf(pfId); }
    void LoadMyCollection(int pfId, int page) { LoadPage(pfId, page); }
    void DoMyCollectionRecvData(const QString& text);

    // Collects a deck into the member's collection (the deck detail page's "收藏卡组").
    void CollectDeck(int deckId);
    // Handles a collect answer (the tip, the count).
    void DoCollectRecvData(const QString& text);

    TCollectionRow* Row(int index) const;
    bool EmptyTipVisible() const;
    bool CollectRunning() const { return FCollecting; }

Q_SIGNALS:
    // A collection answer has been handled; a collect answer has been handled.
    void collectionLoaded();
    void collectFinished();
    // A collect request is on its way (true) or answered (false).
    void collectingChanged(bool collecting);
    // What became of a collect request, for the page that asked ("卡组收藏成功！", ...).
    void collectTip(const QString& text);
    // The panel's header: the collection count to show in the badge (made visible), the count
    // changed (the badge as it is), the member's name.
    void collectCountShown(int count);
    void collectCountChanged(int count);
    void memberNameShown(const QString& name);

protected:
    QString PageURL(int pfId, int page) const override;
    void HandleAnswer(const QString& text) override { DoMyCollectionRecvData(text); }
    TAnswerStore KeptAnswers() const override;
    bool Readable(const QString& text) const override;
    void Relayout() override;
    void showEvent(QShowEvent* event) override;

private:
    void AddRow(const TUserCardGroupData& deck);
    void ViewDeck(TCollectionRow* row);

    bool FCollecting = false;
    // The member whose collection the page was last asked to show; 0 after every change of the
    // session, so that the page's next showing loads the collection of whoever is logged in.
    qint32 FShownMember = 0;

    QWidget* pnl_CollectTip = nullptr;
};
