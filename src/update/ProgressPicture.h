#pragma once

#include <QWidget>

class QMovie;
class QTimer;

// The updater's animated progress picture, playing in a loop over its area: an animation file
// when one is given and readable, otherwise moving stripes drawn here.
class TProgressPicture : public QWidget
{
    Q_OBJECT
public:
    explicit TProgressPicture(const QString& animationFile, QWidget* parent = nullptr);

    void Start();
    void Stop();
    bool IsRunning() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMovie* FMovie = nullptr;
    QTimer* FTimer = nullptr;
    int FPhase = 0;
};
