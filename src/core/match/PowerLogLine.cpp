/*
 * Cuts one Power.log line into its level letter, time, method and message as views into the line,
 * or into the text of a spectator marker. ClockMs turns "HH:MM:SS" plus an optional fraction into
 * milliseconds of the day; a bad time gives -1 without rejecting the line.
 */
#include "PowerLogLine.h"

namespace {

const QByteArrayView SpectatorMarker("==================");
const QByteArrayView MethodEnd("() - ");

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

QByteArrayView trimmedEnd(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

int twoDigits(QByteArrayView text, qsizetype at)
{
    // ClockMs checks the size first, so both characters are in range here.
    const char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return -1;
    return (a - '0') * 10 + (b - '0');
}

} // namespace

int TPowerLogLine::ClockMs(QByteArrayView text)
{
    if (text.size() < 8 || text[2] != ':' || text[5] != ':')
        return -1;
    const int h = twoDigits(text, 0), m = twoDigits(text, 3), s = twoDigits(text, 6);
    // Seconds may reach 60, which allows a leap second.
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 60)
        return -1;
    int ms = 0;
    if (text.size() > 8) {
        if (text[8] != '.')
            return -1;
        // Fraction digits are weighted 100, 10, 1 and then 0, so ".6119234" gives 611 ms; digits
        // past the third add nothing but must still be digits.
        int scale = 100;
        for (qsizetype i = 9; i < text.size(); ++i) {
            const char c = text[i];
            if (c < '0' || c > '9')
                return -1;
            ms += (c - '0') * scale;
            scale /= 10;
        }
    }
    // For 21:34:30.6119234: (21*60+34)*60+30 is 77670 s, which gives 77670611 ms.
    return ((h * 60 + m) * 60 + s) * 1000 + ms;
}

bool TPowerLogLine::Split(QByteArrayView line, TPowerLogLine* out)
{
    line = trimmedEnd(line);
    // "L " then the clock up to the next blank.
    if (line.size() < 4 || line[0] < 'A' || line[0] > 'Z' || line[1] != ' ')
        return false;
    const qsizetype clockEnd = line.indexOf(' ', 2);
    if (clockEnd < 0)
        return false;
    *out = TPowerLogLine();
    out->level = line[0];
    // An unreadable time gives -1 here, but the line is still accepted.
    out->msOfDay = ClockMs(line.sliced(2, clockEnd - 2));
    QByteArrayView rest = line.sliced(clockEnd + 1);
    if (rest.startsWith(SpectatorMarker)) {
        rest = rest.sliced(SpectatorMarker.size());
        if (rest.endsWith(SpectatorMarker))
            rest.chop(SpectatorMarker.size());
        // Text between a leading marker and an optional trailing marker, trimmed; the line counts
        // as split even if that text is empty.
        out->spectator = rest.trimmed();
        return true;
    }
    const qsizetype paren = rest.indexOf('(');
    // The '(' must follow a non-empty method name and open "() - ".
    if (paren <= 0 || !rest.sliced(paren).startsWith(MethodEnd))
        return false;
    out->method = rest.first(paren);
    QByteArrayView message = rest.sliced(paren + MethodEnd.size());
    qsizetype depth = 0;
    // The leading blanks are counted as the nesting depth and then removed.
    while (depth < message.size() && isBlank(message[depth]))
        ++depth;
    out->depth = int(depth);
    out->message = message.sliced(depth);
    // A line with nothing after the indentation is rejected.
    return !out->message.isEmpty();
}
