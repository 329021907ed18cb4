/*
 * Builds the member's collection page on the shared paged class list and supplies the URL, the
 * answer store and the readability check that list needs. Each collection answer is parsed into
 * rows, or shows the empty hint when the total is zero, and keeps the session's collect count. The
 * collect action runs its request on a worker thread; FCollecting blocks a second request until
 * the first is answered, and a successful collect reloads the current class. FShownMember ties the
 * page to a member: it is reset on every session change, and showEvent reloads when it no longer
 * matches the logged-in member.
 */
#include "uCollection.h"

#include "AnswerStore.h"
#include "CollectionRow.h"
#include "ContentApi.h"
#include "ContentParser.h"
#include "HsUserLoginManager.h"
#include "HttpThread.h"
#include "LayoutTable.h"
#include "ListBox.h"
#include "LogCategories.h"
#include "MainPanelHost.h"
#include "PfButtons.h"
#include "Prompts.h"
#include "SiteUrls.h"
#include "SkinPicture.h"
#include "SkinWidgets.h"
#include "TextLabel.h"
#include "WindowFuncs.h"

#include <QLabel>
#include <QPainter>

#include <array>

namespace {

// The page's controls in its own coordinates; the list takes what the class buttons and the
// paging bar leave.
const std::array<TLayoutEntry, 10> Layout = {{
    {"lyt_pf2", 0, 0, 280, 118},
    {"lyt_pf2_line", 0, 118, 280, 2},
    {"lst_MyCollection", 0, 120, 280, -75},
    {"pnl_CollectTip", 40, 112, 200, 40},
    {"lyt_tabitem4_bottom", 0, -75, 280, 75},
    {"lyt_tabitem4_bottom_line", 0, 0, 280, 2},
    {"btn_MyCollectPrev", 56, 7, 16, 25},
    {"lbl_MyCollect_PageTips", 78, 9, 117, 20},
    {"btn_MyCollectNext", 200, 7, 16, 25},
    {"btn_ShareCardGroupMyCollect", 88, 38, 103, 33},
}};

// The object names the shared paged list uses for this page's controls; InitTags reads this page's
// button suffix from here.
const TPagedClassList::TNames Names = {
    QStringLiteral("tbtm_MyCollect"),
    QStringLiteral("2"),
    QStringLiteral("lyt_pf2"),
    QStringLiteral("lyt_pf2_line"),
    QStringLiteral("lst_MyCollection"),
    QStringLiteral("lyt_tabitem4_bottom"),
    QStringLiteral("lyt_tabitem4_bottom_line"),
    QStringLiteral("btn_MyCollectPrev"),
    QStringLiteral("lbl_MyCollect_PageTips"),
    QStringLiteral("btn_MyCollectNext"),
    QStringLiteral("btn_ShareCardGroupMyCollect"),
};

} // namespace

TCollectionPage::TCollectionPage(TMainPanelHost* host, const TPageServices& services, QWidget* parent)
    : TPagedClassList(host, services, Names, TCollectionRow::RowHeight, parent)
{
    TPfButtons::InitTags(PfButtons(), Names.buttonSuffix);

    // The empty-collection hint is a translucent black panel (alpha 77) holding a centred white
    // text.
    pnl_CollectTip = new QWidget(this);
    pnl_CollectTip->setObjectName(QStringLiteral("pnl_CollectTip"));
    pnl_CollectTip->setAutoFillBackground(true);
    QPalette palette = pnl_CollectTip->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 0, 77));
    pnl_CollectTip->setPalette(palette);
    pnl_CollectTip->setAttribute(Qt::WA_TranslucentBackground, false);
    auto* tipText = new QLabel(QStringLiteral("亲，你还没有收藏哦！"), pnl_CollectTip);
    tipText->setObjectName(QStringLiteral("text_CollectTip"));
    tipText->setGeometry(0, 0, 200, 40);
    tipText->setAlignment(Qt::AlignCenter);
    tipText->setFont(TTextLabel::YaHei(13));
    tipText->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // It stays hidden until an answer reports a total of zero.
    pnl_CollectTip->hide();

    // Clearing the member here makes the next showEvent load the collection of whoever is then
    // logged in.
    connect(&Services().session, &TUserLoginManager::sessionChanged, this, [this] { FShownMember = 0; });
    Relayout();
}

TCollectionPage::~TCollectionPage() = default;

void TCollectionPage::ShowLoginTips(bool switchPage)
{
    if (Services().prompts.AskLogin())
        Services().prompts.RunLogin();
    // This runs even when the prompt is declined, and ShowMyCollection returns at once if nobody
    // is logged in.
    ShowMyCollection(switchPage);
}

void TCollectionPage::ShowMyCollection(bool switchPage)
{
    if (!Services().session.IsLoggedIn())
        return;
    // The member is recorded before loading, so the showEvent that follows the page switch does
    // not load a second time.
    FShownMember = Services().session.UserId();
    ViewMyCollectionByPf(0);
    SelectPfButton(PfButton(0));
    if (switchPage)
        Host()->GotoPage(PageCollection);
    Q_EMIT memberNameShown(Services().session.UserName());
}

void TCollectionPage::showEvent(QShowEvent* event)
{
    TPagedClassList::showEvent(event);
    // A login made elsewhere (the start window, the member's picture) left the page as it was.
    if (Services().session.IsLoggedIn() && FShownMember != Services().session.UserId())
        ShowMyCollection(false);
}

