#pragma once

#include <QPixmap>
#include <QRgb>
#include <QString>
#include <QWidget>

#include <vector>

// The start window's background: the artwork with its rounded corners and, painted into the same
// picture, the panels placed on it (the user bar, the slide frame, the headlines' panel) and the
// slide placeholder. The panels stay widgets of their own, holding their controls, but draw
// nothing: one picture of the window's size replaces five. The picture is made at the first
// paint (after the window is on the screen) and let go while the window is hidden.
class TStartBackground : public QWidget
{
public:
    explicit TStartBackground(QWidget* parent);

    // A panel at its place on the background, drawn from the artwork or, without it, as a
    // rounded rectangle in the given colours.
    QWidget* AddPanel(const char* name, const QRect& geometry, const QString& resource, QRgb fill, QRgb border);
    // A picture drawn at its place (in the background's coordinates) above the panels, seen
    // wherever the controls over it draw nothing.
    void AddPicture(const QRect& place, const QString& resource, QRgb fill, QRgb border);
    // Lets the picture go; the next paint makes it again.
    void ReleasePicture();
    bool HasPicture() const { return !FPicture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct TPanel {
        QRect place;
        QString resource;
        QRgb fill;
        QRgb border;
    };

    QPixmap Compose() const;

    std::vector<TPanel> FPanels;
    QPixmap FPicture;
};
