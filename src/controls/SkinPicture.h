#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// A picture of the skin as a control: tiled (lines, bars, window backgrounds), stretched over
// the control, or drawn at its top-left corner, over an optional fill colour. It takes no mouse
// input, so presses reach the window beneath.
class TSkinPicture : public QWidget
{
    Q_OBJECT

public:
    enum class TWrap { Tile, Stretch, Original, Center };

    TSkinPicture(const QString& name, const QPixmap& picture, TWrap wrap, QWidget* parent);

    QPixmap Picture() const { return FPicture; }
    void SetPicture(const QPixmap& picture);
    void SetFill(const QColor& colour);

    // Draws a picture into a rectangle with a wrap mode (also for windows' own backgrounds).
    static void Draw(QPainter& painter, const QRect& rect, const QPixmap& picture, TWrap wrap);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap FPicture;
    TWrap FWrap;
    QColor FFill;
};
