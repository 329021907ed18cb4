/*
 * Supplies the deck builder's shared look: a style sheet keyed to widget types and to the object
 * names lst_Pool and lst_Deck, colour rules for the status line, and factories for combo boxes and
 * buttons. The factories set the given object name, so style-sheet selectors and lookups by name
 * match the widgets.
 */
#include "BuilderLook.h"

#include <QComboBox>
#include <QPushButton>

QString TBuilderLook::StyleSheet()
{
    return QStringLiteral(
        "QListView#lst_Pool, QListWidget#lst_Deck { background: #3a1f14; border: 1px solid #b08d4a; outline: none; }"
        "QLineEdit, QComboBox { background: white; color: #3a1f14; border: 1px solid #b08d4a; padding: 2px 4px;"
        " min-height: 20px; }"
        "QComboBox QAbstractItemView { background: #fffaf0; color: #3a1f14; border: 1px solid #b08d4a;"
        " selection-background-color: #c8892e; selection-color: white; outline: none; }"
        "QComboBox QAbstractItemView::item { min-height: 20px; padding: 0 4px; }"
        "QComboBox QAbstractItemView::item:selected { background: #c8892e; color: white; }"
        "QPushButton { background: #f4e3c0; border: 1px solid #b08d4a; padding: 3px 8px; min-height: 20px; }"
        "QPushButton:checked { background: #c8892e; color: white; }"
        "QPushButton:hover { background: #ffefd0; }");
}

QString TBuilderLook::ProblemColour()
{
    return QStringLiteral("color: #a01010;");
}

QString TBuilderLook::NewsColour()
{
    return QStringLiteral("color: #2f5d1a;");
}

QComboBox* TBuilderLook::Combo(QWidget* parent, const char* name, const QList<std::pair<QString, QVariant>>& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    // Items are added in list order, each with its value as item data, so currentData() returns
    // the paired value.
    for (const auto& [text, value] : items)
        box->addItem(text, value);
    return box;
}

QPushButton* TBuilderLook::Button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setCursor(Qt::PointingHandCursor);
    // With NoFocus, clicking a button does not take keyboard focus from the list or field that has
    // it.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
