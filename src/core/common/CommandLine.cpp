/*
 * Reads the program's arguments into one TCommandLine. Parse walks them once and collects the card
 * search, the log replay and the history options in separate records. It then checks which options
 * need which others, allows at most one action, and returns a Print, Refuse or action record.
 * Refusals go through refuse, which appends the usage and sets exit code 2. Echoed arguments pass
 * through shown first. Qt's let-through options are only stepped over here, together with their
 * values.
 */
#include "CommandLine.h"

namespace {

// Parse steps over the value of each of these options as well, so the value is not read as an
// argument of its own.
const QStringList QtOptionsWithValue = {QStringLiteral("-platform"), QStringLiteral("-display"),
                                        QStringLiteral("-style"), QStringLiteral("-stylesheet")};
const QStringList QtFlags = {QStringLiteral("-reverse")};

TCommandLine print(const QString& text)
{
    TCommandLine line;
    line.action = TCommandLine::TAction::Print;
    line.output = text;
    return line;
}

// An argument as shown back: control characters never reach the terminal.
QString shown(QString arg)
{
    // Each Other_Control character, such as an escape or a newline, becomes "?", so an echoed
    // argument cannot steer the terminal.
    for (QChar& c : arg)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    return arg;
}

TCommandLine refuse(const QString& reason)
{
    TCommandLine line;
    line.action = TCommandLine::TAction::Refuse;
    // The message is the reason line followed by the whole usage; every refusal exits with 2.
    line.output = QStringLiteral("mirvahs: %1\n").arg(reason) + TCommandLine::Usage();
    line.exitCode = 2;
    return line;
}

} // namespace

QString TCommandLine::Usage()
{
    return QStringLiteral("Usage: mirvahs [--help | --version] [-platform NAME] [-display DISPLAY] [-style STYLE]\n"
                          "               [-stylesheet FILE] [-reverse]\n"
                          "       mirvahs --find-card KEYWORD [--cards FILE]\n"
                          "       mirvahs --replay-log FILE [--games]\n"
                          "       mirvahs --history-import PATH... | --history-export FILE.csv\n"
                          "       mirvahs --history-stats [--by opponent-class|deck|mode] [--cards FILE]\n"
                          "\n"
                          "岚鹿卡匣: decks, cards and news of the site beside the game.\n"
                          "\n"
                          "  -h, --help     show this help and exit\n"
                          "      --version  show the version and exit\n"
                          "      --find-card KEYWORD  print the first 10 cards the deck builder finds\n"
                          "                 (dbfId, tab, Chinese name), from the kept card table or FILE\n"
                          "      --replay-log FILE\n"
                          "                 print the card moves of the friendly player in a game log\n"
                          "                 (Power.log), one line each, and exit; with --games, one line\n"
                          "                 per game (result, heroes, turns, who went first)\n"
                          "      --history-import PATH...\n"
                          "                 record the finished games of these logs, or of every Power.log\n"
                          "                 under these folders, into the match history\n"
                          "      --history-stats  print games, wins, losses and ties of the match history,\n"
                          "                 per opponent class, deck or game mode with --by\n"
                          "      --history-export FILE.csv  write the match history as CSV\n"
                          "\n"
                          "The remaining options are passed to Qt.\n");
}

namespace {

// The history's options; false when arg is none of them. Values are taken from args at *i on.
bool readHistoryOption(const QStringList& args, qsizetype* i, TCommandLine* history, QString* refused)
{
    const QString& arg = args.at(*i);
    using TAction = TCommandLine::TAction;
    if (arg == QLatin1String("--history-import")) {
        history->action = TAction::HistoryImport;
        // Each following argument that does not start with "-" is taken as a path. So
        // "--history-import a b --by mode" takes a and b, and Parse's next loop turn meets --by.
        while (*i + 1 < args.size() && !args.at(*i + 1).startsWith(QLatin1Char('-')))
            history->paths.append(args.at(++*i));
        if (history->paths.isEmpty())
            *refused = QStringLiteral("option --history-import needs a file or folder");
    } else if (arg == QLatin1String("--history-stats")) {
        history->action = TAction::HistoryStats;
    } else if (arg == QLatin1String("--history-export") || arg == QLatin1String("--by")) {
        // A missing value is refused but still reported as handled, so Parse does not also call
        // the option unknown.
        if (*i + 1 >= args.size()) {
            *refused = QStringLiteral("option %1 needs a value").arg(arg);
            return true;
        }
        const QString value = args.at(++*i);
        // The value is stored before it is checked; a bad one only sets refused, which Parse turns
        // into the refusal.
        if (arg == QLatin1String("--by")) {
            history->statsBy = value;
            if (value != QLatin1String("opponent-class") && value != QLatin1String("deck") &&
                value != QLatin1String("mode"))
                *refused = QStringLiteral("--by takes opponent-class, deck or mode");
        } else {
            // --history-export sets the action, while --by only adds a key; Parse later refuses
            // --by without --history-stats.
            history->action = TAction::HistoryExport;
            history->exportFile = value;
        }
    } else {
        // Not a history option, so Parse goes on to its other tests.
        return false;
    }
    return true;
}

} // namespace

