/*
 * Builds the shared body of a deck-listing page: the class buttons, the list and the paging bar.
 * It also drives the requests for one page of one class at a time. A class click or a paging arrow
 * empties the list and calls LoadPage, which numbers the request so that only the newest answer
 * reaches the subclass's HandleAnswer. The current page number is kept in the list's Tag. Rows
 * added to the list's viewport get this object as event filter: resting on a row starts a dwell
 * timer whose timeout fetches that deck's card pictures ahead, and leaving the row cancels what is
 * left of that fetch.
 */
#include "PagedClassList.h"

#include "CardPictureCache.h"
#include "CollectionRow.h"
#include "ContentParser.h"
#include "DeckRow.h"
#include "HttpThread.h"
#include "KeptAnswerRequest.h"
#include "ListBox.h"
#include "LoadIndicator.h"
#include "LogCategories.h"
#include "LogUrl.h"
#include "MainPanelHost.h"
#include "OfflineMark.h"
#include "PfButtons.h"
#include "PictureFile.h"
#include "SiteUrls.h"
#include "SkinPicture.h"
#include "SkinWidgets.h"
#include "TextLabel.h"
#include "WindowFuncs.h"

#include <QChildEvent>
#include <QEvent>
#include <QPainter>
#include <QTimer>

#include <optional>

namespace {

const QColor PageColour = QColor::fromRgba(0xFFF6DCB5);

// The deck a row of either page shows.
std::optional<TUserCardGroupData> deckOf(TListRow* row)
{
    // An empty row, or one already taken out of the list, has no deck to fetch ahead.
    if (!row || !row->HasRecord() || row->IsDetached())
        return std::nullopt;
    // Both row types carry the same record type, so both pages share one prefetch path.
    if (auto* deckRow = qobject_cast<TDeckRow*>(row))
        return deckRow->Record();
    if (auto* collectionRow = qobject_cast<TCollectionRow*>(row))
        return collectionRow->Record();
    return std::nullopt;
}

} // namespace

TPagedClassList::TPagedClassList(TMainPanelHost* host, const TPageServices& services, const TNames& names,
                                 int rowHeight, QWidget* parent)
    : QWidget(parent), FHost(host), FServices(services), FButtonSuffix(names.buttonSuffix)
{
    setObjectName(names.page);

    auto* strip = new QWidget(this);
    strip->setObjectName(names.classStrip);
    FPfButtons = TPfButtons::Create(strip, FButtonSuffix);
    for (TBitmapStateButton* button : std::as_const(FPfButtons))
        connect(button, &TBitmapStateButton::clicked, this, [this, button] { PfButtonClick(button); });
    // The class-0 button starts selected, matching FPfType's initial 0.
    SelectPfButton(PfButton(0));
    FOfflineMark = new TOfflineMark(QRect(86, 106, 180, 12), QColor::fromRgba(0xFF464645), 10, strip);

    const QPixmap line = TPictureFile::Pixmap(QStringLiteral(":/skin/common/separator.png"));
    new TSkinPicture(names.classLine, line, TSkinPicture::TWrap::Tile, this);

    FList = new TListBox(TListBox::TLook::Parchment, this);
    FList->setObjectName(names.list);
    FList->SetItemHeight(rowHeight);
    // The list's Tag holds the current page number, counted from 1; PageNumber reads it and the
    // paging clicks write it.
    FList->SetTag(1);
    // The rows become children of the viewport; each is watched for the pointer resting on it.
    FList->viewport()->installEventFilter(this);
    FDwell = new QTimer(this);
    FDwell->setSingleShot(true);
    // Single-shot and restarted by each Enter, so it fires only when the pointer rests
    // PrefetchDwellMs (300 ms) on one row. The timeout reads FHovered at that moment, which is
    // null if the row was destroyed meanwhile.
    FDwell->setInterval(PrefetchDwellMs);
    connect(FDwell, &QTimer::timeout, this, [this] { PrefetchDeckOf(FHovered); });

    FBar = new QWidget(this);
    FBar->setObjectName(names.bar);
    new TSkinPicture(names.barLine, line, TSkinPicture::TWrap::Tile, FBar);
    FPrev = SkinWidgets::StripButton(FBar, names.prev, QStringLiteral(":/skin/common/btn_prev.png"),
                                     QStringLiteral("上一页"));
    connect(FPrev, &TBitmapStateButton::clicked, this, &TPagedClassList::PrevPageClick);
    FPageHint = new TTextLabel(names.pageHint, TTextLabel::YaHei(14), QColor::fromRgba(0xFF464645), FBar);
    FPageHint->SetAlignment(Qt::AlignCenter);
    FPageHint->SetOpacity(TBitmapStateButton::DisabledOpacity);
    FPageHint->SetText(QStringLiteral("1/1页"));
    FNext = SkinWidgets::StripButton(FBar, names.next, QStringLiteral(":/skin/common/btn_next.png"),
                                     QStringLiteral("下一页"));
    connect(FNext, &TBitmapStateButton::clicked, this, &TPagedClassList::NextPageClick);

    FShare = new TBitmapStateButton(FBar);
    FShare->setObjectName(names.share);
    FShare->SetStripFile(QStringLiteral(":/skin/common/btn_light_103.png"), 3);
    FShare->SetText(QStringLiteral("分享牌组"));
    FShare->SetShowText(true);
    FShare->setFont(TTextLabel::YaHei(14));
    FShare->SetFontColor(QColor::fromRgba(0xFF5C1E10));
    FShare->SetDownCaptionColor(QColor::fromRgba(0xFF5C1E10));
    connect(FShare, &TBitmapStateButton::clicked, this, &TPagedClassList::ShareClick);
}

