#pragma once

// The Mandarin readings of Chinese characters, generated at build time from the Unihan database
// (tools/pinyin-readings): Codes in ascending order; the readings of Codes[i] are
// Syllables[Readings[Starts[i]]] .. Syllables[Readings[Starts[i + 1] - 1]], the usual one first,
// toneless, lower case, "ü" written "u".
namespace PinyinReadings {

extern const int CharCount;
extern const int SyllableCount;
extern const char* const Syllables[];
extern const char32_t Codes[];
extern const int Starts[];
extern const unsigned short Readings[];

} // namespace PinyinReadings
