#include "platform/graphics/GlyphBlend.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Eight-pixel loops for processors that have them, picked at run time (the build assumes none).
#define TS_GLYPH_AVX2 1
#endif

namespace platform {

namespace {

// Each byte of `x` times `a` (0…255), rounded as the painter rounds it: two channels at once.
inline std::uint32_t byteMul(std::uint32_t x, std::uint32_t a)
{
    std::uint64_t t = ((std::uint64_t(x) | (std::uint64_t(x) << 24)) & 0x00ff00ff00ff00ffull) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffull) + 0x0080008000800080ull) >> 8;
    t &= 0x00ff00ff00ff00ffull;
    return std::uint32_t(t) | std::uint32_t(t >> 24);
}

// With no coverage s is 0 and the pixel × 255 is the pixel again; with full coverage s is the
// colour, so one formula serves every coverage.
inline void blendPixel(std::uint32_t& dst, std::uint32_t colour, std::uint32_t coverage)
{
    const std::uint32_t s = byteMul(colour, coverage);
    dst = s + byteMul(dst, (~s) >> 24);
}

#if defined(TS_GLYPH_AVX2)
bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Sixteen 16-bit products x × a rounded to bytes as byteMul does.
__attribute__((target("avx2"))) inline __m256i mulRound(__m256i x, __m256i a)
{
    const __m256i t = _mm256_mullo_epi16(x, a);
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(0x80)), 8);
}

// Four pixels' s = colour × coverage and pixel × (255 − alpha of s), 16 bits a channel: `colour`
// holds the colour's channels four times, `cover` each pixel's coverage in each of its channels,
// `dst` the four pixels widened.
struct Four {
    __m256i s, kept;
};
__attribute__((target("avx2"))) inline Four blendFour(__m256i colour, __m256i cover, __m256i dst)
{
    const __m256i s = mulRound(colour, cover);
    // The alpha of s, in every channel of its pixel.
    const __m256i alphaOfS = _mm256_shuffle_epi8(s,
        _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7, 6, 7, 14,
            15, 14, 15, 14, 15, 14, 15));
    return { s, mulRound(dst, _mm256_sub_epi16(_mm256_set1_epi16(255), alphaOfS)) };
}

// Eight pixels under eight coverage bytes (`eight`, the first in the low byte).
__attribute__((target("avx2"))) inline __m256i blendEightPixels(
    __m256i colours, __m256i spread, std::uint64_t eight, __m256i pixels)
{
    const __m256i lowCover = _mm256_shuffle_epi8(_mm256_set1_epi32(int(std::uint32_t(eight))), spread);
    const __m256i highCover = _mm256_shuffle_epi8(_mm256_set1_epi32(int(std::uint32_t(eight >> 32))), spread);
    const Four low = blendFour(colours, lowCover, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(pixels)));
    const Four high
        = blendFour(colours, highCover, _mm256_cvtepu8_epi16(_mm256_extracti128_si256(pixels, 1)));
    // Both parts are bytes already; they are added as whole pixels, carries and all, as the
    // one-pixel path adds them. The pack interleaves the halves by 128 bits: put them back.
    const __m256i sum
        = _mm256_add_epi32(_mm256_packus_epi16(low.s, high.s), _mm256_packus_epi16(low.kept, high.kept));
    return _mm256_permute4x64_epi64(sum, _MM_SHUFFLE(3, 1, 2, 0));
}

// What a row's eight-pixel loop needs of its colour, made once for all the rows of a glyph.
struct EightColour {
    __m256i colours; // the colour's channels four times, 16 bits each
    __m256i spread; // each of four coverage bytes to the four channels of its pixel
    __m256i solid; // the colour in eight pixels
    bool opaque;
};

__attribute__((target("avx2"))) inline EightColour eightColour(std::uint32_t colour)
{
    return { _mm256_cvtepu8_epi16(_mm_set1_epi32(int(colour))),
        _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 1, -1, 1, -1, 1, -1, 1, -1, 2, -1, 2, -1, 2, -1, 2, -1,
            3, -1, 3, -1, 3, -1, 3, -1),
        _mm256_set1_epi32(int(colour)), (colour >> 24) == 255 };
}

