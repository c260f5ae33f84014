#include "foundation/StringLocalization.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

struct CodeRange {
    char32_t first;
    char32_t last;
};

// The emoji and symbols that the colour emoji font draws better than any text font, in three blocks.
constexpr CodeRange kEmoji[] = {
    { 0x20E3, 0x20E3 },
    { 0x2196, 0x2199 },
    { 0x23E9, 0x23EC },
    { 0x23F0, 0x23F0 },
    { 0x23F3, 0x23F3 },
    { 0x25B6, 0x25B6 },
    { 0x25C0, 0x25C0 },
    { 0x2600, 0x2601 },
    { 0x260E, 0x260E },
    { 0x2614, 0x2615 },
    { 0x261D, 0x261D },
    { 0x263A, 0x263A },
    { 0x2648, 0x2653 },
    { 0x2660, 0x2660 },
    { 0x2663, 0x2663 },
    { 0x2665, 0x2666 },
    { 0x2668, 0x2668 },
    { 0x267F, 0x267F },
    { 0x26A0, 0x26A1 },
    { 0x26BD, 0x26BE },
    { 0x26C4, 0x26C4 },
    { 0x26CE, 0x26CE },
    { 0x26EA, 0x26EA },
    { 0x26F2, 0x26F3 },
    { 0x26F5, 0x26F5 },
    { 0x26FA, 0x26FA },
    { 0x26FD, 0x26FD },
    { 0x2702, 0x2702 },
    { 0x2705, 0x2705 },
    { 0x2708, 0x2708 },
    { 0x270A, 0x270C },
    { 0x2728, 0x2728 },
    { 0x2733, 0x2734 },
    { 0x274C, 0x274C },
    { 0x274E, 0x274E },
    { 0x2753, 0x2755 },
    { 0x2757, 0x2757 },
    { 0x2764, 0x2764 },
    { 0x2795, 0x2797 },
    { 0x27A1, 0x27A1 },
    { 0x27B0, 0x27B0 },
    { 0x27BF, 0x27BF },
    { 0x2B05, 0x2B07 },
    { 0x2B50, 0x2B50 },
    { 0x2B55, 0x2B55 },
    { 0x303D, 0x303D },
    { 0x3297, 0x3297 },
    { 0x3299, 0x3299 },
    // The carriers' emoji in the private-use area.
    { 0xE001, 0xE05A },
    { 0xE101, 0xE15A },
    { 0xE201, 0xE253 },
    { 0xE301, 0xE34D },
    { 0xE401, 0xE44C },
    { 0xE501, 0xE537 },
    { 0x1F004, 0x1F004 },
    { 0x1F0CF, 0x1F0CF },
    { 0x1F170, 0x1F171 },
    { 0x1F17E, 0x1F17F },
    { 0x1F18E, 0x1F18E },
    { 0x1F191, 0x1F19A },
    { 0x1F1E6, 0x1F1FF },
    { 0x1F201, 0x1F202 },
    { 0x1F21A, 0x1F21A },
    { 0x1F22F, 0x1F22F },
    { 0x1F232, 0x1F23A },
    { 0x1F250, 0x1F251 },
    { 0x1F300, 0x1F30C },
    { 0x1F30F, 0x1F30F },
    { 0x1F311, 0x1F311 },
    { 0x1F313, 0x1F315 },
    { 0x1F319, 0x1F319 },
    { 0x1F31B, 0x1F31B },
    { 0x1F31F, 0x1F320 },
    { 0x1F330, 0x1F331 },
    { 0x1F334, 0x1F335 },
    { 0x1F337, 0x1F34A },
    { 0x1F34C, 0x1F34F },
    { 0x1F351, 0x1F37B },
    { 0x1F380, 0x1F393 },
    { 0x1F3A0, 0x1F3C4 },
    { 0x1F3C6, 0x1F3C6 },
    { 0x1F3C8, 0x1F3C8 },
    { 0x1F3CA, 0x1F3CA },
    { 0x1F3E0, 0x1F3E3 },
    { 0x1F3E5, 0x1F3F0 },
    { 0x1F40C, 0x1F40E },
    { 0x1F411, 0x1F412 },
    { 0x1F414, 0x1F414 },
    { 0x1F417, 0x1F429 },
    { 0x1F42B, 0x1F43E },
    { 0x1F440, 0x1F440 },
    { 0x1F442, 0x1F464 },
    { 0x1F466, 0x1F46B },
    { 0x1F46E, 0x1F4AC },
    { 0x1F4AE, 0x1F4B5 },
    { 0x1F4B8, 0x1F4EB },
    { 0x1F4EE, 0x1F4EE },
    { 0x1F4F0, 0x1F4F4 },
    { 0x1F4F6, 0x1F4F7 },
    { 0x1F4F9, 0x1F4FC },
    { 0x1F503, 0x1F503 },
    { 0x1F50A, 0x1F514 },
    { 0x1F516, 0x1F52B },
    { 0x1F52E, 0x1F539 },
    { 0x1F53C, 0x1F53D },
    { 0x1F550, 0x1F55B },
    { 0x1F5FB, 0x1F5FF },
    { 0x1F601, 0x1F606 },
    { 0x1F609, 0x1F60D },
    { 0x1F60F, 0x1F60F },
    { 0x1F612, 0x1F614 },
    { 0x1F616, 0x1F616 },
    { 0x1F618, 0x1F618 },
    { 0x1F61A, 0x1F61A },
    { 0x1F61C, 0x1F61E },
    { 0x1F620, 0x1F625 },
    { 0x1F628, 0x1F62B },
    { 0x1F62D, 0x1F62D },
    { 0x1F630, 0x1F633 },
    { 0x1F635, 0x1F635 },
    { 0x1F637, 0x1F640 },
    { 0x1F645, 0x1F64F },
    { 0x1F680, 0x1F680 },
    { 0x1F683, 0x1F685 },
    { 0x1F687, 0x1F687 },
    { 0x1F689, 0x1F689 },
    { 0x1F68C, 0x1F68C },
    { 0x1F68F, 0x1F68F },
    { 0x1F691, 0x1F693 },
    { 0x1F695, 0x1F695 },
    { 0x1F697, 0x1F697 },
    { 0x1F699, 0x1F69A },
    { 0x1F6A2, 0x1F6A2 },
    { 0x1F6A4, 0x1F6A5 },
    { 0x1F6A7, 0x1F6AD },
    { 0x1F6B2, 0x1F6B2 },
    { 0x1F6B6, 0x1F6B6 },
    { 0x1F6B9, 0x1F6BE },
    { 0x1F6C0, 0x1F6C0 },
};

