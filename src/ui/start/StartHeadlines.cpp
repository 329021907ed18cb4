/*
 * Runs the start window's headline panel. The constructor puts the panel on the background and
 * places the busy indicator, failure line, refresh link and offline mark on the window itself.
 * LoadNews starts an HTTP request whose answer goes to DoNewsRecvData and whose error goes to
 * DoNewsError; a kept answer from the list store is bound to the same request. Every path through
 * those two methods ends by emitting newsSettled. Each headline item is registered with the shared
 * tooltips and unregistered whenever the list is cleared or this object is destroyed.
 */
#include "StartHeadlines.h"

#include "BitmapStateButton.h"
#include "BusyIndicator.h"
#include "ContentApi.h"
#include "ContentParser.h"
#include "HttpThread.h"
#include "KeptAnswerRequest.h"
#include "LogCategories.h"
#include "LogUrl.h"
#include "OfflineMark.h"
#include "StartBackground.h"
#include "StartLayout.h"
#include "StartNewsItem.h"
#include "StartParts.h"
#include "StartToolTips.h"
#include "WindowFuncs.h"

#include <QFontMetrics>
#include <QMouseEvent>

namespace Layout = StartLayout;

TStartHeadlines::TStartHeadlines(TStartToolTips& tips, const TAppPaths& paths, const TSiteUrls& urls,
                                 TStartBackground* background, QWidget* window)
    : QObject(window), FTips(tips), FPaths(paths), FUrls(urls)
{
    // The panel draws nothing itself; its artwork is painted into the background's composed
    // picture.
    Rectangle1 = background->AddPanel("Rectangle1", Layout::Rectangle1, QStringLiteral(":/skin/start/news_panel.png"),
                                      0xFFF6DCB5, 0xFFD7B27B);
    lbl_news_big_caption =
        TStartParts::Label(Rectangle1, "lbl_news_big_caption", Layout::lbl_news_big_caption, QString(),
                           TStartParts::Font(Layout::BigCaptionSize, true), Layout::BigCaptionColor, Qt::AlignCenter);
    lbl_news_big_caption->setCursor(Qt::PointingHandCursor);
    // "Text" keeps the whole caption while the label shows an elided copy, and "TagString" keeps
    // the page key opened on click; both stay empty until the first answer.
    lbl_news_big_caption->setProperty("Text", QString());
    lbl_news_big_caption->setProperty("TagString", QString());
    // Through the event filter the caption gets its click and its hover underline.
    lbl_news_big_caption->installEventFilter(this);
    lst_news = new QWidget(Rectangle1);
    lst_news->setObjectName(QStringLiteral("lst_news"));
    lst_news->setGeometry(Layout::lst_news);
    lst_news->setCursor(Qt::PointingHandCursor);

    // Above the panel, so that the window's fade reaches it.
    const QRect newsArea = Layout::lst_news.translated(Layout::Rectangle1.topLeft());
    AniIndicator1 =
        new TBusyIndicator(QStringLiteral("AniIndicator1"), QStringLiteral(":/skin/common/busy50_frames.png"), 80,
                           window, TBusyIndicator::TLook::Start);
    AniIndicator1->setGeometry(QRect(QPoint(0, 0), Layout::AniIndicator1));
    // The centres are (588,255) and (24,24) for the 49x50 indicator, so it moves to (564,231).
    AniIndicator1->move(newsArea.center() - AniIndicator1->rect().center());
    AniIndicator1->SetTurning(true);

    lbl_loadfail = TStartParts::Label(window, "lbl_loadfail", Layout::lbl_loadfail, QStringLiteral("加载失败，是否"),
                                      TStartParts::Font(Layout::FailLineSize), Layout::FailLineColor);
    // The failure line and the refresh link stay hidden until DoNewsError shows them.
    lbl_loadfail->hide();
    btn_reflist = new TBitmapStateButton(window);
    btn_reflist->setObjectName(QStringLiteral("btn_reflist"));
    btn_reflist->setGeometry(Layout::btn_reflist);
    btn_reflist->SetText(QStringLiteral("刷新"));
    btn_reflist->SetShowText(true);
    btn_reflist->SetLinkStyle(true);
    btn_reflist->SetTextAlign(TBitmapStateButton::TTextAlign::Leading);
    btn_reflist->SetFontColor(QColor::fromRgba(Layout::LinkColor));
    btn_reflist->SetDownCaptionColor(QColor::fromRgba(Layout::LinkColor));
    btn_reflist->setFont(TStartParts::Font(Layout::FailLineSize));
    btn_reflist->setCursor(Qt::PointingHandCursor);
    btn_reflist->hide();
    FOfflineMark = new TOfflineMark(Layout::lbl_OfflineMark, QColor::fromRgba(Layout::FailLineColor),
                                    Layout::FailLineSize, window);
    connect(btn_reflist, &TBitmapStateButton::clicked, this, &TStartHeadlines::btn_reflistClick);
}

TStartHeadlines::~TStartHeadlines()
{
    // Removes every headline from the shared tooltips so that none of its entries outlives this
    // object.
    for (TStartNewsItem* item : std::as_const(FNewsItems))
        FTips.Remove(item);
}

void TStartHeadlines::SetOpacity(qreal opacity)
{
    AniIndicator1->SetOpacity(opacity);
}

