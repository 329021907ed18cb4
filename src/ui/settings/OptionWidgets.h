#pragma once

#include <QRect>
#include <QString>

class QCheckBox;
class QLabel;
class QRadioButton;
class QWidget;

// The plain option controls of the settings window and the prompts: black text in
// "微软雅黑", the skin's check and radio pictures, transparent over the window's background.
namespace OptionWidgets {

QCheckBox* CheckBox(QWidget* parent, const char* name, const QRect& rect, const QString& text, int pixelSize = 12,
                    bool bold = false);
QRadioButton* RadioButton(QWidget* parent, const char* name, const QRect& rect, const QString& text, int pixelSize = 12,
                          bool bold = false);
// A text that lets the mouse through to the window.
QLabel* Text(QWidget* parent, const QRect& rect, const QString& text, int pixelSize = 12, bool bold = false);

} // namespace OptionWidgets
