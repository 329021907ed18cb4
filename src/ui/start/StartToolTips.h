#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class TVexoToolTips;

// The start window's tips: they go to the program's tooltip window when there is one; without
// it (a window built on its own) the toolkit's tooltips show the same texts.
class TStartToolTips : public QObject
{
    Q_OBJECT

public:
    TStartToolTips(TVexoToolTips* toolTips, QObject* parent);

    // The tip of a control: a property's value (isProperty) or the text itself.
    void Add(QWidget* control, bool isProperty, const QString& tips);
    void AddText(QWidget* control, const QString& text) { Add(control, false, text); }
    void Remove(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString TipTextOf(QWidget* control) const;

    struct TTip {
        bool isProperty = false;
        QString tips;
    };
    QHash<QWidget*, TTip> FTips;
    QPointer<TVexoToolTips> FToolTips;
};
