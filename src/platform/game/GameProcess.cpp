#include "GameProcess.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The player's own process of the game's name: another user's process of that name is not the
// player's game.
bool isGame(const QString& pid)
{
    const QString dir = QStringLiteral("/proc/") + pid;
    struct stat st {
    };
    if (::stat(QFile::encodeName(dir).constData(), &st) != 0 || st.st_uid != ::getuid())
        return false;
    QFile comm(dir + QStringLiteral("/comm"));
    return comm.open(QIODevice::ReadOnly) && comm.read(64).trimmed() == "Hearthstone.exe";
}

} // namespace

bool TGameProcess::IsRunning()
{
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (pid.at(0).isDigit() && isGame(pid))
            return true;
    return false;
}

bool TGameProcess::IsGameProcess(qint64 pid)
{
    return pid > 0 && isGame(QString::number(pid));
}
