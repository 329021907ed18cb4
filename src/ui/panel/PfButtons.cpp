/*
 * Builds the ten class buttons from one fixed table and paints a selection mark over the selected
 * one. Create places the buttons and gives them their pictures and hints. InitTags later writes
 * each button's class id into its "Tag" property by matching object names, and Tag reads that id
 * back.
 */
#include "PfButtons.h"

#include "BitmapStateButton.h"
#include "PictureFile.h"

#include <QPainter>
#include <QVariant>

namespace {

const char* const TagProperty = "Tag";

QPixmap selectionMark()
{
    return TPictureFile::Pixmap(QStringLiteral(":/skin/pf/select_mark.png"));
}

} // namespace

const QList<TPfButtons::TEntry>& TPfButtons::Table()
{
    // Built once, on the first call. The x values 14, 66, 118, 170 and 222 and the y values 10 and
    // 62 lay the buttons out in two rows of five, 52 pixels apart.
    static const QList<TEntry> table = {
        {0, "全部", "btn_pf_All", 14, 10},      {1, "小德", "btn_pf_Druid", 14, 62},
        {2, "猎人", "btn_pf_Hunter", 118, 10},  {3, "法师", "btn_pf_Master", 66, 10},
        {4, "圣骑", "btn_pf_Paladin", 170, 10}, {5, "牧师", "btn_pf_Priest", 170, 62},
        {6, "潜行", "btn_pf_Stalker", 222, 62}, {7, "战士", "btn_pf_Soldier", 222, 10},
        {8, "萨满", "btn_pf_Shaman", 118, 62},  {9, "术士", "btn_pf_Warlock", 66, 62},
    };
    return table;
}

QList<TBitmapStateButton*> TPfButtons::Create(QWidget* parent, const QString& nameSuffix)
{
    QList<TBitmapStateButton*> buttons;
    for (const TEntry& entry : Table()) {
        auto* button = new TBitmapStateButton(parent);
        button->setObjectName(QLatin1String(entry.name) + nameSuffix);
        // Picture files are named by class id: class 4 uses ":/skin/pf/btn_pf_4_normal.png",
        // "..._hover.png" and "..._down.png".
        const QString base = QStringLiteral(":/skin/pf/btn_pf_%1_").arg(entry.pfId);
        button->SetPictureFiles(base + QStringLiteral("normal.png"), base + QStringLiteral("hover.png"),
                                base + QStringLiteral("down.png"));
        button->SetAutoSize(true);
        button->setGeometry(entry.x, entry.y, 44, 44);
        button->SetHint(QString::fromUtf8(entry.hint));
        button->setFocusPolicy(Qt::StrongFocus);
        ConnectSelectionMark(button);
        buttons.append(button);
    }
    return buttons;
}

void TPfButtons::InitTags(const QList<TBitmapStateButton*>& buttons, const QString& nameSuffix)
{
    for (TBitmapStateButton* button : buttons)
        for (const TEntry& entry : Table())
            if (button->objectName() == QLatin1String(entry.name) + nameSuffix)
                button->setProperty(TagProperty, entry.pfId);
}

int TPfButtons::Tag(const QWidget* button)
{
    if (!button)
        return -1;
    const QVariant tag = button->property(TagProperty);
    return tag.isValid() ? tag.toInt() : -1;
}

void TPfButtons::ConnectSelectionMark(TBitmapStateButton* button)
{
    QObject::connect(button, &TBitmapStateButton::painted, button, [button](QPainter& painter, const QRectF& rect) {
        if (!button->Select())
            return;
        const QPixmap mark = selectionMark();
        if (mark.isNull())
            return;
        painter.save();
        // The mark is drawn fully opaque whatever opacity the button had set, and save/restore
        // returns the painter to the state the button's painting left it in.
        painter.setOpacity(1.0);
        painter.drawPixmap(rect, mark, QRectF(mark.rect()));
        painter.restore();
    });
}
