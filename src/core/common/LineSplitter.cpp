/*
 * Feed scans each chunk for CR and LF and sends a line lying wholly inside the chunk straight to
 * the sink; a line begun in an earlier chunk is first joined onto FTail. The bytes after the
 * chunk's last line end wait in FTail. FAfterCr carries a CR at a chunk's very end into the next
 * Feed, so that its LF is skipped there.
 */
#include "LineSplitter.h"

void TLineSplitter::keep(QByteArrayView part)
{
    if (FDropping)
        return;
    // An oversize line empties the buffer and sets FDropping; later pieces are ignored until its
    // line end arrives.
    if (FTail.size() + part.size() > MaxLine) {
        FTail.clear();
        FDropping = true;
        return;
    }
    FTail.append(part);
}

void TLineSplitter::Feed(QByteArrayView bytes, const TLineSink& sink)
{
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    if (FAfterCr && size > 0 && data[0] == '\n')
        start = 1;
    FAfterCr = false;
    for (qsizetype i = start; i < size; ++i) {
        const char c = data[i];
        if (c != '\n' && c != '\r')
            continue;
        const QByteArrayView piece(data + start, i - start);
        // Reaching the end of a dropped line sends nothing but clears FDropping, so the next line
        // is read normally.
        if (!FTail.isEmpty() || FDropping) {
            keep(piece);
            if (!FDropping)
                sink(FTail);
            FTail.clear();
            FDropping = false;
        } else {
            sink(piece);
        }
        if (c == '\r') {
            if (i + 1 < size && data[i + 1] == '\n')
                ++i;
            else if (i + 1 == size)
                FAfterCr = true;
        }
        start = i + 1;
    }
    if (start < size)
        keep(QByteArrayView(data + start, size - start));
}

void TLineSplitter::Finish(const TLineSink& sink)
{
    if (!FTail.isEmpty() && !FDropping)
        sink(FTail);
    Reset();
}

void TLineSplitter::Reset()
{
    FTail.clear();
    FDropping = false;
    FAfterCr = false;
}
