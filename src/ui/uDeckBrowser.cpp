/*
 * Shows one page of published decks for the chosen class. The class buttons, the list and the
 * paging arrows all lead into LoadUserCardGroup, which empties the list and sends one request.
 * DoUserCardGroupRecvData parses that request's answer into rows and a page count. The current
 * page is kept in the list's Tag and the class in FCurrentPfType, so the arrows reuse both.
 * FRequestSerial lets only the newest request touch the list or the host's load indicators. A
 * row's click opens its deck through the host, queued after the click returns. InitPfButtonTag is
 * a separate one-time fetch of class names that emits pfNamesFetched whether it succeeds or fails.
 */
#include "uDeckBrowser.h"

#include "BitmapStateButton.h"
#include "ContentApi.h"
#include "ContentParser.h"
#include "DeckRow.h"
#include "DeploySettings.h"
#include "HttpThread.h"
#include "KeptAnswerRequest.h"
#include "LayoutTable.h"
#include "ListBox.h"
#include "Log.h"
#include "MainPanelHost.h"
#include "OfflineMark.h"
#include "PfButtons.h"
#include "SkinPicture.h"
#include "TextLabel.h"
#include "WindowFuncs.h"

#include <QPainter>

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

const QColor PageColour = QColor::fromRgba(0xFFF6DCB5);

QString allClassesSuffix()
{
    return QString();
}

} // namespace

TDeckBrowserPage::TDeckBrowserPage(TMainPanelHost* host, QWidget* parent)
    : QWidget(parent)
    , FHost(host)
{
    setObjectName(QStringLiteral("tbtm_ViewCardGroup"));

    auto* pf1 = new QWidget(this);
    pf1->setObjectName(QStringLiteral("lyt_pf1"));
    // TPfButtons creates and names the class buttons. Each click passes its own button, so
    // PfButtonClick can read that button's class from its Tag.
    FPfButtons = TPfButtons::Create(pf1, allClassesSuffix());
    for (TBitmapStateButton* button : std::as_const(FPfButtons))
        connect(button, &TBitmapStateButton::clicked, this, [this, button] { PfButtonClick(button); });
    // The page starts with the class-0 button marked, as the list starts on all classes. PfButton
    // returns null when no button matches, hence the check.
    FLastCardGroupSelectObject = PfButton(0);
    if (FLastCardGroupSelectObject)
        FLastCardGroupSelectObject->SetSelect(true);
    // The offline mark lies in the class-button area. LoadUserCardGroup finds it again with
    // findChild and hands it to the kept-answer binding.
    new TOfflineMark(QRect(86, 106, 180, 12), QColor::fromRgba(0xFF464645), 10, pf1);

    // Static, so the separator file is read once and shared by both lines and by every instance of
    // the page.
    static const QPixmap line(QStringLiteral(":/skin/common/separator.png"));
    new TSkinPicture(QStringLiteral("lyt_pf1_line"), line, TSkinPicture::TWrap::Tile, this);

    lst_ViewUserCardGroup = new TListBox(TListBox::TLook::Parchment, this);
    lst_ViewUserCardGroup->setObjectName(QStringLiteral("lst_ViewUserCardGroup"));
    lst_ViewUserCardGroup->SetItemHeight(TDeckRow::RowHeight);
    // The list's Tag holds the current page number (see PageNumber), starting at page 1.
    lst_ViewUserCardGroup->SetTag(1);

    auto* lyt6 = new QWidget(this);
    lyt6->setObjectName(QStringLiteral("lyt6"));
    new TSkinPicture(QStringLiteral("lyt6_line"), line, TSkinPicture::TWrap::Tile, lyt6);

    btn_ViewCardGroupPrev = new TBitmapStateButton(lyt6);
    btn_ViewCardGroupPrev->setObjectName(QStringLiteral("btn_ViewCardGroupPrev"));
    btn_ViewCardGroupPrev->SetStripFile(QStringLiteral(":/skin/common/btn_prev.png"), 3);
    btn_ViewCardGroupPrev->SetHint(QStringLiteral("上一页"));
    connect(btn_ViewCardGroupPrev, &TBitmapStateButton::clicked, this, &TDeckBrowserPage::PrevPageClick);

    lbl_PageHint = new TTextLabel(QStringLiteral("lbl_PageHint"), TTextLabel::YaHei(14), QColor::fromRgba(0xFF464645), lyt6);
    lbl_PageHint->SetAlignment(Qt::AlignCenter);
    // The hint is drawn at the same opacity as a disabled button.
    lbl_PageHint->SetOpacity(TBitmapStateButton::DisabledOpacity);
    lbl_PageHint->SetText(QStringLiteral("1/1页"));

    btn_ViewCardGroupNext = new TBitmapStateButton(lyt6);
    btn_ViewCardGroupNext->setObjectName(QStringLiteral("btn_ViewCardGroupNext"));
    btn_ViewCardGroupNext->SetStripFile(QStringLiteral(":/skin/common/btn_next.png"), 3);
    btn_ViewCardGroupNext->SetHint(QStringLiteral("下一页"));
    connect(btn_ViewCardGroupNext, &TBitmapStateButton::clicked, this, &TDeckBrowserPage::NextPageClick);

    btn_ShareCardGroup = new TBitmapStateButton(lyt6);
    btn_ShareCardGroup->setObjectName(QStringLiteral("btn_ShareCardGroup"));
    btn_ShareCardGroup->SetStripFile(QStringLiteral(":/skin/common/btn_light_103.png"), 3);
    btn_ShareCardGroup->SetText(QStringLiteral("分享牌组"));
    btn_ShareCardGroup->SetShowText(true);
    btn_ShareCardGroup->setFont(TTextLabel::YaHei(14));
    btn_ShareCardGroup->SetFontColor(QColor::fromRgba(0xFF5C1E10));
    btn_ShareCardGroup->SetDownCaptionColor(QColor::fromRgba(0xFF5C1E10));
    connect(btn_ShareCardGroup, &TBitmapStateButton::clicked, this, &TDeckBrowserPage::ShareClick);

    // Places every control created above. Layout rows are matched by the object names set here, so
    // each control's objectName must stay equal to its row's name.
    Relayout();
}

