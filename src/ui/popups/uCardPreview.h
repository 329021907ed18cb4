#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

// The card picture popup beside the main panel: a borderless, transparent, always-on-top
// window 260 x 365 whose whole background is the card's picture, drawn at its own size from the
// top-left corner. The deck detail page asks for it by its signals when a card row is clicked
// and when the pointer leaves the card list (the program connects them to ShowBeside,
// ShowArrived and HideShown); a mouse press on it closes it. Created once and reused.
class Tfrm_CardPrview : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 260;
    static constexpr int ClientHeight = 365;

    explicit Tfrm_CardPrview(QWidget* parent = nullptr);
    ~Tfrm_CardPrview() override;

    // The window's fill picture; a null picture shows the card back.
    void SetFillPicture(const QImage& picture);
    QImage FillPicture() const { return FFill; }

    // Moves the window beside the main panel (its frame on the desktop).
    void PlaceBeside(const QRect& panel);

    // The picture, beside the panel, shown and raised.
    void ShowBeside(const QImage& picture, const QRect& panel);
    // The picture of the card on show has arrived: shown when the window is up.
    void ShowArrived(const QImage& picture);
    // Hidden when shown.
    void HideShown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage FFill;
};
