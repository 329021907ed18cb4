#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class TBitmapStateButton;

// The hotkey-conflict prompt: registering the hotkey failed; the link "这里" asks for the
// settings window at its hotkey section. Made for one showing and freed after it.
class Tfrm_HotkeyTips : public QDialog
{
    Q_OBJECT

public:
    explicit Tfrm_HotkeyTips(QWidget* parent = nullptr);
    ~Tfrm_HotkeyTips() override;

    TBitmapStateButton* Link() const { return BitmapStateButton2; }
    TBitmapStateButton* CloseMark() const { return BitmapStateButton1; }

Q_SIGNALS:
    // The link was clicked: the settings window at its hotkey section.
    void settingsRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBitmapStateButton* BitmapStateButton1 = nullptr;
    QLabel* Text1 = nullptr;
    TBitmapStateButton* BitmapStateButton2 = nullptr;
    QPixmap FBackground;
};