TDeckBrowserPage::~TDeckBrowserPage() = default;

void TDeckBrowserPage::InitPfButtonTag()
{
    TPfButtons::InitTags(FPfButtons, allClassesSuffix());

    // The site's class names, fetched in the background and published in one step.
    THttpThread* worker = THttpThread::Create(TContentApi::ClassListURL(), this);
    // On success the shared class-name dictionary is filled from the answer; on error it is
    // emptied. Both paths emit pfNamesFetched, so listeners run once either way.
    worker->SetOnDataFinish([this](THttpThread*, const QString& data) {
        TContentParser::FillPfNames(data);
        Q_EMIT pfNamesFetched();
    });
    worker->SetOnError([this](THttpThread*, const QString&) {
        TPfNames::Clear();
        Q_EMIT pfNamesFetched();
    });
    worker->Start();
}

void TDeckBrowserPage::ViewCardGroupByPf(int pfId)
{
    // The Tag is set before the request is sent, so the hint built when the answer arrives shows
    // page 1.
    lst_ViewUserCardGroup->SetTag(1);
    LoadUserCardGroup(pfId, 1);
    // Stored after the load starts; the arrows reuse it to page within the same class.
    FCurrentPfType = pfId;
}

void TDeckBrowserPage::LoadUserCardGroup(int pfId, int page)
{
    // The list is emptied at once, so while the answer is on its way it shows nothing from the
    // previous class or page.
    lst_ViewUserCardGroup->ClearListBox();
    const QString url = TContentApi::DeckListURL(pfId, page);
    TLog::Log(url);

    // Only the latest request fills the list: an answer overtaken by a newer request (another
    // class or page chosen meanwhile) is dropped, so the list never mixes two pages.
    const int serial = ++FRequestSerial;
    THttpThread* worker = THttpThread::Create(url, this);
    FHost->BindHttpIndicators(worker, [this, serial] { return serial == FRequestSerial; });
    // Bound with the same serial check. The first lambda only judges whether an answer parses as a
    // deck list; the second is what fills the list.
    TKeptAnswerRequest::Bind(
        worker, TAnswerStore::ForLists(), findChild<TOfflineMark*>(),
        [](const QString& data) { return TKeptAnswerRequest::ReadableIf(TContentParser::ParseDeckList(data).ok); },
        [this](const QString& data) { DoUserCardGroupRecvData(data); }, [this, serial] { return serial == FRequestSerial; });
    worker->Start();
}

void TDeckBrowserPage::DoUserCardGroupRecvData(const QString& text)
{
    const TParsedList<TUserCardGroupData> list = TContentParser::ParseDeckList(text);
    if (!list.ok)
        return;
    // Clamped to at least one page, so the hint never reads n/0. For example, a class with
    // totalRows 0 gets a count of 1, an empty list and the hint 1/1页.
    FUserCardGroupPageCount = TContentApi::GetPageCount(list.totalRows, 0);
    if (FUserCardGroupPageCount <= 0)
        FUserCardGroupPageCount = 1;
    // Rows are added as one batch between BeginUpdate and EndUpdate, and only when the answer
    // actually holds records.
    if (list.totalRows > 0 && !list.records.isEmpty()) {
        lst_ViewUserCardGroup->BeginUpdate();
        for (const TUserCardGroupData& deck : list.records)
            AddDeckRow(deck);
        lst_ViewUserCardGroup->EndUpdate();
    }
    // The page number comes from the Tag set when the request was sent; for example, Tag 3 with 5
    // pages gives 3/5页.
    lbl_PageHint->SetText(QStringLiteral("%1/%2页").arg(PageNumber()).arg(FUserCardGroupPageCount));
}

