/*
 * Makes the settings window's check boxes, radio buttons and plain text labels with one shared
 * look. Both button kinds go through the template place. It names, positions, fonts and styles a
 * new button and keeps it from taking keyboard focus. Each kind gets its own fixed style sheet
 * naming skin images. Each widget is created with the given parent, which owns it.
 */
#include "OptionWidgets.h"

#include "TextLabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// The check box style uses a 16-pixel indicator drawn from skin images. A disabled box gets its
// own images and grey text, which is how the dependent overlay and match controls look greyed out.
const QString CheckStyle =
    QStringLiteral("QCheckBox { background: transparent; color: black; }"
                   "QCheckBox::indicator { width: 16px; height: 16px; }"
                   "QCheckBox::indicator:unchecked { image: url(:/skin/common/checkbox_off.png); }"
                   "QCheckBox::indicator:checked { image: url(:/skin/common/checkbox_on.png); }"
                   "QCheckBox::indicator:unchecked:disabled { image: url(:/skin/common/checkbox_off_disabled.png); }"
                   "QCheckBox::indicator:checked:disabled { image: url(:/skin/common/checkbox_on_disabled.png); }"
                   "QCheckBox:disabled { color: #808080; }");

// There are no disabled rules here, so a disabled radio button keeps the enabled pictures and
// black text.
const QString RadioStyle =
    QStringLiteral("QRadioButton { background: transparent; color: black; }"
                   "QRadioButton::indicator { width: 16px; height: 16px; }"
                   "QRadioButton::indicator:unchecked { image: url(:/skin/common/radio_off.png); }"
                   "QRadioButton::indicator:checked { image: url(:/skin/common/radio_on.png); }");

// Serves any button type that has these QWidget setters and returns its argument so each factory
// is a single return statement.
template <typename Button>
Button* place(Button* button, const char* name, const QRect& rect, int pixelSize, bool bold, const QString& style)
{
    button->setObjectName(QLatin1String(name));
    button->setGeometry(rect);
    button->setFont(TTextLabel::YaHei(pixelSize, bold));
    button->setStyleSheet(style);
    // With NoFocus a click on an option leaves keyboard focus where it was, for instance on the
    // settings window's hotkey field.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

QCheckBox* OptionWidgets::CheckBox(QWidget* parent, const char* name, const QRect& rect, const QString& text,
                                   int pixelSize, bool bold)
{
    return place(new QCheckBox(text, parent), name, rect, pixelSize, bold, CheckStyle);
}

QRadioButton* OptionWidgets::RadioButton(QWidget* parent, const char* name, const QRect& rect, const QString& text,
                                         int pixelSize, bool bold)
{
    return place(new QRadioButton(text, parent), name, rect, pixelSize, bold, RadioStyle);
}

QLabel* OptionWidgets::Text(QWidget* parent, const QRect& rect, const QString& text, int pixelSize, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    label->setFont(TTextLabel::YaHei(pixelSize, bold));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    // Mouse events reach whatever lies under the label, such as the link button set into the
    // hotkey prompt's sentence.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
