#include "RequestLog.h"

#include <QMutexLocker>

bool RequestLog::open(const QString& fileName, QString* error)
{
    if (fileName.isEmpty())
        return true;
    m_file.setFileName(fileName);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        *error = m_file.errorString();
        return false;
    }
    return true;
}

void RequestLog::write(const QByteArray& target)
{
    QMutexLocker locker(&m_lock);
    if (!m_file.isOpen())
        return;
    QByteArray line = target;
    line.replace('\r', "%0D").replace('\n', "%0A");
    line += '\n';
    m_file.write(line);
    m_file.flush();
}
