#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// What a game's record takes from outside its log: the deck it was played with and the date
// of the log's first line (the lines carry only the time of day).
struct TGameRecordContext {
    QString deckName; // Decks.log's, else the deck chosen on the match page; empty: none
    QString deckCode;
    qint64 deckId = 0;
    QDate firstLineDate; // invalid: today

    // The date of a log's first line. In the game's session folder
    // ("Hearthstone_YYYY_MM_DD_HH_MM_SS", made when the game started) the folder's date, a day
    // on when the first line's time is more than twelve hours before the folder's; elsewhere the
    // file's modification date (the last line's), taken back by the days the lines' clock counted
    // (lastClockMs: TMatchTracker::ClockMs at the end). Invalid when the file is not there.
    static QDate FirstLineDate(const QString& logPath, int firstMsOfDay, qint64 lastClockMs);
    // The date and time of a session folder's name; invalid for any other name.
    static QDateTime SessionStart(const QString& folderName);
};
