#pragma once

#include <QByteArray>
#include <QString>

// Builds a zip archive in memory.
class ZipWriter
{
public:
    // Every regular file below 'dir', stored under its path relative to 'dir' (with '/'),
    // keeping its permission bits and modification time. Empty on failure, with 'error' set.
    static QByteArray fromDirectory(const QString& dir, QString* error);
    // One file holding 'content'.
    static QByteArray singleFile(const QString& name, const QByteArray& content, QString* error);
};
