#include "RequestLog.h"

#include <QMutexLocker>

namespace {

// The value of every "password" parameter replaced by "***": the log is read by people and
// kept with test output.
QByteArray withoutPasswords(const QByteArray& target)
{
    const qsizetype question = target.indexOf('?');
    if (question < 0)
        return target;
    QList<QByteArray> items = target.mid(question + 1).split('&');
    for (QByteArray& item : items)
        if (item.startsWith("password="))
            item = "password=***";
    return target.left(question + 1) + items.join('&');
}

} // namespace

bool RequestLog::open(const QString& fileName, QString* error)
{
    if (fileName.isEmpty())
        return true;
    m_file.setFileName(fileName);
    // It holds user names and login signatures: the owner's alone, also when it was there.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered, ownerOnly) ||
        !m_file.setPermissions(ownerOnly)) {
        *error = m_file.errorString();
        m_file.close();
        return false;
    }
    return true;
}

void RequestLog::write(const QByteArray& target)
{
    QMutexLocker locker(&m_lock);
    if (!m_file.isOpen())
        return;
    QByteArray line = withoutPasswords(target);
    line.replace('\r', "%0D").replace('\n', "%0A");
    line += '\n';
    m_file.write(line);
    m_file.flush();
}
