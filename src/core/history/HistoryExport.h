#pragma once

#include "HistoryFilter.h"

#include <QString>

class QIODevice;
struct sqlite3;

// The match history as CSV (RFC 4180, UTF-8, a header line, newest game first). A field that a
// spreadsheet would take for a formula (starting with = + - @) gets a leading apostrophe: the
// names come from other players.
class THistoryExport
{
public:
    THistoryExport() = delete;

    // The games the filter chooses. False (why set) when the store cannot be read or the device
    // written.
    static bool WriteCsv(sqlite3* db, QIODevice* out, QString* why, const THistoryFilter& filter = {});
    static QString Field(const QString& value);
};
