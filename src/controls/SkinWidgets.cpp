#include "SkinWidgets.h"

#include "BitmapStateButton.h"
#include "PictureFile.h"
#include "TextLabel.h"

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
    button->SetStripFile(QStringLiteral(":/skin/common/btn_close27_single.png"), 1);
    button->setGeometry(rect);
    button->SetModalResult(result);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
