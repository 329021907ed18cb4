#pragma once

#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>

// One of the five slide switches of the start window: an 8 x 8 dot, grey while up and white
// while pressed (the one picture fades into the other in a short animation; without the
// artwork the dot is drawn in the same colours). It stays pressed until the window
// presses another one; a click only reports its tag.
class TStartSlideSwitch : public QWidget
{
    Q_OBJECT

public:
    TStartSlideSwitch(int tag, QWidget* parent = nullptr);

    int Tag() const { return FTag; }
    bool IsPressed() const { return FPressed; }
    void SetPressed(bool pressed);

    static constexpr QRgb UpColor = 0xFF807D7D;
    static constexpr QRgb DownColor = 0xFFFFFFFF;

Q_SIGNALS:
    void clicked(int tag);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int FTag;
    bool FPressed = false;
    bool FMousePressed = false;
    qreal FDownLevel = 0.0; // 0 up, 1 pressed
    QVariantAnimation FAnimation;
    QPixmap FUpPicture;
    QPixmap FDownPicture;
};
