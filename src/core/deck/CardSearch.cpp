#include "CardSearch.h"

#include "Pinyin.h"

#include <QStringTokenizer>

#include <algorithm>
#include <array>

namespace {

constexpr int Exact = 0;
constexpr int Start = 1;
constexpr int Part = 2;
constexpr int Grades = 4;

// How well 'text' holds 'key': Exact, Start, Part, or -1.
int grade(QStringView text, QStringView key)
{
    if (text.size() < key.size())
        return -1;
    if (text.startsWith(key))
        return text.size() == key.size() ? Exact : Start;
    return text.contains(key) ? Part : -1;
}

int best(int a, int b)
{
    if (a < 0)
        return b;
    if (b < 0)
        return a;
    return qMin(a, b);
}

// The best grade of any of the blank-separated spellings for a key of letters only (which never
// spans two of them: one search over all tells most names apart at once).
int gradeAny(const QString& spellings, const QString& key)
{
    if (!spellings.contains(key))
        return -1;
    int result = -1;
    for (const QStringView spelling : QStringTokenizer(spellings, u' ')) {
        result = best(result, grade(spelling, key));
        if (result == Exact)
            break;
    }
    return result;
}

// The keyword's letters for the pinyin: ASCII letters only, tone marks, blanks and apostrophes
// dropped, "v" read as "u" (the way pinyin keyboards type ü); empty when it holds anything else.
QString pinyinLetters(const QString& folded)
{
    QString letters;
    for (const QChar c : folded.normalized(QString::NormalizationForm_D)) {
        if (c == QLatin1Char('v'))
            letters += QLatin1Char('u');
        else if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            letters += c;
        else if (c != QLatin1Char(' ') && c != QLatin1Char('\'') && c.category() != QChar::Mark_NonSpacing)
            return QString();
    }
    return letters;
}

} // namespace

TCardSearch::TCardSearch(std::shared_ptr<const TCardTable> table) : FTable(std::move(table))
{
    const QList<TCardTable::TCard>& cards = FTable->Cards();
    FEntries.reserve(cards.size());
    FOrder.reserve(cards.size());
    for (int i = 0; i < cards.size(); ++i) {
        const TCardTable::TCard& card = cards.at(i);
        TEntry entry;
        if (!card.IsHeroSkin()) {
            const TPinyin::TSpelling spelling = TPinyin::Spell(card.cn);
            entry = {card.en.toLower(), spelling.fulls.join(QLatin1Char(' ')),
                     spelling.initialed.join(QLatin1Char(' ')), card.text.toLower()};
            FOrder.append(i);
        }
        FEntries.append(std::move(entry));
    }
    std::sort(FOrder.begin(), FOrder.end(), [&cards](int a, int b) {
        const TCardTable::TCard& x = cards.at(a);
        const TCardTable::TCard& y = cards.at(b);
        if (x.cost != y.cost)
            return x.cost < y.cost;
        if (x.cn != y.cn)
            return x.cn < y.cn;
        return x.dbfId < y.dbfId;
    });
}

QString TCardSearch::Fold(const QString& keyword)
{
    return keyword.trimmed().toLower();
}

int TCardSearch::Score(int index, const QString& folded, const QString& letters) const
{
    const TEntry& entry = FEntries.at(index);
    const QString& cn = FTable->Cards().at(index).cn;
    // The English name is compared in lower case; the Chinese name as it stands.
    const int name = best(grade(cn, folded), grade(entry.en, folded));
    if (name == Exact || name == Start)
        return NamePrefix * Grades + name;
    if (name == Part)
        return Name * Grades + Part;
    if (!letters.isEmpty()) {
        const int spoken = best(gradeAny(entry.full, letters), gradeAny(entry.initials, letters));
        if (spoken >= 0)
            return Pinyin * Grades + spoken;
    }
    const int text = grade(entry.text, folded);
    return text >= 0 ? Text * Grades + Part : -1;
}

TCardSearch::TRank TCardSearch::RankOf(int index, const QString& keyword) const
{
    if (index < 0 || index >= FEntries.size() || FTable->Cards().at(index).IsHeroSkin())
        return NoMatch;
    const QString folded = Fold(keyword);
    const int score = Score(index, folded, pinyinLetters(folded));
    return score < 0 ? NoMatch : TRank(score / Grades);
}

QList<int> TCardSearch::Find(const QString& keyword, const TFilter& accept, int limit) const
{
    const QString folded = Fold(keyword);
    const QString letters = pinyinLetters(folded);
    const QList<TCardTable::TCard>& cards = FTable->Cards();
    // One bucket per score, each filled in the pool's order: no sort per keystroke.
    std::array<QList<int>, NoMatch * Grades> buckets;
    for (const int index : FOrder) {
        if (accept && !accept(cards.at(index)))
            continue;
        const int score = folded.isEmpty() ? 0 : Score(index, folded, letters);
        if (score >= 0)
            buckets[std::size_t(score)].append(index);
    }
    QList<int> found;
    for (const QList<int>& bucket : buckets) {
        for (const int index : bucket) {
            if (limit >= 0 && found.size() >= limit)
                return found;
            found.append(index);
        }
    }
    return found;
}