QString TCollectionPage::PageURL(int pfId, int page) const
{
    // The member's id is part of the URL, so each member gets their own list.
    return Services().urls.CollectionListURL(pfId, page, Services().session.UserId());
}

TAnswerStore TCollectionPage::KeptAnswers() const
{
    // A member's collection is kept only under that member's folder.
    return TAnswerStore::ForMember(Services().paths, QString::number(Services().session.UserId()));
}

bool TCollectionPage::Readable(const QString& text) const
{
    return TContentParser::ParseCollectionList(text, Services().session.PfNames()).ok;
}

void TCollectionPage::DoMyCollectionRecvData(const QString& text)
{
    const TParsedList<TUserCardGroupData> list =
        TContentParser::ParseCollectionList(text, Services().session.PfNames());
    // An unreadable answer leaves the list as it is but still signals the end, so a waiting caller
    // is released.
    if (!list.ok) {
        Q_EMIT collectionLoaded();
        return;
    }
    const int total = list.totalRows;
    SetPageCount(TContentApi::GetPageCount(total, PageSize));
    // With nothing collected, the hint is raised above the list, and the session's count is not
    // touched.
    if (total < 1) {
        pnl_CollectTip->show();
        pnl_CollectTip->raise();
        Q_EMIT collectionLoaded();
        return;
    }
    pnl_CollectTip->hide();
    THsUserLoginManager& session = Services().session;
    // A smaller total does not lower the stored count unless that count is 0: stored 5 with a
    // total of 3 keeps 5, while a total of 7 raises it to 7.
    if (total >= session.CollectCount() || session.CollectCount() == 0) {
        session.SetCollectCount(total);
        Q_EMIT collectCountShown(total);
    }
    // There is at least one page, so the page hint never shows zero pages.
    if (PageCount() < 1)
        SetPageCount(1);
    if (!list.records.isEmpty()) {
        List()->BeginUpdate();
        for (const TUserCardGroupData& deck : list.records)
            AddRow(deck);
        List()->EndUpdate();
        ShowPageHint();
    }
    Q_EMIT collectionLoaded();
}

void TCollectionPage::AddRow(const TUserCardGroupData& deck)
{
    auto* row = new TCollectionRow();
    row->SetRecord(deck);
    connect(row, &TCollectionRow::viewCardGroup, this, &TCollectionPage::ViewDeck);
    List()->AddRow(row);
    row->ApplyStyle();
}

void TCollectionPage::ViewDeck(TCollectionRow* row)
{
    if (!row || !row->HasRecord() || row->IsDetached())
        return;
    const TUserCardGroupData deck = row->Record();
    // The deck is copied and opened after the click has returned, so the row may be deleted in the
    // meantime.
    QMetaObject::invokeMethod(
        this, [this, deck] { Host()->OpenDeck(deck); }, Qt::QueuedConnection);
}

void TCollectionPage::CollectDeck(int deckId)
{
    qCDebug(lcUi) << "collect clicked";
    // A second click while a request is waiting does nothing.
    if (FCollecting)
        return;
    if (!Services().session.IsLoggedIn()) {
        ShowLoginTips(false);
        // The request goes ahead only when the prompt actually led to a login.
        if (!Services().session.IsLoggedIn())
            return;
    }
    if (deckId <= 0)
        return;
    // The request runs without freezing the panel; the button waits for its answer.
    FCollecting = true;
    Q_EMIT collectingChanged(true);
    THttpThread* worker = THttpThread::Create(Services().urls.CollectURL(deckId, Services().session.UserId()), this);
    // Both outcomes clear the flag before the answer is handled, so the button is free again even
    // if handling fails.
    auto done = [this] {
        FCollecting = false;
        Q_EMIT collectingChanged(false);
    };
    worker->SetOnDataFinish([this, done](THttpThread*, const QString& data) {
        done();
        DoCollectRecvData(data);
    });
    // A failed request shows no tip; it only ends the action.
    worker->SetOnError([this, done](THttpThread*, const QString&) {
        done();
        Q_EMIT collectFinished();
    });
    worker->Start();
}

void TCollectionPage::DoCollectRecvData(const QString& text)
{
    qint32 status = 0;
    if (!TContentParser::ParseCollectStatus(text, &status)) {
        Q_EMIT collectFinished();
        return;
    }
    // Only status 1 adds to the count and reloads; any other status only gives its tip text.
    if (status == 1) {
        THsUserLoginManager& session = Services().session;
        session.SetCollectCount(session.CollectCount() + 1);
        Q_EMIT collectCountChanged(session.CollectCount());
        // The collection as the site now holds it: a load still on its way (the one a login
        // from the prompt starts) was asked before this deck was in, and is dropped.
        ViewMyCollectionByPf(CurrentPfType());
    }
    Q_EMIT collectTip(TContentApi::CollectStatusText(status));
    Q_EMIT collectFinished();
}

TCollectionRow* TCollectionPage::Row(int index) const
{
    // The cast returns null for a row that is not a collection row.
    return qobject_cast<TCollectionRow*>(List()->Row(index));
}

bool TCollectionPage::EmptyTipVisible() const
{
    // isHidden is used rather than isVisible, so the result stays true while the page itself is
    // hidden.
    return !pnl_CollectTip->isHidden();
}

void TCollectionPage::Relayout()
{
    TLayoutTable::Apply(this, Layout);
    // The empty-collection hint lies over the list.
    const QRect list = List()->geometry();
    // The hint follows the list: a list at (0, 120) puts it at (40, 232).
    pnl_CollectTip->move(list.x() + 40, list.y() + 112);
    pnl_CollectTip->raise();
}
