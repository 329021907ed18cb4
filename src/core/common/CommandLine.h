#pragma once

#include <QString>
#include <QStringList>

// The main program's command line, read before any window or lock exists.
//
// Started without arguments (from the menu, autostart or the updater's restart) it runs as
// always. "--version" and "--help" (or "-h") print and end. Of Qt's own options only those a
// desktop user may need are let through to Qt: "-platform", "-display", "-style" and
// "-stylesheet" with their value, and "-reverse". "--find-card KEYWORD [--cards FILE]" prints the
// cards the builder's search finds first and ends, with no window and no lock; "--replay-log
// FILE [--games]" reads a finished game log and prints the friendly player's card moves (or
// one line per game), the same way. "--history-import PATH...", "--history-stats [--by KEY]
// [--cards FILE]" and "--history-export FILE.csv" work on the match history, the same way.
// Anything else is refused with the usage.
class TCommandLine
{
public:
    enum class TAction { Run, Print, Refuse, FindCard, ReplayLog, HistoryImport, HistoryStats, HistoryExport };

    TAction action = TAction::Run;
    QString output; // for standard output (Print) or standard error (Refuse)
    int exitCode = 0;
    QString keyword;    // FindCard: what to look for
    QString cardsFile;  // FindCard, HistoryStats: the table to read; empty: the kept one
    QString replayLog;  // ReplayLog: the log to read
    bool games = false; // ReplayLog: one line per game
    QStringList paths;  // HistoryImport: files and folders
    QString statsBy;    // HistoryStats: "opponent-class", "deck", "mode" or empty (total only)
    QString exportFile; // HistoryExport

    // args without the program name.
    static TCommandLine Parse(const QStringList& args, const QString& version);
    static QString Usage();
};
