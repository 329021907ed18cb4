#pragma once

#include <QByteArray>
#include <QFile>
#include <QMutex>
#include <QString>

// The request log: one line per request, the path and query as received (a "password" value
// shown as "***"), written and flushed at once so a reader sees it before the answer arrives.
class RequestLog
{
public:
    // An empty name keeps the log off.
    bool open(const QString& fileName, QString* error);
    void write(const QByteArray& target);

private:
    QMutex m_lock;
    QFile m_file;
};
