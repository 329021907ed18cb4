#include "GameProcess.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace {

bool isGame(const QString& pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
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
