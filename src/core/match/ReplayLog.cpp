#include "ReplayLog.h"

#include "LineSplitter.h"
#include "MatchTracker.h"

#include <QFile>

int TReplayLog::Run(const QString& path, std::FILE* out, std::FILE* err)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const QByteArray reason = file.errorString().toLocal8Bit();
        std::fprintf(err, "mirvahs: cannot read %s: %s\n", path.toLocal8Bit().constData(),
                     reason.isEmpty() ? "not a file" : reason.constData());
        return 1;
    }
    TMatchTracker tracker([out](const TCardMove& move) {
        QByteArray line = move.Line();
        line += '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), out);
    });
    TLineSplitter lines;
    const auto feed = [&tracker](QByteArrayView line) { tracker.ReadLine(line); };
    QByteArray chunk(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got < 0) {
            std::fprintf(err, "mirvahs: cannot read %s: %s\n", path.toLocal8Bit().constData(),
                         file.errorString().toLocal8Bit().constData());
            return 1;
        }
        if (got == 0)
            break;
        lines.Feed(QByteArrayView(chunk.constData(), got), feed);
    }
    lines.Finish(feed);
    tracker.Finish();
    std::fflush(out);
    return 0;
}
