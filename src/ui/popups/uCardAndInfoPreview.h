#pragma once

#include "ContentRecords.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>

class TCardPictureCache;
class TPfNames;
class TSkinPicture;
class TTextLabel;

// A card's picture with its details (name, text, type, class, dust values, flavour text,
// rarity) beside the main panel. The search window fills and shows it with FillInfo for a card
// chosen in its results. A borderless, transparent, always-on-top window, created once and
// reused; a mouse press on it closes it, and it hides itself when it stops being the active
// window.
class Tfrm_CardAndInfoPreview : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 575;
    static constexpr int DesignHeight = 439;
    static constexpr int ClientHeight = 370;

    // names: the class names the card's class is shown by.
    Tfrm_CardAndInfoPreview(TCardPictureCache& cardCache, const TPfNames& names, QWidget* parent = nullptr);
    ~Tfrm_CardAndInfoPreview() override;

    // The window it is placed against. Without one, the program's main panel is looked up
    // among the top-level windows by its name "frm_HsMain".
    void SetMainPanel(QWidget* panel) { FMainPanel = panel; }

    // Shows the card: the picture from the card cache when it is there (a file that is no
    // picture leaves the previous picture), the texts, placement beside the main panel, shown
    // if hidden. A card without a cached picture has it downloaded; the picture shows when it
    // arrives, while its card is still the one on show (a newer card takes over: the older
    // card's picture no longer replaces anything).
    void FillInfo(const TCardInfoRec& AInfo);

    // The card on show and its picture (null until a picture has been shown).
    int CardId() const { return FCardId; }
    QImage CardPicture() const { return FCardPicture; }
    // The texts as the labels show them, by label name ("lbl_dp", ...); empty for an unknown name.
    QString LabelText(const QString& name) const;

    // Moves the window beside the panel's frame.
    void PlaceBeside(const QRect& panel);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetCardPicture(const QImage& picture);
    // The window's artwork, decoded once, when the window is first shown.
    void LoadSkin();
    void PictureReady(int cardId, const QImage& image);
    QWidget* MainPanel() const;
    TTextLabel* MakeLabel(const char* name, int pixelSize, const QColor& colour, Qt::Alignment alignment,
                          bool bold = false, bool wrap = false);

    QPointer<QWidget> FMainPanel;
    TCardPictureCache& FCardCache;
    const TPfNames& FPfNames;
    int FCardId = 0;
    QImage FCardPicture;
    bool FSkinLoaded = false;

    TSkinPicture* img_Card = nullptr;
    TTextLabel* lbl_CardName = nullptr;
    TTextLabel* lbl_des = nullptr;
    TTextLabel* lbl_cardtype = nullptr;
    TTextLabel* lbl_pf = nullptr;
    TTextLabel* lbl_dp = nullptr;
    TTextLabel* lbl_as = nullptr;
    TTextLabel* lbl_st = nullptr;
    TTextLabel* lbl_rarity = nullptr;
    TTextLabel* lbl_raritytxt = nullptr;
};
