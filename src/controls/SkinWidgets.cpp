#include "SkinWidgets.h"

#include "BitmapStateButton.h"
#include "PictureFile.h"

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
