#pragma once

#include "ContentRecords.h"
#include "ListRow.h"

class TBitmapStateButton;
class TTextLabel;

// A row of the collection list (template "listboxitemstyle_collection", 70 high): one picture
// button over the whole row with the deck title on its dark band and "点击查看大图" below; a
// click anywhere on it opens the deck. It owns its deck record.
class TCollectionRow : public TListRow
{
    Q_OBJECT

public:
    static constexpr const char* TemplateName = "listboxitemstyle_collection";
    static constexpr int RowHeight = 70;

    explicit TCollectionRow(QWidget* parent = nullptr);
    ~TCollectionRow() override;

    void SetRecord(const TUserCardGroupData& deck);
    const TUserCardGroupData& Record() const { return FRecord; }

    void ApplyStyle() override;
    bool HasRecord() const override { return FHasRecord; }

    TBitmapStateButton* ViewButton() const { return FViewButton; }
    QString Title() const;

Q_SIGNALS:
    void viewCardGroup(TCollectionRow* row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TUserCardGroupData FRecord;
    bool FHasRecord = false;
    QWidget* FBackground = nullptr;
    QWidget* FLay = nullptr;
    TBitmapStateButton* FViewButton = nullptr;
    TTextLabel* FName = nullptr;
    TTextLabel* FLook = nullptr;
};
