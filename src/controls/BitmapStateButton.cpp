/*
 * A painted button that shows a look for each state in one of three ways: three separate pictures,
 * one picture framed on hover and press, or a strip of equal cells divided by FGlyphCount. Mouse
 * events move FState through Reconciled, which folds in the selected flag, and SetState keeps a
 * link-styled caption's underline in step. AutoSize ties the widget's size to the picture after
 * each setter that changes it and after every resize. A left press and release inside the button
 * calls Click, which emits clicked and, when a modal result is set, may end the dialog that holds
 * the button.
 */
#include "BitmapStateButton.h"

#include "PictureFile.h"

#include <QDialog>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QTextOption>

#include <cmath>

namespace {

// A rounded outline of four quarter circles of radius 2 centred on the corners of the box
// (x, y, w - 2, h - 2), so that it spans (x - 2, y - 2) to (x + w, y + h).
QPainterPath RoundedOutline(qreal x, qreal y, qreal w, qreal h)
{
    // arcTo joins each corner to the end of the previous arc with a straight line, and those lines
    // form the four sides.
    constexpr qreal r = 2;
    QPainterPath path;
    path.moveTo(x - r, y);
    path.arcTo(QRectF(x - r, y - r, 2 * r, 2 * r), 180, -90);               // (x, y): 180° to 270°
    path.arcTo(QRectF(x + w - 2 - r, y - r, 2 * r, 2 * r), 90, -90);        // (x+w-2, y): 270° to 360°
    path.arcTo(QRectF(x + w - 2 - r, y + h - 2 - r, 2 * r, 2 * r), 0, -90); // (x+w-2, y+h-2): 0° to 90°
    path.arcTo(QRectF(x - r, y + h - 2 - r, 2 * r, 2 * r), 270, -90);       // (x, y+h-2): 90° to 180°
    path.closeSubpath();
    return path;
}

// Center ends the switch and falls to the horizontal centre returned after it.
Qt::Alignment HorizontalAlignment(TBitmapStateButton::TTextAlign align)
{
    switch (align) {
    case TBitmapStateButton::TTextAlign::Leading:
        return Qt::AlignLeading;
    case TBitmapStateButton::TTextAlign::Trailing:
        return Qt::AlignTrailing;
    case TBitmapStateButton::TTextAlign::Center:
        break;
    }
    return Qt::AlignHCenter;
}

} // namespace

TBitmapStateButton::TBitmapStateButton(QWidget* parent) : QWidget(parent)
{
    // A default size used until a picture or AutoSize sets one. With NoFocus, clicking the button
    // leaves keyboard focus where it was.
    resize(39, 18);
    setFocusPolicy(Qt::NoFocus);
    QFont captionFont = font();
    captionFont.setPixelSize(12);
    setFont(captionFont);
    // The pressed caption colour starts as the normal font colour, so a plain caption looks the
    // same when held down until SetDownCaptionColor changes it.
    FDownCaptionColor = FFontColor;
}

TBitmapStateButton::~TBitmapStateButton() = default;

void TBitmapStateButton::SetSelect(bool value)
{
    if (FSelect == value)
        return;
    FSelect = value;
    // The current state is applied again so that Reconciled switches between isNormal and
    // isSelect. For example, isNormal with select turned on becomes isSelect, and turning it off
    // turns isSelect back to isNormal.
    SetState(FState);
    update();
}

void TBitmapStateButton::SetFontColor(const QColor& value)
{
    if (FFontColor == value)
        return;
    FFontColor = value;
    update();
}

void TBitmapStateButton::SetBitmap(const QPixmap& value)
{
    FStripFile.clear();
    FBitmap = value;
    // A pixmap given directly drops any pending strip file, and its size becomes the strip size
    // that AutoSize divides.
    FStripSize = value.size();
    ApplyAutoSize();
}

// A strip from a file is decoded when the button first draws or hands it out: many buttons sit
// in windows that most runs never show. Until then its size comes from the file's header.
const QPixmap& TBitmapStateButton::Strip() const
{
    if (!FStripFile.isEmpty()) {
        FBitmap = TPictureFile::Pixmap(FStripFile);
        FStripFile.clear();
    }
    return FBitmap;
}

void TBitmapStateButton::SetGlyph(int value)
{
    // At least one cell, so the size and cell-width divisions never divide by zero.
    value = qMax(1, value);
    if (FGlyphCount == value)
        return;
    FGlyphCount = value;
    ApplyAutoSize();
    update();
}

