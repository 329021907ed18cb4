#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <variant>
#include <vector>

// What the history window's filters choose: a period, game modes, a format, a deck and a game
// account. Empty or negative fields choose everything.
struct THistoryFilter {
    enum class TPeriod { All, Today, Days7, Days30, Season };
    using TValue = std::variant<qint64, QString>;

    TPeriod period = TPeriod::All;
    QStringList modes; // "GT_RANKED", ...; empty: all
    QString format;    // "FT_STANDARD"
    QString deckCode;  // the deck's code as recorded
    qint64 accountHi = -1;
    qint64 accountLo = -1;
    QDate today; // invalid: the current date

    // The condition on the games table ("g." columns), its values bound in order from 1.
    QByteArray Where(std::vector<TValue>* values) const;
    // The first day the period takes in (invalid for All).
    QDate FirstDay() const;
};
