#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QRect;
class QWidget;
class TBitmapStateButton;

// The small builders the windows share for skinned widgets from the artwork library
// (":/skin/...").
namespace SkinWidgets {

// The picture at ":/skin/<path>" (null when the artwork is missing).
QPixmap Skin(const QString& path);

// An image button cut from one strip of three cells (normal, hover, pressed) at the given file
// (a resource path such as ":/skin/common/btn_prev.png"), with its object name and hint.
TBitmapStateButton* StripButton(QWidget* parent, const QString& name, const QString& stripFile,
                                const QString& hint = QString());

// The same with a caption shown over it in the font and colour, pressed or not.
TBitmapStateButton* CaptionButton(QWidget* parent, const QString& name, const QString& stripFile, const QString& text,
                                  const QFont& font, const QColor& colour);

// A small prompt's answer button: the light 103-pixel strip with its caption, ending the prompt
// with 'result'.
TBitmapStateButton* PromptButton(QWidget* parent, const QString& name, const QRect& rect, const QString& caption,
                                 int result);

// A small prompt's close mark in its top right corner, ending the prompt with 'result'.
TBitmapStateButton* PromptCloseMark(QWidget* parent, const QRect& rect, int result);

// A tool window's close mark ("btn_Close", 27 x 27) that closes it.
TBitmapStateButton* ToolWindowClose(QWidget* window);

// The program's own tool windows (the deck builder, the history): a red-brown title bar of the
// given height with a gold rim over a parchment body, as the settings window has.
void PaintToolWindow(QWidget* window, int titleHeight);

} // namespace SkinWidgets