void TBitmapStateButton::SetAutoSize(bool value)
{
    if (FAutoSize == value)
        return;
    FAutoSize = value;
    ApplyAutoSize();
    update();
}

void TBitmapStateButton::SetHint(const QString& value)
{
    if (FHint == value)
        return;
    FHint = value;
    UpdateAccessibleName();
}

void TBitmapStateButton::SetDown(bool value)
{
    if (FDown == value)
        return;
    FDown = value;
    SetState(value ? isDown : isNormal);
    update();
}

void TBitmapStateButton::SetShowText(bool value)
{
    if (FShowText == value)
        return;
    FShowText = value;
    update();
}

void TBitmapStateButton::SetUseThreeBitmap(bool value)
{
    // There is no early return: AutoSize is applied again even when the value is unchanged, and
    // the repaint is left to the caller.
    FUseThreeBitmap = value;
    ApplyAutoSize();
}

void TBitmapStateButton::SetNormalBitmap(const QPixmap& value)
{
    FNormalBitmap = value;
    ApplyAutoSize();
}

void TBitmapStateButton::SetActiveBitmap(const QPixmap& value)
{
    // The hover and pressed pictures never change the size; only the normal picture does.
    FActiveBitmap = value;
}

void TBitmapStateButton::SetDownBitmap(const QPixmap& value)
{
    FDownBitmap = value;
}

void TBitmapStateButton::SetShowContour(bool value)
{
    if (FShowContour == value)
        return;
    FShowContour = value;
    // The contour is drawn only on a caption, so with the text hidden nothing visible changes.
    if (FShowText)
        update();
}

void TBitmapStateButton::SetContourColor(const QColor& value)
{
    if (FContourColor == value)
        return;
    FContourColor = value;
    if (FShowText && FShowContour)
        update();
}

void TBitmapStateButton::SetDownCaptionColor(const QColor& value)
{
    if (FDownCaptionColor == value)
        return;
    FDownCaptionColor = value;
    update();
}

void TBitmapStateButton::SetModalResult(int value)
{
    FModalResult = value;
}

void TBitmapStateButton::SetLinkStyle(bool value)
{
    if (FLinkStyle == value)
        return;
    FLinkStyle = value;
    // The underline is cleared whichever way the flag goes; ApplyLinkUnderline then underlines
    // again only a link under the pointer.
    QFont plain = font();
    plain.setUnderline(false);
    setFont(plain);
    ApplyLinkUnderline();
    update();
}

void TBitmapStateButton::SetText(const QString& value)
{
    if (FText == value)
        return;
    FText = value;
    UpdateAccessibleName();
    update();
}

void TBitmapStateButton::SetTextAlign(TTextAlign value)
{
    if (FTextAlign == value)
        return;
    FTextAlign = value;
    update();
}

void TBitmapStateButton::SetOpacity(qreal value)
{
    // Clamped to the range 0 to 1, so 1.5 becomes 1; a value nearly equal to the current one is
    // ignored.
    value = qBound(0.0, value, 1.0);
    if (qFuzzyCompare(FOpacity, value))
        return;
    FOpacity = value;
    update();
}

void TBitmapStateButton::SetPictureFiles(const QString& normal, const QString& active, const QString& down)
{
    // Each file is decoded now, unlike SetStripFile, and the button switches to three-picture
    // mode.
    SetNormalBitmap(TPictureFile::Pixmap(normal));
    SetActiveBitmap(TPictureFile::Pixmap(active));
    SetDownBitmap(TPictureFile::Pixmap(down));
    SetUseThreeBitmap(true);
    update();
}

void TBitmapStateButton::SetStripFile(const QString& file, int glyph)
{
    FBitmap = QPixmap();
    // Only the picture's size is read here; Strip decodes the file at the first paint.
    FStripSize = TPictureFile::Size(file);
    // Not a picture: nothing to draw, as an empty strip.
    FStripFile = FStripSize.isValid() ? file : QString();
    // Sized here as well because SetGlyph returns before ApplyAutoSize when the cell count is
    // unchanged.
    ApplyAutoSize();
    SetGlyph(glyph);
    SetUseThreeBitmap(false);
    update();
}

void TBitmapStateButton::ChangeState(TImageState state)
{
    // A disabled button held down keeps its look whatever the mouse does.
    if (!isEnabled() && FDown)
        return;
    // Compared after reconciling, so a request that lands on the current look repaints nothing;
    // for example, isNormal while selected is already isSelect.
    if (FState == Reconciled(state))
        return;
    SetState(state);
    update();
}

