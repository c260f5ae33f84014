#pragma once

#include "platform/base/Range.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <cstdint>

// Script analysis of text: CJK ideographs and kana, Hangul and emoji, so that the text engine can
// pick fallback fonts and line spacing and East Asian texts can skip bold and italic runs.

enum TSCharacterSetAnalysis : std::uint32_t {
    TSCharacterSetAnalysisHasCJK = 1,
    TSCharacterSetAnalysisHasEmoji = 2,
    TSCharacterSetAnalysisMostlyCJK = 4,
    TSCharacterSetAnalysisHasHangul = 8,
    TSCharacterSetAnalysisMostlyHangul = 16,
    TSCharacterSetAnalysisHasNonJapaneseCJK = 32,
};

// The flags above for the whole text.
std::uint32_t ts_characterSetAnalysis(const QString& string);
// The flags for a range of UTF-16 units; 0 when the range does not lie inside the text.
std::uint32_t ts_characterSetAnalysisForRange(const QString& string, platform::Range range);
// Whether any code point is CJK (emoji tables not consulted).
bool ts_containsCJKCharacters(const QString& string);
// Exactly one UTF-16 unit, below 128.
bool ts_isASCIICharacter(const QString& string);

// The code point at a UTF-16 index, and the index after it in *next. A valid pair gives the joined
// code point; a lone low surrogate gives U+FFFD and the next unit; a high surrogate without its low
// one gives U+FFFD and skips the unit after it too; an index outside the text gives 0 and index + 1.
char32_t TSStringGetLongCharacterFromInlineBuffer(QStringView string, qsizetype index, qsizetype* next);

bool TSCharacterIsEmojiOrSymbol(char32_t c);
bool TSCharacterIsCJK(char32_t c);
// Whether the Japanese fallback font covers the code point: the kana, and the kanji and symbols of
// the Japanese national character set.
bool TSCharacterIsInJapaneseCharacterTable(char32_t c);
