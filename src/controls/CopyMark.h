#pragma once

#include <QWidget>

// A small copy mark (two overlapping sheets) drawn in the panel's parchment colour, brighter
// under the pointer; a left click says clicked. Its hint, for the tooltip window, is its
// "Hint" property.
class TCopyMark : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)

public:
    TCopyMark(const QString& name, QWidget* parent);

    QString Hint() const { return FHint; }
    void SetHint(const QString& hint) { FHint = hint; }
    bool Hovered() const { return FHovered; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString FHint;
    bool FHovered = false;
    bool FPressed = false;
};
