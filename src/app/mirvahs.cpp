// The main program: one running copy, the program-wide objects, the windows in their order,
// the start window first, and the settings written back when the program ends.

#include "AppLifetime.h"
#include "CommandLine.h"
#include "FindCardCommand.h"
#include "HistoryCommand.h"
#include "PrivateRuntimeDir.h"
#include "ReplayLog.h"

#include <QStringList>

#include <cstdio>

#include <sys/prctl.h>

int main(int argc, char** argv)
{
    // Read before Qt starts: --version, --help, --replay-log and the history's commands need no
    // display and take no lock.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    const TCommandLine line = TCommandLine::Parse(args, QStringLiteral(MIRVAHS_VERSION));
    if (line.action == TCommandLine::TAction::ReplayLog)
        return TReplayLog::Run(line.replayLog, stdout, stderr,
                               line.games ? TReplayLog::TMode::Games : TReplayLog::TMode::Moves);
    if (line.action == TCommandLine::TAction::FindCard)
        return TFindCardCommand::Run(argc, argv, line);
    if (line.action == TCommandLine::TAction::HistoryImport || line.action == TCommandLine::TAction::HistoryStats ||
        line.action == TCommandLine::TAction::HistoryExport)
        return THistoryCommand::Run(argc, argv, line);
    if (line.action != TCommandLine::TAction::Run) {
        const QByteArray text = line.output.toLocal8Bit();
        std::fputs(text.constData(), line.action == TCommandLine::TAction::Print ? stdout : stderr);
        return line.exitCode;
    }
    // The member's password passes through this process: no core dump, and no other process of
    // the same user may read its memory.
    ::prctl(PR_SET_DUMPABLE, 0);
    TPrivateRuntimeDir::Ensure();
    return TAppLifetime::Run(argc, argv);
}
