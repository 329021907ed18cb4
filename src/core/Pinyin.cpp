/*
 * Spells Chinese text as toneless, lower-case pinyin with ICU. The constructor builds one
 * transliterator. Syllable turns a single Han character into ASCII letters and caches the result
 * per character. Spell walks a text's code points and joins syllables and Latin or digit runs into
 * a full spelling and an initials string. When the transliterator cannot be made, Syllable and
 * therefore Spell yield empty text.
 */
#include "Pinyin.h"

#include "LogCategories.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace {

bool isHan(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x2EBEF) ||
           (c >= 0xF900 && c <= 0xFAFF);
}

bool isLatinOrDigit(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}

} // namespace

TPinyin::TPinyin()
{
    UErrorCode status = U_ZERO_ERROR;
    // Latin-ASCII drops the tone marks (huǒ -> huo, lǜ -> lu).
    FTransliterator.reset(icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8("Han-Latin; Latin-ASCII"),
                                                              UTRANS_FORWARD, status));
    if (U_FAILURE(status)) {
        qCWarning(lcCore) << "no pinyin: ICU's Han-Latin transliterator is missing -" << u_errorName(status);
        FTransliterator.reset();
    }
}

TPinyin::~TPinyin() = default;

QString TPinyin::Syllable(char32_t c)
{
    if (!FTransliterator || !isHan(c))
        return QString();
    const auto it = FSyllables.constFind(c);
    if (it != FSyllables.constEnd())
        return *it;
    icu::UnicodeString text(static_cast<UChar32>(c));
    FTransliterator->transliterate(text);
    QString syllable;
    // Only ASCII letters are kept, with capitals folded to lower case; anything else the
    // transliterator leaves, such as spaces, is dropped.
    for (int32_t i = 0; i < text.length(); ++i) {
        const char16_t u = text.charAt(i);
        if (u >= u'A' && u <= u'Z')
            syllable += QChar(u + (u'a' - u'A'));
        else if (u >= u'a' && u <= u'z')
            syllable += QChar(u);
    }
    // An empty result is cached as well, so a character ICU cannot spell is not transliterated
    // again.
    FSyllables.insert(c, syllable);
    return syllable;
}

TPinyin::TSpelling TPinyin::Spell(const QString& text)
{
    TSpelling spelling;
    // inRun marks a run of Latin letters or digits. For "AB1" followed by one Han character, full
    // is "ab1" plus that syllable, and initials is "a" plus the syllable's first letter.
    bool inRun = false;
    for (const char32_t c : text.toUcs4()) {
        if (isLatinOrDigit(c)) {
            // Only ASCII reaches this branch, so the narrowing to char16_t keeps the character
            // intact.
            const QChar lower = QChar(char16_t(c)).toLower();
            if (!inRun)
                spelling.initials += lower;
            spelling.full += lower;
            inRun = true;
            continue;
        }
        inRun = false;
        const QString syllable = Syllable(c);
        if (syllable.isEmpty())
            continue;
        spelling.full += syllable;
        spelling.initials += syllable.at(0);
    }
    return spelling;
}
