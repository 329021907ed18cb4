#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

// The toolkit's own texts (the buttons of message boxes, the file dialog, the menus of edit
// fields) in Chinese, like the program's texts: the system's variant of Chinese when the
// system speaks it, simplified Chinese otherwise. The translations are the toolkit's, from the
// system's translations package.
class TToolkitTranslations
{
public:
    TToolkitTranslations() = delete;

    // The translation's name for a system language: "zh_TW" for traditional Chinese, "zh_CN"
    // for every other language.
    static QString LanguageFor(const QLocale& system);
    // Loads the toolkit's translation for the system language into the application (the
    // translator is the application's child). False when the translation is not installed.
    static bool Install(QCoreApplication& app, const QLocale& system = QLocale::system());
    // The folder the toolkit's translations are read from.
    static QString Folder();
};