TBitmapStateButton::TImageState TBitmapStateButton::Reconciled(TImageState state) const
{
    // Select shows the selected look only while nothing else (hover, press) is shown.
    if (FSelect && state == isNormal)
        return isSelect;
    if (!FSelect && state == isSelect)
        return isNormal;
    return state;
}

void TBitmapStateButton::SetState(TImageState state)
{
    FState = Reconciled(state);
    ApplyLinkUnderline();
}

void TBitmapStateButton::ApplyLinkUnderline()
{
    // A link is underlined under the pointer and plain at rest; pressed and selected keep the
    // look they had.
    if (!FLinkStyle || (FState != isNormal && FState != isActive))
        return;
    // For example, a link at rest is isNormal and drawn plain; hover makes it isActive and
    // underlined.
    const bool underline = FState == isActive;
    if (font().underline() == underline)
        return;
    QFont linkFont = font();
    linkFont.setUnderline(underline);
    setFont(linkFont);
}

void TBitmapStateButton::ApplyAutoSize()
{
    if (!FAutoSize)
        return;
    // In three-picture mode the normal picture sets the size; otherwise the button is one cell of
    // the strip. For example, a 120x30 strip of 3 cells gives a 40x30 button.
    if (FUseThreeBitmap) {
        if (!FNormalBitmap.isNull())
            resize(FNormalBitmap.size());
    } else if (!FStripSize.isEmpty()) {
        resize(qRound(qreal(FStripSize.width()) / FGlyphCount), FStripSize.height());
    }
}

void TBitmapStateButton::UpdateAccessibleName()
{
    setAccessibleName(FText.isEmpty() ? FHint : FText);
}

void TBitmapStateButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A size given from outside does not outlast AutoSize.
    ApplyAutoSize();
}

QDialog* TBitmapStateButton::HoldingDialog() const
{
    // Climbs to the top-level widget; the result is null when that window is not a QDialog.
    QWidget* w = const_cast<TBitmapStateButton*>(this);
    while (w && !w->isWindow())
        w = w->parentWidget();
    return qobject_cast<QDialog*>(w);
}

void TBitmapStateButton::Click()
{
    // A QPointer because a clicked handler may delete the dialog; the check below then reads null
    // and skips done.
    QPointer<QDialog> dialog;
    if (FModalResult != 0) {
        dialog = HoldingDialog();
        if (dialog)
            dialog->setResult(FModalResult);
    }
    Q_EMIT clicked();
    // The modal run ends only after the handlers; a handler may have changed the result, or
    // cleared it to keep the dialog open.
    if (dialog && dialog->result() != 0 && dialog->isModal() && dialog->isVisible())
        dialog->done(dialog->result());
}

void TBitmapStateButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    Q_EMIT mouseEntered();
    ChangeState(isActive);
}

void TBitmapStateButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    Q_EMIT mouseLeft();
    ChangeState(FSelect ? isSelect : isNormal);
}

void TBitmapStateButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        FLeftPressed = true;
    ChangeState(isDown);
}

void TBitmapStateButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        event->button() == Qt::LeftButton && FLeftPressed && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        FLeftPressed = false;
    // Any look other than isNormal turns to hover, as the pointer is normally still over the
    // button at release.
    ChangeState(FState != isNormal ? isActive : isNormal);
    if (click)
        Click();
}

void TBitmapStateButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a quick pair comes as a double click: it counts as a click of its own,
    // on the press; its release clicks nothing.
    ChangeState(isDown);
    if (event->button() != Qt::LeftButton)
        return;
    // Cleared so that the release after the double click does not click a second time.
    FLeftPressed = false;
    // A doubleClicked handler may delete the button; the guard keeps Click from running on a
    // destroyed object.
    QPointer<TBitmapStateButton> self(this);
    Q_EMIT doubleClicked();
    if (self)
        Click();
}

void TBitmapStateButton::DrawHoverFrame(QPainter& painter) const
{
    // Three nested outlines, each one pixel further in: a faint dark edge, a darker edge, then a
    // translucent white fill with a lighter edge. They are drawn at full opacity whatever the
    // button's opacity is.
    const qreal w = width();
    const qreal h = height();
    painter.save();
    painter.setOpacity(1.0);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.strokePath(RoundedOutline(0, 0, w, h), QPen(QColor::fromRgba(0x0F000000), 1));
    painter.strokePath(RoundedOutline(1, 1, w - 2, h - 2), QPen(QColor::fromRgba(0x28000000), 1));
    const QPainterPath inner = RoundedOutline(2, 2, w - 4, h - 4);
    painter.fillPath(inner, QColor::fromRgba(0x32FFFFFF));
    painter.strokePath(inner, QPen(QColor::fromRgba(0x5AFFFFFF), 1));
    painter.restore();
}

