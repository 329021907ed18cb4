/*
 * Dates a log's first line, since the lines carry only a time of day. FirstLineDate tries
 * SessionStart on the file's folder name first and falls back to the file's modification date.
 */
#include "GameRecordContext.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr qint64 Day = 24LL * 3600 * 1000;

} // namespace

QDateTime TGameRecordContext::SessionStart(const QString& folderName)
{
    // Static, so the pattern is compiled once and then reused across calls.
    static const QRegularExpression name(
        QStringLiteral("^Hearthstone_(\\d{4})_(\\d\\d)_(\\d\\d)_(\\d\\d)_(\\d\\d)_(\\d\\d)$"));
    const QRegularExpressionMatch m = name.match(folderName);
    if (!m.hasMatch())
        return {};
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // Impossible values such as month 13 or hour 25 make the name invalid.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

QDate TGameRecordContext::FirstLineDate(const QString& logPath, int firstMsOfDay, qint64 lastClockMs)
{
    const QFileInfo info(logPath);
    const QDateTime session = SessionStart(info.absoluteDir().dirName());
    if (session.isValid()) {
        const int folderMs = session.time().msecsSinceStartOfDay();
        // For example, a folder made at 23:50 (85,800,000 ms) and a first line at 00:10 (600,000)
        // give 600,000 < 42,600,000, so the date moves to the next day. An unknown first time (-1)
        // never shifts it.
        const bool nextDay = firstMsOfDay >= 0 && firstMsOfDay < folderMs - Day / 2;
        return session.date().addDays(nextDay ? 1 : 0);
    }
    const QDateTime modified = info.lastModified();
    if (!modified.isValid())
        return {};
    // A last clock of 90,000,000 ms counts one whole day, so the date moves back one day.
    qint64 days = lastClockMs > 0 ? lastClockMs / Day : 0;
    // Written just after midnight, the last line may still be the day before's.
    if (lastClockMs >= 0 && modified.time().msecsSinceStartOfDay() < lastClockMs % Day - Day / 2)
        ++days;
    return modified.date().addDays(-days);
}