TCommandLine TCommandLine::Parse(const QStringList& args, const QString& version)
{
    // --help and --version win wherever they stand, so a refused option never hides them;
    // the first unknown option found decides the message otherwise.
    QString refused;
    TCommandLine find;
    TCommandLine history;
    QString replayLog;
    bool games = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h"))
            return print(Usage());
        if (arg == QLatin1String("--version"))
            return print(QStringLiteral("mirvahs %1\n").arg(version));
        // After the first refusal the loop only watches for --help and --version; "--bogus --help"
        // therefore prints the usage instead of refusing.
        if (!refused.isEmpty())
            continue;
        if (arg == QLatin1String("--replay-log")) {
            if (i + 1 >= args.size())
                refused = QStringLiteral("option --replay-log needs a file");
            else
                replayLog = args.at(++i);
        } else if (arg == QLatin1String("--games")) {
            games = true;
        } else if (readHistoryOption(args, &i, &history, &refused)) {
        } else if (arg == QLatin1String("--find-card") || arg == QLatin1String("--cards")) {
            // --find-card and --cards share this path. The value goes to keyword or cardsFile, and
            // only --find-card sets FindCard. i steps over the value in every case; when the value
            // is missing, that step passes the end and the loop stops.
            if (i + 1 >= args.size())
                refused = QStringLiteral("option %1 needs a value").arg(shown(arg));
            else
                (arg == QLatin1String("--cards") ? find.cardsFile : find.keyword) = args.at(i + 1);
            find.action = arg == QLatin1String("--find-card") ? TAction::FindCard : find.action;
            ++i;
        } else if (QtOptionsWithValue.contains(arg)) {
            // A Qt option's value is stepped over without being checked.
            if (i + 1 >= args.size())
                refused = QStringLiteral("option %1 needs a value").arg(shown(arg));
            ++i;
        } else if (!QtFlags.contains(arg)) {
            // Any remaining argument other than -reverse is refused: text beginning with "-" is
            // reported as an unknown option, any other text as an unexpected argument.
            refused = arg.startsWith(QLatin1Char('-')) ? QStringLiteral("unknown option %1").arg(shown(arg))
                                                       : QStringLiteral("unexpected argument %1").arg(shown(arg));
        }
    }
    // --cards is shared between two actions. It is accepted with --find-card or with
    // --history-stats, and for stats it is copied into the history record below.
    const bool stats = history.action == TAction::HistoryStats;
    if (refused.isEmpty() && !find.cardsFile.isEmpty() && find.action != TAction::FindCard && !stats)
        refused = QStringLiteral("--cards needs --find-card or --history-stats");
    if (refused.isEmpty() && games && replayLog.isEmpty())
        refused = QStringLiteral("--games needs --replay-log");
    if (refused.isEmpty() && !history.statsBy.isEmpty() && !stats)
        refused = QStringLiteral("--by needs --history-stats");
    // Each action counts once; "--find-card x --replay-log y" gives 2 and is refused.
    const int actions =
        int(find.action == TAction::FindCard) + int(!replayLog.isEmpty()) + int(history.action != TAction::Run);
    if (refused.isEmpty() && actions > 1)
        refused = QStringLiteral("one of --find-card, --replay-log and --history-* at a time");
    if (!refused.isEmpty())
        return refuse(refused);
    // Returns in a fixed order: the card search, then a history action, then a plain Run or
    // ReplayLog record.
    if (find.action == TAction::FindCard)
        return find;
    if (history.action != TAction::Run) {
        history.cardsFile = find.cardsFile;
        return history;
    }
    // With no action option, an empty record runs the program as usual, or replays the log when
    // one was named.
    TCommandLine line;
    if (!replayLog.isEmpty()) {
        line.action = TAction::ReplayLog;
        line.replayLog = replayLog;
        line.games = games;
    }
    return line;
}
