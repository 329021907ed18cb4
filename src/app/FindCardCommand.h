#pragma once

#include "CommandLine.h"

// "mirvahs --find-card KEYWORD [--cards FILE]": the deck builder's search from the command line,
// for tests and bug reports. Prints the first MaxResults cards found, "<dbfId>\t<Chinese name>" a
// line, in the builder's order, a card of several printings once with the original printing's
// dbfId (the one a wild deck takes); reads the kept card table unless a file is named. No window,
// no lock. Exit 0, or 1 with a message when there is no table.
class TFindCardCommand
{
public:
    TFindCardCommand() = delete;

    static int Run(int argc, char** argv, const TCommandLine& line);

    static constexpr int MaxResults = 10;
};
