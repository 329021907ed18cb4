#pragma once

#include <QString>

struct sqlite3;

// The tables of the match history and their versions, kept in SQLite's user_version. Each
// version's change is a step of its own; a file is brought to the current version in one
// transaction when opened. A file of a later version (a newer program's) is left alone.
//
// Version 1: games (without format and concede) and the plays of both sides.
// Version 2: the format and the concede; the decks in a table of their own; plays become cards
// (plays, friendly draws and the starting hand kept or sent back); an index that holds every
// column the window's figures read.
class THistorySchema
{
public:
    THistorySchema() = delete;

    static constexpr int Version = 2;
    // Version 1's tables as they were made, for the migration's test.
    static const char* const Version1;

    // Makes the tables of a new file, or brings an older file's up to date. False (why set) on
    // an error or a file of a later version; nothing is changed then.
    static bool Update(sqlite3* db, QString* why);
};
