#pragma once

#include "AppPaths.h"
#include "SiteUrls.h"

#include <QList>
#include <QObject>
#include <QString>

class QLabel;
class QWidget;
class TBitmapStateButton;
class TBusyIndicator;
class TOfflineMark;
class TStartBackground;
class TStartNewsItem;
class TStartToolTips;

// The start window's headlines: the big caption over two columns of short headlines, each
// opening its news page; while the request runs a busy indicator turns, and when it fails the
// line "加载失败，是否" with "刷新" asks for it again.
class TStartHeadlines : public QObject
{
    Q_OBJECT

public:
    // Builds its controls: the panel on the window's background, the indicator and the failure
    // line on the window.
    TStartHeadlines(TStartToolTips& tips, const TAppPaths& paths, const TSiteUrls& urls, TStartBackground* background,
                    QWidget* window);
    ~TStartHeadlines() override;

    // Requests the headlines.
    void LoadNews();
    void DoNewsRecvData(const QString& data);
    void DoNewsError(const QString& message);
    void SetOpacity(qreal opacity);

    QList<TStartNewsItem*> NewsItems() const { return FNewsItems; }
    // The big caption, whose "Text" property holds the whole caption.
    QLabel* Caption() const { return lbl_news_big_caption; }

Q_SIGNALS:
    // The headline request has been answered (list filled, nothing to show, or failure line).
    void newsSettled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btn_reflistClick();
    void lbl_news_big_captionClick();
    void DoNewsItemClick(TStartNewsItem* item);
    void SetNewsCaption(const QString& text, const QString& page);
    void ClearNewsItems();

    TStartToolTips& FTips;
    const TAppPaths& FPaths;
    const TSiteUrls& FUrls;
    QWidget* Rectangle1 = nullptr;
    QLabel* lbl_news_big_caption = nullptr;
    QWidget* lst_news = nullptr;
    TBusyIndicator* AniIndicator1 = nullptr;
    TBitmapStateButton* btn_reflist = nullptr;
    QLabel* lbl_loadfail = nullptr;
    TOfflineMark* FOfflineMark = nullptr;
    QList<TStartNewsItem*> FNewsItems;
};
