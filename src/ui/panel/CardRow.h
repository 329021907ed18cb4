#pragma once

#include "ContentRecords.h"
#include "ListRow.h"

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSize>

class TCardPictureCache;

// A row of a deck's card list. Two templates:
// - "listboxitemstyle_card", one card: the bar, the mana gem with the cost ("csnum"), the art
//   strip ("cardbackgournd") with the card name ("CardName"), and "x" with the number of copies
//   ("Text2", "textnum");
// - "listboxitemstyle_card2", the total row: the card count out of 30 ("count") and the deck's
//   dust total ("ascount"). It carries the Tag -111 and does not take the mouse.
// The row owns its record and the card's picture.
class TCardRow : public TListRow
{
    Q_OBJECT

public:
    enum class TKind { Card, Total };

    static constexpr const char* CardTemplate = "listboxitemstyle_card";
    static constexpr const char* TotalTemplate = "listboxitemstyle_card2";
    static constexpr int TotalTag = -111;
    static constexpr int RowHeight = 28;

    // The art strip: this region of a card picture (the band its name is printed on), with the
    // top of the overlay stretched over it at StripOverlayOpacity.
    static constexpr QRect StripSource{56, 61, 172, 24};
    static constexpr QRect StripOverlaySource{0, 0, 172, 4};
    static constexpr QSize StripSize{172, 24};
    static constexpr qreal StripOverlayOpacity = 0.7;

    explicit TCardRow(TKind kind, QWidget* parent = nullptr);
    ~TCardRow() override;

    TKind Kind() const { return FKind; }
    bool IsTotal() const { return FKind == TKind::Total; }

    void SetRecord(const TViewCardDetailData& record);
    const TViewCardDetailData& Record() const { return FRecord; }

    // A short text in a column of its own at the strip's right end ("12%"), which a long name
    // never pushes out; empty: none, the name has the whole strip.
    void SetNote(const QString& note);

    // The overlay drawn over the art strip; set before the card's picture.
    void SetOverlay(const QImage& overlay) { FOverlay = overlay; }
    // The card's picture (null: the card has none), or its band alone (StripSource's size, as
    // the card cache keeps for a deck fetched ahead). The row keeps only the strip it shows: a
    // deck's whole pictures would hold about 11 MB for 30 strips of 16 KB.
    void SetCardImage(const QImage& image);
    bool HasCardImage() const { return FHasCardImage; }
    // The whole picture, decoded again from the card's cache file (the preview shows it); null
    // when the row has no picture or the file is gone.
    QImage CardImage(const TCardPictureCache& cache) const;

    // The strip the last ApplyStyle made; null when the card has no picture.
    QImage ArtStrip() const
    {
        // The pixmap drops an alpha channel no pixel uses; the strip is given back as it was made.
        return FArtStrip.isNull() ? QImage() : FArtStrip.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    void ApplyStyle() override;
    bool HasRecord() const override { return FHasRecord; }

    // The art strip of a card picture; null when there is no picture to cut from.
    static QImage MakeArtStrip(const QImage& card, const QImage& overlay, const QRect& source = StripSource);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void BuildCard();
    void BuildTotal();
    void Relayout();
    void ShowHover(bool hovered);

    TKind FKind;
    TViewCardDetailData FRecord;
    bool FHasRecord = false;
    bool FHasCardImage = false;
    QString FNote;
    QImage FOverlay;
    QPixmap FArtStrip; // one copy, shared with the strip that shows it
};
