/*
 * Handles a list row's look and its clicks. The list sets the hover and selection looks, and the
 * enter and leave events track the pointer. paintEvent draws the selected colour first; otherwise,
 * under the pointer, it draws the hover picture or the hover colour. A click is emitted only when
 * a left press is followed by a left release inside the row.
 */
#include "ListRow.h"

#include <QMouseEvent>
#include <QPainter>

TListRow::TListRow(const QString& templateName, QWidget* parent) : QWidget(parent), FTemplateName(templateName)
{
    setObjectName(templateName);
    setAttribute(Qt::WA_Hover);
}

TListRow::~TListRow() = default;

QWidget* TListRow::FindPart(const QString& name) const
{
    // findChildren searches every descendant, not only direct children. When two parts share a
    // name that differs only in case, the first one findChildren returns wins.
    const QList<QWidget*> parts = findChildren<QWidget*>();
    for (QWidget* part : parts)
        if (part->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return part;
    return nullptr;
}

void TListRow::SetHoverLook(const QPixmap& picture, const QColor& colour)
{
    FHoverPicture = picture;
    FHoverColour = colour;
    update();
}

void TListRow::SetSelectedColour(const QColor& colour)
{
    FSelectedColour = colour;
    update();
}

void TListRow::SetSelected(bool selected)
{
    if (FSelected == selected)
        return;
    FSelected = selected;
    update();
}

void TListRow::SetHitTest(bool hitTest)
{
    // A row that is transparent to the mouse gets no leave event, so a row switched off while
    // hovered would keep its hover look unless the flag were cleared here.
    setAttribute(Qt::WA_TransparentForMouseEvents, !hitTest);
    if (!hitTest && FHovered) {
        FHovered = false;
        update();
    }
}

void TListRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Selection wins over hover. If the selected colour is invalid, a selected row still shows the
    // hover look.
    if (FSelected && FSelectedColour.isValid()) {
        painter.fillRect(rect(), FSelectedColour);
    } else if (FHovered) {
        if (!FHoverPicture.isNull())
            painter.drawPixmap(rect(), FHoverPicture);
        else if (FHoverColour.isValid())
            painter.fillRect(rect(), FHoverColour);
    }
}

void TListRow::enterEvent(QEnterEvent* event)
{
    FHovered = true;
    update();
    QWidget::enterEvent(event);
}

void TListRow::leaveEvent(QEvent* event)
{
    FHovered = false;
    // Leaving drops a pending press, so press, leave, come back and release emits no click.
    FPressed = false;
    update();
    QWidget::leaveEvent(event);
}

void TListRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        FPressed = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TListRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && FPressed) {
        FPressed = false;
        // A release outside the row, after a press inside it, is accepted but emits nothing.
        if (rect().contains(event->position().toPoint()))
            Q_EMIT clicked(this);
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
