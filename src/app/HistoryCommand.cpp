/*
 * Runs the match-history actions from the command line: import of game logs, statistics, or CSV
 * export. Run opens the history store first. An import checks the store fully, the other actions
 * just open it. Run then hands the open store to one helper. Problems go to standard error as
 * "mirvahs: ..." lines, and any reported problem makes the exit code 1.
 */
#include "HistoryCommand.h"

#include "AppPaths.h"
#include "CardTableSource.h"
#include "HistoryExport.h"
#include "HistoryImport.h"
#include "HistoryStats.h"
#include "HistoryStore.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

int fail(const QString& message)
{
    // Always returns 1, so a caller can end with return fail(...). Some callers ignore the result
    // and use it only as a warning.
    std::fputs(QStringLiteral("mirvahs: %1\n").arg(message).toLocal8Bit().constData(), stderr);
    return 1;
}

void print(const QByteArray& text)
{
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
}

int importLogs(THistoryStore& store, const QStringList& paths)
{
    QStringList unreadable;
    // Paths that cannot be turned into log files are collected here. Files that fail during the
    // import are added later, and every entry is reported.
    const QStringList files = THistoryImport::LogFiles(paths, &unreadable);
    store.SetDurable(false);
    const THistoryImport::TResult result = THistoryImport::Run(store, files);
    unreadable += result.unreadable;
    // The counts are printed even when some files failed.
    print(QStringLiteral("added %1, known %2\n").arg(result.added).arg(result.known).toUtf8());
    // kept counts games the import could not write to the store. They make the exit code 1
    // together with the store's last error.
    if (result.kept > 0)
        unreadable.append(QStringLiteral("%1 games could not be written: %2").arg(result.kept).arg(store.LastError()));
    for (const QString& why : unreadable)
        fail(why);
    return unreadable.isEmpty() ? 0 : 1;
}

int stats(THistoryStore& store, const TCommandLine& line)
{
    // Anything other than the three keys, including no --by at all, gives the total.
    THistoryStats::TBy by = THistoryStats::TBy::Total;
    if (line.statsBy == QLatin1String("opponent-class"))
        by = THistoryStats::TBy::OpponentClass;
    else if (line.statsBy == QLatin1String("deck"))
        by = THistoryStats::TBy::Deck;
    else if (line.statsBy == QLatin1String("mode"))
        by = THistoryStats::TBy::Mode;
    std::shared_ptr<const TCardTable> table;
    // Only the per-opponent-class statistics need the card table, so no table is read for the
    // other keys.
    if (by == THistoryStats::TBy::OpponentClass) {
        const bool kept = line.cardsFile.isEmpty();
        const QString file =
            kept ? TAppPaths::ForProcess().CardTableDir() + QStringLiteral("cards.json") : line.cardsFile;
        QString why;
        table = kept ? TCardTableSource::ReadKept(file, &why) : TCardTable::ReadFile(file, &why);
        // Without the kept table every class is OTHER; a table named but unreadable is an error.
        if (!table && !kept)
            return fail(QStringLiteral("no card table (%1): %2").arg(file, why));
    }
    THistoryStats::TRows rows;
    THistoryStats::TCounts total;
    // table.get() is null when the kept table could not be read. THistoryStats::By then gets no
    // table.
    if (!THistoryStats::By(store.Db(), by, table.get(), &rows, &total))
        return fail(QStringLiteral("cannot read the history %1").arg(store.FileName()));
    print(THistoryStats::Text(rows, total));
    return 0;
}

int exportCsv(THistoryStore& store, const QString& fileName)
{
    // QSaveFile writes to a temporary file, and only commit() replaces the target. On any earlier
    // failure the existing file is left as it was.
    QSaveFile file(fileName);
    QString why;
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write %1: %2").arg(fileName, file.errorString()));
    if (!THistoryExport::WriteCsv(store.Db(), &file, &why))
        return fail(QStringLiteral("cannot write %1: %2").arg(fileName, why));
    if (!file.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(fileName, file.errorString()));
    return 0;
}

} // namespace

int THistoryCommand::Run(int argc, char** argv, const TCommandLine& line)
{
    // The program's folder decides where the history is.
    QCoreApplication app(argc, argv);
    const TAppPaths paths = TAppPaths::ForProcess();
    // The history folder is made before the store is given its file name.
    paths.ForceHistoryDir();
    THistoryStore store(paths.HistoryFile());
    // An import reads every page of the store first: a damaged one is set aside before games go in.
    const bool import = line.action == TCommandLine::TAction::HistoryImport;
    if (!(import ? store.Check() : store.Open()))
        return fail(QStringLiteral("cannot open the history %1: %2").arg(store.FileName(), store.LastError()));
    // A damaged store that was moved aside is only a warning: the action still runs on the fresh
    // store and can still exit 0.
    if (!store.BrokenMovedTo().isEmpty())
        fail(QStringLiteral("the history was damaged; it was moved to %1 and a new one started")
                 .arg(store.BrokenMovedTo()));
    if (import)
        return importLogs(store, line.paths);
    // Any action that is neither import nor statistics is taken as the export.
    return line.action == TCommandLine::TAction::HistoryStats ? stats(store, line) : exportCsv(store, line.exportFile);
}