constexpr CodeRange kCJK[] = {
    { 0x2E80, 0x9FFF },
    { 0xA960, 0xA97F },
    { 0xAC00, 0xD7FF },
    { 0xF900, 0xFAFF },
    { 0xFF00, 0xFFEF },
    { 0x20000, 0x2A6DF },
    { 0x2A700, 0x2B73F },
    { 0x2B740, 0x2B81F },
};

template <std::size_t N> bool inRanges(const CodeRange (&ranges)[N], char32_t c)
{
    const auto it = std::upper_bound(std::begin(ranges), std::end(ranges), c,
        [](char32_t value, const CodeRange& range) { return value < range.first; });
    return it != std::begin(ranges) && c <= std::prev(it)->last;
}

bool isHangul(char32_t c)
{
    return (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF);
}

// The Japanese table only decides inside the CJK ranges below U+30000, Hangul aside: it is the
// repertoire of the Japanese fallback face there (every kana but the unassigned hiragana, the kanji of
// the Japanese national sets and their supplements), generated once into the tree so that every
// machine answers alike (scripts/make-japanese-table).
#include "foundation/JapaneseCharacterTable.inc"

// The byte is checked against the table's own size as well as the range: the two tables' lookups
// are otherwise the same code, which the optimiser folds into one and then misreads as reaching past
// the smaller table.
template <std::size_t N>
bool inPlaneTable(const unsigned char (&bits)[N], char32_t first, char32_t last, char32_t c)
{
    if (c < first || c > last)
        return false;
    const char32_t offset = c - first;
    if (offset / 8 >= N)
        return false;
    return (bits[offset / 8] & (0x80u >> (offset % 8))) != 0;
}
static_assert(sizeof(kJapaneseTableBMP) * 8 >= kJapaneseTableBMPLast - kJapaneseTableBMPFirst + 1);
static_assert(sizeof(kJapaneseTableSIP) * 8 >= kJapaneseTableSIPLast - kJapaneseTableSIPFirst + 1);

bool inJapaneseTable(char32_t c)
{
    return inPlaneTable(kJapaneseTableBMP, kJapaneseTableBMPFirst, kJapaneseTableBMPLast, c)
        || inPlaneTable(kJapaneseTableSIP, kJapaneseTableSIPFirst, kJapaneseTableSIPLast, c);
}

} // namespace

