/*
 * Parses fault specifications and keeps the shared table of faults that serve() consults on each
 * request. Every method that touches the table or the chaos state takes m_lock, because handlers
 * run on many threads. match() picks the longest matching fault, and only when none matches does
 * chaos draw a random fault from the seeded generator.
 */
#include "FaultInjector.h"

#include <QMutexLocker>
#include <QStringList>

// Writes settings back in the form parseSettings accepts. For example, delay 200, status 503 and
// body off give "delay=200,status=503,body=0". Zero values and mode None write nothing, and body=0
// appears only together with a status.
QString DemoFault::settingsText() const
{
    QStringList parts;
    if (delayMs > 0)
        parts << QStringLiteral("delay=%1").arg(delayMs);
    if (holdMs > 0)
        parts << QStringLiteral("hold=%1").arg(holdMs);
    if (status > 0) {
        parts << QStringLiteral("status=%1").arg(status);
        if (!body)
            parts << QStringLiteral("body=0");
    }
    switch (mode) {
    case Mode::Garbage:
        parts << QStringLiteral("garbage");
        break;
    case Mode::Truncate:
        parts << QStringLiteral("truncate");
        break;
    case Mode::Close:
        parts << QStringLiteral("close");
        break;
    case Mode::None:
        break;
    }
    return parts.join(QLatin1Char(','));
}

bool FaultInjector::parse(const QString& text, DemoFault* fault, QString* error)
{
    // The last colon splits the text, so the path itself may contain colons: "/a:b:status=500"
    // gives the path "/a:b". A missing colon, or one at the very start (an empty path), is
    // rejected.
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0) {
        *error = QStringLiteral("a fault is PATH:SETTINGS");
        return false;
    }
    *fault = DemoFault();
    fault->path = text.left(colon);
    return parseSettings(text.mid(colon + 1), fault, error);
}

bool FaultInjector::parseSettings(const QString& settings, DemoFault* fault, QString* error)
{
    auto modeOf = [](const QString& word, DemoFault::Mode* mode) {
        if (word == QLatin1String("garbage"))
            *mode = DemoFault::Mode::Garbage;
        else if (word == QLatin1String("truncate"))
            *mode = DemoFault::Mode::Truncate;
        else if (word == QLatin1String("close"))
            *mode = DemoFault::Mode::Close;
        else if (word == QLatin1String("none"))
            *mode = DemoFault::Mode::None;
        else
            return false;
        return true;
    };
    // Empty items such as the gap in "delay=5,,close" are skipped, and the items are applied left
    // to right.
    for (const QString& rawItem : settings.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString item = rawItem.trimmed();
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? item : item.left(eq);
        const QString value = eq < 0 ? QString() : item.mid(eq + 1);
        bool ok = false;
        // 'ok' is false for a missing or non-numeric value, so "delay" without a number fails
        // every numeric branch.
        const int number = value.toInt(&ok);
        bool accepted = true;
        // Delays and holds are limited to 0 through 600000 ms. Statuses must lie from 100 to 599,
        // and body must be exactly 0 or 1.
        if (key == QLatin1String("delay") && ok && number >= 0 && number <= 600000)
            fault->delayMs = number;
        else if (key == QLatin1String("hold") && ok && number >= 0 && number <= 600000)
            fault->holdMs = number;
        else if (key == QLatin1String("status") && ok && number >= 100 && number <= 599)
            fault->status = number;
        else if (key == QLatin1String("body") && ok && (number == 0 || number == 1))
            fault->body = number == 1;
        else if (key == QLatin1String("mode"))
            accepted = modeOf(value, &fault->mode);
        else if (eq < 0 && key != QLatin1String("none"))
            accepted = modeOf(key, &fault->mode);
        else
            accepted = false;
        // The first bad item stops parsing, so 'fault' may already hold the items before it.
        if (!accepted) {
            *error = QStringLiteral("bad fault setting \"%1\"").arg(item);
            return false;
        }
    }
    return true;
}

