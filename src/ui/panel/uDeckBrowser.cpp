#include "uDeckBrowser.h"

#include "AnswerStore.h"
#include "ContentApi.h"
#include "ContentParser.h"
#include "DeckRow.h"
#include "HsUserLoginManager.h"
#include "HttpThread.h"
#include "LayoutTable.h"
#include "ListBox.h"
#include "MainPanelHost.h"
#include "PfButtons.h"
#include "SiteUrls.h"

#include <QPointer>

#include <array>

namespace {

// The page's controls in the deck page's own coordinates (the page fills the main panel's
// body; the list takes what the class buttons and the paging bar leave).
const std::array<TLayoutEntry, 9> Layout = {{
    {"lyt_pf1", 0, 0, 280, 118},
    {"lyt_pf1_line", 0, 118, 280, 2},
    {"lst_ViewUserCardGroup", 0, 120, 280, -77},
    {"lyt6", 0, -77, 280, 77},
    {"lyt6_line", 0, 0, 280, 2},
    {"btn_ViewCardGroupPrev", 62, 7, 16, 25},
    {"lbl_PageHint", 82, 10, 117, 20},
    {"btn_ViewCardGroupNext", 202, 7, 16, 25},
    {"btn_ShareCardGroup", 91, 36, 103, 33},
}};

const TPagedClassList::TNames Names = {
    QStringLiteral("tbtm_ViewCardGroup"),
    QString(),
    QStringLiteral("lyt_pf1"),
    QStringLiteral("lyt_pf1_line"),
    QStringLiteral("lst_ViewUserCardGroup"),
    QStringLiteral("lyt6"),
    QStringLiteral("lyt6_line"),
    QStringLiteral("btn_ViewCardGroupPrev"),
    QStringLiteral("lbl_PageHint"),
    QStringLiteral("btn_ViewCardGroupNext"),
    QStringLiteral("btn_ShareCardGroup"),
};

} // namespace

TDeckBrowserPage::TDeckBrowserPage(TMainPanelHost* host, const TPageServices& services, QWidget* parent)
    : TPagedClassList(host, services, Names, TDeckRow::RowHeight, parent)
{
    TPfButtons::InitTags(PfButtons(), Names.buttonSuffix);
    Relayout();
}

TDeckBrowserPage::~TDeckBrowserPage() = default;

void TDeckBrowserPage::InitPfButtonTag()
{
    TPfButtons::InitTags(PfButtons(), Names.buttonSuffix);
    FetchClassNames(Services().urls, &Services().session.PfNames(), this, [this] { Q_EMIT pfNamesFetched(); });
}

void TDeckBrowserPage::FetchClassNames(const TSiteUrls& urls, TPfNames* names, QObject* owner,
                                       std::function<void()> done)
{
    THttpThread* worker = THttpThread::Create(urls.ClassListURL(), owner);
    QPointer<TPfNames> target = names;
    worker->SetOnDataFinish([done, target](THttpThread*, const QString& data) {
        if (target)
            TContentParser::FillPfNames(data, target);
        if (done)
            done();
    });
    worker->SetOnError([done, target](THttpThread*, const QString&) {
        if (target)
            target->Clear();
        if (done)
            done();
    });
    worker->Start();
}

QString TDeckBrowserPage::PageURL(int pfId, int page) const
{
    return Services().urls.DeckListURL(pfId, page);
}

TAnswerStore TDeckBrowserPage::KeptAnswers() const
{
    return TAnswerStore::ForLists(Services().paths);
}

bool TDeckBrowserPage::Readable(const QString& text) const
{
    return TContentParser::ParseDeckList(text, Services().session.PfNames()).ok;
}

void TDeckBrowserPage::DoUserCardGroupRecvData(const QString& text)
{
    const TParsedList<TUserCardGroupData> list = TContentParser::ParseDeckList(text, Services().session.PfNames());
    if (!list.ok)
        return;
    SetPageCount(qMax(1, TContentApi::GetPageCount(list.totalRows, 0)));
    if (list.totalRows > 0 && !list.records.isEmpty()) {
        List()->BeginUpdate();
        for (const TUserCardGroupData& deck : list.records)
            AddDeckRow(deck);
        List()->EndUpdate();
    }
    ShowPageHint();
}

void TDeckBrowserPage::AddDeckRow(const TUserCardGroupData& deck)
{
    auto* row = new TDeckRow();
    row->SetRecord(deck, Host()->PfImage(deck.m_pfid));
    connect(row, &TDeckRow::viewCardGroup, this, &TDeckBrowserPage::ViewDeck);
    List()->AddRow(row);
    row->ApplyStyle();
}

void TDeckBrowserPage::ViewDeck(TDeckRow* row)
{
    if (!row || !row->HasRecord() || row->IsDetached())
        return;
    // The deck is handed over as a copy after the click has returned: opening it may wait for
    // card pictures, and the row may be gone by then (another class chosen meanwhile).
    const TUserCardGroupData deck = row->Record();
    QMetaObject::invokeMethod(
        this, [this, deck] { Host()->OpenDeck(deck); }, Qt::QueuedConnection);
}

void TDeckBrowserPage::ShowFirstPageIfEmpty()
{
    if (List()->RowCount() > 0)
        return;
    ViewCardGroupByPf(0);
    // The mark moves to 全部 with the list (a class chosen before, whose request failed, would
    // otherwise keep its mark next to 全部's for good).
    SelectPfButton(PfButton(0));
}

void TDeckBrowserPage::Relayout()
{
    TLayoutTable::Apply(this, Layout);
}
