/*
 * The collection page of the main panel lists the member's collected decks, filtered by the pf
 * buttons and split into pages. LoadMyCollection sends a numbered request bound to a per-member
 * answer store and the offline mark, and only the newest request's answer reaches
 * DoMyCollectionRecvData. That method fills the rows, the page hint, the empty hint and the
 * collection badge. The list's Tag holds the current page number: the paging buttons set it before
 * each load, and PageNumber reads it back. CollectClick, wired to the deck detail page by
 * SetDeckDetail, asks the content host to collect the deck shown there and raises the session's
 * collect count.
 */
#include "uCollection.h"

#include "CollectionRow.h"
#include "ContentApi.h"
#include "ContentParser.h"
#include "DeploySettings.h"
#include "HsUserLoginManager.h"
#include "HttpThread.h"
#include "KeptAnswerRequest.h"
#include "LayoutTable.h"
#include "ListBox.h"
#include "Log.h"
#include "MainPanelHost.h"
#include "OfflineMark.h"
#include "PfButtons.h"
#include "SkinPicture.h"
#include "SkinWidgets.h"
#include "TextLabel.h"
#include "WindowFuncs.h"
#include "uDeckDetail.h"
#include "uLoginTips.h"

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

const QColor PageColour = QColor::fromRgba(0xFFF6DCB5);
// Create, InitTags and PfButton all use this suffix. PfButton finds a button by its table entry's
// name plus the suffix, so the three must agree.
const QString Suffix = QStringLiteral("2");

} // namespace

TCollectionPage::TCollectionPage(TMainPanelHost* host, TTextLabel* badge, TTextLabel* userName, QWidget* parent)
    : QWidget(parent), FHost(host), FBadge(badge), FUserName(userName)
{
    setObjectName(QStringLiteral("tbtm_MyCollect"));

    auto* pf2 = new QWidget(this);
    pf2->setObjectName(QStringLiteral("lyt_pf2"));
    FPfButtons = TPfButtons::Create(pf2, Suffix);
    TPfButtons::InitTags(FPfButtons, Suffix);
    for (TBitmapStateButton* button : std::as_const(FPfButtons))
        connect(button, &TBitmapStateButton::clicked, this, [this, button] { PfButtonClick(button); });
    // Starts with the pf 0 button selected. PfButton returns null when no table entry or button
    // matches, hence the check.
    FLastMyCollectionSelectObject = PfButton(0);
    if (FLastMyCollectionSelectObject)
        FLastMyCollectionSelectObject->SetSelect(true);

    // The static pixmap is loaded on the first construction and shared by both separator lines and
    // later pages.
    static const QPixmap line(QStringLiteral(":/skin/common/separator.png"));
    new TSkinPicture(QStringLiteral("lyt_pf2_line"), line, TSkinPicture::TWrap::Tile, this);
    new TOfflineMark(QRect(86, 106, 180, 12), QColor::fromRgba(0xFF464645), 10, pf2);

    lst_MyCollection = new TListBox(TListBox::TLook::Parchment, this);
    lst_MyCollection->setObjectName(QStringLiteral("lst_MyCollection"));
    lst_MyCollection->SetItemHeight(TCollectionRow::RowHeight);
    // The Tag is the page number, so the list starts on page 1 before any load.
    lst_MyCollection->SetTag(1);

    pnl_CollectTip = new QWidget(this);
    pnl_CollectTip->setObjectName(QStringLiteral("pnl_CollectTip"));
    pnl_CollectTip->setAutoFillBackground(true);
    QPalette palette = pnl_CollectTip->palette();
    // Black at alpha 77 of 255 dims the list behind the hint.
    palette.setColor(QPalette::Window, QColor(0, 0, 0, 77));
    pnl_CollectTip->setPalette(palette);
    pnl_CollectTip->setAttribute(Qt::WA_TranslucentBackground, false);
    auto* tipText = new QLabel(QStringLiteral("亲，你还没有收藏哦！"), pnl_CollectTip);
    tipText->setObjectName(QStringLiteral("text_CollectTip"));
    tipText->setGeometry(0, 0, 200, 40);
    tipText->setAlignment(Qt::AlignCenter);
    tipText->setFont(TTextLabel::YaHei(13));
    tipText->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // The hint stays hidden until an answer reports zero rows.
    pnl_CollectTip->hide();

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("lyt_tabitem4_bottom"));
    new TSkinPicture(QStringLiteral("lyt_tabitem4_bottom_line"), line, TSkinPicture::TWrap::Tile, bottom);
    btn_MyCollectPrev =
        SkinWidgets::StripButton(bottom, QStringLiteral("btn_MyCollectPrev"),
                                 QStringLiteral(":/skin/common/btn_prev.png"), QStringLiteral("上一页"));
    connect(btn_MyCollectPrev, &TBitmapStateButton::clicked, this, &TCollectionPage::PrevPageClick);
    lbl_MyCollect_PageTips = new TTextLabel(QStringLiteral("lbl_MyCollect_PageTips"), TTextLabel::YaHei(14),
                                            QColor::fromRgba(0xFF464645), bottom);
    lbl_MyCollect_PageTips->SetAlignment(Qt::AlignCenter);
    lbl_MyCollect_PageTips->SetOpacity(TBitmapStateButton::DisabledOpacity);
    lbl_MyCollect_PageTips->SetText(QStringLiteral("1/1页"));
    btn_MyCollectNext =
        SkinWidgets::StripButton(bottom, QStringLiteral("btn_MyCollectNext"),
                                 QStringLiteral(":/skin/common/btn_next.png"), QStringLiteral("下一页"));
    connect(btn_MyCollectNext, &TBitmapStateButton::clicked, this, &TCollectionPage::NextPageClick);

    btn_ShareCardGroupMyCollect = new TBitmapStateButton(bottom);
    btn_ShareCardGroupMyCollect->setObjectName(QStringLiteral("btn_ShareCardGroupMyCollect"));
    btn_ShareCardGroupMyCollect->SetStripFile(QStringLiteral(":/skin/common/btn_light_103.png"), 3);
    btn_ShareCardGroupMyCollect->SetText(QStringLiteral("分享牌组"));
    btn_ShareCardGroupMyCollect->SetShowText(true);
    btn_ShareCardGroupMyCollect->setFont(TTextLabel::YaHei(14));
    btn_ShareCardGroupMyCollect->SetFontColor(QColor::fromRgba(0xFF5C1E10));
    btn_ShareCardGroupMyCollect->SetDownCaptionColor(QColor::fromRgba(0xFF5C1E10));
    connect(btn_ShareCardGroupMyCollect, &TBitmapStateButton::clicked, this, &TCollectionPage::ShareClick);

    // Places every named child by the Layout table. resizeEvent repeats this.
    Relayout();
}

