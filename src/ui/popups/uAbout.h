#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

class QLabel;

// "关于": the maker's name with the program's version under it and the product site's address
// (from the deployment settings), in an ordinary window with its border, centred on the work
// area; a press anywhere closes it.
class Tfrm_About : public QDialog
{
    Q_OBJECT

public:
    Tfrm_About(const QString& maker, const QString& address, QWidget* parent = nullptr);
    ~Tfrm_About() override;

    // Shown modally unless it is already up; returns at once (the run ends when it closes).
    void ShowAbout();

    // The texts shown (the window's controls are made on the first of these calls or the first
    // show).
    QString MakerText();
    QString AddressText();
    // "版本 " and the program's version, under the maker's name.
    QString VersionText();
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Build();

    QString FMaker;
    QString FAddress;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lbl_Version = nullptr;
    QPixmap FBackground;
};
