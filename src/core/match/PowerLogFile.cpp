/*
 * Opens the file and reads it in 256 KiB pieces into one reused buffer, feeding each piece to
 * TLineSplitter, which hands each complete line to the sink. Progress is told the running byte
 * total after each piece; a false answer returns true with stopped set and skips Finish, so a last
 * line without an end is not delivered then.
 */
#include "PowerLogFile.h"

#include "LineSplitter.h"

#include <QFile>

bool TPowerLogFile::Read(const QString& path, const TLineSink& line, QString* why, const TProgress& progress,
                         bool* stopped)
{
    if (stopped)
        *stopped = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (why)
            *why = file.errorString().isEmpty() ? QStringLiteral("not a file") : file.errorString();
        return false;
    }
    TLineSplitter lines;
    QByteArray chunk(256 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got < 0) {
            if (why)
                *why = file.errorString();
            return false;
        }
        if (got == 0)
            break;
        lines.Feed(QByteArrayView(chunk.constData(), got), line);
        total += got;
        if (progress && !progress(total)) {
            if (stopped)
                *stopped = true;
            return true;
        }
    }
    lines.Finish(line);
    return true;
}
