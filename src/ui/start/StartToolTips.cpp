/*
 * Registers tooltip texts for controls. They are handed on to the program's tooltip window while
 * it exists; otherwise they are kept in a hash and shown through an event filter on each control.
 * A property-based tip is read when the tooltip event arrives, so it follows the property's
 * current value.
 */
#include "StartToolTips.h"

#include "VexoToolTips.h"

#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

TStartToolTips::TStartToolTips(TVexoToolTips* toolTips, QObject* parent) : QObject(parent), FToolTips(toolTips) {}

void TStartToolTips::Add(QWidget* control, bool isProperty, const QString& tips)
{
    if (!control)
        return;
    if (FToolTips) {
        FToolTips->AddToolTip(control, isProperty, tips);
        return;
    }
    // A second Add for the same control keeps the first tip.
    if (FTips.contains(control))
        return;
    FTips.insert(control, TTip{isProperty, tips});
    control->installEventFilter(this);
}

void TStartToolTips::Remove(QWidget* control)
{
    if (FToolTips)
        FToolTips->RemoveToolTip(control);
    FTips.remove(control);
    if (control)
        control->removeEventFilter(this);
}

QString TStartToolTips::TipTextOf(QWidget* control) const
{
    const auto found = FTips.constFind(control);
    if (found == FTips.constEnd())
        return QString();
    if (!found->isProperty)
        return found->tips;
    // The tip text names the property; a missing property or a non-string value gives an empty
    // tip.
    const QVariant value = control->property(found->tips.toUtf8().constData());
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

bool TStartToolTips::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::ToolTip || !widget || !FTips.contains(widget))
        return QObject::eventFilter(watched, event);
    const QString text = TipTextOf(widget);
    auto* help = static_cast<QHelpEvent*>(event);
    if (text.isEmpty())
        QToolTip::hideText();
    else // the news captions come from the site: shown as text, never as markup
        QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap), widget);
    // The event is consumed either way, so the widget's own tooltip handling does not show a tip
    // as well.
    return true;
}
