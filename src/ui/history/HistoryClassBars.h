#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

// The history window's win rate per opponent class: one bar a class in the class's colour, as
// high as the win rate, the rate above it and the class's name and games under it; a dashed line
// marks 50 %. Painted on the window's parchment, as the mana curve is on its page.
class THistoryClassBars : public QWidget
{
    Q_OBJECT

public:
    struct TBar {
        QString classCode; // the card table's code ("MAGE"), "OTHER" for the rest
        int games = 0;
        int won = 0;
    };

    explicit THistoryClassBars(QWidget* parent = nullptr);

    void SetBars(const QList<TBar>& bars);
    const QList<TBar>& Bars() const { return FBars; }
    static QColor ClassColour(const QString& classCode);
    // The bar's rectangle, in the widget's coordinates (for tests).
    QRect BarRect(int index) const;

    QSize sizeHint() const override { return QSize(420, 150); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<TBar> FBars;
};
