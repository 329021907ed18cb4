#include "uDeckDetail.h"

#include "BitmapStateButton.h"
#include "CardPictureCache.h"
#include "CardRow.h"
#include "ContentParser.h"
#include "CopyMark.h"
#include "LayoutTable.h"
#include "ListBox.h"
#include "LoadIndicator.h"
#include "MainPanelHost.h"
#include "ManaCurve.h"
#include "ManaCurveStrip.h"
#include "MemoryTrim.h"
#include "PictureFile.h"
#include "SiteUrls.h"
#include "SkinPicture.h"
#include "SkinWidgets.h"
#include "TextLabel.h"
#include "VexoToolTips.h"
#include "WindowFuncs.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPropertyAnimation>
#include <QShortcut>
#include <QTimer>

#include <array>

namespace {

// The page's controls, each in its parent's coordinates. A negative y counts from the parent's
// bottom; a height of 0 or less fills the parent down to that many pixels above its bottom.
const std::array<TLayoutEntry, 18> Layout = {{
    {"lyt7", 0, 0, 280, 60},
    {"lbl_UserCardGroup", 8, 12, 181, 21},
    {"lbl_UserPushTime", 8, 37, 177, 21},
    {"btn_CardGroupCollection", 192, 4, 84, 25},
    {"rect_CollectionAni", 162, 30, 113, 25},
    {"text_Collection", 0, 0, 113, 25},
    {"lyt11", 0, 60, 280, 35},
    {"Text_subject", 7, 2, 270, 29},
    {"lyt12", 0, 95, 280, -60},
    // The class plate, centred in the top 60 pixels of lyt12 between its inner margins of 14.
    {"img_pfplate", 33, 6, 214, 48},
    {"text_pfname", 36, 0, 141, 48},
    // The copy mark right of the plate.
    {"img_CopyCode", 252, 19, 22, 22},
    // The mana curve under the plate, then the card list, inner margin left 14.
    {"img_ManaCurve", 0, 60, 280, 40},
    {"lst_CardGroupDetail", 14, 100, 266, 0},
    {"lyt15", 0, -60, 280, 60},
    {"lyt15_line", 0, 0, 280, 2},
    {"btn_viewcomment", 22, 18, 103, 33},
    {"BitmapStateButton6", 156, 18, 101, 33},
}};

// After a deck is on show, the previous deck's freed memory goes back to the system.
constexpr int TrimDelayMs = 500;

const QColor PageColour = QColor::fromRgba(0xFF4E1F19);
const QColor HeaderFill = QColor::fromRgba(0xFFF6DCB5);
const QColor SubjectFill = QColor::fromRgba(0xFFD4B493);
const QColor ButtonText = QColor::fromRgba(0xFF5C1E10);

const QString LoadingText = QStringLiteral("正在加载中...");
constexpr int CollectionTipFadeMs = 2500;
// The collect tip as designed; a longer text widens it to the left, its right edge kept.
constexpr int CollectionTipWidth = 113;
constexpr int CollectionTipRight = 275;
constexpr int CollectionTipPadding = 12;
// The class banner: the top of lyt12, above the curve.
constexpr int BannerHeight = 60;

QWidget* filledPanel(const QString& name, const QColor& fill, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    if (fill.isValid()) {
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, fill);
        panel->setPalette(palette);
        panel->setAutoFillBackground(true);
    }
    return panel;
}

} // namespace

TDeckDetailPage::TDeckDetailPage(TMainPanelHost* host, const TPageServices& services, QWidget* parent)
    : QWidget(parent), FHost(host), FServices(services)
{
    setObjectName(QStringLiteral("tbtm3"));
    BuildHeader();
    BuildBody();
    BuildFooter();
    BuildCodeCopy();
    Relayout();

    FDecodeTimer = new QTimer(this);
    FDecodeTimer->setSingleShot(true);
    FDecodeTimer->setInterval(0);
    connect(FDecodeTimer, &QTimer::timeout, this, &TDeckDetailPage::DecodeNextCached);
    FWaitTimer = new QTimer(this);
    FWaitTimer->setSingleShot(true);
    connect(FWaitTimer, &QTimer::timeout, this, &TDeckDetailPage::FinishOpening);
    connect(&FServices.cardCache, &TCardPictureCache::pictureReady, this, &TDeckDetailPage::PictureReady);
}

TDeckDetailPage::~TDeckDetailPage() = default;

