#include "foundation/StringLocalization.h"

#include <unicode/ucnv.h>

#include <iconv.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <memory>
#include <mutex>
#include <vector>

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

// The Japanese table only decides inside the CJK ranges below U+30000. It holds every kana (less the
// unassigned hiragana U+3040, 3097 and 3098) and whatever the Japanese national character sets can
// encode there: JIS X 0208 with the vendor extensions (Shift_JIS), the supplementary kanji of
// JIS X 0212 (EUC-JP's third code set) and the third and fourth levels of JIS X 0213. The first two
// come from ICU's converters; ICU has none for JIS X 0213, so that one comes from the C library's
// converter. A converter that is missing leaves its characters out, nothing more.
class JapaneseTable {
public:
    JapaneseTable()
    {
        std::vector<UConverter*> converters;
        for (const char* name : { "ibm-943_P15A-2003", "EUC-JP", "ibm-33722" }) {
            UErrorCode status = U_ZERO_ERROR;
            UConverter* converter = ucnv_open(name, &status);
            if (U_SUCCESS(status) && converter)
                converters.push_back(converter);
        }
        if (converters.empty()) {
            UErrorCode status = U_ZERO_ERROR;
            if (UConverter* converter = ucnv_open("Shift_JIS", &status); U_SUCCESS(status) && converter)
                converters.push_back(converter);
        }
        const iconv_t jisX0213 = iconv_open("EUC-JISX0213", "UTF-32LE");
        for (const CodeRange& range : kCJK) {
            if (range.first >= 0x30000)
                continue;
            for (char32_t c = range.first; c <= range.last; ++c) {
                if (isHangul(c))
                    continue;
                if ((c >= 0x3041 && c <= 0x3096) || (c >= 0x3099 && c <= 0x30FF)) {
                    bits_.set(c);
                    continue;
                }
                const bool known = std::any_of(converters.begin(), converters.end(),
                                       [c](UConverter* converter) { return encodes(converter, c); })
                    || (jisX0213 != iconv_t(-1) && encodes(jisX0213, c));
                if (known)
                    bits_.set(c);
            }
        }
        for (UConverter* converter : converters)
            ucnv_close(converter);
        if (jisX0213 != iconv_t(-1))
            iconv_close(jisX0213);
    }

    bool contains(char32_t c) const { return c < bits_.size() && bits_.test(c); }
    std::size_t count() const { return bits_.count(); }

private:
    static bool encodes(UConverter* converter, char32_t c)
    {
        UChar units[2];
        int32_t length = 0;
        if (c > 0xFFFF) {
            units[0] = static_cast<UChar>(0xD7C0 + (c >> 10));
            units[1] = static_cast<UChar>(0xDC00 | (c & 0x3FF));
            length = 2;
        } else {
            units[0] = static_cast<UChar>(c);
            length = 1;
        }
        char out[8];
        UErrorCode status = U_ZERO_ERROR;
        ucnv_reset(converter);
        ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        status = U_ZERO_ERROR;
        const int32_t written = ucnv_fromUChars(converter, out, sizeof out, units, length, &status);
        // A converter's substitution bytes are no encoding.
        return U_SUCCESS(status) && written > 0;
    }

    static bool encodes(iconv_t converter, char32_t c)
    {
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        const unsigned char in[4] = { static_cast<unsigned char>(c & 0xFF),
            static_cast<unsigned char>((c >> 8) & 0xFF), static_cast<unsigned char>((c >> 16) & 0xFF), 0 };
        char* input = reinterpret_cast<char*>(const_cast<unsigned char*>(in));
        std::size_t inLeft = sizeof in;
        char out[16];
        char* output = out;
        std::size_t outLeft = sizeof out;
        if (iconv(converter, &input, &inLeft, &output, &outLeft) == std::size_t(-1))
            return false;
        // The converter may hold a kana back, waiting for a combining mark: flush it out.
        if (iconv(converter, nullptr, nullptr, &output, &outLeft) == std::size_t(-1))
            return false;
        return inLeft == 0 && outLeft < sizeof out;
    }

    std::bitset<0x30000> bits_;
};

const JapaneseTable& japaneseTable()
{
    static const auto table = std::make_unique<JapaneseTable>();
    return *table;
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

bool TSCharacterIsEmojiOrSymbol(char32_t c)
{
    const bool inBlock
        = (c >= 0x2000 && c <= 0x32FF) || (c >= 0xE000 && c <= 0xE7FF) || (c >= 0x1F000 && c <= 0x1F7FF);
    return inBlock && inRanges(kEmoji, c);
}

bool TSCharacterIsCJK(char32_t c)
{
    return inRanges(kCJK, c);
}

bool TSCharacterIsInJapaneseCharacterTable(char32_t c)
{
    return TSCharacterIsCJK(c) && japaneseTable().contains(c);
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
    while (index < end) {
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
        if (c < 0x30000 && japaneseTable().contains(c)) {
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
    while (index < string.size()) {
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
