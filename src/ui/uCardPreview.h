#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

// The card picture popup beside the main panel: a borderless, transparent, always-on-top
// window 260 x 365 whose whole background is the card's picture, drawn at its own size from the
// top-left corner. The deck detail page fills, places and shows it when a card row is clicked
// and hides it when the pointer leaves the card list; a mouse press on it closes it. Created
// once and reused.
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage FFill;
};