TCollectionPage::~TCollectionPage() = default;

void TCollectionPage::SetDeckDetail(TDeckDetailPage* detail)
{
    FDeckDetail = detail;
    // Clicks on the detail page's collect button now go to CollectClick.
    if (detail)
        connect(detail, &TDeckDetailPage::collectClicked, this, &TCollectionPage::CollectClick);
}

void TCollectionPage::ShowLoginTips(bool switchPage)
{
    // Without an ask callback the answer counts as ignore. The login window is shown only for
    // ResultLogin. ShowMyCollection runs either way and returns at once if nobody is logged in.
    const int answer = OnAskLogin ? OnAskLogin() : int(Tfrm_LoginTips::ResultIgnore);
    if (answer == Tfrm_LoginTips::ResultLogin && OnShowLogin)
        OnShowLogin();
    ShowMyCollection(switchPage);
}

void TCollectionPage::ShowMyCollection(bool switchPage)
{
    // A guest gets no request, and the list keeps whatever it showed.
    if (!FHost->Session().IsLoggedIn())
        return;
    // Goes back to pf 0, page 1, and moves the selection mark to the pf 0 button.
    ViewMyCollectionByPf(0);
    if (FLastMyCollectionSelectObject)
        FLastMyCollectionSelectObject->SetSelect(false);
    FLastMyCollectionSelectObject = PfButton(0);
    if (FLastMyCollectionSelectObject)
        FLastMyCollectionSelectObject->SetSelect(true);
    if (switchPage)
        FHost->GotoPage(PageCollection);
    if (FUserName)
        FUserName->SetText(FHost->Session().FUserName);
}

void TCollectionPage::ViewMyCollectionByPf(int pfId)
{
    // Set before the load because the answer's page hint reads the page from the Tag.
    lst_MyCollection->SetTag(1);
    LoadMyCollection(pfId, 1);
    FMyCollectionViewPfType = pfId;
}

