/*
 * Turns the history window's choices into SQL. FirstDay maps the period to its first date, and
 * Where builds a condition with ? placeholders, pushing each bound value in the same order.
 */
#include "HistoryFilter.h"

QDate THistoryFilter::FirstDay() const
{
    // Setting today makes the result independent of the clock.
    const QDate now = today.isValid() ? today : QDate::currentDate();
    switch (period) {
    case TPeriod::Today:
        return now;
    case TPeriod::Days7:
        // The seven days include today: on the 10th the period starts on the 4th.
        return now.addDays(-6);
    case TPeriod::Days30:
        return now.addDays(-29);
    case TPeriod::Season:
        // A season is taken as the calendar month, starting on its first day.
        return QDate(now.year(), now.month(), 1);
    default:
        return {};
    }
}

QByteArray THistoryFilter::Where(std::vector<TValue>* values) const
{
    // Starting from "1" lets every clause simply append " AND …".
    QByteArray where = "1";
    const QDate first = FirstDay();
    if (first.isValid()) {
        where += " AND g.day >= ?";
        // Compared as a Julian day number.
        values->push_back(first.toJulianDay());
    }
    if (!modes.isEmpty()) {
        where += " AND g.game_type IN (";
        for (qsizetype i = 0; i < modes.size(); ++i) {
            where += i == 0 ? "?" : ",?";
            values->push_back(modes.at(i));
        }
        where += ')';
    }
    if (!format.isEmpty()) {
        where += " AND g.format = ?";
        values->push_back(format);
    }
    if (!deckCode.isEmpty()) {
        where += " AND g.deck IN (SELECT id FROM decks WHERE code = ?)";
        values->push_back(deckCode);
    }
    // The account filters only when both halves are non-negative.
    if (accountHi >= 0 && accountLo >= 0) {
        where += " AND g.f_hi = ? AND g.f_lo = ?";
        values->push_back(accountHi);
        values->push_back(accountLo);
    }
    return where;
}
