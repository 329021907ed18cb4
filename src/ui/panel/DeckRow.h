#pragma once

#include "ContentRecords.h"
#include "ListRow.h"

#include <QPixmap>

class TBitmapStateButton;

// A row of the deck list (template "listboxitemstyle3", 137 high): class name and title on
// the top strip, the class picture, author, date and collect count, and the "查看卡组" button.
// It owns its deck record and the class picture shown with it.
class TDeckRow : public TListRow
{
    Q_OBJECT

public:
    static constexpr const char* TemplateName = "listboxitemstyle3";
    static constexpr int RowHeight = 137;

    explicit TDeckRow(QWidget* parent = nullptr);
    ~TDeckRow() override;

    // The record and its class picture (empty for ids outside 1 to 9).
    void SetRecord(const TUserCardGroupData& deck, const QPixmap& classPicture);
    const TUserCardGroupData& Record() const { return FRecord; }
    QPixmap ClassPicture() const { return FImage; }

    void ApplyStyle() override;
    bool HasRecord() const override { return FHasRecord; }

    TBitmapStateButton* ViewButton() const { return FViewButton; }

Q_SIGNALS:
    // The row's "查看卡组" button was clicked.
    void viewCardGroup(TDeckRow* row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TUserCardGroupData FRecord;
    QPixmap FImage;
    bool FHasRecord = false;
    TBitmapStateButton* FViewButton = nullptr;
};
