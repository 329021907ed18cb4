/*
 * Open looks at the path with lstat before opening, opens it with O_NOFOLLOW and O_NONBLOCK, then
 * checks the descriptor with fstat in case the file was swapped in between. Read builds on Open,
 * reads up to the limit and reports the size, owner and mode taken from the descriptor.
 * statusOfError turns errno into a TStatus for both steps.
 */
#include "OutsideFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TOutsideFile::TStatus statusOfError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return TOutsideFile::TStatus::Missing;
    // With O_NOFOLLOW, open fails with ELOOP when the last name is a link.
    case ELOOP:
        return TOutsideFile::TStatus::Link;
    default:
        return TOutsideFile::TStatus::Unreadable;
    }
}

} // namespace

int TOutsideFile::Open(const QString& path, TStatus* status)
{
    TStatus dummy = TStatus::Read;
    // A null status is allowed; the result then goes to a local variable.
    TStatus& why = status ? *status : dummy;
    const QByteArray native = QFile::encodeName(path);
    // Looked at before opening: opening some devices does something by itself.
    struct stat st {
    };
    if (path.isEmpty() || ::lstat(native.constData(), &st) != 0) {
        why = path.isEmpty() ? TStatus::Missing : statusOfError(errno);
        return -1;
    }
    // Directories, FIFOs, devices and sockets stop here, before any open that could block or act.
    if (S_ISLNK(st.st_mode) || !S_ISREG(st.st_mode)) {
        why = S_ISLNK(st.st_mode) ? TStatus::Link : TStatus::NotRegular;
        return -1;
    }
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        why = statusOfError(errno);
        return -1;
    }
    // What was opened, which may have been swapped in after the look above.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = TStatus::NotRegular;
        return -1;
    }
    why = TStatus::Read;
    return fd;
}

TOutsideFile::TRead TOutsideFile::Read(const QString& path, qint64 maxBytes)
{
    TRead result;
    const int fd = Open(path, &result.status);
    if (fd < 0)
        return result;
    struct stat st {
    };
    ::fstat(fd, &st);
    result.size = st.st_size;
    result.owner = st.st_uid;
    result.mode = st.st_mode & 07777;
    // The limit is clamped to [0, size]: a 10-byte file with limit 4096 reads 10 bytes, and a
    // negative limit reads none.
    const qint64 wanted = qBound<qint64>(0, maxBytes, qMax<qint64>(st.st_size, 0));
    result.bytes.resize(wanted);
    qint64 got = 0;
    while (got < wanted) {
        const ssize_t n = ::read(fd, result.bytes.data() + got, size_t(wanted - got));
        // An interrupted read is retried; end of file before the stat size ends the loop early.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            result.status = TStatus::Unreadable;
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    // After a read error no bytes are returned at all, while size, owner and mode stay filled.
    result.bytes.truncate(result.status == TStatus::Read ? got : 0);
    return result;
}