// The coverage bytes of a row's last n − i (fewer than eight) pixels, the first in the low byte,
// zeros above them. Gathered in registers: copying a few bytes of unknown count into a word goes
// through a library call and then reads the word back before the bytes have reached it, a stall on
// every row of every glyph. A row of eight pixels or more reads the eight bytes that end it and
// shifts away those already drawn; a shorter one is put together byte by byte.
inline std::uint64_t tailCoverage(const std::uint8_t* coverage, int i, int n)
{
    const int left = n - i;
    if (n >= 8) {
        std::uint64_t last;
        __builtin_memcpy(&last, coverage + n - 8, 8);
        return last >> (8 * (8 - left));
    }
    std::uint64_t eight = 0;
    for (int k = 0; k < left; ++k)
        eight |= std::uint64_t(coverage[i + k]) << (8 * k);
    return eight;
}

// One row of n pixels, all of them.
__attribute__((target("avx2"))) inline void blendEightRow(
    const EightColour& c, std::uint32_t* dst, const std::uint8_t* coverage, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t eight;
        __builtin_memcpy(&eight, coverage + i, 8);
        if (eight == 0)
            continue;
        auto* at = reinterpret_cast<__m256i*>(dst + i);
        // Under full coverage an opaque colour is the pixel: s is the colour, and the pixel is
        // kept × 0. The insides of a large glyph's strokes are mostly that.
        if (eight == ~std::uint64_t(0) && c.opaque) {
            _mm256_storeu_si256(at, c.solid);
            continue;
        }
        _mm256_storeu_si256(at, blendEightPixels(c.colours, c.spread, eight, _mm256_loadu_si256(at)));
    }
    // The last few pixels of the row, loaded and stored through a mask: nothing past the row is
    // read or written.
    if (i < n) {
        const int left = n - i;
        if (const std::uint64_t eight = tailCoverage(coverage, i, n); eight != 0) {
            const __m256i mask
                = _mm256_cmpgt_epi32(_mm256_set1_epi32(left), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
            auto* at = reinterpret_cast<int*>(dst + i);
            _mm256_maskstore_epi32(
                at, mask, blendEightPixels(c.colours, c.spread, eight, _mm256_maskload_epi32(at, mask)));
        }
    }
}

__attribute__((target("avx2"))) void blendEightRows(std::uint32_t* dst, std::ptrdiff_t stride,
    const std::uint8_t* coverage, std::ptrdiff_t coverageStride, int n, int rows, std::uint32_t colour)
{
    const EightColour c = eightColour(colour);
    for (int row = 0; row < rows; ++row)
        blendEightRow(c, dst + row * stride, coverage + row * coverageStride, n);
}
#endif

} // namespace

void blendGlyphRowPlain(std::uint32_t* dst, const std::uint8_t* coverage, int n, std::uint32_t colour)
{
    for (int i = 0; i < n; ++i)
        if (coverage[i])
            blendPixel(dst[i], colour, coverage[i]);
}

bool blendGlyphRowEight(std::uint32_t* dst, const std::uint8_t* coverage, int n, std::uint32_t colour)
{
#if defined(TS_GLYPH_AVX2)
    if (!hasAvx2())
        return false;
    blendEightRows(dst, 0, coverage, 0, n, 1, colour);
    return true;
#else
    (void)dst;
    (void)coverage;
    (void)n;
    (void)colour;
    return false;
#endif
}

void blendGlyphRow(std::uint32_t* dst, const std::uint8_t* coverage, int n, std::uint32_t colour)
{
    if (n >= 3 && blendGlyphRowEight(dst, coverage, n, colour))
        return;
    blendGlyphRowPlain(dst, coverage, n, colour);
}

void blendGlyph(std::uint32_t* dst, std::ptrdiff_t stride, const std::uint8_t* coverage,
    std::ptrdiff_t coverageStride, int n, int rows, std::uint32_t colour)
{
#if defined(TS_GLYPH_AVX2)
    if (n >= 3 && hasAvx2()) {
        blendEightRows(dst, stride, coverage, coverageStride, n, rows, colour);
        return;
    }
#endif
    for (int row = 0; row < rows; ++row)
        blendGlyphRowPlain(dst + row * stride, coverage + row * coverageStride, n, colour);
}

} // namespace platform
