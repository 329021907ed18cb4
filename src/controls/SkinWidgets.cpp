/*
 * Builds the shared skinned controls on TBitmapStateButton. StripButton sets a three-cell strip
 * and an optional hint, and CaptionButton adds a caption on top of that. PromptButton places a
 * captioned button at the given rectangle with a modal result. The close marks and PaintToolWindow
 * give prompts and tool windows their frame. Pictures come from the artwork library through
 * TPictureFile, so they share its pixmap cache.
 */
#include "SkinWidgets.h"

#include "BitmapStateButton.h"
#include "ManaCurveStrip.h"
#include "PictureFile.h"
#include "TextLabel.h"

#include <QLinearGradient>
#include <QPainter>

QPixmap SkinWidgets::Skin(const QString& path)
{
    return TPictureFile::Pixmap(QStringLiteral(":/skin/") + path);
}

TBitmapStateButton* SkinWidgets::StripButton(QWidget* parent, const QString& name, const QString& stripFile,
                                             const QString& hint)
{
    auto* button = new TBitmapStateButton(parent);
    button->setObjectName(name);
    button->SetStripFile(stripFile, 3);
    if (!hint.isEmpty())
        button->SetHint(hint);
    return button;
}

TBitmapStateButton* SkinWidgets::CaptionButton(QWidget* parent, const QString& name, const QString& stripFile,
                                               const QString& text, const QFont& font, const QColor& colour)
{
    auto* button = StripButton(parent, name, stripFile);
    button->SetText(text);
    button->SetShowText(true);
    button->setFont(font);
    button->SetFontColor(colour);
    // The caption keeps the same colour when the button is pressed.
    button->SetDownCaptionColor(colour);
    return button;
}

TBitmapStateButton* SkinWidgets::PromptButton(QWidget* parent, const QString& name, const QRect& rect,
                                              const QString& caption, int result)
{
    const QColor captionColour = QColor::fromRgba(0xFF5C1E10);
    auto* button = CaptionButton(parent, name, QStringLiteral(":/skin/common/btn_light_103.png"), caption,
                                 TTextLabel::YaHei(14), captionColour);
    button->SetAutoSize(true);
    button->setGeometry(rect);
    button->SetModalResult(result);
    return button;
}

TBitmapStateButton* SkinWidgets::PromptCloseMark(QWidget* parent, const QRect& rect, int result)
{
    auto* button = new TBitmapStateButton(parent);
    button->setObjectName(QStringLiteral("BitmapStateButton1"));
    // Unlike the tool window's three-cell mark, this close mark is cut from a one-cell strip.
    button->SetStripFile(QStringLiteral(":/skin/common/btn_close27_single.png"), 1);
    button->setGeometry(rect);
    button->SetModalResult(result);
    // The mark never takes keyboard focus, neither by tab nor by click.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void SkinWidgets::PaintToolWindow(QWidget* window, int titleHeight)
{
    QPainter painter(window);
    painter.fillRect(window->rect(), QColor(0xEF, 0xE4, 0xCF));
    QLinearGradient bar(0, 0, 0, titleHeight);
    bar.setColorAt(0, QColor(0x6B, 0x32, 0x1E));
    bar.setColorAt(1, QColor(0x3E, 0x1C, 0x10));
    // The title bar's gradient runs from the first colour at the top to the second at titleHeight.
    painter.fillRect(QRect(0, 0, window->width(), titleHeight), bar);
    painter.setPen(TManaCurveStrip::RimColour);
    // The rim line sits on row titleHeight, just under the bar. The border rectangle is shrunk by
    // one so its right and bottom edges fall inside the window.
    painter.drawLine(0, titleHeight, window->width(), titleHeight);
    painter.drawRect(window->rect().adjusted(0, 0, -1, -1));
}

TBitmapStateButton* SkinWidgets::ToolWindowClose(QWidget* window)
{
    auto* close = new TBitmapStateButton(window);
    close->setObjectName(QStringLiteral("btn_Close"));
    close->SetStripFile(QStringLiteral(":/skin/common/btn_close27.png"), 3);
    close->setFixedSize(27, 27);
    close->setCursor(Qt::PointingHandCursor);
    // As a child of the window, the button goes when the window does; clicking it closes the
    // window.
    QObject::connect(close, &TBitmapStateButton::clicked, window, &QWidget::close);
    return close;
}
