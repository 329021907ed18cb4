#include "GameProcess.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

bool TGameProcess::IsRunning()
{
    const QDir proc(QStringLiteral("/proc"));
    const uid_t player = ::getuid();
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!pid.at(0).isDigit())
            continue;
        // Another user's process of that name is not the player's game.
        struct stat st {
        };
        const QString dir = proc.filePath(pid);
        if (::stat(QFile::encodeName(dir).constData(), &st) != 0 || st.st_uid != player)
            continue;
        QFile comm(dir + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly) && comm.read(64).trimmed() == "Hearthstone.exe")
            return true;
    }
    return false;
}
