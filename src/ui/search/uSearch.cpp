/*
 * The search results window. Build makes the controls once: a top strip, three sections each with
 * a header picture, a header label and a list, a busy indicator and a hidden failure line.
 * Relayout sizes all of these to the window height through TSearchPlacement. DoSearch numbers each
 * request with FSearchSerial, and its callbacks ignore any answer whose number is stale. The
 * newest answer either fills the lists through DoSearchRecvData or clears them and shows the
 * failure line. The row signals are connected as each row is made. The click handlers keep one
 * selection across the three lists and pass choices on to the panel as signals.
 */
#include "uSearch.h"

#include "BusyIndicator.h"
#include "ContentApi.h"
#include "ContentParser.h"
#include "HsUserLoginManager.h"
#include "HttpThread.h"
#include "ListBox.h"
#include "SearchArticleLink.h"
#include "SearchPlacement.h"
#include "SearchRow.h"
#include "SiteUrls.h"
#include "SkinPicture.h"
#include "SkinWidgets.h"
#include "TextLabel.h"
#include "WindowFuncs.h"

#include <QHideEvent>
#include <QPainter>
#include <QTimer>

namespace {

const QColor WindowFill = QColor::fromRgba(0xFFF6DCB5);
const QColor HeaderTextColour = QColor::fromRgba(0xFFF6DCB5);
// The failure line: the panel's maroon, dimmed over the window's fill.
const QColor FailedColour = QColor::fromRgba(0xFF9C7B6A);
constexpr int IndicatorSize = 21;
constexpr int FailedLineHeight = 24;

} // namespace

