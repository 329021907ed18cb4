/*
 * Paints one text with its own colour, opacity, alignment, left margin and optional stretched
 * background, cut as the trimming and wrap settings say. Each setter stores its value and
 * schedules a repaint, and paintEvent reads all of them. On a single line, ShownText gives the cut
 * text; in wrapped mode, paintEvent breaks lines itself with QTextLayout. The static font helpers
 * build pixel-sized fonts used by this and other controls.
 */
#include "TextLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

TTextLabel::TTextLabel(QWidget* parent) : QWidget(parent)
{
    // Presses pass through to the widget beneath, such as a window dragged by its background.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

TTextLabel::TTextLabel(const QString& name, const QFont& font, const QColor& colour, QWidget* parent)
    : TTextLabel(parent)
{
    setObjectName(name);
    setFont(font);
    FColour = colour;
}

void TTextLabel::SetText(const QString& text)
{
    // The same text again causes no repaint and keeps the tooltip.
    if (FText == text)
        return;
    FText = text;
    setToolTip(QString());
    update();
}

void TTextLabel::SetColour(const QColor& colour)
{
    FColour = colour;
    update();
}

void TTextLabel::SetAlignment(Qt::Alignment alignment)
{
    FAlignment = alignment;
    update();
}

void TTextLabel::SetTrimming(TTrimming trimming)
{
    FTrimming = trimming;
    update();
}

void TTextLabel::SetWordWrap(bool wrap)
{
    FWordWrap = wrap;
    update();
}

void TTextLabel::SetOpacity(qreal opacity)
{
    FOpacity = opacity;
    update();
}

void TTextLabel::SetMarginLeft(int margin)
{
    FMarginLeft = margin;
    update();
}

void TTextLabel::SetBackground(const QPixmap& picture)
{
    FBackground = picture;
    update();
}

QString TTextLabel::ShownText() const
{
    if (FWordWrap || FTrimming == TTrimming::None)
        return FText;
    QString line = FText;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Line breaks become spaces, so the cut text is one line. The width is the label's width less
    // the left margin, never below 0.
    return QFontMetrics(font()).elidedText(line, Qt::ElideRight, qMax(0, width() - FMarginLeft));
}

QFont TTextLabel::Font(const QString& family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont TTextLabel::YaHei(int pixelSize, bool bold)
{
    return Font(QStringLiteral("微软雅黑"), pixelSize, bold);
}

QFont TTextLabel::Song(int pixelSize, bool bold)
{
    return Font(QStringLiteral("宋体"), pixelSize, bold);
}

void TTextLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!FBackground.isNull())
        painter.drawPixmap(rect(), FBackground);
    if (FText.isEmpty())
        return;
    painter.setOpacity(FOpacity);
    painter.setPen(FColour);
    painter.setFont(font());
    // The margin narrows only the left side; the text area keeps the full height.
    const QRect area = rect().adjusted(FMarginLeft, 0, 0, 0);
    if (!FWordWrap) {
        painter.drawText(area, int(FAlignment) | Qt::TextSingleLine, ShownText());
        return;
    }
    // Wrapped at words; the last line that fits is cut with an ellipsis when text remains.
    const QFontMetrics metrics(font());
    QTextLayout layout(FText, font());
    layout.beginLayout();
    QStringList lines;
    int y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(area.width());
        // The next line is the last when a further line would not fit. Example: area height 40,
        // line height 16: at y=0, 32 is not above 40, so the first line is taken whole and y
        // becomes 16; at y=16, 48 is above 40, so the rest of the text is elided into this second
        // line.
        if (y + metrics.height() * 2 > area.height() && FTrimming != TTrimming::None) {
            QString rest = FText.mid(line.textStart());
            rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
            lines << metrics.elidedText(rest, Qt::ElideRight, area.width());
            break;
        }
        lines << FText.mid(line.textStart(), line.textLength());
        y += metrics.height();
        // Without trimming, lines are taken until the height is used up; the last one may be cut
        // off at the bottom.
        if (y >= area.height())
            break;
    }
    layout.endLayout();
    int top = area.top();
    for (QString text : lines) {
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        painter.drawText(QRect(area.left(), top, area.width(), metrics.height()),
                         int(FAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextSingleLine, text);
        top += metrics.height();
    }
}
