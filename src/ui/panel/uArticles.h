#pragma once

#include "CacheLimit.h"
#include "ContentRecords.h"
#include "PageServices.h"

#include <QList>
#include <QString>
#include <QWidget>

class TArticleRow;
class TBitmapStateButton;
class TListBox;
class TListRow;
class TMainPanelHost;
class TTextLabel;

// Page 1 of the main panel: the site's latest news, guides or videos. Three buttons choose the
// kind; a row opens its article on the zone site, "<<更多" the kind's index page. Video rows
// get their thumbnails in the background, cached in the temporary folder.
class TArticlesPage : public QWidget
{
    Q_OBJECT

public:
    enum TKind { KindNone = 0, KindNews = 1, KindGuides = 2, KindVideos = 3 };

    TArticlesPage(TMainPanelHost* host, const TPageServices& services, QWidget* parent);
    ~TArticlesPage() override;

    // The kind's button down with its colour, the other two up; anything else changes nothing.
    void SetVGIButtonState(QWidget* button);
    // Empties the list and requests the first page of a kind, as many rows as the list shows
    // (at least ten).
    void LoadVGIList(TKind kind, const QString& labelText);
    void DoVGIRecvData(const QString& text);
    void DoVGIItemClick(TListRow* row);
    // Fetches a video thumbnail for a row and stores it in the cache file (when one is given).
    void UpdateVideothumb(const QString& url, const QString& cacheFile, TArticleRow* row);

    // What the page switch "推荐资讯" does: the news list when the list is empty, the buttons
    // left as they are.
    void LoadNewsIfEmpty();

    // Clicks of the page's controls.
    void KindButtonClick(TBitmapStateButton* button);
    void LinkMoreClick();

    TListBox* List() const { return lst_VGI; }
    // The kind on show (lbl_cursel's Tag): 0 until the first list was requested.
    int Kind() const { return FCurselTag; }
    QString CurselText() const;
    // The page size of the last request.
    int LastPageSize() const { return FLastPageSize; }
    TBitmapStateButton* KindButton(TKind kind) const;
    TBitmapStateButton* LinkMoreButton() const { return btn_LinkMore; }

Q_SIGNALS:
    // A thumbnail reached its row (or its fetch ended without a picture).
    void thumbnailDone(TArticleRow* row, bool ok);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TBitmapStateButton* MakeKindButton(const QString& name, const QString& text, QWidget* parent);
    void AddArticleRow(const TVGIData& record, bool video);
    void Relayout();

    TMainPanelHost* FHost;
    TPageServices FServices;
    int FCurselTag = KindNone;
    int FLastPageSize = 0;
    int FRequestSerial = 0;
    // Thumbnails saved since the picture caches were last trimmed; the first save trims.
    int FSavedSinceTrim = TCacheLimit::SavesPerTrim - 1;

    TBitmapStateButton* btn_GetNews = nullptr;
    TBitmapStateButton* btn_GetGonglue = nullptr;
    TBitmapStateButton* btn_GetVideo = nullptr;
    TTextLabel* lbl_cursel = nullptr;
    TBitmapStateButton* btn_LinkMore = nullptr;
    TListBox* lst_VGI = nullptr;
};
