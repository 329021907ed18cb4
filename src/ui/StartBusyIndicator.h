#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

// The start window's busy indicator: a ring of dots that turns while the indicator is enabled,
// drawn centred in its rectangle at its own opacity (the window fades it in with its panel).
class TStartBusyIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit TStartBusyIndicator(QWidget* parent = nullptr);

    // Shown and turning, or stopped and hidden.
    void SetTurning(bool turning);
    bool IsTurning() const { return FTimer.isActive(); }

    void SetOpacity(qreal opacity);
    qreal Opacity() const { return FOpacity; }

    static constexpr int FrameCount = 12;
    static constexpr int FrameMs = 80;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap FFrames;
    QTimer FTimer;
    int FFrame = 0;
    qreal FOpacity = 1.0;
};
