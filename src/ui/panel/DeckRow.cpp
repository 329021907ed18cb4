/*
 * Builds a deck-list row whose child widgets are made once in the constructor, each under a name
 * that ApplyStyle and resizeEvent look up again through Part and FindPart. SetRecord only stores
 * the deck and its class picture; the texts and the picture reach the widgets when ApplyStyle runs
 * afterwards. A click on the view button is passed on as viewCardGroup carrying the row itself,
 * and resizeEvent stretches the caption and the bottom line to the row's current width.
 */
#include "DeckRow.h"

#include "BitmapStateButton.h"
#include "PictureFile.h"
#include "SkinPicture.h"
#include "TextLabel.h"

#include <QLabel>

namespace {

const QColor TitleColour = QColor::fromRgba(0xFF430A00);
const QColor InfoColour = QColor::fromRgba(0xFF464645);

} // namespace

TDeckRow::TDeckRow(QWidget* parent) : TListRow(QLatin1String(TemplateName), parent)
{
    // 284 is the width the caption and bottom-line geometries below are computed from; resizeEvent
    // recomputes both from the real width.
    resize(284, RowHeight);

    auto* pfName = new TTextLabel(QStringLiteral("TextPfName"), TTextLabel::YaHei(14, true), TitleColour, this);
    pfName->SetTrimming(TTextLabel::TTrimming::Character);
    pfName->setGeometry(8, 6, 70, 18);
    auto* caption = new TTextLabel(QStringLiteral("TextCaption"), TTextLabel::YaHei(12), TitleColour, this);
    caption->SetTrimming(TTextLabel::TTrimming::Character);
    // 284 - 83 - 6 = 195, so the caption ends 6 px short of the right edge, the same margin
    // resizeEvent keeps.
    caption->setGeometry(83, 6, 284 - 83 - 6, 18);

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image"));
    // The picture lets clicks through to the row beneath it.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    image->setGeometry(8, 24, 118, 97);

    struct Info {
        const char* name;
        int y;
        int h;
    };
    // Three labels stacked in the column right of the picture at x = 132; their names are the ones
    // ApplyStyle looks up to fill them.
    for (const Info& info : {Info{"author", 27, 17}, Info{"date", 45, 18}, Info{"collect", 64, 18}}) {
        auto* text = new TTextLabel(QLatin1String(info.name), TTextLabel::YaHei(12), InfoColour, this);
        text->SetTrimming(TTextLabel::TTrimming::Character);
        text->setGeometry(132, info.y, 130, info.h);
    }

    FViewButton = new TBitmapStateButton(this);
    FViewButton->setObjectName(QStringLiteral("btnViewCardGroup"));
    FViewButton->SetStripFile(QStringLiteral(":/skin/common/btn_primary_112.png"), 3);
    FViewButton->setGeometry(132, 84, 112, 37);
    FViewButton->SetText(QStringLiteral("查看卡组"));
    FViewButton->SetShowText(true);
    FViewButton->setFont(TTextLabel::YaHei(14));
    FViewButton->SetFontColor(QColor::fromRgba(0xFFF6DCB5));
    FViewButton->SetDownCaptionColor(QColor::fromRgba(0xFFF6DCB5));
    // The row passes itself, so one slot connected to many rows can tell which deck was asked for.
    connect(FViewButton, &TBitmapStateButton::clicked, this, [this] { Q_EMIT viewCardGroup(this); });

    const QPixmap line = TPictureFile::Pixmap(QStringLiteral(":/skin/common/separator.png"));
    auto* bottom = new TSkinPicture(QStringLiteral("bottomline"), line, TSkinPicture::TWrap::Tile, this);
    // Lies on the last 2 px of the row: y = 137 - 2 = 135, width 284 - 10 = 274.
    bottom->setGeometry(0, RowHeight - 2, 284 - 10, 2);
}

TDeckRow::~TDeckRow() = default;

void TDeckRow::SetRecord(const TUserCardGroupData& deck, const QPixmap& classPicture)
{
    // Nothing visible changes here; the widgets show the record only after ApplyStyle.
    FRecord = deck;
    FImage = classPicture;
    FHasRecord = true;
}

void TDeckRow::ApplyStyle()
{
    // Without a record the widgets keep whatever text they already have.
    if (!FHasRecord)
        return;
    if (auto* part = Part<TTextLabel>(QStringLiteral("textpfname")))
        part->SetText(FRecord.m_pfname);
    if (auto* part = Part<TTextLabel>(QStringLiteral("textcaption")))
        part->SetText(FRecord.m_subject);
    if (auto* part = Part<TTextLabel>(QStringLiteral("author")))
        part->SetText(QStringLiteral("作者:") + FRecord.m_author);
    if (auto* part = Part<TTextLabel>(QStringLiteral("collect")))
        part->SetText(QStringLiteral("收藏数:") + QString::number(FRecord.m_collect));
    if (auto* part = Part<TTextLabel>(QStringLiteral("date")))
        part->SetText(QStringLiteral("日期:") + FRecord.m_date);
    if (auto* part = Part<QLabel>(QStringLiteral("image")))
        part->setPixmap(FImage);
}

void TDeckRow::resizeEvent(QResizeEvent* event)
{
    TListRow::resizeEvent(event);
    // qMax keeps the width at 0 for rows narrower than 89 px; a 200 px row gives the caption 200 -
    // 89 = 111.
    if (QWidget* caption = FindPart(QStringLiteral("TextCaption")))
        caption->setGeometry(83, 6, qMax(0, width() - 83 - 6), 18);
    if (QWidget* bottom = FindPart(QStringLiteral("bottomline")))
        bottom->setGeometry(0, height() - 2, qMax(0, width() - 10), 2);
}