TPagedClassList::~TPagedClassList() = default;

void TPagedClassList::ViewByPf(int pfId)
{
    FList->SetTag(1);
    LoadPage(pfId, 1);
    // Stored for the paging clicks, which reload pages of this class.
    FPfType = pfId;
}

void TPagedClassList::LoadPage(int pfId, int page)
{
    // Emptied before the request, so a page waiting for its answer never shows rows of the
    // previous page.
    FList->ClearListBox();
    const QString url = PageURL(pfId, page);
    qCDebug(lcUi).noquote() << TLogUrl::Safe(url);
    // Only the latest request fills the list: an answer overtaken by a newer request (another
    // class or page chosen meanwhile) is dropped, so the list never mixes two pages.
    const int serial = ++FRequestSerial;
    THttpThread* worker = THttpThread::Create(url, this);
    // The indicators and the answer handling use the same serial check. Example: request 4 is
    // sent, then another class is clicked and request 5 is sent; when answer 4 arrives, 4 differs
    // from 5 and the answer is ignored.
    FServices.indicator.BindHttpIndicators(worker, [this, serial] { return serial == FRequestSerial; });
    TKeptAnswerRequest::Bind(
        worker, KeptAnswers(), FOfflineMark,
        [this](const QString& data) { return TKeptAnswerRequest::ReadableIf(Readable(data)); },
        [this](const QString& data) {
            HandleAnswer(data);
            // Runs after the subclass has turned the answer into rows, so row 0 exists if the page
            // has any rows.
            PrefetchFirstRow();
        },
        [this, serial] { return serial == FRequestSerial; });
    worker->Start();
}

void TPagedClassList::SetPageCount(int count)
{
    // Only stored; the hint changes when ShowPageHint is called.
    FPageCount = count;
}

void TPagedClassList::ShowPageHint()
{
    // Example: page 2 of 5 shows "2/5页".
    FPageHint->SetText(QStringLiteral("%1/%2页").arg(PageNumber()).arg(FPageCount));
}

void TPagedClassList::SelectPfButton(TBitmapStateButton* button)
{
    if (FSelected && FSelected != button)
        FSelected->SetSelect(false);
    FSelected = button;
    if (button)
        button->SetSelect(true);
}

void TPagedClassList::PfButtonClick(TBitmapStateButton* button)
{
    if (FSelected)
        FSelected->SetSelect(false);
    // Tag returns -1 for a button whose class id InitTags never wrote; qMax turns that into class
    // 0.
    ViewByPf(qMax(0, TPfButtons::Tag(button)));
    SelectPfButton(button);
}

void TPagedClassList::NextPageClick()
{
    const int page = PageNumber();
    // Example: on page 2 of 3 the page becomes 3; on page 3 of 3 the click does nothing.
    if (page < FPageCount) {
        FList->SetTag(page + 1);
        LoadPage(FPfType, page + 1);
    }
}

