/*
 * Creates a desktop entry in the user's desktop folder through TDesktopEntry and refuses to
 * replace anything already there.
 */
#include "DesktopShortcut.h"

#include "DesktopEntry.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString TDesktopShortcut::DesktopDir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // A desktop location equal to the home folder is treated as no desktop, so no entry lands
    // directly in home.
    if (dir.isEmpty() || dir == QDir::homePath() || !QFileInfo(dir).isDir())
        return QString();
    return dir;
}

bool TDesktopShortcut::Create(const QString& program, const QString& name, const QString& description,
                              const QString& icon)
{
    const QString desktop = DesktopDir();
    // A slash would put the file in a subfolder, and a leading dot would make it hidden.
    if (desktop.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
        return false;
    const QString file = desktop + QLatin1Char('/') + name + QStringLiteral(".desktop");
    if (QFileInfo::exists(file) || QFileInfo(file).isSymLink())
        return false;
    return TDesktopEntry::Write(program, file, name, description, icon);
}
