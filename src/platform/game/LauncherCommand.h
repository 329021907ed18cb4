#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// How a Windows program in a Wine prefix is started: the way the prefix's manager starts it.
//
//  - Steam's Proton prefix (<library>/steamapps/compatdata/<id>/pfx): the "proton" script of
//    the build the prefix was last run with, as "proton run <exe>" with STEAM_COMPAT_DATA_PATH
//    and STEAM_COMPAT_CLIENT_INSTALL_PATH set; without a known build, wine as below.
//  - A Bottles bottle: "bottles-cli run -b <bottle> -e <exe>" (through "flatpak run" for the
//    Flatpak's bottles); without bottles-cli, the bottle's own runner "runners/<Runner>/bin/wine".
//  - A Lutris prefix: "lutris lutris:rungame/<slug>" when a Lutris game in that prefix runs this
//    very program; else the Wine build the game names ("runners/wine/<version>/bin/wine").
//  - Any other prefix, and every case above whose tools are missing: "wine" from PATH with
//    WINEPREFIX set.
// Always the program with its argument list, never a shell; the program's folder is the
// working folder. Names read from the managers' files only ever select folders below theirs.
class TLauncherCommand
{
public:
    enum class TKind { None, Wine, Proton, Bottles, Lutris };

    TKind kind = TKind::None;
    QString program; // empty: nothing can start it
    QStringList arguments;
    QString workingDirectory;
    QList<QPair<QString, QString>> environment; // set on top of the user's environment

    // The command for a launcher at programPath inside the prefix; home is the user's home.
    static TLauncherCommand For(const QString& programPath, const QString& prefix, const QString& home);

    bool Start() const;
};
