#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole file or nothing: the bytes go to a new file that then replaces the old one, so
// a crash, a full disk or a refused write leaves the last good file as it was.
class TAtomicFile
{
public:
    TAtomicFile() = delete;

    // False when the file could not be written whole; 'error', when given, then says why.
    static bool Write(const QString& fileName, const QByteArray& bytes, QString* error = nullptr);
    // The same for a file that is the player's alone: readable and writable by the owner only
    // (0600), from the moment it exists under its name.
    static bool WritePrivate(const QString& fileName, const QByteArray& bytes, QString* error = nullptr);
    // The same (0600, whole or nothing) for a file that can be fetched again, without waiting for
    // the disk: the others sync the file to disk, and on a busy disk that wait takes seconds, too
    // long for the UI thread. After a power cut the file may be old or empty, which its reader
    // takes as missing.
    static bool WriteCache(const QString& fileName, const QByteArray& bytes, QString* error = nullptr);
};
