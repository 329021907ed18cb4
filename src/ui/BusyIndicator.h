#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

// A turning busy spinner drawn from a strip of square frames; it turns only while visible.
class TBusyIndicator : public QWidget
{
    Q_OBJECT

public:
    TBusyIndicator(const QString& name, const QString& framesResource, int frameMs, QWidget* parent);

    int Frame() const { return FFrame; }
    int FrameCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPixmap FFrames;
    QTimer FTimer;
    int FFrame = 0;
};