char32_t TSStringGetLongCharacterFromInlineBuffer(QStringView string, qsizetype index, qsizetype* next)
{
    if (index < 0 || index >= string.size()) {
        if (next)
            *next = index + 1;
        return 0;
    }
    const char16_t unit = string[index].unicode();
    char32_t result = unit;
    qsizetype after = index + 1;
    if (QChar::isHighSurrogate(unit)) {
        if (index + 1 < string.size() && QChar::isLowSurrogate(string[index + 1].unicode()))
            result = QChar::surrogateToUcs4(unit, string[index + 1].unicode());
        else
            result = 0xFFFD; // the unit after a broken pair goes with it
        after = index + 2;
    } else if (QChar::isLowSurrogate(unit)) {
        result = 0xFFFD;
    }
    if (next)
        *next = after;
    return result;
}

// Where the emoji blocks and the CJK ranges begin, whichever is first.
constexpr char16_t kFirstEmojiOrCJK = 0x2000;
static_assert(kFirstEmojiOrCJK <= kCJK[0].first);

bool TSCharacterIsEmojiOrSymbol(char32_t c)
{
    const bool inBlock
        = (c >= 0x2000 && c <= 0x32FF) || (c >= 0xE000 && c <= 0xE7FF) || (c >= 0x1F000 && c <= 0x1F7FF);
    return inBlock && inRanges(kEmoji, c);
}

bool TSCharacterIsCJK(char32_t c)
{
    return c >= kCJK[0].first && inRanges(kCJK, c);
}

bool TSCharacterIsInJapaneseCharacterTable(char32_t c)
{
    return TSCharacterIsCJK(c) && inJapaneseTable(c);
}

std::uint32_t ts_characterSetAnalysisForRange(const QString& string, platform::Range range)
{
    const qsizetype length = string.size();
    const qsizetype location = range.location;
    const qsizetype end = location + range.length;
    if (location < 0 || range.length < 0 || location >= length || end > length)
        return 0;
    std::uint32_t flags = 0;
    std::uint32_t total = 0;
    std::uint32_t cjk = 0;
    std::uint32_t hangul = 0;
    qsizetype index = location;
    const QChar* units = string.constData();
    while (index < end) {
        // Below the first symbol block nothing is emoji or CJK, and no unit is a surrogate: the
        // usual case, asked for every run of every label's text, is only counted.
        if (units[index].unicode() < kFirstEmojiOrCJK) {
            ++total;
            ++index;
            continue;
        }
        qsizetype next = index + 1;
        const char32_t c = TSStringGetLongCharacterFromInlineBuffer(string, index, &next);
        index = next;
        if (c == 0xFFFD)
            continue;
        ++total;
        if (TSCharacterIsEmojiOrSymbol(c)) {
            flags |= TSCharacterSetAnalysisHasEmoji;
            continue;
        }
        if (!TSCharacterIsCJK(c))
            continue;
        ++cjk;
        if (c < 0x30000 && inJapaneseTable(c)) {
            flags |= TSCharacterSetAnalysisHasCJK;
        } else if (isHangul(c)) {
            flags |= TSCharacterSetAnalysisHasCJK | TSCharacterSetAnalysisHasHangul;
            ++hangul;
        } else {
            flags |= TSCharacterSetAnalysisHasCJK | TSCharacterSetAnalysisHasNonJapaneseCJK;
        }
    }
    if (cjk != 0 && cjk >= total / 4)
        flags |= TSCharacterSetAnalysisMostlyCJK;
    if (hangul != 0 && hangul >= cjk / 4)
        flags |= TSCharacterSetAnalysisMostlyHangul;
    return flags;
}

std::uint32_t ts_characterSetAnalysis(const QString& string)
{
    return ts_characterSetAnalysisForRange(string, platform::Range::of(string));
}

bool ts_containsCJKCharacters(const QString& string)
{
    qsizetype index = 0;
    const QChar* units = string.constData();
    while (index < string.size()) {
        // Units below the first CJK range are neither CJK nor surrogates: a Latin title is only read.
        if (units[index].unicode() < kFirstEmojiOrCJK) {
            ++index;
            continue;
        }
        qsizetype next = index + 1;
        if (TSCharacterIsCJK(TSStringGetLongCharacterFromInlineBuffer(string, index, &next)))
            return true;
        index = next;
    }
    return false;
}

bool ts_isASCIICharacter(const QString& string)
{
    return string.size() == 1 && string[0].unicode() < 128;
}
