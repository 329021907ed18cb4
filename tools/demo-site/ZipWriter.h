#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Builds a zip archive in memory (the demo site's releases, and the archives of the updater's
// tests).
class ZipWriter
{
public:
    static constexpr unsigned RegularFile = 0100000; // the type bits of a mode, as in stat
    static constexpr unsigned SymbolicLink = 0120000;

    struct Entry {
        QString name;
        QByteArray content;                 // for a regular file
        unsigned mode = RegularFile | 0644; // type and permission bits
        qint64 mtime = 0;
        QString linkTarget; // for a symbolic link
    };

    // The entries in their order, stored as given (names are not checked: tests build hostile
    // archives with it). Empty on failure, with 'error' set.
    static QByteArray fromEntries(const QList<Entry>& entries, QString* error);
    // Every regular file below 'dir', stored under its path relative to 'dir' (with '/'),
    // keeping its permission bits and modification time. Empty on failure, with 'error' set.
    static QByteArray fromDirectory(const QString& dir, QString* error);
    // One file holding 'content'.
    static QByteArray singleFile(const QString& name, const QByteArray& content, QString* error);
};
