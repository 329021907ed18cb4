#include "Pinyin.h"

#include "PinyinReadings.h"

#include <QList>

#include <algorithm>

namespace {

bool isLatinOrDigit(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}

// The choices of one spelling: for each part of the name, which of its readings.
struct TChoice {
    QList<int> picks;
    int last = -1; // the last part whose reading is not the usual one
};

// Every combination of the parts' readings, the usual ones first: then those that change one
// part, then two, and so on, until 'cap' (each combination once: a combination changes only
// parts after the last one its parent changed).
QList<TChoice> combinations(const QList<QStringList>& parts, int cap)
{
    QList<TChoice> all = {TChoice{QList<int>(parts.size(), 0), -1}};
    QList<TChoice> level = all;
    while (!level.isEmpty()) {
        QList<TChoice> next;
        for (const TChoice& parent : std::as_const(level)) {
            for (int part = parent.last + 1; part < parts.size(); ++part) {
                for (int pick = 1; pick < parts.at(part).size(); ++pick) {
                    if (all.size() >= cap)
                        return all;
                    TChoice child = parent;
                    child.picks[part] = pick;
                    child.last = part;
                    all.append(child);
                    next.append(child);
                }
            }
        }
        level = std::move(next);
    }
    return all;
}

} // namespace

QStringList TPinyin::Readings(char32_t c)
{
    namespace R = PinyinReadings;
    const char32_t* end = R::Codes + R::CharCount;
    const char32_t* it = std::lower_bound(R::Codes, end, c);
    if (it == end || *it != c)
        return {};
    const int i = int(it - R::Codes);
    QStringList readings;
    for (int r = R::Starts[i]; r < R::Starts[i + 1]; ++r)
        readings.append(QLatin1String(R::Syllables[R::Readings[r]]));
    return readings;
}

TPinyin::TSpelling TPinyin::Spell(const QString& text)
{
    // The parts: each Chinese character with its readings, each run of Latin letters or digits.
    QList<QStringList> parts;
    bool inRun = false;
    for (const char32_t c : text.toUcs4()) {
        if (isLatinOrDigit(c)) {
            const QChar lower = QChar(char16_t(c)).toLower();
            if (inRun)
                parts.last().first() += lower;
            else
                parts.append(QStringList{QString(lower)});
            inRun = true;
            continue;
        }
        inRun = false;
        QStringList readings = Readings(c);
        if (!readings.isEmpty())
            parts.append(std::move(readings));
    }
    TSpelling spelling;
    for (const TChoice& choice : combinations(parts, MaxSpellings)) {
        QString full;
        QString initials;
        for (int part = 0; part < parts.size(); ++part) {
            const QString& syllable = parts.at(part).at(choice.picks.at(part));
            full += syllable;
            initials += syllable.at(0);
        }
        spelling.fulls.append(full);
        if (!spelling.initialed.contains(initials))
            spelling.initialed.append(initials);
    }
    spelling.full = spelling.fulls.first();
    spelling.initials = spelling.initialed.first();
    return spelling;
}
