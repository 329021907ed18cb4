/*
 * Exports the history as CSV. WriteCsv asks the filter for its condition, binds the values in
 * order, steps through the rows newest first, and buffers the escaped lines. It writes the buffer
 * to the device once the buffer passes 1 MiB, and again at the end. Field does the escaping for
 * each value.
 */
#include "HistoryExport.h"

#include "GameRecord.h"
#include "SqlStatement.h"

#include <QDateTime>
#include <QIODevice>

QString THistoryExport::Field(const QString& value)
{
    QString field = value;
    // For example, "=SUM(A1)" becomes "'=SUM(A1)"; the leading apostrophe then forces the quoting
    // below.
    if (!field.isEmpty() && QStringLiteral("=+-@").contains(field.front()))
        field.prepend(QLatin1Char('\''));
    // Embedded quotes are doubled inside the quotes: a"b becomes "a""b".
    if (field.contains(QLatin1Char('"')) || field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('\n')) ||
        field.contains(QLatin1Char('\r')) || field.startsWith(QLatin1Char('\''))) {
        field.replace(QLatin1String("\""), QLatin1String("\"\""));
        field = QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
}

bool THistoryExport::WriteCsv(sqlite3* db, QIODevice* out, QString* why, const THistoryFilter& filter)
{
    std::vector<THistoryFilter::TValue> values;
    const QByteArray where = filter.Where(&values);
    const QByteArray sql = "SELECT g.start_ms, g.duration, g.game_type, g.format, g.result, g.conceded, g.first, "
                           "g.turns, g.f_name, g.f_hero, g.o_name, g.o_hero, d.name, d.code FROM games g "
                           "LEFT JOIN decks d ON d.id = g.deck WHERE " +
                           where + " ORDER BY g.start_ms DESC";
    TSqlStatement games(db, sql);
    // Placeholders count from 1, in the same order Where pushed the values; each value is either a
    // number or text.
    for (int i = 0; i < int(values.size()); ++i) {
        if (const qint64* number = std::get_if<qint64>(&values[size_t(i)]))
            games.Bind(i + 1, *number);
        else
            games.Bind(i + 1, std::get<QString>(values[size_t(i)]));
    }
    // Validity is checked only after binding, so a failed prepare is reported here.
    if (!games.IsValid()) {
        *why = QStringLiteral("the history cannot be read");
        return false;
    }
    QByteArray text = "start,duration_s,mode,format,result,conceded,first,turns,player,player_hero,opponent,"
                      "opponent_hero,deck,deck_code\r\n";
    // Rows are read while Step returns 100.
    int step = games.Step();
    for (; step == 100; step = games.Step()) {
        QStringList fields{QDateTime::fromMSecsSinceEpoch(games.Int(0)).toString(Qt::ISODate),
                           QString::number(games.Int(1)),
                           games.Text(2),
                           games.Text(3),
                           TGameRecord::ResultName(TGameRecord::TResult(games.Int(4))),
                           QString::number(games.Int(5)),
                           QString::number(games.Int(6)),
                           QString::number(games.Int(7))};
        for (int column = 8; column <= 13; ++column)
            fields.append(games.Text(column));
        for (QString& field : fields)
            field = Field(field);
        text += fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
        // The buffer is flushed past 1 MiB so memory stays bounded; a short write ends the export
        // with the device's error.
        if (text.size() > (1 << 20)) {
            if (out->write(text) != text.size()) {
                *why = out->errorString();
                return false;
            }
            text.clear();
        }
    }
    // Any end code other than 101 means the rows were not all read.
    if (step != 101) {
        *why = QStringLiteral("the history cannot be read");
        return false;
    }
    // The remainder is written last, even when it is empty.
    if (out->write(text) != text.size()) {
        *why = out->errorString();
        return false;
    }
    return true;
}