void TDeckDetailPage::BuildHeader()
{
    lyt7 = filledPanel(QStringLiteral("lyt7"), HeaderFill, this);
    lbl_UserCardGroup = new TTextLabel(QStringLiteral("lbl_UserCardGroup"), TTextLabel::YaHei(18, true),
                                       QColor::fromRgba(0xFF5C1E10), lyt7);
    lbl_UserCardGroup->SetTrimming(TTextLabel::TTrimming::Character);
    lbl_UserCardGroup->SetText(QStringLiteral("用户xxx的牌组"));
    lbl_UserPushTime =
        new TTextLabel(QStringLiteral("lbl_UserPushTime"), TTextLabel::YaHei(14), QColor::fromRgba(0xFFBC9B69), lyt7);
    lbl_UserPushTime->SetTrimming(TTextLabel::TTrimming::Character);
    lbl_UserPushTime->SetText(QStringLiteral("发表时间"));

    btn_CardGroupCollection = SkinWidgets::CaptionButton(
        lyt7, QStringLiteral("btn_CardGroupCollection"), QStringLiteral(":/skin/detail/btn_collect.png"),
        QStringLiteral("收藏卡组"), TTextLabel::YaHei(14), QColor::fromRgba(0xFFFFE3EB));
    connect(btn_CardGroupCollection, &TBitmapStateButton::clicked, this, &TDeckDetailPage::collectClicked);

    // The collect tip: invisible (opacity 0) until a collect answer shows it.
    rect_CollectionAni = new QFrame(lyt7);
    rect_CollectionAni->setObjectName(QStringLiteral("rect_CollectionAni"));
    rect_CollectionAni->setStyleSheet(
        QStringLiteral("#rect_CollectionAni { background: #FFFFFF; border: 1px solid #CB8282; }"));
    rect_CollectionAni->setAttribute(Qt::WA_TransparentForMouseEvents);
    text_Collection =
        new TTextLabel(QStringLiteral("text_Collection"), TTextLabel::YaHei(12), Qt::black, rect_CollectionAni);
    text_Collection->SetAlignment(Qt::AlignCenter);
    FCollectionOpacity = new QGraphicsOpacityEffect(rect_CollectionAni);
    FCollectionOpacity->setOpacity(0.0);
    rect_CollectionAni->setGraphicsEffect(FCollectionOpacity);
    FloatAni_CollectionTips = new QPropertyAnimation(FCollectionOpacity, "opacity", this);
    FloatAni_CollectionTips->setObjectName(QStringLiteral("FloatAni_CollectionTips"));
    FloatAni_CollectionTips->setDuration(CollectionTipFadeMs);
    FloatAni_CollectionTips->setStartValue(1.0);
    FloatAni_CollectionTips->setEndValue(0.0);

    lyt11 = filledPanel(QStringLiteral("lyt11"), SubjectFill, this);
    Text_subject =
        new TTextLabel(QStringLiteral("Text_subject"), TTextLabel::YaHei(14), QColor::fromRgba(0xFF815541), lyt11);
    Text_subject->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Text_subject->SetTrimming(TTextLabel::TTrimming::Character);
    // The tooltip window reads the full title from the "Text" property, so the pointer must
    // reach the label.
    Text_subject->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    Text_subject->SetText(QStringLiteral("标题"));
    Text_subject->setProperty("Text", Text_subject->Text());
}

void TDeckDetailPage::BuildBody()
{
    lyt12 = filledPanel(QStringLiteral("lyt12"), QColor(), this);
    img_pfplate = new TSkinPicture(QStringLiteral("img_pfplate"),
                                   TPictureFile::Pixmap(QStringLiteral(":/skin/detail/pf_plate.png")),
                                   TSkinPicture::TWrap::Center, lyt12);
    text_pfname = new TTextLabel(QStringLiteral("text_pfname"), TTextLabel::YaHei(16, true), Qt::black, img_pfplate);
    text_pfname->SetAlignment(Qt::AlignCenter);
    text_pfname->SetTrimming(TTextLabel::TTrimming::Character);
    text_pfname->SetText(QStringLiteral("职业名称"));

    FCurveStrip = new TManaCurveStrip(lyt12);
    FCurveStrip->setObjectName(QStringLiteral("img_ManaCurve"));

    lst_CardGroupDetail = new TListBox(TListBox::TLook::Dark, lyt12);
    lst_CardGroupDetail->setObjectName(QStringLiteral("lst_CardGroupDetail"));
    lst_CardGroupDetail->SetItemHeight(TCardRow::RowHeight);
    lst_CardGroupDetail->SetTag(0);
    lst_CardGroupDetail->installEventFilter(this);
}