void TStartHeadlines::LoadNews()
{
    // How many headlines are asked for depends on the list's height (157) and the row height (25),
    // as HeadlineCount works it out.
    const int count = TSlideSequence::HeadlineCount(lst_news->height(), Layout::NewsItemHeight);
    THttpThread* worker = THttpThread::Create(FUrls.NewsListURL(count), this);
    worker->SetOnDataFinish([this](THttpThread*, const QString& data) { DoNewsRecvData(data); });
    worker->SetOnError([this](THttpThread*, const QString& message) { DoNewsError(message); });
    // The kept headlines stand in for a failed request; an answer without rows changes nothing.
    TKeptAnswerRequest::Bind(
        worker, TAnswerStore::ForLists(FPaths), FOfflineMark,
        [](const QString& data) {
            const THeadlines headlines = TContentParser::ParseHeadlines(data);
            // Only an answer that parses as headlines and has rows gets Keep; a parsed answer
            // without rows gets Skip.
            if (!headlines.ok)
                return TKeptAnswerRequest::TVerdict::Unreadable;
            return headlines.hasRows ? TKeptAnswerRequest::TVerdict::Keep : TKeptAnswerRequest::TVerdict::Skip;
        },
        [this](const QString& data) { DoNewsRecvData(data); });
    // Started only after its handlers and the kept-answer binding are in place.
    worker->Start();
}

void TStartHeadlines::DoNewsRecvData(const QString& data)
{
    const THeadlines headlines = TContentParser::ParseHeadlines(data);
    // An answer that cannot be parsed is handled like a failed request, showing the refresh line.
    if (!headlines.ok) {
        DoNewsError(QStringLiteral("unreadable headline answer"));
        return;
    }
    // An empty answer settles without touching the caption or the items already shown.
    if (!headlines.hasRows) {
        Q_EMIT newsSettled();
        return;
    }
    AniIndicator1->SetTurning(false);
    SetNewsCaption(headlines.big.m_Caption, headlines.big.m_remark);

    // Removes any earlier list, for example the one shown before a refresh.
    ClearNewsItems();
    // With a width of 323, each column is 161 wide, and the last column takes the remainder of
    // 162.
    const int columnWidth = lst_news->width() / Layout::NewsColumns;
    for (const TVGIData& record : headlines.items) {
        const int index = static_cast<int>(FNewsItems.size());
        auto* item = new TStartNewsItem(record.m_remark, record.m_shortCaption, lst_news);
        // Items fill the list row by row: index 0 goes at (0,0), 1 at (161,0), 2 at (0,25) and 3
        // at (161,25).
        const int column = index % Layout::NewsColumns;
        const int x = column * columnWidth;
        const int width = column == Layout::NewsColumns - 1 ? lst_news->width() - x : columnWidth;
        item->setGeometry(x, index / Layout::NewsColumns * Layout::NewsItemHeight, width, Layout::NewsItemHeight);
        connect(item, &TStartNewsItem::clicked, this, &TStartHeadlines::DoNewsItemClick);
        // The tooltip shows the full caption, while the item shows the short one.
        FTips.AddText(item, record.m_Caption);
        item->show();
        FNewsItems.append(item);
    }
    Q_EMIT newsSettled();
}

void TStartHeadlines::DoNewsError(const QString& message)
{
    qCDebug(lcUi).noquote() << "Error" << message;
    AniIndicator1->SetTurning(false);
    lbl_loadfail->show();
    btn_reflist->show();
    // Raising the failure line and the link keeps them above their sibling widgets on the window.
    lbl_loadfail->raise();
    btn_reflist->raise();
    Q_EMIT newsSettled();
}

// Hides the failure line and turns the indicator again; another error will show the line once
// more.
void TStartHeadlines::btn_reflistClick()
{
    LoadNews();
    lbl_loadfail->hide();
    btn_reflist->hide();
    AniIndicator1->SetTurning(true);
}

void TStartHeadlines::SetNewsCaption(const QString& text, const QString& page)
{
    lbl_news_big_caption->setProperty("Text", text);
    lbl_news_big_caption->setProperty("TagString", page);
    const QFontMetrics metrics(lbl_news_big_caption->font());
    // The label shows the caption cut to its width with an ellipsis, while the whole text stays in
    // "Text".
    lbl_news_big_caption->setText(metrics.elidedText(text, Qt::ElideRight, lbl_news_big_caption->width()));
}

void TStartHeadlines::ClearNewsItems()
{
    for (TStartNewsItem* item : std::as_const(FNewsItems)) {
        // Each item leaves the tooltips before its deletion is queued.
        FTips.Remove(item);
        item->deleteLater();
    }
    FNewsItems.clear();
}

void TStartHeadlines::DoNewsItemClick(TStartNewsItem* item)
{
    // NewsPageURL turns the item's Text() into the page address; the log gets the address only
    // through TLogUrl::Safe.
    const QString url = FUrls.NewsPageURL(item->Text());
    TWindowFuncs::OpenURL(url);
    qCDebug(lcUi).noquote() << TLogUrl::Safe(url);
}

void TStartHeadlines::lbl_news_big_captionClick()
{
    const QString page = lbl_news_big_caption->property("TagString").toString();
    // An empty page key, as before any answer, opens nothing.
    if (!page.isEmpty())
        TWindowFuncs::OpenURL(FUrls.NewsPageURL(page));
}

bool TStartHeadlines::eventFilter(QObject* watched, QEvent* event)
{
    // Events of any other object go to the base filter unchanged.
    if (watched != lbl_news_big_caption)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Taken here, so that a press on the caption does not move the window.
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A release outside the label cancels the click, as with a button.
        if (mouse->button() != Qt::LeftButton || !lbl_news_big_caption->rect().contains(mouse->position().toPoint()))
            return false;
        lbl_news_big_captionClick();
        return true;
    }
    case QEvent::Enter:
    case QEvent::Leave: {
        QFont font = lbl_news_big_caption->font();
        // The caption is underlined on Enter and plain again on Leave; returning false still lets
        // the label handle the event.
        font.setUnderline(event->type() == QEvent::Enter);
        lbl_news_big_caption->setFont(font);
        return false;
    }
    default:
        return false;
    }
}