void TCollectionPage::LoadMyCollection(int pfId, int page)
{
    // Cleared at once, so the old page's rows are not shown while the request is out.
    lst_MyCollection->ClearListBox();
    const int uid = FHost->Session().FUserId;
    const QString url = TContentApi::CollectionListURL(pfId, page, uid);
    // Only the latest request fills the list.
    const int serial = ++FRequestSerial;
    THttpThread* worker = THttpThread::Create(url, this);
    FHost->BindHttpIndicators(worker, [this, serial] { return serial == FRequestSerial; });
    // A kept answer counts as readable only when it parses as a collection list. Filling goes
    // through DoMyCollectionRecvData under the same newest-serial check.
    TKeptAnswerRequest::Bind(
        worker, TAnswerStore::ForMember(QString::number(uid)), findChild<TOfflineMark*>(),
        [](const QString& data) { return TKeptAnswerRequest::ReadableIf(TContentParser::ParseCollectionList(data).ok); },
        [this](const QString& data) { DoMyCollectionRecvData(data); }, [this, serial] { return serial == FRequestSerial; });
    worker->Start();
}

void TCollectionPage::DoMyCollectionRecvData(const QString& text)
{
    const TParsedList<TUserCardGroupData> list = TContentParser::ParseCollectionList(text);
    // On a parse failure the list stays empty. collectionLoaded is still emitted so anything
    // waiting on the load settles.
    if (!list.ok) {
        Q_EMIT collectionLoaded();
        return;
    }
    const int total = list.totalRows;
    // The page count is computed before the empty check, so an empty answer also updates it.
    FMyCollectionPageCount = TContentApi::GetPageCount(total, PageSize);
    if (total < 1) {
        pnl_CollectTip->show();
        pnl_CollectTip->raise();
        Q_EMIT collectionLoaded();
        return;
    }
    pnl_CollectTip->hide();
    THsUserLoginManager& session = FHost->Session();
    // The badge only grows or fills a zero count. With a session count of 12, an answer of 10
    // leaves count and badge at 12, while an answer of 15 sets both to 15.
    if (total >= session.FCollectCount || session.FCollectCount == 0) {
        session.SetCollectCount(total);
        if (FBadge) {
            FBadge->SetText(QString::number(total));
            FBadge->show();
        }
    }
    // At least one page, so the hint never reads "n/0页".
    if (FMyCollectionPageCount < 1)
        FMyCollectionPageCount = 1;
    // An answer with rows counted but no records leaves the previous hint in place.
    if (!list.records.isEmpty()) {
        lst_MyCollection->BeginUpdate();
        for (const TUserCardGroupData& deck : list.records)
            AddRow(deck);
        lst_MyCollection->EndUpdate();
        // Example: Tag 2 and 3 pages give "2/3页".
        lbl_MyCollect_PageTips->SetText(QStringLiteral("%1/%2页").arg(PageNumber()).arg(FMyCollectionPageCount));
    }
    Q_EMIT collectionLoaded();
}

void TCollectionPage::AddRow(const TUserCardGroupData& deck)
{
    auto* row = new TCollectionRow();
    row->SetRecord(deck);
    connect(row, &TCollectionRow::viewCardGroup, this, &TCollectionPage::ViewDeck);
    lst_MyCollection->AddRow(row);
    row->ApplyStyle();
}

void TCollectionPage::ViewDeck(TCollectionRow* row)
{
    // Rows without a record, or detached ones, open nothing.
    if (!row || !row->HasRecord() || row->IsDetached())
        return;
    const TUserCardGroupData deck = row->Record();
    // The deck is copied into the queued call, so opening it runs after the click handling returns
    // and does not read the row again.
    QMetaObject::invokeMethod(
        this, [this, deck] { FHost->OpenDeck(deck); }, Qt::QueuedConnection);
}

void TCollectionPage::CollectClick()
{
    TLog::Log(QStringLiteral("点击"));
    // Ignores clicks while a collect request is still out.
    if (FCollecting)
        return;
    if (!FHost->Session().IsLoggedIn()) {
        // Goes on only if the login prompt left someone logged in.
        ShowLoginTips(false);
        if (!FHost->Session().IsLoggedIn())
            return;
    }
    const int deckId = FDeckDetail ? FDeckDetail->DeckId() : 0;
    // With no detail page, or no deck shown, the id is 0 and nothing is sent.
    if (deckId <= 0)
        return;
    // The request runs without freezing the panel; the button waits for its answer.
    FCollecting = true;
    if (FDeckDetail)
        FDeckDetail->CollectButton()->setEnabled(false);
    THttpThread* worker = THttpThread::Create(TContentApi::CollectURL(deckId, FHost->Session().FUserId), this);
    // done clears the busy flag and re-enables the button on both success and error, before the
    // answer is handled.
    auto done = [this] {
        FCollecting = false;
        if (FDeckDetail)
            FDeckDetail->CollectButton()->setEnabled(true);
    };
    worker->SetOnDataFinish([this, done](THttpThread*, const QString& data) {
        done();
        DoCollectRecvData(data);
    });
    worker->SetOnError([this, done](THttpThread*, const QString&) {
        done();
        Q_EMIT collectFinished();
    });
    worker->Start();
}

