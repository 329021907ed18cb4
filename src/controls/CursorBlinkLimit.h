#pragma once

#include <QObject>
#include <QTimer>

// Text cursors blink only for a while after the player's last key or click, as desktops do
// (GTK's cursor blink timeout): then the cursor stays on, and an idle program is not woken twice
// a second to draw it. A key, a click or a window coming to the front makes it blink again.
// Watches every event of the application it is made for (the toolkit's blink period, taken when
// blinking stops, is given back unchanged).
class TCursorBlinkLimit : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeoutMs = 10000;

    explicit TCursorBlinkLimit(int timeoutMs = DefaultTimeoutMs, QObject* parent = nullptr);
    ~TCursorBlinkLimit() override;

    bool Blinking() const { return !FStopped; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Restart();
    void Stop();

    QTimer FIdle;
    int FFlashTime = 0;
    bool FStopped = false;
};
