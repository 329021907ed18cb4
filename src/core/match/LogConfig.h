#pragma once

#include "OutsideFile.h"

#include <QByteArray>
#include <QString>

class QFileInfo;

// The game's "log.config" (in its settings folder): which of its logs it writes. The match
// tracker needs [Power], [LoadingScreen] and [Decks] written to files:
//   LogLevel=1, FilePrinting=true, ConsolePrinting=false, ScreenPrinting=false, Verbose=true
// The merge sets those keys and keeps every other section, key, comment, blank line and the
// file's line ends (CRLF when the file has any, LF otherwise) as they were.
class TLogConfig
{
public:
    TLogConfig() = delete;

    enum class TResult { Written, AlreadySet, Refused };
    struct TOutcome {
        TResult result = TResult::Refused;
        QString reason; // why it was refused, for the player
    };

    // text with our sections merged in.
    static QByteArray Merge(const QByteArray& text);
    // Merges into the file at path (created when missing, its folder must exist), written whole
    // or not at all. Refused, and nothing written: a link, a folder or any other file that is
    // not a regular one (never opened in a way that waits or follows), a file of another user,
    // one over MaxFileSize, one that cannot be read or written, text that is not UTF-8.
    static TOutcome Apply(const QString& path);
    static bool IsSet(const QByteArray& text) { return Merge(text) == text; }

    static constexpr qint64 MaxFileSize = 1024 * 1024;

private:
    // Why the file as read must not be merged into; empty when it may.
    static QString Refusal(const TOutsideFile::TRead& file, const QFileInfo& info);
};
