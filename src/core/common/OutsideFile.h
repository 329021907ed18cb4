#pragma once

#include <QByteArray>
#include <QString>

// A file in a folder that is not ours alone (the game's Wine prefix, Steam's folders): it may
// be a link, a FIFO that nobody writes, a device or a huge file. It is opened with
// O_NONBLOCK|O_NOFOLLOW (never waiting for a writer, never following a link at its last
// name), only a regular file is read, and never more than the caller's limit.
class TOutsideFile
{
public:
    TOutsideFile() = delete;

    enum class TStatus { Read, Missing, Link, NotRegular, Unreadable };

    struct TRead {
        TStatus status = TStatus::Missing;
        QByteArray bytes; // its first bytes, at most the limit asked for
        qint64 size = 0;  // the file's whole size
        uint owner = 0;   // its owner's user id
        uint mode = 0;    // its permission bits
    };

    static TRead Read(const QString& path, qint64 maxBytes);
    // A descriptor of the regular file at path, opened for reading as above (the caller closes
    // it); -1 otherwise, and *status says why.
    static int Open(const QString& path, TStatus* status = nullptr);
};
