/*
 * Builds the rows of the card list. A card row has a bar, a mana gem with the cost, an art strip
 * carrying the name and an optional note, and the copy count. A total row has the card count and
 * the dust total. Parts are named children, laid out in Relayout at fixed widths from the row's
 * size and filled in ApplyStyle from the stored record. The art strip is cut once, in
 * SetCardImage, so the overlay has to be set before that call. Hovering swaps the bar for a lit
 * copy.
 */
#include "CardRow.h"

#include "CardPictureCache.h"
#include "PictureFile.h"
#include "SkinPicture.h"
#include "TextLabel.h"

#include <QPainter>
#include <QPixmapCache>

namespace {

const QColor TotalFill = QColor::fromRgba(0xFF4E1F19);
const QColor CountColour = QColor::fromRgba(0xFFFF975F);

// Widths of the card row's fixed parts.
constexpr int GemWidth = 29;     // "layshujing"
constexpr int StripMargin = 15;  // left inner margin of "cardbackgournd"
constexpr int NumWidth = 40;     // "laynum"
constexpr int NumPartWidth = 15; // "Text2" and "textnum"
constexpr int NameIndent = 24;   // "CardName" inside the strip
constexpr int BarRightGap = 5;   // "background" leaves 5 pixels on the right
constexpr int NoteWidth = 38;    // "CardNote" at the strip's right end
// Total row.
constexpr int TotalLeftWidth = 77; // "lytleft"
constexpr int TotalRightMargin = 10;

// The card bar, and the same bar a little lighter for the row under the pointer (kept in the
// toolkit's pixmap cache beside the bar itself).
QPixmap barPicture(bool hovered)
{
    // The lit bar is made by tinting a copy of the bar and is then served from QPixmapCache; if
    // the cache drops it, it is made again. SourceAtop keeps the bar's own alpha, so its
    // transparent edges stay transparent.
    const QPixmap bar = TPictureFile::Pixmap(QStringLiteral(":/skin/detail/card_bar.png"));
    if (!hovered)
        return bar;
    const QString key = QStringLiteral("mirvahs:card_bar_lit");
    QPixmap lit;
    if (QPixmapCache::find(key, &lit))
        return lit;
    lit = bar;
    QPainter painter(&lit);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(lit.rect(), QColor(255, 226, 180, 38));
    painter.end();
    QPixmapCache::insert(key, lit);
    return lit;
}

// A bare named container that lets mouse events pass through to the row under it.
QWidget* plainPart(const QString& name, QWidget* parent)
{
    auto* part = new QWidget(parent);
    part->setObjectName(name);
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
    return part;
}

} // namespace

TCardRow::TCardRow(TKind kind, QWidget* parent)
    : TListRow(QLatin1String(kind == TKind::Total ? TotalTemplate : CardTemplate), parent), FKind(kind)
{
    // The total row is tagged and set to take no hits; card rows keep the base's default.
    if (kind == TKind::Total) {
        resize(145, RowHeight);
        BuildTotal();
        SetTag(TotalTag);
        SetHitTest(false);
    } else {
        resize(242, RowHeight);
        BuildCard();
    }
    // Relayout runs only once the parts exist. It also runs on each resize and each note change.
    Relayout();
}

TCardRow::~TCardRow() = default;

void TCardRow::BuildCard()
{
    // Children created later are drawn over earlier siblings, so the bar lies over background2,
    // and the gem, strip and count lie over the bar.
    plainPart(QStringLiteral("background2"), this);

    new TSkinPicture(QStringLiteral("background"), barPicture(false), TSkinPicture::TWrap::Stretch, this);

    QWidget* gemLayout = plainPart(QStringLiteral("layshujing"), this);
    const QPixmap gem = TPictureFile::Pixmap(QStringLiteral(":/skin/detail/mana_gem.png"));
    new TSkinPicture(QStringLiteral("Image"), gem, TSkinPicture::TWrap::Original, gemLayout);
    auto* cost = new TTextLabel(QStringLiteral("csnum"), TTextLabel::YaHei(18), Qt::white, gemLayout);
    cost->SetAlignment(Qt::AlignCenter);

    auto* strip = new TSkinPicture(QStringLiteral("cardbackgournd"), QPixmap(), TSkinPicture::TWrap::Stretch, this);
    auto* name = new TTextLabel(QStringLiteral("CardName"), TTextLabel::YaHei(14), Qt::white, strip);
    name->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    name->SetMarginLeft(NameIndent);
    name->SetTrimming(TTextLabel::TTrimming::Character);

    QWidget* numLayout = plainPart(QStringLiteral("laynum"), this);
    // The count fills two 15-pixel columns of the 40-pixel laynum: the fixed "x" is right-aligned
    // and the number centred.
    auto* times = new TTextLabel(QStringLiteral("Text2"), TTextLabel::YaHei(12), CountColour, numLayout);
    times->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    times->SetText(QStringLiteral("x"));
    auto* count = new TTextLabel(QStringLiteral("textnum"), TTextLabel::YaHei(16), CountColour, numLayout);
    count->SetAlignment(Qt::AlignCenter);
}