void TCollectionPage::DoCollectRecvData(const QString& text)
{
    qint32 status = 0;
    // An unparsable answer changes nothing but still emits collectFinished.
    if (!TContentParser::ParseCollectStatus(text, &status)) {
        Q_EMIT collectFinished();
        return;
    }
    // Only status 1 counts as a new collection; the count goes from 4 to 5, for example. Every
    // status has its text shown on the detail page.
    if (status == 1) {
        THsUserLoginManager& session = FHost->Session();
        session.SetCollectCount(session.FCollectCount + 1);
        if (FBadge)
            FBadge->SetText(QString::number(session.FCollectCount));
    }
    if (FDeckDetail)
        FDeckDetail->ShowCollectionTip(TContentApi::CollectStatusText(status));
    Q_EMIT collectFinished();
}

void TCollectionPage::PfButtonClick(TBitmapStateButton* button)
{
    if (FLastMyCollectionSelectObject)
        FLastMyCollectionSelectObject->SetSelect(false);
    // Negative tags fall back to pf 0.
    ViewMyCollectionByPf(qMax(0, TPfButtons::Tag(button)));
    FLastMyCollectionSelectObject = button;
    button->SetSelect(true);
}

void TCollectionPage::NextPageClick()
{
    const int page = PageNumber();
    // Example: on page 2 of 3 this loads page 3. On the last page the click does nothing.
    if (page < FMyCollectionPageCount) {
        lst_MyCollection->SetTag(page + 1);
        LoadMyCollection(FMyCollectionViewPfType, page + 1);
    }
}

void TCollectionPage::PrevPageClick()
{
    const int page = PageNumber();
    // Page 1 has no previous page, so the click does nothing there.
    if (page > 1) {
        lst_MyCollection->SetTag(page - 1);
        LoadMyCollection(FMyCollectionViewPfType, page - 1);
    }
}

void TCollectionPage::ShareClick()
{
    // Opens the deck-sharing page under the zone site of the current deployment.
    TWindowFuncs::OpenURL(TDeploySettings::Current().zoneSite + QStringLiteral("/special/fx/"));
}

TCollectionRow* TCollectionPage::Row(int index) const
{
    return qobject_cast<TCollectionRow*>(lst_MyCollection->Row(index));
}

int TCollectionPage::PageNumber() const
{
    // The list's Tag stands for the current page number.
    return lst_MyCollection->Tag();
}

QString TCollectionPage::PageHint() const
{
    return lbl_MyCollect_PageTips->Text();
}

bool TCollectionPage::EmptyTipVisible() const
{
    // isHidden reports the hint's own state, whether or not the page itself is on screen.
    return !pnl_CollectTip->isHidden();
}

TBitmapStateButton* TCollectionPage::PfButton(int pfId) const
{
    // Finds the table entry with this pf id, then the button named after that entry plus the
    // suffix. Returns null if either is missing.
    for (const TPfButtons::TEntry& entry : TPfButtons::Table())
        if (entry.pfId == pfId)
            for (TBitmapStateButton* button : FPfButtons)
                if (button->objectName() == QLatin1String(entry.name) + Suffix)
                    return button;
    return nullptr;
}

QList<QWidget*> TCollectionPage::HintedControls() const
{
    // The paging buttons and every pf button are the controls that get hints.
    QList<QWidget*> controls{btn_MyCollectPrev, btn_MyCollectNext};
    for (TBitmapStateButton* button : FPfButtons)
        controls.append(button);
    return controls;
}

void TCollectionPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void TCollectionPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), PageColour);
}

void TCollectionPage::Relayout()
{
    TLayoutTable::Apply(this, Layout);
    // The empty-collection hint lies over the list.
    const QRect list = lst_MyCollection->geometry();
    // Keeps the hint at a fixed offset inside the list wherever the layout puts it. With the list
    // at y 120, the hint lands at x 40, y 232.
    pnl_CollectTip->move(list.x() + 40, list.y() + 112);
    // Raised so it stays above the list, which is created earlier.
    pnl_CollectTip->raise();
}