void FaultInjector::set(const DemoFault& fault)
{
    QMutexLocker locker(&m_lock);
    // Since set() is the only way in and keeps one fault per path, removing the first match
    // removes the only one.
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        if (m_faults.at(i).path == fault.path) {
            m_faults.removeAt(i);
            break;
        }
    }
    // A fault that isNoop() reports as doing nothing is not added back, so setting it deletes that
    // path's fault.
    if (!fault.isNoop())
        m_faults.append(fault);
}

void FaultInjector::clear()
{
    QMutexLocker locker(&m_lock);
    m_faults.clear();
    // Chaos is turned off, but the generator keeps its state; setChaos() reseeds it.
    m_chaosPercent = 0;
}

QList<DemoFault> FaultInjector::all() const
{
    QMutexLocker locker(&m_lock);
    // Returns a copy, so callers read it without holding the lock.
    return m_faults;
}

// "*" scores 0, a matching prefix scores its length, and a non-match is skipped. Only a strictly
// longer score replaces the best, so among ties the first fault listed wins. With "/api" and
// "/api/x", a request for "/api/x/y" gets "/api/x". Prefixes containing '?' are compared against
// the raw, undecoded target.
std::optional<DemoFault> FaultInjector::match(const QString& path, const QString& target)
{
    QMutexLocker locker(&m_lock);
    std::optional<DemoFault> best;
    qsizetype bestLength = -1;
    for (const DemoFault& fault : m_faults) {
        qsizetype length = -1;
        if (fault.path == QLatin1String("*"))
            length = 0;
        else if (fault.path.contains(QLatin1Char('?')) ? target.startsWith(fault.path) : path.startsWith(fault.path))
            length = fault.path.size();
        if (length > bestLength) {
            bestLength = length;
            best = fault;
        }
    }
    // Chaos draws only for requests no fault matched. Each such request consumes draws, so the
    // random sequence follows the order of those requests.
    if (!best && m_chaosPercent > 0 && m_chaos.chance(m_chaosPercent))
        best = randomFault();
    return best;
}

void FaultInjector::setChaos(int percent, quint64 seed)
{
    QMutexLocker locker(&m_lock);
    // Out-of-range values are clamped, so 150 acts as 100 and -5 turns chaos off.
    m_chaosPercent = qBound(0, percent, 100);
    // Reseeding means the same seed replays the same sequence of chaos decisions.
    m_chaos = DemoRandom(seed);
}

bool FaultInjector::parseChaos(const QString& text, int* percent, quint64* seed)
{
    // "30" gives 30 with seed 1, and "30:7" gives 30 with seed 7. "30:7:1", "" and "x" fail. On
    // failure the outputs are left unchanged.
    const QStringList parts = text.split(QLatin1Char(':'));
    bool ok = parts.size() <= 2;
    const int p = ok ? parts.at(0).toInt(&ok) : 0;
    if (!ok || p < 0 || p > 100)
        return false;
    quint64 s = 1;
    if (parts.size() == 2)
        s = parts.at(1).toULongLong(&ok);
    if (!ok)
        return false;
    *percent = p;
    *seed = s;
    return true;
}

// The fault uses the path "*". below(6) picks one of six outcomes, and case 5 falls to the
// default, a closed connection.
DemoFault FaultInjector::randomFault()
{
    DemoFault fault;
    fault.path = QStringLiteral("*");
    switch (m_chaos.below(6)) {
    case 0:
        fault.delayMs = m_chaos.between(1, 10000);
        break;
    case 1:
        fault.status = 404;
        break;
    case 2:
        fault.status = 500;
        fault.body = m_chaos.chance(50);
        break;
    case 3:
        fault.mode = DemoFault::Mode::Garbage;
        break;
    case 4:
        fault.mode = DemoFault::Mode::Truncate;
        break;
    default:
        fault.mode = DemoFault::Mode::Close;
        break;
    }
    // Some faults also come late.
    if (fault.delayMs == 0 && m_chaos.chance(20))
        fault.delayMs = m_chaos.between(1, 3000);
    return fault;
}
