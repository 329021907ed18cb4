#pragma once

#include <QString>
#include <QStringList>

// The pinyin of Chinese names, toneless and lower case ("ü" written "u"), from the Mandarin
// readings of the Unihan database compiled into the program: nothing to load, and safe for any
// thread. A character read several ways (长 chang/zhang, 重 zhong/chong, 乐 le/yue) gives a
// spelling for each combination of readings, the usual readings first, at most MaxSpellings.
class TPinyin
{
public:
    TPinyin() = delete;

    static constexpr int MaxSpellings = 32;

    struct TSpelling {
        QString full;          // the usual readings: "huoqiushu"
        QString initials;      // "hqs"
        QStringList fulls;     // every combination, 'full' first
        QStringList initialed; // their initials, 'initials' first, each once
    };

    // A Chinese character gives its syllables; a run of Latin letters or digits stands as it is
    // (lower case, its first character counting as an initial); anything else is left out.
    static TSpelling Spell(const QString& text);
    // The readings of one Chinese character, the usual one first; empty for any other character.
    static QStringList Readings(char32_t c);
};