void TDeckDetailPage::BuildFooter()
{
    lyt15 = filledPanel(QStringLiteral("lyt15"), QColor(), this);
    new TSkinPicture(QStringLiteral("lyt15_line"),
                     TPictureFile::Pixmap(QStringLiteral(":/skin/common/separator_dark.png")),
                     TSkinPicture::TWrap::Tile, lyt15);
    btn_viewcomment = SkinWidgets::CaptionButton(lyt15, QStringLiteral("btn_viewcomment"),
                                                 QStringLiteral(":/skin/common/btn_light_103.png"),
                                                 QStringLiteral("查看编辑评价"), TTextLabel::YaHei(14), ButtonText);
    connect(btn_viewcomment, &TBitmapStateButton::clicked, this, &TDeckDetailPage::btn_viewcommentClick);
    BitmapStateButton6 = SkinWidgets::CaptionButton(lyt15, QStringLiteral("BitmapStateButton6"),
                                                    QStringLiteral(":/skin/common/btn_light_101.png"),
                                                    QStringLiteral("我也要分享"), TTextLabel::YaHei(14), ButtonText);
    connect(BitmapStateButton6, &TBitmapStateButton::clicked, this, &TDeckDetailPage::ShareClick);
}

void TDeckDetailPage::BuildCodeCopy()
{
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] {
        if (isVisible())
            CopyDeckCode();
    });

    img_CopyCode = new TCopyMark(QStringLiteral("img_CopyCode"), lyt12);
    img_CopyCode->SetHint(QStringLiteral("复制卡组代码（Ctrl+Shift+C，或右键菜单）"));
    connect(img_CopyCode, &TCopyMark::clicked, this, [this] { CopyDeckCode(); });
    if (TVexoToolTips* tips = FHost->ToolTips())
        tips->AddToolTip(img_CopyCode, true, QStringLiteral("Hint"));

    FCodeMenu = new QMenu(this);
    FCodeMenu->setObjectName(QStringLiteral("menu_DeckCode"));
    QAction* copy = FCodeMenu->addAction(QStringLiteral("复制卡组代码"));
    connect(copy, &QAction::triggered, this, [this] { CopyDeckCode(); });
    QAction* edit = FCodeMenu->addAction(QStringLiteral("编辑副本"));
    connect(edit, &QAction::triggered, this, [this] {
        if (FHasDeck)
            Q_EMIT editCopyRequested(TDeckCode::FromDeckCards(FDeckPf, FDeckCards).code);
    });
    QAction* track = FCodeMenu->addAction(QStringLiteral("记牌用这套"));
    connect(track, &QAction::triggered, this, [this] {
        const TDeckCode::TDeckResult deck =
            FHasDeck ? TDeckCode::FromDeckCards(FDeckPf, FDeckCards) : TDeckCode::TDeckResult();
        if (!deck.code.isEmpty())
            Q_EMIT trackDeckRequested(lbl_UserCardGroup->Text(), deck.code);
    });
    // Right-clicks on the header, the title strip, the banner and the total row (through the
    // list, which passes them on: the total row takes no mouse) reach these two.
    lyt7->installEventFilter(this);
    lyt11->installEventFilter(this);
    lyt12->installEventFilter(this);
}

void TDeckDetailPage::Relayout()
{
    TLayoutTable::Apply(this, Layout);
    PlaceCollectionTip();
}

void TDeckDetailPage::PlaceCollectionTip()
{
    if (FTipWidth <= CollectionTipWidth)
        return; // where the layout table puts it
    const QRect designed = rect_CollectionAni->geometry();
    rect_CollectionAni->setGeometry(CollectionTipRight - FTipWidth, designed.y(), FTipWidth, designed.height());
    text_Collection->setGeometry(0, 0, FTipWidth, designed.height());
}

