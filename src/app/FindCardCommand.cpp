/*
 * Runs the deck builder's card search once from the command line, without a window. It reads
 * either the kept card table or a named file, then prints the hits to standard output. It exits
 * with 0, or 1 when no table could be read.
 */
#include "FindCardCommand.h"

#include "AppPaths.h"
#include "CardSearch.h"
#include "CardTableSource.h"

#include <QCoreApplication>

#include <cstdio>

int TFindCardCommand::Run(int argc, char** argv, const TCommandLine& line)
{
    // The program's folder decides where the kept table is.
    QCoreApplication app(argc, argv);
    // No --cards file means the kept cards.json in the program's card folder, read through
    // TCardTableSource. A named file is read directly as a table.
    const bool kept = line.cardsFile.isEmpty();
    const QString fileName =
        kept ? TAppPaths::ForProcess().CardTableDir() + QStringLiteral("cards.json") : line.cardsFile;
    QString why;
    const std::shared_ptr<const TCardTable> table =
        kept ? TCardTableSource::ReadKept(fileName, &why) : TCardTable::ReadFile(fileName, &why);
    if (!table) {
        const QString message = QStringLiteral("mirvahs: no card table (%1): %2\n").arg(fileName, why);
        std::fputs(message.toLocal8Bit().constData(), stderr);
        return 1;
    }
    const TCardSearch search(table);
    QByteArray out;
    // Each result is an index into table->Cards(), and there are at most MaxResults of them.
    for (const int index : search.Find(line.keyword, {}, MaxResults)) {
        const TCardTable::TCard& card = table->Cards().at(index);
        // One line per card, for example "123\tname\n": the dbfId, a tab, then the name in UTF-8.
        out += QByteArray::number(card.dbfId) + '\t' + card.cn.toUtf8() + '\n';
    }
    // The raw UTF-8 bytes go out, unlike the error message, which is converted to the local 8-bit
    // encoding.
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}
