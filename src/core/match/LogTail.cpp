#include "LogTail.h"

#include "OutsideFile.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file's identity (inode and device), 0 when it is not there.
quint64 fileId(const QString& path, qint64* size)
{
    struct stat st {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        *size = -1;
        return 0;
    }
    *size = st.st_size;
    return (quint64(st.st_dev) << 40) ^ quint64(st.st_ino);
}

} // namespace

TLogTail::TLogTail(QString path) : FPath(std::move(path)) {}

void TLogTail::SetPath(const QString& path)
{
    FPath = path;
    FOffset = 0;
    FFileId = 0;
    FMore = false;
    FHead.clear();
    FSplitter.Reset();
}

bool TLogTail::Read(const TLineSplitter::TLineSink& sink, const std::function<void()>& startedOver, qint64 maxBytes)
{
    FMore = false;
    qint64 size = -1;
    const quint64 id = FPath.isEmpty() ? 0 : fileId(FPath, &size);
    if (id == 0)
        return false;
    if (size == FOffset && id == FFileId)
        return false;
    // The game's folder is outside input: a FIFO or a link swapped in is never waited on.
    const int fd = TOutsideFile::Open(FPath);
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    // A file removed and written anew may get the same inode back: its first bytes tell.
    if (id != FFileId || size < FOffset || file.read(FHead.size()) != FHead) {
        const bool wasReading = FFileId != 0;
        FFileId = id;
        FOffset = 0;
        FHead.clear();
        FSplitter.Reset();
        if (wasReading && startedOver)
            startedOver();
    }
    if (size == FOffset || !file.seek(FOffset))
        return false;
    const QByteArray bytes = file.read(qMin(maxBytes, size - FOffset));
    if (bytes.isEmpty())
        return false;
    if (FHead.size() < HeadBytes)
        FHead += bytes.first(qMin(bytes.size(), HeadBytes - FHead.size()));
    FOffset += bytes.size();
    FMore = FOffset < size;
    FSplitter.Feed(bytes, sink);
    return true;
}