bool TDeckDetailPage::OpenDeck(const TUserCardGroupData& deck)
{
    const TDeckCards cards = TContentParser::ParseDeckCards(deck.m_Group_Cardid, deck.m_Groupid);
    if (!cards.ok)
        return false;

    // An older opening still waiting for pictures ends here and leaves the page to this deck;
    // its late pictures only fill the cache.
    FWaitTimer->stop();
    FAwaited.clear();
    FCachedToDecode.clear();

    FHasDeck = true;
    FDeckPf = deck.m_pfid;
    FDeckCards = cards.cards;
    FCurveStrip->SetCurve(TManaCurve::FromCards(cards.cards));

    FHost->GotoPage(PageDeckDetail);
    FServices.indicator.ShowLoadTips(true, LoadingText);
    HidePreview();
    FPreviewRow = nullptr;
    lst_CardGroupDetail->ClearListBox();
    FillHeader(deck);

    // The rows in the deck's order, at once; the pictures follow. An entry that could not be
    // read has already been left out.
    TCardPictureCache* cache = &FServices.cardCache;
    QList<int> cachedIds;
    QList<int> missing;
    lst_CardGroupDetail->BeginUpdate();
    for (const TViewCardDetailData& card : cards.cards) {
        if (!cachedIds.contains(card.m_cardid) && !missing.contains(card.m_cardid))
            (FServices.paths.CardImageExists(card.m_cardid) ? cachedIds : missing).append(card.m_cardid);
        AddCardRow(card);
    }
    AddTotalRow(cards.cardCount, deck.m_as);
    lst_CardGroupDetail->EndUpdate();
    lst_CardGroupDetail->ScrollToEnd();
    Q_EMIT rowsAdded(deck.m_Groupid);

    // The missing pictures are asked for all at once; the cached ones are decoded in turn
    // while the rows are already on the screen.
    for (const int cardId : std::as_const(missing)) {
        if (cache->Download(cardId))
            FAwaited.insert(cardId);
        else
            cachedIds.append(cardId); // the file has just appeared
    }
    for (const int cardId : std::as_const(cachedIds)) {
        // A deck fetched ahead has the bands its rows show at hand: nothing to decode.
        if (const QImage band = cache->Band(cardId); !band.isNull()) {
            PictureReady(cardId, band);
            continue;
        }
        FCachedToDecode.append(cardId);
        FAwaited.insert(cardId);
    }
    if (!FCachedToDecode.isEmpty())
        FDecodeTimer->start();

    // The time limit for the whole deck. Pictures fill their rows as they come (PictureReady
    // ends the opening when the last one is in); a picture later than the limit still fills its
    // row.
    FWaitTimer->start(FPictureWaitMs);
    if (FAwaited.isEmpty())
        FinishOpening();
    return true;
}

bool TDeckDetailPage::IsOpening() const
{
    return FWaitTimer->isActive();
}

void TDeckDetailPage::FinishOpening()
{
    FWaitTimer->stop();
    FAwaited.clear();
    FServices.indicator.ShowLoadTips(false, LoadingText);
    // The previous deck's rows are deleted once the event loop has run.
    QTimer::singleShot(TrimDelayMs, this, [] { TMemoryTrim::ReturnFreed(); });
    Q_EMIT opened(DeckId());
}

void TDeckDetailPage::FillHeader(const TUserCardGroupData& deck)
{
    lbl_UserCardGroup->SetText(QStringLiteral("[%1]的牌组").arg(deck.m_author));
    lbl_UserPushTime->SetText(QStringLiteral("发表时间:%1").arg(deck.m_date));
    Text_subject->SetText(deck.m_subject);
    Text_subject->setProperty("Text", deck.m_subject);
    if (TVexoToolTips* tips = FHost->ToolTips())
        tips->AddToolTip(Text_subject, true, QStringLiteral("Text")); // kept if already attached
    text_pfname->SetText(deck.m_pfname + QStringLiteral("牌组"));
    FComment = deck.m_comment;
    btn_viewcomment->setProperty("TagString", deck.m_comment);
    lst_CardGroupDetail->SetTag(deck.m_Groupid);
}

TCardRow* TDeckDetailPage::AddCardRow(const TViewCardDetailData& card)
{
    auto* row = new TCardRow(TCardRow::TKind::Card);
    lst_CardGroupDetail->AddRow(row);
    connect(row, &TListRow::clicked, this, [this](TListRow* clicked) { DoCardItemClick(clicked); });
    row->SetRecord(card);
    row->SetOverlay(FHost->BgTitImage());
    row->ApplyStyle();
    return row;
}

void TDeckDetailPage::AddTotalRow(qint32 cardCount, qint32 dust)
{
    auto* row = new TCardRow(TCardRow::TKind::Total);
    lst_CardGroupDetail->AddRow(row);
    TViewCardDetailData total;
    total.m_cardcount = cardCount;
    total.m_as = dust;
    row->SetRecord(total);
    row->ApplyStyle();
}

void TDeckDetailPage::PictureReady(int cardId, const QImage& image)
{
    // Every row of the deck on show that holds this card and still lacks its picture.
    for (int i = 0; i < lst_CardGroupDetail->RowCount(); ++i) {
        TCardRow* row = CardRow(i);
        if (!row || row->IsTotal() || row->IsDetached() || row->Record().m_cardid != cardId || row->HasCardImage())
            continue;
        row->SetCardImage(image);
        row->ApplyStyle();
        if (row == FPreviewRow)
            Q_EMIT cardPictureArrived(image);
    }
    if (FAwaited.remove(cardId) && FAwaited.isEmpty() && FWaitTimer->isActive())
        FinishOpening();
}

