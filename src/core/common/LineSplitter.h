#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// Cuts a stream of bytes into lines as they arrive: LF, CRLF and a lone CR end a line; a line
// not yet ended waits for the bytes after it. A line longer than MaxLine is dropped whole, so
// a file without line ends never grows the buffer.
class TLineSplitter
{
public:
    using TLineSink = std::function<void(QByteArrayView line)>;
    static constexpr qsizetype MaxLine = 64 * 1024;

    // Every complete line of bytes (the waiting part first) goes to sink, without its end.
    void Feed(QByteArrayView bytes, const TLineSink& sink);
    // The end of the input: a last line without its end goes to sink too.
    void Finish(const TLineSink& sink);
    // Forgets the waiting part (the file started over).
    void Reset();
    qsizetype Waiting() const { return FTail.size(); }

private:
    void keep(QByteArrayView part);

    QByteArray FTail;
    bool FDropping = false; // the waiting line is over MaxLine: skip to its end
    bool FAfterCr = false;  // the last byte seen was a CR: an LF right after belongs to it
};
