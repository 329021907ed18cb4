#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

class QComboBox;
class QPushButton;
class QWidget;

// The deck builder's controls in the settings window's colours: dark card lists, light boxes
// whose drop-down lists are as light (the current row in gold), parchment buttons; the status
// line's colours for news and for a problem.
class TBuilderLook
{
public:
    TBuilderLook() = delete;

    static QString StyleSheet();
    static QString ProblemColour();
    static QString NewsColour();

    static QComboBox* Combo(QWidget* parent, const char* name, const QList<std::pair<QString, QVariant>>& items);
    static QPushButton* Button(QWidget* parent, const char* name, const QString& text);
};
