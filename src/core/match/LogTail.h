#pragma once

#include "LineSplitter.h"

#include <QString>

#include <functional>
#include <utility>

// The complete lines added to a growing file since the last read. A file that shrinks or is
// replaced by another (a new file of the same name: another inode, or other first bytes) is
// read again from its start; a last line
// without its end waits for it. Each read takes at most a slice of bytes, so the caller can
// spread a long file over several turns of its event loop.
class TLogTail
{
public:
    explicit TLogTail(QString path = QString());

    const QString& Path() const { return FPath; }
    // Another file, read from its start.
    void SetPath(const QString& path);

    // Reads up to maxBytes of what was added into sink; when the file began again, startedOver
    // runs first (its lines then follow from the start). False when nothing new was there.
    // More() says whether more bytes wait.
    bool Read(const TLineSplitter::TLineSink& sink, const std::function<void()>& startedOver = {},
              qint64 maxBytes = 256 * 1024);
    bool More() const { return FMore; }
    qint64 Offset() const { return FOffset; }

private:
    static constexpr qsizetype HeadBytes = 64;

    QString FPath;
    QByteArray FHead; // the file's first bytes as read
    qint64 FOffset = 0;
    quint64 FFileId = 0;
    bool FMore = false;
    TLineSplitter FSplitter;
};
