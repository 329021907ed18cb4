#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A page switch of the main panel (look "tabswitchbuttonstyle2"): a radio button drawn as a
// tab, one picture when checked and one when not, its text centred in gold when checked and in
// parchment when not. Switches that share a parent exclude each other.
class TTabSwitchButton : public QAbstractButton
{
    Q_OBJECT

public:
    TTabSwitchButton(const QString& name, const QString& text, QWidget* parent);

    static const QColor CheckedColour;
    static const QColor UncheckedColour;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void LoadFaces();

    bool FFacesLoaded = false;
    QPixmap FChecked;
    QPixmap FUnchecked;
    QPixmap FUncheckedHover;
    bool FHovered = false;
};