void TDeckBrowserPage::AddDeckRow(const TUserCardGroupData& deck)
{
    auto* row = new TDeckRow();
    // The class picture comes from the host's cache, which decodes it on first use.
    row->SetRecord(deck, FHost->PfImage(deck.m_pfid));
    // Each row reports its own click, and ViewDeck receives that row.
    connect(row, &TDeckRow::viewCardGroup, this, &TDeckBrowserPage::ViewDeck);
    lst_ViewUserCardGroup->AddRow(row);
    row->ApplyStyle();
}

void TDeckBrowserPage::ViewDeck(TDeckRow* row)
{
    // A row with no record, or one already detached from the list, is ignored.
    if (!row || !row->HasRecord() || row->IsDetached())
        return;
    // The deck is handed over as a copy after the click has returned: opening it may wait for
    // card pictures, and the row may be gone by then (another class chosen meanwhile).
    const TUserCardGroupData deck = row->Record();
    QMetaObject::invokeMethod(
        this, [this, deck] { FHost->OpenDeck(deck); }, Qt::QueuedConnection);
}

void TDeckBrowserPage::ShowFirstPageIfEmpty()
{
    if (lst_ViewUserCardGroup->RowCount() > 0)
        return;
    // This also resets the page Tag to 1 and the class to 0.
    ViewCardGroupByPf(0);
    // The mark moves to 全部 with the list (a class chosen before, whose request failed, would
    // otherwise keep its mark next to 全部's for good).
    if (FLastCardGroupSelectObject && FLastCardGroupSelectObject != PfButton(0))
        FLastCardGroupSelectObject->SetSelect(false);
    FLastCardGroupSelectObject = PfButton(0);
    FLastCardGroupSelectObject->SetSelect(true);
}

void TDeckBrowserPage::PfButtonClick(TBitmapStateButton* button)
{
    if (FLastCardGroupSelectObject)
        FLastCardGroupSelectObject->SetSelect(false);
    // A negative Tag is read as class 0.
    ViewCardGroupByPf(qMax(0, TPfButtons::Tag(button)));
    // The clicked button stays marked even if its request later fails. The QPointer field becomes
    // null if the button is destroyed, which is why it is checked before use.
    FLastCardGroupSelectObject = button;
    button->SetSelect(true);
}

void TDeckBrowserPage::NextPageClick()
{
    // Example: on page 2 of 3, the Tag becomes 3 and page 3 is requested. On page 3 of 3, nothing
    // happens.
    const int page = PageNumber();
    if (page < FUserCardGroupPageCount) {
        lst_ViewUserCardGroup->SetTag(page + 1);
        LoadUserCardGroup(FCurrentPfType, page + 1);
    }
}

void TDeckBrowserPage::PrevPageClick()
{
    // Page 1 has no previous page, so the click does nothing there.
    const int page = PageNumber();
    if (page > 1) {
        lst_ViewUserCardGroup->SetTag(page - 1);
        LoadUserCardGroup(FCurrentPfType, page - 1);
    }
}

void TDeckBrowserPage::ShareClick()
{
    TWindowFuncs::OpenURL(TDeploySettings::Current().zoneSite + QStringLiteral("/special/fx/"));
}

int TDeckBrowserPage::PageNumber() const
{
    // The list's Tag is the only place the page number is kept.
    return lst_ViewUserCardGroup->Tag();
}

QString TDeckBrowserPage::PageHint() const
{
    return lbl_PageHint->Text();
}

TBitmapStateButton* TDeckBrowserPage::PfButton(int pfId) const
{
    // Finds the table entry for the class, then the button whose objectName is built from that
    // entry's name. Returns null when no entry or no button matches.
    for (const TPfButtons::TEntry& entry : TPfButtons::Table())
        if (entry.pfId == pfId)
            for (TBitmapStateButton* button : FPfButtons)
                if (button->objectName() == QLatin1String(entry.name) + allClassesSuffix())
                    return button;
    return nullptr;
}

QList<QWidget*> TDeckBrowserPage::HintedControls() const
{
    QList<QWidget*> controls{btn_ViewCardGroupPrev, btn_ViewCardGroupNext};
    for (TBitmapStateButton* button : FPfButtons)
        controls.append(button);
    return controls;
}

void TDeckBrowserPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Reapplies the layout table to the page's new size.
    Relayout();
}

void TDeckBrowserPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The whole page is filled with one flat colour before the children paint over it.
    painter.fillRect(rect(), PageColour);
}

void TDeckBrowserPage::Relayout()
{
    TLayoutTable::Apply(this, Layout);
}
