/*
 * Draws a checkable, auto-exclusive tab switch from one of three pictures, its text centred on top
 * in one of two colours. The pictures are loaded once, on the first paint, by LoadFaces. The enter
 * and leave handlers set the hover flag that paintEvent reads. When a picture could not be loaded,
 * paintEvent fills the rectangle with a plain colour instead.
 */
#include "TabSwitchButton.h"

#include "PictureFile.h"
#include "TextLabel.h"

#include <QPainter>

const QColor TTabSwitchButton::CheckedColour = QColor::fromRgba(0xFFD7B27B);
const QColor TTabSwitchButton::UncheckedColour = QColor::fromRgba(0xFFF6DCB5);

TTabSwitchButton::TTabSwitchButton(const QString& name, const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(name);
    setText(text);
    setCheckable(true);
    setAutoExclusive(true);
    setFocusPolicy(Qt::NoFocus);
    setFont(TTextLabel::YaHei(16, true));
    setCursor(Qt::PointingHandCursor);
}

// The switches sit on the main panel, which is not on the screen at start: their pictures are
// decoded when a switch is first drawn.
void TTabSwitchButton::LoadFaces()
{
    if (FFacesLoaded)
        return;
    // The flag is set before loading, so a picture that fails stays null and is not tried again;
    // paintEvent then uses its fill colour.
    FFacesLoaded = true;
    FChecked = TPictureFile::Pixmap(QStringLiteral(":/skin/main/tab_checked.png"));
    FUnchecked = TPictureFile::Pixmap(QStringLiteral(":/skin/main/tab_unchecked.png"));
    FUncheckedHover = TPictureFile::Pixmap(QStringLiteral(":/skin/main/tab_unchecked_hover.png"));
}

void TTabSwitchButton::paintEvent(QPaintEvent*)
{
    LoadFaces();
    QPainter painter(this);
    const QPixmap& face =
        isChecked() ? FChecked : (FHovered && !FUncheckedHover.isNull() ? FUncheckedHover : FUnchecked);
    if (!face.isNull()) {
        painter.drawPixmap(rect(), face);
    } else {
        painter.fillRect(rect(), isChecked() ? QColor::fromRgba(0xFF5C1E10) : QColor::fromRgba(0xFF3A1510));
    }
    painter.setFont(font());
    painter.setPen(isChecked() ? CheckedColour : UncheckedColour);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

void TTabSwitchButton::enterEvent(QEnterEvent* event)
{
    FHovered = true;
    // Repaints so the hover picture appears or goes at once.
    update();
    QAbstractButton::enterEvent(event);
}

void TTabSwitchButton::leaveEvent(QEvent* event)
{
    FHovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}
