/*
 * Chooses and loads the toolkit's qtbase translation. LanguageFor maps the system locale to zh_TW
 * or zh_CN, and Install loads qtbase_<that> from the toolkit's translations folder into a
 * translator owned by the application.
 */
#include "ToolkitTranslations.h"

#include "LogCategories.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QString TToolkitTranslations::LanguageFor(const QLocale& system)
{
    if (system.language() != QLocale::Chinese)
        return QStringLiteral("zh_CN");
    // For example, zh_Hant_HK gives zh_TW through its script, zh_HK with no script gives zh_TW
    // through its territory, and zh_SG gives zh_CN.
    if (system.script() == QLocale::TraditionalChineseScript)
        return QStringLiteral("zh_TW");
    // Chinese without a script: Taiwan, Hong Kong and Macao write the traditional characters.
    if (system.script() == QLocale::AnyScript &&
        (system.territory() == QLocale::Taiwan || system.territory() == QLocale::HongKong ||
         system.territory() == QLocale::Macao))
        return QStringLiteral("zh_TW");
    return QStringLiteral("zh_CN");
}

QString TToolkitTranslations::Folder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool TToolkitTranslations::Install(QCoreApplication& app, const QLocale& system)
{
    auto* translator = new QTranslator(&app);
    const QString name = QStringLiteral("qtbase_") + LanguageFor(system);
    if (!translator->load(name, Folder())) {
        qCWarning(lcPlatform) << "no toolkit translation" << name << "in" << Folder();
        // The translator is deleted at once, so a failed load leaves no idle child on the
        // application.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
