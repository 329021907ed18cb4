#pragma once

#include "ContentRecords.h"
#include "ListRow.h"

#include <QPixmap>

// A row of the article list: news and guides use the template "listboxitem_VGI" (title, date,
// line), videos "listboxitemstyle_video" (thumbnail, date, title, description, line). The row
// owns its record and its thumbnail; its own text holds the article's remark.
class TArticleRow : public TListRow
{
    Q_OBJECT

public:
    static constexpr const char* NewsTemplate = "listboxitem_VGI";
    static constexpr const char* VideoTemplate = "listboxitemstyle_video";
    static constexpr int NewsRowHeight = 53;
    static constexpr int VideoRowHeight = 120;

    explicit TArticleRow(bool video, QWidget* parent = nullptr);
    ~TArticleRow() override;

    bool IsVideo() const { return FVideo; }

    void SetRecord(const TVGIData& record);
    const TVGIData& Record() const { return FRecord; }
    TVGIData& Record() { return FRecord; }

    // The thumbnail (videos); null while none has arrived.
    QPixmap Thumb() const { return FThumb; }
    void SetThumb(const QPixmap& thumb);

    void ApplyStyle() override;
    bool HasRecord() const override { return FHasRecord; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayoutParts();

    bool FVideo;
    TVGIData FRecord;
    QPixmap FThumb;
    bool FHasRecord = false;
};