void TBitmapStateButton::DrawCaption(QPainter& painter, const QRectF& dest) const
{
    const QFont captionFont = font();
    painter.save();
    painter.setFont(captionFont);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    if (FShowContour) {
        const QFontMetricsF metrics(captionFont);
        const qreal textWidth = metrics.horizontalAdvance(FText);
        // Centred unless the alignment is leading or trailing. The baseline centres the
        // ascent-plus-descent box: with height 18, ascent 11 and descent 3 it is 2 + 11 = 13.
        qreal x = dest.left() + (dest.width() - textWidth) / 2;
        if (FTextAlign == TTextAlign::Leading)
            x = dest.left();
        else if (FTextAlign == TTextAlign::Trailing)
            x = dest.right() - textWidth;
        const qreal baseline =
            dest.top() + (dest.height() - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
        QPainterPath path;
        path.addText(x, baseline, captionFont, FText);
        // The glyph outlines are filled with the font colour and stroked with the contour colour;
        // the pressed caption colour is not used on this path.
        painter.fillPath(path, FFontColor);
        painter.strokePath(path, QPen(FContourColor, 1, Qt::SolidLine));
    } else {
        QTextOption option(HorizontalAlignment(FTextAlign) | Qt::AlignVCenter);
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(Qt::RightToLeft);
        // A held-down button draws a plain caption in the pressed caption colour.
        painter.setPen(FDown ? FDownCaptionColor : FFontColor);
        painter.drawText(dest, FText, option);
    }
    painter.restore();
}

void TBitmapStateButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    const QRectF dest(0, 0, width(), height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // A disabled button is drawn at DisabledOpacity times the set opacity.
    painter.setOpacity(FOpacity * (isEnabled() ? 1.0 : DisabledOpacity));
    // A button that is both held down and disabled draws no picture, only its caption.
    const bool drawPicture = !FDown || isEnabled();
    // Fetched once per paint; this is where a strip file is decoded.
    const QPixmap& strip = Strip();

    if (FUseThreeBitmap) {
        if (!FDown) {
            const QPixmap* picture = &FNormalBitmap;
            if (FState == isActive || FState == isSelect)
                picture = &FActiveBitmap;
            else if (FState == isDown)
                picture = &FDownBitmap;
            if (!picture->isNull())
                painter.drawPixmap(dest, *picture, QRectF(picture->rect()));
        } else if (drawPicture && !FActiveBitmap.isNull()) {
            // A held-down button in three-picture mode shows the hover picture.
            painter.drawPixmap(dest, FActiveBitmap, QRectF(QPointF(0, 0), QSizeF(FNormalBitmap.size())));
        }
    } else if (FGlyphCount == 1) {
        // A single-cell strip is cut at the button's own size from its top-left corner; when
        // pressed it is drawn inset by 2 pixels inside the hover frame.
        const QRectF source(0, 0, width(), height());
        if (!FDown) {
            switch (FState) {
            case isNormal:
                painter.drawPixmap(dest, strip, source);
                break;
            case isActive:
            case isSelect: // shown like the hover state, as the other modes do
                DrawHoverFrame(painter);
                painter.drawPixmap(dest, strip, source);
                break;
            case isDown:
                DrawHoverFrame(painter);
                painter.drawPixmap(dest.adjusted(2, 2, -2, -2), strip, source);
                break;
            }
        } else if (drawPicture) {
            painter.drawPixmap(dest, strip, source);
        }
    } else if (!strip.isNull()) {
        // Cell 0 is normal, cell 1 hover or selected, and cell 2 pressed or held down. For
        // example, in a 90-pixel strip of 3 cells, pressed draws pixels 60 to 90.
        const qreal cellWidth = qreal(strip.width()) / FGlyphCount;
        int cell = 0;
        if (FDown)
            cell = 2;
        else if (FState == isActive || FState == isSelect)
            cell = 1;
        else if (FState == isDown)
            cell = 2;
        if (drawPicture)
            painter.drawPixmap(dest, strip, QRectF(cell * cellWidth, 0, cellWidth, strip.height()));
    }

    if (FShowText && !FText.isEmpty())
        DrawCaption(painter, dest);

    // Emitted last, so a connected slot draws with the same painter on top of the picture and the
    // caption.
    Q_EMIT painted(painter, dest);
}