void TCardRow::BuildTotal()
{
    QWidget* left = plainPart(QStringLiteral("lytleft"), this);
    auto* count = new TTextLabel(QStringLiteral("count"), TTextLabel::YaHei(13), Qt::white, left);
    count->SetAlignment(Qt::AlignCenter);
    QWidget* right = plainPart(QStringLiteral("lytright"), this);
    auto* dust = new TTextLabel(QStringLiteral("ascount"), TTextLabel::YaHei(13), Qt::white, right);
    dust->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TCardRow::Relayout()
{
    const int w = width();
    const int h = height();
    // place skips names that have no part, so one function serves both kinds and also a note label
    // that has not been made yet.
    auto place = [this](const char* name, const QRect& rect) {
        if (QWidget* part = FindPart(QLatin1String(name)))
            part->setGeometry(rect);
    };
    if (FKind == TKind::Total) {
        place("lytleft", QRect(0, 0, TotalLeftWidth, h));
        // Example for the 145 by 28 total row: the count sits at x 11, y 3, 55 by 21, and lytright
        // starts at x 77, 68 wide. Inside it ascount is 48 wide at y 3.
        place("count", QRect((TotalLeftWidth - 55) / 2, (h - 21) / 2, 55, 21));
        const int rightWidth = qMax(0, w - TotalLeftWidth);
        place("lytright", QRect(TotalLeftWidth, 0, rightWidth, h));
        place("ascount", QRect(TotalRightMargin, (h - 22) / 2, qMax(0, rightWidth - 2 * TotalRightMargin), 22));
        return;
    }
    place("background2", QRect(0, 0, w, h));
    place("background", QRect(0, 1, qMax(0, w - BarRightGap), qMax(0, h - 2)));
    place("layshujing", QRect(0, 0, GemWidth, h));
    // The gem is a little wider than its layout; its centre sits on the cost's centre.
    place("Image", QRect(-2, (h - 28) / 2, 32, 28));
    place("csnum", QRect(0, 0, GemWidth, h));
    // At the default width of 242, the strip starts at x 44 and is 158 wide. It is centred
    // vertically at (28 - 24) / 2 = 2.
    const int stripLeft = GemWidth + StripMargin;
    const int stripWidth = qMax(0, w - stripLeft - NumWidth);
    place("cardbackgournd", QRect(stripLeft, (h - StripSize.height()) / 2, stripWidth, StripSize.height()));
    // With a note, the name gives up 42 pixels at the strip's right end: 38 for the note and a gap
    // of 4. With a 158-wide strip, the name is 116 wide and the note starts at x 116. With no
    // note, the note gets width 0 and the name gets the whole strip.
    const int noteWidth = FNote.isEmpty() ? 0 : NoteWidth;
    const int noteGap = FNote.isEmpty() ? 0 : 4;
    place("CardName", QRect(0, 0, qMax(0, stripWidth - noteWidth - noteGap), StripSize.height()));
    place("CardNote", QRect(qMax(0, stripWidth - noteWidth - noteGap), 0, noteWidth, StripSize.height()));
    place("laynum", QRect(w - NumWidth, 0, NumWidth, h));
    place("Text2", QRect(0, 0, NumPartWidth, h));
    place("textnum", QRect(NumPartWidth, 0, NumPartWidth, h));
}

void TCardRow::SetNote(const QString& note)
{
    FNote = note;
    // The note label is made only when the first non-empty note arrives. After that, an empty note
    // just clears its text, and Relayout gives it width 0.
    auto* label = Part<TTextLabel>(QStringLiteral("CardNote"));
    if (!label && !note.isEmpty()) {
        QWidget* strip = FindPart(QStringLiteral("cardbackgournd"));
        // Without the strip the label has no parent. The note is then kept in FNote but not shown,
        // and the layout is not redone.
        if (!strip)
            return;
        label = new TTextLabel(QStringLiteral("CardNote"), TTextLabel::YaHei(12), Qt::white, strip);
        label->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A child added to a widget that is already shown stays hidden until it is shown itself.
        label->show();
    }
    if (label)
        label->SetText(note);
    Relayout();
}

void TCardRow::SetRecord(const TViewCardDetailData& record)
{
    FRecord = record;
    FHasRecord = true;
}

// StripSource must equal the band the picture cache keeps, so that an image of exactly that size
// can be recognised as the band alone.
static_assert(TCardRow::StripSource == TCardPictureCache::ArtBand);

void TCardRow::SetCardImage(const QImage& image)
{
    // An image exactly the band's size is used whole, as the band itself; any other image is cut
    // at StripSource. A null image has size 0 by 0, so MakeArtStrip gets it and returns a null
    // strip.
    FHasCardImage = !image.isNull();
    const bool band = image.size() == StripSource.size();
    FArtStrip = QPixmap::fromImage(MakeArtStrip(image, FOverlay, band ? image.rect() : StripSource));
}

QImage TCardRow::CardImage(const TCardPictureCache& cache) const
{
    // Nothing is decoded unless both a picture and a record were set. The record's card id is the
    // key into the cache.
    return FHasCardImage && FHasRecord ? cache.Cached(FRecord.m_cardid) : QImage();
}

QImage TCardRow::MakeArtStrip(const QImage& card, const QImage& overlay, const QRect& source)
{
    if (card.isNull())
        return QImage();
    // A null strip here means the image could not be allocated.
    QImage strip(StripSize, QImage::Format_ARGB32_Premultiplied);
    if (strip.isNull())
        return QImage();
    // The strip is filled transparent first, so any area the source does not cover stays empty.
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    // The band at full size and full opacity; a picture smaller than the band gives what it has.
    painter.drawImage(QRect(QPoint(0, 0), StripSize), card, source);
    // The overlay's top, stretched over the whole strip. Only the part the overlay really has is
    // taken (it is narrower than the strip), so the shading spans the strip from edge to edge.
    const QRect overlaySource = StripOverlaySource.intersected(overlay.rect());
    if (!overlaySource.isEmpty()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setOpacity(StripOverlayOpacity);
        painter.drawImage(strip.rect(), overlay, overlaySource);
    }
    painter.end();
    return strip;
}

void TCardRow::ApplyStyle()
{
    // Without a record, the labels keep their built text.
    if (!FHasRecord)
        return;
    if (FKind == TKind::Total) {
        if (auto* part = Part<TTextLabel>(QStringLiteral("ascount")))
            part->SetText(QStringLiteral("奥术之尘合计：%1").arg(FRecord.m_as));
        if (auto* part = Part<TTextLabel>(QStringLiteral("count")))
            part->SetText(QStringLiteral("%1/30").arg(FRecord.m_cardcount));
        return;
    }
    // The strip is given the last strip SetCardImage made, which is null when the card had no
    // picture.
    if (auto* strip = Part<TSkinPicture>(QStringLiteral("cardbackgournd")))
        strip->SetPicture(FArtStrip);
    if (auto* part = Part<TTextLabel>(QStringLiteral("textnum")))
        part->SetText(QString::number(FRecord.m_cardcount));
    if (auto* part = Part<TTextLabel>(QStringLiteral("cardname")))
        part->SetText(FRecord.m_cardname);
    if (auto* part = Part<TTextLabel>(QStringLiteral("csnum")))
        part->SetText(QString::number(FRecord.m_cs));
}

void TCardRow::resizeEvent(QResizeEvent* event)
{
    TListRow::resizeEvent(event);
    Relayout();
}

void TCardRow::paintEvent(QPaintEvent* event)
{
    // The total row paints only its solid fill and skips the base's painting.
    if (FKind == TKind::Total) {
        QPainter painter(this);
        painter.fillRect(rect(), TotalFill);
        return;
    }
    TListRow::paintEvent(event);
}

void TCardRow::enterEvent(QEnterEvent* event)
{
    TListRow::enterEvent(event);
    ShowHover(true);
}

void TCardRow::leaveEvent(QEvent* event)
{
    TListRow::leaveEvent(event);
    ShowHover(false);
}

void TCardRow::ShowHover(bool hovered)
{
    // Only card rows have a bar to swap, so the total row ignores the pointer.
    if (FKind == TKind::Card)
        if (auto* bar = Part<TSkinPicture>(QStringLiteral("background")))
            bar->SetPicture(barPicture(hovered));
}
