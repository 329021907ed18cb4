#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class TBitmapStateButton;

// The prompt shown the first time "对局记牌" is turned on: what the program will write into
// the game's log.config, and, when the game runs, that it must be started again once. "打开"
// ends it with ResultAgree; "取消", the close mark, Esc, Enter and closing it with ResultCancel
// (agreeing takes a click of its own).
class Tfrm_MatchTips : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ResultAgree = 1;
    static constexpr int ResultCancel = 2;

    Tfrm_MatchTips(bool gameRunning, QWidget* parent = nullptr);
    ~Tfrm_MatchTips() override;

    // Centres the prompt on the window that opened it, keeps it above that window and shows it
    // modal to it; the answer comes with finished().
    void OpenOver(QWidget* opener);

    QLabel* Text() const { return Label1; }
    QLabel* RestartText() const { return Label2; }
    TBitmapStateButton* OkButton() const { return btn_Ok; }
    TBitmapStateButton* CancelButton() const { return btn_Cancel; }
    TBitmapStateButton* CloseMark() const { return BitmapStateButton1; }

public Q_SLOTS:
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    TBitmapStateButton* btn_Ok = nullptr;
    TBitmapStateButton* btn_Cancel = nullptr;
    TBitmapStateButton* BitmapStateButton1 = nullptr;
    QPixmap FBackground;
};
