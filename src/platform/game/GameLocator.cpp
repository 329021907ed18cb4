/*
 * Finds the game's install folder and settings folder inside a Wine prefix. It reads the prefix's
 * registry text files through TWineRegistry and falls back to fixed folders under drive_c.
 * InPrefix looks for the game folder first and for the settings folder only after that. Find tries
 * the prefixes in the given order and keeps the first one that holds the game. SettingsFolderFor
 * works out the prefix from a folder picked by hand.
 */
#include "GameLocator.h"

#include "LauncherSearch.h"
#include "OutsideFile.h"
#include "WineRegistry.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QStringList UninstallKeys = {
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Hearthstone"),
    QStringLiteral("Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Hearthstone")};
const QString ShellFolders = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");

// The registry file's text; registry files of a prefix are small, a huge one is read in part.
QByteArray readRegistry(const QString& prefix, const QString& name)
{
    return TOutsideFile::Read(QDir(prefix).filePath(name), 64 * 1024 * 1024).bytes;
}

QString gameFolderIn(const QString& prefix)
{
    const QByteArray system = readRegistry(prefix, QStringLiteral("system.reg"));
    // The native uninstall key is tried before the Wow6432Node one, and an entry whose Windows
    // path does not map to an existing folder is passed over.
    for (const QString& key : UninstallKeys) {
        const QString folder =
            TWineRegistry::UnixPath(prefix, TWineRegistry::Value(system, key, QStringLiteral("InstallLocation")));
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    // These fixed folders are used only when no registry entry leads to a folder; the x86 folder
    // is checked first.
    for (const char* known : {"drive_c/Program Files (x86)/Hearthstone", "drive_c/Program Files/Hearthstone"}) {
        const QString folder = QDir(prefix).filePath(QLatin1String(known));
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return QString();
}

QString settingsFolderIn(const QString& prefix)
{
    const QByteArray user = readRegistry(prefix, QStringLiteral("user.reg"));
    const QString local =
        TWineRegistry::UnixPath(prefix, TWineRegistry::Value(user, ShellFolders, QStringLiteral("Local AppData")));
    if (!local.isEmpty())
        return local + QStringLiteral("/Blizzard/Hearthstone");
    // No entry: the folder of a user of the prefix that has one.
    const QDir users(QDir(prefix).filePath(QStringLiteral("drive_c/users")));
    // Users are tried in name order, each with the newer layout before the older one, and the
    // first existing folder wins; unlike the registry value above, this result is checked to
    // exist.
    for (const QString& name : users.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        for (const char* local : {"AppData/Local", "Local Settings/Application Data"}) {
            const QString folder = users.filePath(name + QLatin1Char('/') + QLatin1String(local)) +
                                   QStringLiteral("/Blizzard/Hearthstone");
            if (QFileInfo(folder).isDir())
                return folder;
        }
    return QString();
}

} // namespace

TGameLocator::TGame TGameLocator::InPrefix(const QString& prefix)
{
    TGame game;
    game.prefix = prefix;
    game.gameFolder = gameFolderIn(prefix);
    // The settings lookup, and its read of user.reg, is skipped when the game is not in the
    // prefix.
    if (!game.gameFolder.isEmpty())
        game.settingsFolder = settingsFolderIn(prefix);
    return game;
}

TGameLocator::TGame TGameLocator::Find(const QStringList& prefixes)
{
    for (const QString& prefix : prefixes) {
        const TGame game = InPrefix(prefix);
        if (!game.gameFolder.isEmpty())
            return game;
    }
    return TGame();
}

QString TGameLocator::SettingsFolderFor(const QString& gameFolder)
{
    const QString prefix = TLauncherSearch::PrefixOf(gameFolder + QStringLiteral("/x.exe"));
    return prefix.isEmpty() ? QString() : settingsFolderIn(prefix);
}
