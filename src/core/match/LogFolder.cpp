/*
 * Locates the game's current log files. Under the game folder's "Logs", the last session folder by
 * name is chosen, and "Logs" itself is used when there is none. Every accepted name has the same
 * width, so name order follows the order of its digit groups.
 */
#include "LogFolder.h"

#include <QDir>
#include <QFileInfo>

bool TLogFolder::IsSessionFolderName(const QString& name)
{
    // "Hearthstone_" then 2026_12_17_07_18_05
    static const QLatin1String prefix("Hearthstone_");
    // The 19 characters after the prefix are six groups of digits (4, 2, 2, 2, 2, 2) joined by
    // five underscores.
    if (!name.startsWith(prefix) || name.size() != prefix.size() + 19)
        return false;
    for (qsizetype i = 0; i < 19; ++i) {
        const QChar c = name.at(prefix.size() + i);
        const bool separator = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
        // A separator position must hold '_', and every other position an ASCII digit.
        if (separator ? c != QLatin1Char('_') : (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return false;
    }
    return true;
}

TLogFolder::TFiles TLogFolder::Find(const QString& gameFolder)
{
    TFiles files;
    if (gameFolder.isEmpty())
        return files;
    const QDir logs(QDir(gameFolder).filePath(QStringLiteral("Logs")));
    if (!logs.exists())
        return files;
    QString newest;
    // The list is sorted by name, so the last matching name wins; folders with other names are
    // ignored.
    for (const QString& name : logs.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (IsSessionFolderName(name))
            newest = name;
    // With no session folder, the logs are looked for directly in "Logs".
    files.folder = newest.isEmpty() ? logs.path() : logs.filePath(newest);
    // The paths are built whether or not the files exist.
    files.power = files.folder + QStringLiteral("/Power.log");
    files.decks = files.folder + QStringLiteral("/Decks.log");
    return files;
}