void TPagedClassList::PrevPageClick()
{
    const int page = PageNumber();
    if (page > 1) {
        FList->SetTag(page - 1);
        LoadPage(FPfType, page - 1);
    }
}

void TPagedClassList::ShareClick()
{
    TWindowFuncs::OpenURL(FServices.urls.WebBuilderURL());
}

int TPagedClassList::PageNumber() const
{
    return FList->Tag();
}

QString TPagedClassList::PageHint() const
{
    return FPageHint->Text();
}

TBitmapStateButton* TPagedClassList::PfButton(int pfId) const
{
    // Finds the class's table entry, then the button named after that entry plus this page's
    // suffix; class 3, for example, looks for "btn_pf_Master" plus the suffix. Returns null when
    // the id is not in the table.
    for (const TPfButtons::TEntry& entry : TPfButtons::Table())
        if (entry.pfId == pfId)
            for (TBitmapStateButton* button : FPfButtons)
                if (button->objectName() == QLatin1String(entry.name) + FButtonSuffix)
                    return button;
    return nullptr;
}

QList<QWidget*> TPagedClassList::HintedControls() const
{
    // The share button and the page hint are not included.
    QList<QWidget*> controls{FPrev, FNext};
    for (TBitmapStateButton* button : FPfButtons)
        controls.append(button);
    return controls;
}

void TPagedClassList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void TPagedClassList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), PageColour);
}

bool TPagedClassList::eventFilter(QObject* watched, QEvent* event)
{
    // Rows are watched as they are added to the viewport. Every other watched object is a row, so
    // Enter and Leave there are pointer moves over rows; an object that is not a TListRow casts to
    // null.
    if (watched == FList->viewport()) {
        if (event->type() == QEvent::ChildAdded)
            if (auto* row = qobject_cast<TListRow*>(static_cast<QChildEvent*>(event)->child()))
                row->installEventFilter(this);
    } else if (event->type() == QEvent::Enter) {
        PointerEntered(qobject_cast<TListRow*>(watched));
    } else if (event->type() == QEvent::Leave) {
        PointerLeft(qobject_cast<TListRow*>(watched));
    }
    return QWidget::eventFilter(watched, event);
}

void TPagedClassList::PointerEntered(TListRow* row)
{
    FHovered = row;
    // A row whose deck is already being fetched ahead does not restart the timer. A null row
    // clears FHovered and starts nothing.
    if (row && row != FPrefetched)
        FDwell->start();
}

void TPagedClassList::PointerLeft(TListRow* row)
{
    // Ignores a Leave for a row other than the hovered one (the next row's Enter can come first),
    // so it cannot stop the new row's timer.
    if (row != FHovered)
        return;
    FHovered = nullptr;
    FDwell->stop();
    // Pictures not yet asked for are not needed for a deck the pointer has left.
    if (row == FPrefetched) {
        FServices.cardCache.CancelPrefetch();
        FPrefetched = nullptr;
    }
}

void TPagedClassList::PrefetchDeckOf(TListRow* row)
{
    const std::optional<TUserCardGroupData> deck = deckOf(row);
    if (!deck)
        return;
    const TDeckCards cards = TContentParser::ParseDeckCards(deck->m_Group_Cardid, deck->m_Groupid);
    if (!cards.ok)
        return;
    QList<int> cardIds;
    // Duplicate card ids are collapsed: a deck holding two copies of card 17 asks for 17 once.
    for (const TViewCardDetailData& card : cards.cards)
        if (!cardIds.contains(card.m_cardid))
            cardIds.append(card.m_cardid);
    // Recorded before asking, so that PointerLeft on this row can cancel the rest of the fetch.
    FPrefetched = row;
    FServices.cardCache.Prefetch(cardIds);
}

void TPagedClassList::PrefetchFirstRow()
{
    // A row the pointer already rests on keeps its own fetch ahead; a page out of sight (the
    // collection listed behind the deck browser) does not take the one deck ahead.
    if (!FHovered && isVisible() && FList->RowCount() > 0)
        PrefetchDeckOf(FList->Row(0));
}
