#include "GameProcess.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

bool TGameProcess::IsRunning()
{
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!pid.at(0).isDigit())
            continue;
        QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.read(64).trimmed() == "Hearthstone.exe")
            return true;
    }
    return false;
}
