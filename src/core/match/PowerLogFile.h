#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <functional>

// Reads a finished log file line by line (TLineSplitter's rules: an overlong line is dropped),
// in pieces, so a file of any size needs little memory.
class TPowerLogFile
{
public:
    using TLineSink = std::function<void(QByteArrayView line)>;
    // Told after each piece with the bytes read so far; false stops the reading.
    using TProgress = std::function<bool(qint64 bytesRead)>;

    TPowerLogFile() = delete;

    // False with why set when the file cannot be opened or read; a stop asked by progress is
    // no error (stopped, when given, says so).
    static bool Read(const QString& path, const TLineSink& line, QString* why, const TProgress& progress = {},
                     bool* stopped = nullptr);
};
