#pragma once

#include "CommandLine.h"

// "mirvahs --history-import PATH...", "--history-stats [--by KEY] [--cards FILE]" and
// "--history-export FILE.csv": the match history from the command line, for tests, scripts and
// bug reports. No window, no lock, no network. Exit 0, or 1 with a message on standard error
// when an input cannot be read or the store cannot be opened.
class THistoryCommand
{
public:
    THistoryCommand() = delete;

    static int Run(int argc, char** argv, const TCommandLine& line);
};
