/*
 * Builds a saved deck's row from a filled background and an inset layout that holds a three-state
 * button. Over the button sit the deck's name and a fixed prompt, both letting clicks through to
 * it. A click on the button emits viewCardGroup, but only once a record is set. ApplyStyle copies
 * the deck's subject into the name, and resizeEvent places every part from the row's size.
 */
#include "CollectionRow.h"

#include "BitmapStateButton.h"
#include "TextLabel.h"

namespace {

constexpr int LayLeft = 11;
constexpr int LayTop = 2;
constexpr int LayBottom = 2;
constexpr int NameHeight = 30;
constexpr int LookHeight = 33;

} // namespace

TCollectionRow::TCollectionRow(QWidget* parent) : TListRow(QString::fromLatin1(TemplateName), parent)
{
    FBackground = new QWidget(this);
    FBackground->setObjectName(QStringLiteral("bakcground"));
    FBackground->setAutoFillBackground(true);
    QPalette palette = FBackground->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(0xFFF6DCB5));
    FBackground->setPalette(palette);
    FBackground->setAttribute(Qt::WA_TransparentForMouseEvents);

    FLay = new QWidget(this);
    FLay->setObjectName(QStringLiteral("lay111"));

    FViewButton = new TBitmapStateButton(FLay);
    FViewButton->setObjectName(QStringLiteral("btnviewbigimage"));
    FViewButton->SetStripFile(QStringLiteral(":/skin/collect/row_button.png"), 3);
    connect(FViewButton, &TBitmapStateButton::clicked, this, [this] {
        if (FHasRecord)
            Q_EMIT viewCardGroup(this);
    });

    // Both labels are children of the button and ignore the mouse, so a click on the text reaches
    // the button.
    FName = new TTextLabel(QStringLiteral("cardgroupname"), TTextLabel::YaHei(13), Qt::white, FViewButton);
    FName->SetTrimming(TTextLabel::TTrimming::Character);
    FName->SetMarginLeft(24);
    FName->setAttribute(Qt::WA_TransparentForMouseEvents);
    FName->SetText(QStringLiteral("卡组名称"));

    FLook = new TTextLabel(QStringLiteral("lookcardgroup"), TTextLabel::YaHei(13), QColor::fromRgba(0xFF451308),
                           FViewButton);
    FLook->SetMarginLeft(11);
    FLook->setAttribute(Qt::WA_TransparentForMouseEvents);
    FLook->SetText(QStringLiteral("点击查看大图"));
    // Only the height is fixed, so the list decides the width. resizeEvent places the parts from
    // both.
    setFixedHeight(RowHeight);
}

TCollectionRow::~TCollectionRow() = default;

void TCollectionRow::SetRecord(const TUserCardGroupData& deck)
{
    FRecord = deck;
    FHasRecord = true;
}

void TCollectionRow::ApplyStyle()
{
    if (!FHasRecord)
        return;
    // The placeholder name set in the constructor stays until a record is applied.
    FName->SetText(FRecord.m_subject);
}

// Title reads the label, so before ApplyStyle it returns the placeholder.
QString TCollectionRow::Title() const
{
    return FName->Text();
}

void TCollectionRow::resizeEvent(QResizeEvent* event)
{
    TListRow::resizeEvent(event);
    FBackground->setGeometry(rect());
    // The lay is inset 11 on the left and 2 at the top and bottom, and the button fills it.
    // Example: a 40-high row gives a 36-high button, with the prompt at y 3 and 29 high.
    FLay->setGeometry(LayLeft, LayTop, width() - LayLeft, height() - LayTop - LayBottom);
    FViewButton->setGeometry(FLay->rect());
    // The title sits 9 below the top, right margin 20; the fixed text 4 above the bottom.
    FName->setGeometry(0, 9, FViewButton->width() - 20, NameHeight - 9);
    FLook->setGeometry(0, FViewButton->height() - LookHeight, FViewButton->width(), LookHeight - 4);
}
