#include "CardSearch.h"

#include "Pinyin.h"

#include <QHash>
#include <QStringTokenizer>

#include <algorithm>
#include <array>
#include <vector>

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

// How well an English name's words start with 'key': the whole name (Exact), its start (Start),
// a later word's start (Part), or -1.
int wordGrade(const QString& text, const QString& key)
{
    if (key.isEmpty() || text.size() < key.size())
        return -1;
    if (text.startsWith(key))
        return text.size() == key.size() ? Exact : Start;
    for (qsizetype at = text.indexOf(key, 1); at > 0; at = text.indexOf(key, at + 1))
        if (!text.at(at - 1).isLetterOrNumber())
            return Part;
    return -1;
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
    QHash<QString, int> printings;
    for (int i = 0; i < cards.size(); ++i) {
        const TCardTable::TCard& card = cards.at(i);
        TEntry entry;
        if (card.collectible && !card.IsHeroSkin()) {
            const TPinyin::TSpelling spelling = TPinyin::Spell(card.cn);
            entry = {card.en.toLower(), spelling.fulls.join(QLatin1Char(' ')),
                     spelling.initialed.join(QLatin1Char(' ')), card.text.toLower()};
            const QString key = card.cn + QChar(0x1F) + QString::number(card.cost) + QChar(0x1F) + card.text;
            entry.printing = *printings.insert(key, printings.value(key, int(printings.size())));
            FOrder.append(i);
        }
        FEntries.append(std::move(entry));
    }
    FPrintings = int(printings.size());
    const auto classic = [](const TCardTable::TCard& c) { return c.set == QLatin1String("VANILLA"); };
    std::sort(FOrder.begin(), FOrder.end(), [&cards, &classic](int a, int b) {
        const TCardTable::TCard& x = cards.at(a);
        const TCardTable::TCard& y = cards.at(b);
        if (x.cost != y.cost)
            return x.cost < y.cost;
        if (x.cn != y.cn)
            return x.cn < y.cn;
        if (classic(x) != classic(y))
            return classic(y);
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
    // The Chinese name is compared as it stands, the rest in lower case.
    const int name = grade(cn, folded);
    if (name == Exact)
        return ExactName * Grades;
    if (name == Start)
        return NamePrefix * Grades;
    if (!letters.isEmpty()) {
        const int full = gradeAny(entry.full, letters);
        if (full >= 0)
            return FullPinyin * Grades + full;
        const int initials = gradeAny(entry.initials, letters);
        if (initials >= 0)
            return PinyinInitials * Grades + initials;
    }
    const int english = wordGrade(entry.en, folded);
    if (english >= 0)
        return EnglishWord * Grades + english;
    return OtherScore(entry, cn, folded);
}

int TCardSearch::OtherScore(const TEntry& entry, const QString& cn, const QString& folded) const
{
    // The rest: a name holding the keyword, then the English name, then the text.
    if (cn.contains(folded))
        return Other * Grades;
    if (entry.en.contains(folded))
        return Other * Grades + 1;
    return entry.text.contains(folded) ? Other * Grades + 2 : -1;
}

TCardSearch::TRank TCardSearch::RankOf(int index, const QString& keyword) const
{
    if (index < 0 || index >= FEntries.size() || FEntries.at(index).printing < 0)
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
    std::vector<bool> shown(std::size_t(FPrintings), false);
    for (const int index : FOrder) {
        const std::size_t printing = std::size_t(FEntries.at(index).printing);
        if (shown[printing] || (accept && !accept(cards.at(index))))
            continue;
        shown[printing] = true;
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