Tfrm_Search::Tfrm_Search(THsUserLoginManager& session, const TSiteUrls& urls, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      FSession(session), FUrls(urls)
{
    setObjectName(QStringLiteral("frm_Search"));
    setWindowTitle(QStringLiteral("搜索"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // close() only hides the window, so the lists and the search state survive for the next show.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    resize(DesignWidth, DesignHeight);
}

Tfrm_Search::~Tfrm_Search()
{
    // Empties the lists while they still exist. ClearLists does nothing if the controls were never
    // built.
    ClearLists();
}

void Tfrm_Search::Build()
{
    // lyt_SearchShow doubles as the built flag. ClearLists and Relayout test it the same way.
    if (lyt_SearchShow)
        return;
    lyt_SearchShow = new QWidget(this);
    lyt_SearchShow->setObjectName(QStringLiteral("lyt_SearchShow"));
    lyt_cardgroup = MakeSection(QStringLiteral("lyt_cardgroup"), QStringLiteral("卡牌内容(点击查看祥细)"), &lst_Card);
    lst_Card->setObjectName(QStringLiteral("lst_Card"));
    lyt_info = MakeSection(QStringLiteral("lyt_info"), QStringLiteral("资讯内容(点击跳转到页面)"), &lst_Info);
    lst_Info->setObjectName(QStringLiteral("lst_Info"));
    lyt_collection =
        MakeSection(QStringLiteral("lyt_collection"), QStringLiteral("我的收藏(双击查看该卡组)"), &lst_MyCollection);
    lst_MyCollection->setObjectName(QStringLiteral("lst_MyCollection"));
    // Over the card list: the busy indicator while a search waits, the failure line after.
    AniIndicator = new TBusyIndicator(QStringLiteral("AniIndicator"),
                                      QStringLiteral(":/skin/common/loading_frames.png"), 80, this);
    // Picks up a pending state that was set before the indicator existed.
    AniIndicator->SetTurning(FPending);
    lbl_SearchFailed = new TTextLabel(QStringLiteral("lbl_SearchFailed"), TTextLabel::YaHei(13), FailedColour, this);
    lbl_SearchFailed->SetAlignment(Qt::AlignCenter);
    lbl_SearchFailed->SetText(QString::fromUtf8(FailedText));
    lbl_SearchFailed->hide();
    // Before the first show this lays the controls out for the window's current size, which starts
    // at the design size.
    Relayout();
}

void Tfrm_Search::setVisible(bool visible)
{
    if (visible)
        Build();
    QWidget::setVisible(visible);
}

TListBox* Tfrm_Search::CardList()
{
    Build();
    return lst_Card;
}

TListBox* Tfrm_Search::InfoList()
{
    Build();
    return lst_Info;
}

TListBox* Tfrm_Search::CollectionList()
{
    Build();
    return lst_MyCollection;
}

QWidget* Tfrm_Search::MakeSection(const QString& name, const QString& headerText, TListBox** list)
{
    auto* section = new QWidget(this);
    section->setObjectName(name);
    const QPixmap headerPicture = SkinWidgets::Skin(QStringLiteral("search/section_header.png"));
    auto* header = new TSkinPicture(QStringLiteral("Rectangle1"), headerPicture, TSkinPicture::TWrap::Stretch, section);
    header->SetFill(QColor::fromRgba(0xFF5C1E10));
    auto* text = new TTextLabel(QStringLiteral("text_Header"), TTextLabel::YaHei(13), HeaderTextColour, header);
    text->SetMarginLeft(5);
    text->SetText(headerText);
    *list = new TListBox(TListBox::TLook::Parchment, section);
    (*list)->SetItemHeight(TSearchRow::RowHeight);
    (*list)->setMouseTracking(true);
    // The list goes back through the out parameter so that Build can keep it in its own member.
    return section;
}

void Tfrm_Search::SetWindowBounds(int left, int top, int width, int height)
{
    // A zero or negative size from the caller becomes 1 px.
    setGeometry(left, top, qMax(1, width), qMax(1, height));
}

void Tfrm_Search::ShowSearch(const QString& keyword)
{
    if (!isVisible())
        show();
    DoSearch(keyword);
}

void Tfrm_Search::DoSearch(const QString& keyword)
{
    // An empty keyword changes nothing: the old results, FLastURL and the serial all stay.
    if (keyword.isEmpty())
        return;
    const bool loggedIn = FSession.IsLoggedIn();
    FLastURL = FUrls.SearchURL(keyword, loggedIn, FSession.UserId());
    // Searching "a" then "ab" gives serials 1 and 2. When the answer for "a" arrives,
    // FSearchSerial is already 2, so that answer is dropped and the indicator keeps turning for
    // "ab".
    const int serial = ++FSearchSerial;
    // ShowFailure also builds the controls, so the indicator exists by the time SetPending runs.
    ShowFailure(false);
    SetPending(true);
    THttpThread* worker = THttpThread::Create(FLastURL, this);
    worker->SetOnDataFinish([this, serial](THttpThread*, const QString& data) {
        if (serial != FSearchSerial)
            return;
        SetPending(false);
        DoSearchRecvData(data);
    });
    worker->SetOnError([this, serial](THttpThread*, const QString&) {
        if (serial != FSearchSerial)
            return;
        SetPending(false);
        ClearLists();
        ShowFailure(true);
    });
    worker->Start();
}

void Tfrm_Search::SetPending(bool pending)
{
    FPending = pending;
    // Before Build only FPending is kept, and Build applies it to the new indicator.
    if (AniIndicator)
        AniIndicator->SetTurning(pending);
}

void Tfrm_Search::ShowFailure(bool failed)
{
    Build();
    lbl_SearchFailed->setVisible(failed);
    if (failed)
        lbl_SearchFailed->raise();
}

bool Tfrm_Search::BusyShown() const
{
    // isVisibleTo(this) makes the answer the same whether or not the window itself is shown.
    return AniIndicator && AniIndicator->isVisibleTo(this) && AniIndicator->IsTurning();
}

bool Tfrm_Search::FailureShown() const
{
    return lbl_SearchFailed && lbl_SearchFailed->isVisibleTo(this);
}

QString Tfrm_Search::FailureText() const
{
    return lbl_SearchFailed ? lbl_SearchFailed->Text() : QString();
}

void Tfrm_Search::DoSearchRecvData(const QString& text)
{
    Build();
    ShowFailure(false);
    ClearLists();
    const TSearchResult result = TContentParser::ParseSearch(text, FSession.PfNames());
    if (!result.ok)
        return;
    // All three lists stay in update mode until every row of the answer is added, and they are
    // released together.
    for (TListBox* list : {lst_Card, lst_Info, lst_MyCollection})
        list->BeginUpdate();
    QList<TListRow*> rows;
    for (const TCardInfoRec& card : result.cards) {
        auto* row = new TSearchRow;
        row->SetCard(card);
        // Card and deck rows act on a click. Article rows act on the press, and deck rows also
        // open on a double click.
        connect(row, &TListRow::clicked, this, &Tfrm_Search::DoCardResultClick);
        rows << row;
    }
    AddRows(lst_Card, rows);
    // The list is reused for the next kind of row. The rows already added belong to the list they
    // were given to.
    rows.clear();
    for (const TVGIData& post : result.posts) {
        auto* row = new TSearchRow;
        row->SetArticle(post);
        connect(row, &TSearchRow::pressed, this, &Tfrm_Search::lst_InfoMouseDown);
        rows << row;
    }
    AddRows(lst_Info, rows);
    rows.clear();
    for (const TUserCardGroupData& deck : result.groups) {
        auto* row = new TSearchRow;
        row->SetDeck(deck);
        connect(row, &TListRow::clicked, this, &Tfrm_Search::lst_MyCollectionClick);
        connect(row, &TSearchRow::doubleClicked, this, &Tfrm_Search::DoDeckResultDblClick);
        rows << row;
    }
    AddRows(lst_MyCollection, rows);
    for (TListBox* list : {lst_Card, lst_Info, lst_MyCollection})
        list->EndUpdate();
    Q_EMIT resultsShown();
}

void Tfrm_Search::AddRows(TListBox* list, const QList<TListRow*>& rows)
{
    for (TListRow* row : rows)
        row->ApplyStyle();
    list->AddRows(rows);
}

void Tfrm_Search::ClearLists()
{
    // Before Build the three list pointers are null.
    if (!lyt_SearchShow)
        return;
    for (TListBox* list : {lst_Card, lst_Info, lst_MyCollection})
        list->ClearListBox();
}

void Tfrm_Search::SelectOnly(TListBox* list, TListRow* row)
{
    for (TListBox* each : {lst_Card, lst_Info, lst_MyCollection})
        each->SelectRow(each == list ? row : nullptr);
}

void Tfrm_Search::DoCardResultClick(TListRow* row)
{
    auto* searchRow = qobject_cast<TSearchRow*>(row);
    if (!searchRow || !searchRow->Card())
        return;
    // A copy: showing the card may wait for its picture while a newer answer replaces the rows.
    const TCardInfoRec card = *searchRow->Card();
    SelectOnly(lst_Card, row);
    Q_EMIT cardChosen(card);
}

void Tfrm_Search::lst_InfoMouseDown(TSearchRow* row)
{
    SelectOnly(lst_Info, row);
    // The row's tag and tag string are the article's type and remark, set in SetArticle. An empty
    // URL opens nothing.
    const QString url = FUrls.SearchArticleURL(row->Tag(), row->TagString());
    if (!url.isEmpty())
        TWindowFuncs::OpenURL(url);
}

void Tfrm_Search::lst_MyCollectionClick(TListRow* row)
{
    SelectOnly(lst_MyCollection, row);
}

void Tfrm_Search::DoDeckResultDblClick(TSearchRow* row)
{
    if (!row->Deck())
        return;
    // A copy, because the deferred lambda below carries it after this handler returns.
    const TUserCardGroupData deck = *row->Deck();
    Q_EMIT previewCloseRequested();
    close();
    // Opening the deck may wait for card pictures: it runs once this event has been handled.
    QTimer::singleShot(0, this, [this, deck] { Q_EMIT deckOpenRequested(deck); });
}

void Tfrm_Search::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window may have been resized while hidden, so the layout is redone on show.
    Relayout();
}

void Tfrm_Search::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Spontaneous hides come from the window system, and those leave the preview alone. Only a
    // hide by the program asks for the preview to close.
    if (!event->spontaneous())
        Q_EMIT previewCloseRequested();
}

void Tfrm_Search::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void Tfrm_Search::Relayout()
{
    if (!lyt_SearchShow)
        return;
    const int w = width();
    const TSearchPlacement::TSections sections = TSearchPlacement::Sections(height(), SearchShowHeight);
    lyt_SearchShow->setGeometry(0, 0, w, SearchShowHeight);
    lyt_cardgroup->setGeometry(0, SearchShowHeight, w, sections.cards);
    // QRect::bottom() is top + height - 1, so the + 1 starts each section right under the one
    // before. A card section at y 25 with height 300 ends at 324, and the article section starts
    // at 325.
    lyt_info->setGeometry(0, lyt_cardgroup->geometry().bottom() + 1, w, sections.articles);
    lyt_collection->setGeometry(0, lyt_info->geometry().bottom() + 1, w, sections.collection);
    for (QWidget* section : {lyt_cardgroup, lyt_info, lyt_collection}) {
        const int h = section->height();
        // Found by the names and types that MakeSection gives them. Each section has exactly one
        // header picture, one header label and one list.
        auto* header = section->findChild<TSkinPicture*>(QStringLiteral("Rectangle1"));
        // The header is never taller than a short section, and the list gets what remains below 32
        // px, never less than 0.
        header->setGeometry(0, 0, w, qMin(h, HeaderHeight));
        header->findChild<TTextLabel*>()->setGeometry(header->rect());
        section->findChild<TListBox*>()->setGeometry(0, HeaderHeight, w, qMax(0, h - HeaderHeight));
    }
    const int listTop = lyt_cardgroup->y() + HeaderHeight;
    // Centred over the top of the card list. At width 269, x = (269 - 21) / 2 = 124. listTop is 25
    // + 32 = 57, so the indicator sits at y 65 and the failure line at y 63.
    AniIndicator->setGeometry((w - IndicatorSize) / 2, listTop + 8, IndicatorSize, IndicatorSize);
    AniIndicator->raise();
    lbl_SearchFailed->setGeometry(0, listTop + 6, w, FailedLineHeight);
}

void Tfrm_Search::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The window is opaque: the whole area is filled before the children draw.
    painter.fillRect(rect(), WindowFill);
}