void TDeckDetailPage::DecodeNextCached()
{
    if (FCachedToDecode.isEmpty())
        return;
    const int cardId = FCachedToDecode.takeFirst();
    PictureReady(cardId, FServices.cardCache.Cached(cardId));
    if (!FCachedToDecode.isEmpty())
        FDecodeTimer->start();
}

TCardRow* TDeckDetailPage::CardRow(int index) const
{
    return qobject_cast<TCardRow*>(lst_CardGroupDetail->Row(index));
}

void TDeckDetailPage::HidePreview()
{
    Q_EMIT cardPictureHidden();
}

void TDeckDetailPage::DoCardItemClick(QObject* sender)
{
    auto* row = qobject_cast<TCardRow*>(sender);
    if (!row) {
        HidePreview();
        return;
    }
    // The total row takes no clicks and shows no popup.
    if (!row->HasRecord() || row->IsTotal())
        return;
    FPreviewRow = row;
    const QWidget* panel = FHost->PanelWindow();
    Q_EMIT cardPictureShown(row->CardImage(FServices.cardCache), panel ? panel->geometry() : QRect());
}

void TDeckDetailPage::btn_viewcommentClick()
{
    const QString text = FComment.isEmpty() ? QStringLiteral("当前卡组无编辑点评！") : FComment;
    auto* box =
        new QMessageBox(QMessageBox::NoIcon, QStringLiteral("编辑点评"), text, QMessageBox::Ok, FHost->PanelWindow());
    box->setObjectName(QStringLiteral("msg_Comment"));
    // The review is the site's text: shown as it stands, never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

void TDeckDetailPage::ShareClick()
{
    TWindowFuncs::OpenURL(FServices.urls.WebBuilderURL());
}

void TDeckDetailPage::ShowCollectionTip(const QString& text)
{
    FloatAni_CollectionTips->stop();
    const int needed = QFontMetrics(text_Collection->font()).horizontalAdvance(text) + CollectionTipPadding;
    FTipWidth = qBound(CollectionTipWidth, needed, CollectionTipRight);
    Relayout();
    text_Collection->SetText(text);
    FCollectionOpacity->setOpacity(1.0);
    FloatAni_CollectionTips->start();
}

QRect TDeckDetailPage::CollectionTipGeometry() const
{
    return rect_CollectionAni->geometry();
}

TDeckCode::TDeckResult TDeckDetailPage::CopyDeckCode()
{
    if (!FHasDeck)
        return {};
    const TDeckCode::TDeckResult result = TDeckCode::FromDeckCards(FDeckPf, FDeckCards);
    if (!result.code.isEmpty()) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(result.code, QClipboard::Clipboard);
        if (clipboard->supportsSelection())
            clipboard->setText(result.code, QClipboard::Selection);
    }
    ShowCollectionTip(TDeckCode::TipText(result));
    return result;
}

QString TDeckDetailPage::CollectionTipText() const
{
    return text_Collection->Text();
}

qreal TDeckDetailPage::CollectionTipOpacity() const
{
    return FCollectionOpacity->opacity();
}

int TDeckDetailPage::DeckId() const
{
    return lst_CardGroupDetail->Tag();
}

void TDeckDetailPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void TDeckDetailPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), PageColour);
}

bool TDeckDetailPage::eventFilter(QObject* watched, QEvent* event)
{
    // The pointer leaving the card list hides the card popup.
    if (watched == lst_CardGroupDetail && event->type() == QEvent::Leave)
        HidePreview();
    if (event->type() == QEvent::ContextMenu && FHasDeck) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        if (OffersCodeMenu(watched, menuEvent->pos())) {
            FCodeMenu->popup(menuEvent->globalPos());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TDeckDetailPage::OffersCodeMenu(QObject* watched, const QPoint& pos) const
{
    if (watched == lyt7 || watched == lyt11)
        return true;
    if (watched != lyt12)
        return false;
    if (pos.y() < BannerHeight)
        return true;
    // A card row keeps its own right-click; only the total row offers the menu.
    const int count = lst_CardGroupDetail->RowCount();
    TCardRow* last = count > 0 ? CardRow(count - 1) : nullptr;
    if (!last || !last->IsTotal() || !last->isVisible())
        return false;
    const QRect totalRect(last->mapTo(lyt12, QPoint(0, 0)), last->size());
    return totalRect.contains(pos);
}
