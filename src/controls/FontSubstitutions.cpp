/*
 * Registers each WenQuanYi family as a substitute for one designed family, checking first so that
 * repeated calls add no duplicate entries.
 */
#include "FontSubstitutions.h"

#include <QFont>
#include <QString>
#include <QStringList>

void InstallFontSubstitutions()
{
    const QString microHei = QStringLiteral("WenQuanYi Micro Hei");
    const QString zenHei = QStringLiteral("WenQuanYi Zen Hei");
    const QString yaHei = QStringLiteral("微软雅黑");
    const QString song = QStringLiteral("宋体");
    if (!QFont::substitutes(yaHei).contains(microHei))
        QFont::insertSubstitution(yaHei, microHei);
    if (!QFont::substitutes(song).contains(zenHei))
        QFont::insertSubstitution(song, zenHei);
}
