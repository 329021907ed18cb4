#pragma once

#include <QDialog>

class QLabel;
class TBitmapStateButton;

// The login prompt: tells that collecting a deck needs a login and offers to log in. Shown
// modally, centred on the main panel; "登录" ends it with 1, "忽略", the close mark and Enter
// with 2.
class Tfrm_LoginTips : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ResultLogin = 1;
    static constexpr int ResultIgnore = 2;

    explicit Tfrm_LoginTips(QWidget* parent = nullptr);
    ~Tfrm_LoginTips() override;

    // Centres the prompt on the given window (the main panel), or on the work area without one,
    // and runs it modally.
    int ShowModalOver(QWidget* panel);

    TBitmapStateButton* OkButton() const { return btn_Ok; }
    TBitmapStateButton* CancelButton() const { return btn_Cancel; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* Label1 = nullptr;
    TBitmapStateButton* btn_Ok = nullptr;
    TBitmapStateButton* btn_Cancel = nullptr;
    TBitmapStateButton* BitmapStateButton1 = nullptr;
    QPixmap FBackground;
};
