#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

// A turning busy indicator drawn from a strip of square frames, centred in its rectangle at its
// own opacity. It turns while it is visible and turning (the default), and lets the mouse through.
//
// Two looks share it: the main panel's (any number of frames; without artwork a ring with a
// moving gap) and the start window's (twelve frames of 50 pixels; without that artwork a ring of
// twelve dots, the head darkest, that the start window fades in with its panel).
class TBusyIndicator : public QWidget
{
    Q_OBJECT

public:
    enum class TLook { Panel, Start };

    TBusyIndicator(const QString& name, const QString& framesResource, int frameMs, QWidget* parent,
                   TLook look = TLook::Panel);

    int Frame() const { return FFrame; }
    int FrameCount() const;

    // Shown and turning, or stopped and hidden.
    void SetTurning(bool turning);
    bool IsTurning() const { return FTurning; }

    void SetOpacity(qreal opacity);
    qreal Opacity() const { return FOpacity; }

    // The start look's strip.
    static constexpr int StartFrameCount = 12;
    static constexpr int StartFrameSize = 50;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void PaintRing(QPainter& painter);
    const QPixmap& Frames() const;

    TLook FLook;
    QString FResource;
    mutable QPixmap FFrames; // decoded on first use, empty while stopped
    QTimer FTimer;
    int FFrame = 0;
    bool FTurning = true;
    qreal FOpacity = 1.0;
};
