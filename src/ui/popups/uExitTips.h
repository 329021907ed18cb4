#pragma once

#include <QDialog>
#include <QPixmap>

class QCheckBox;
class QLabel;
class QRadioButton;
class TBitmapStateButton;
class THsConfig;

// The close prompt: what closing the main panel does, hide to the notification area or quit,
// unless the member asked to remember the choice. "确定" stores the choice and ends the modal
// run with 1; "取消", the close mark and closing it end it with 2 and change nothing. Its
// controls are made when it is first shown or first asked for.
class Tfrm_ExitTips : public QDialog
{
    Q_OBJECT

public:
    explicit Tfrm_ExitTips(THsConfig& config, QWidget* parent = nullptr);
    ~Tfrm_ExitTips() override;

    // 0 nothing, 1 to the notification area, 2 quit (TCloseDecision::TAction). Asks only when
    // the choice is not remembered, centred on the panel.
    int GetCloseAction(QWidget* panel);

    QRadioButton* MiniTrayButton() { return Part(rb_MiniTray); }
    QRadioButton* ExitButton() { return Part(rb_Exit); }
    QCheckBox* RememberBox() { return Part(chk_RememberMe); }
    TBitmapStateButton* OkButton() { return Part(btn_OK); }
    TBitmapStateButton* CancelButton() { return Part(btn_Cancel); }
    TBitmapStateButton* CloseMark() { return Part(btn_Close); }

    // Makes the controls before the window is first shown.
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Makes the controls, once.
    void Build();
    // A part read after the controls are made (hence the reference).
    template <typename T> T* const& Part(T* const& part)
    {
        Build();
        return part;
    }
    void BitmapStateButton2Click();

    THsConfig& FConfig;
    QLabel* Text1 = nullptr;
    TBitmapStateButton* btn_Close = nullptr;
    QRadioButton* rb_MiniTray = nullptr;
    QRadioButton* rb_Exit = nullptr;
    QCheckBox* chk_RememberMe = nullptr;
    TBitmapStateButton* btn_OK = nullptr;
    TBitmapStateButton* btn_Cancel = nullptr;
    QPixmap FBackground;
};
