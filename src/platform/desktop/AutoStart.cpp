/*
 * Manages the per-user XDG autostart entry. The path is built from the generic config folder and
 * the program's file name. IsEnabled checks that the file exists, and SetEnabled either removes it
 * or writes it through TDesktopEntry.
 */
#include "AutoStart.h"

#include "DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString TAutoStart::EntryFile(const QString& program)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        return QString();
    // Only the file name counts, so /opt/x/game gives <config>/autostart/game.desktop, and two
    // programs with the same file name share one entry.
    return config + QStringLiteral("/autostart/") + QFileInfo(program).fileName() + QStringLiteral(".desktop");
}

bool TAutoStart::IsEnabled(const QString& program)
{
    const QString file = EntryFile(program);
    return !file.isEmpty() && QFileInfo(file).isFile();
}

bool TAutoStart::SetEnabled(const QString& program, bool enabled)
{
    const QString file = EntryFile(program);
    if (file.isEmpty())
        return false;
    if (!enabled)
        return !QFileInfo::exists(file) || QFile::remove(file);
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    // Autostart entries show no icon anywhere: the picture beside the program, as always.
    const QString icon = TDesktopEntry::IconValue(false, QFileInfo(program).absolutePath());
    return TDesktopEntry::Write(program, file, QStringLiteral("岚鹿卡匣"), QStringLiteral("岚鹿卡匣"), icon);
}
