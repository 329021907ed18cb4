#pragma once

#include <QHash>
#include <QString>

#include <memory>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Transliterator;
U_NAMESPACE_END

// The pinyin of Chinese names, by ICU's Han-Latin transliterator (the ICU the toolkit is built
// on): one reading per character, tones dropped, lower case. Making one costs a fifth of a
// second (ICU compiles its rules); each character is transliterated once and kept. Not for use
// by two threads at once.
class TPinyin
{
public:
    TPinyin();
    ~TPinyin();
    TPinyin(const TPinyin&) = delete;
    TPinyin& operator=(const TPinyin&) = delete;

    // False when ICU could not make the transliterator: every spelling is then empty.
    bool IsAvailable() const { return FTransliterator != nullptr; }

    struct TSpelling {
        QString full;     // "huoqiushu"
        QString initials; // "hqs"
    };

    // A Chinese character gives its syllable; a run of Latin letters or digits stands as it is
    // (lower case, its first character counting as an initial); anything else is left out.
    TSpelling Spell(const QString& text);
    // The toneless syllable of one Chinese character; empty for any other character.
    QString Syllable(char32_t c);

private:
    std::unique_ptr<icu::Transliterator> FTransliterator;
    QHash<char32_t, QString> FSyllables;
};
