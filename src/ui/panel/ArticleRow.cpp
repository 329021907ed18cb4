/*
 * Builds an article row's parts as named children of the row, fills them from the stored record
 * when the list styles the row, and lays them out by hand at fixed pixel offsets on each resize.
 * News rows get a title, a date and a line. Video rows also get a thumbnail and a wrapped
 * description. SetRecord and SetThumb only store their input; the parts change at the next
 * ApplyStyle.
 */
#include "ArticleRow.h"

#include "PictureFile.h"
#include "SkinPicture.h"
#include "TextLabel.h"

namespace {

const QColor SubjectColour = QColor::fromRgba(0xFF98816A);
const QColor DateColour = QColor::fromRgba(0xFFCC0000);
const QColor DescriptionColour = QColor::fromRgba(0xFFD0C2B4);
const QColor LineColour = QColor::fromRgba(0xFF424040);

} // namespace

// The kind picks the template name passed to the base. The size set here holds until the list
// resizes the row.
TArticleRow::TArticleRow(bool video, QWidget* parent)
    : TListRow(QLatin1String(video ? VideoTemplate : NewsTemplate), parent), FVideo(video)
{
    setCursor(Qt::PointingHandCursor);
    resize(video ? 313 : 280, video ? VideoRowHeight : NewsRowHeight);

    // The names given to the parts are the keys that ApplyStyle and LayoutParts look them up by.
    auto* subject = new TTextLabel(QStringLiteral("subject"), TTextLabel::YaHei(14, video), SubjectColour, this);
    subject->SetTrimming(TTextLabel::TTrimming::Character);
    auto* date = new TTextLabel(QStringLiteral("date"), TTextLabel::YaHei(14), DateColour, this);
    date->SetTrimming(TTextLabel::TTrimming::Character);
    // The line has no picture, only a fill colour.
    auto* line = new TSkinPicture(QStringLiteral("Line1"), QPixmap(), TSkinPicture::TWrap::Tile, this);
    line->SetFill(LineColour);

    if (video) {
        // The placeholder stays until SetThumb stores a thumbnail and ApplyStyle puts it in.
        const QPixmap placeholder = TPictureFile::Pixmap(QStringLiteral(":/skin/vgi/thumb_placeholder.png"));
        new TSkinPicture(QStringLiteral("image"), placeholder, TSkinPicture::TWrap::Stretch, this);
        auto* description =
            new TTextLabel(QStringLiteral("description"), TTextLabel::YaHei(12), DescriptionColour, this);
        description->SetWordWrap(true);
        description->SetTrimming(TTextLabel::TTrimming::Word);
        description->SetAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // The layout is done once here, since the parts exist only from now on; resizeEvent repeats
    // it.
    LayoutParts();
}

TArticleRow::~TArticleRow() = default;

void TArticleRow::SetRecord(const TVGIData& record)
{
    FRecord = record;
    FHasRecord = true;
    // The remark becomes the row's own text through the base's SetText.
    SetText(record.m_remark);
}

void TArticleRow::SetThumb(const QPixmap& thumb)
{
    FThumb = thumb;
}

void TArticleRow::ApplyStyle()
{
    // A row without a record keeps its parts as built.
    if (!FHasRecord)
        return;
    if (auto* part = Part<TTextLabel>(QStringLiteral("subject")))
        part->SetText(FRecord.m_Caption);
    if (auto* part = Part<TTextLabel>(QStringLiteral("date")))
        part->SetText(FRecord.m_date);
    if (!FVideo)
        return;
    if (auto* part = Part<TTextLabel>(QStringLiteral("description")))
        part->SetText(QStringLiteral("    ") + FRecord.m_description);
    // A null thumbnail leaves the placeholder, or a thumbnail set earlier, in place.
    if (!FThumb.isNull())
        if (auto* part = Part<TSkinPicture>(QStringLiteral("image")))
            part->SetPicture(FThumb);
}

void TArticleRow::resizeEvent(QResizeEvent* event)
{
    TListRow::resizeEvent(event);
    LayoutParts();
}

void TArticleRow::LayoutParts()
{
    // Widths are clamped at 0, so a row narrower than its margins gives empty parts rather than
    // negative sizes. Example for a 280 by 53 news row: the subject is 255 wide at y 4, the date
    // sits at y 33 and the line at y 51.
    const int w = width();
    const int h = height();
    if (!FVideo) {
        FindPart(QStringLiteral("subject"))->setGeometry(15, 4, qMax(0, w - 15 - 10), 28);
        FindPart(QStringLiteral("date"))->setGeometry(15, h - 20, qMax(0, w - 15 - 10), 16);
        FindPart(QStringLiteral("Line1"))->setGeometry(2, h - 2, qMax(0, w - 4), 2);
        return;
    }
    // Video rows put a fixed 120 by 80 thumbnail on the left and the text to its right. At 313 by
    // 120 the subject is 175 wide and the description 171 by 79.
    FindPart(QStringLiteral("image"))->setGeometry(5, 4, 120, 80);
    FindPart(QStringLiteral("date"))->setGeometry(5, h - 31, 125, 25);
    FindPart(QStringLiteral("subject"))->setGeometry(132, 4, qMax(0, w - 132 - 6), 22);
    FindPart(QStringLiteral("description"))->setGeometry(134, 28, qMax(0, w - 134 - 8), qMax(0, h - 28 - 13));
    FindPart(QStringLiteral("Line1"))->setGeometry(2, h - 2, qMax(0, w - 4), 2);
}
