#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

class QWidget;

// The main panel's hiding at the desktop's edge: when the pointer leaves the panel while the
// setting is on, it slides out until a 5-pixel strip stays; when the pointer comes back onto
// the strip (or the hotkey, the tray or a starting game calls the panel), it slides back,
// flush with the edge. The slide moves the window one 5-pixel step per timer tick, so it is
// seen as movement and the program stays live.
class TEdgeAutoHide : public QObject
{
    Q_OBJECT

public:
    // autoHide: read at every leave (the setting may change at any time).
    TEdgeAutoHide(QWidget* window, const bool& autoHide, QObject* parent = nullptr);

    // The pointer left: slide out (only with the setting on); marks the window as slid away.
    void SlideOut();
    // The pointer came back: slide back (with the setting on or when slid away), only while
    // the window is visible.
    void SlideBack();
    // The panel brought into view when it is tucked at the edge (a game started, the hotkey,
    // the tray); nothing otherwise.
    void Reveal();

    bool IsMarginsHide() const { return FIsMarginsHide; }
    bool Sliding() const { return FTimer.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run(const QList<QPoint>& steps);
    void NextStep();
    int WorkRight() const;

    QPointer<QWidget> FWindow;
    const bool& FAutoHide;
    bool FIsMarginsHide = false;
    QList<QPoint> FSteps;
    QTimer FTimer;
};
