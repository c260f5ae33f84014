#include "platform/layers/PlaneRasterizer.h"

#include "platform/layers/KeptByPicture.h"
#include "platform/layers/RasterPass.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Eight-pixel loops for processors that have them, picked at run time (the build assumes none).
#define TS_RASTER_AVX2 1
#endif

namespace platform {

namespace {

// Set by tests: every span goes through the per-pixel path, the reference the vector paths match.
std::atomic<bool> plainOnly { false };

inline std::uint32_t scalePixel(std::uint32_t p, std::uint32_t f) // f in 0…256
{
    const std::uint32_t rb = ((p & 0x00ff00ffu) * f) >> 8;
    const std::uint32_t ag = ((p >> 8) & 0x00ff00ffu) * f;
    return (rb & 0x00ff00ffu) | (ag & 0xff00ff00u);
}

// The painter's byte multiply (x · a / 255, rounded its way), so the pixels match it exactly.
inline std::uint32_t byteMul(std::uint32_t x, std::uint32_t a)
{
    std::uint32_t t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return x | t;
}

// Premultiplied source over destination.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d)
{
    const std::uint32_t a = s >> 24;
    if (a == 255)
        return s;
    return s + scalePixel(d, 256 - (a + (a >> 7)));
}

// Per target column facts for a plane whose source column and depth do not change down a target
// column: a page turned about the vertical axis (or lying flat). Each row then needs no division:
// the source column and the shade are looked up by target column, and the source row is a linear
// function of the target row.
struct ColumnPlan {
    int x0 = 0; // the first target column described
    bool flat = false; // the source row is the same all along a target row
    bool keepsOpaque = true; // the shade over an opaque pixel leaves it opaque in every column
    bool shaded = false; // some column has a shade colour (a page lying flat has none at all)
    std::vector<int> u; // source column
    std::vector<int> run; // how many columns from this one on read neighbouring source pixels
    std::vector<double> v0, dv; // source row = v0 + dv · (target row's centre)
    std::vector<std::uint32_t> shade; // premultiplied shade colour, 0 where there is none
    std::vector<std::uint16_t> factor; // 256 − the shade's alpha weight, once per byte of a pixel
};

// The column plan when the inverse map keeps u and w independent of the target row, else nothing.
std::optional<ColumnPlan> columnPlan(const QTransform& inv, int x0, int x1, int sx0, int sx1, bool affine,
    const std::optional<PlaneShade>& shade)
{
    if (inv.m21() != 0 || inv.m23() != 0 || x1 < x0 || (shade && shade->tv != 0))
        return std::nullopt;
    ColumnPlan plan;
    plan.x0 = x0;
    plan.flat = affine && inv.m12() == 0;
    const std::size_t n = std::size_t(x1 - x0 + 1);
    plan.u.resize(n);
    plan.run.resize(n);
    plan.v0.resize(n);
    plan.dv.resize(n);
    plan.shade.assign(n, 0);
    plan.factor.assign(4 * n, 256);
    for (std::size_t i = 0; i < n; ++i) {
        const double cx = double(x0) + double(i) + 0.5;
        const double w = inv.m13() * cx + inv.m33();
        if (w <= 1e-9)
            return std::nullopt;
        const double u = (inv.m11() * cx + inv.m31()) / w;
        plan.u[i] = int(std::clamp(u, double(sx0), double(sx1)));
        plan.v0[i] = (inv.m12() * cx + inv.m32()) / w;
        plan.dv[i] = inv.m22() / w;
        if (shade) {
            const double t = shade->t0 + shade->tu * u;
            const std::uint32_t c
                = shade->colors[std::size_t(std::clamp(int(std::floor(t * 255 + 0.5)), 0, 255))];
            const std::uint32_t a = c >> 24;
            const std::uint16_t f = std::uint16_t(256 - (a + (a >> 7)));
            plan.shade[i] = c;
            plan.shaded = plan.shaded || c != 0;
            std::fill_n(plan.factor.begin() + std::ptrdiff_t(4 * i), 4, f);
            plan.keepsOpaque = plan.keepsOpaque && (over(c, 0xffffffffu) >> 24) == 255;
        }
    }
    for (std::size_t i = n; i-- > 0;)
        plan.run[i] = i + 1 < n && plan.u[i + 1] == plan.u[i] + 1 ? plan.run[i + 1] + 1 : 1;
    return plan;
}

// A pixel under its shade, over what is at `dst`.
inline void shadeOver(std::uint32_t pixel, std::uint32_t shade, std::uint32_t& dst)
{
    const std::uint32_t p = over(shade, pixel);
    dst = (p >> 24) == 255 ? p : over(p, dst);
}

#if defined(__SSE2__)
// Whether all four pixels are opaque.
inline bool allOpaque(__m128i pixels)
{
    const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(pixels, alpha), alpha)) == 0xffff;
}

// Whether all four pixels are zero: clear, with no colour to add.
inline bool allClear(__m128i pixels)
{
    return _mm_movemask_epi8(_mm_cmpeq_epi8(pixels, _mm_setzero_si128())) == 0xffff;
}

// Four premultiplied pixels over four others with the painter's byte arithmetic: d · (255 − a) / 255
// rounded its way (as blendImage's byteMul), plus the source. A clear source leaves the target
// as it was and an opaque one replaces it, exactly.
inline __m128i overPainterWay4(__m128i source, __m128i target)
{
    const __m128i evenBytes = _mm_set1_epi32(0x00ff00ff);
    const __m128i half = _mm_set1_epi16(0x80);
    __m128i inverse = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(source, 24));
    inverse = _mm_or_si128(inverse, _mm_slli_epi32(inverse, 16));
    __m128i rb = _mm_mullo_epi16(_mm_and_si128(target, evenBytes), inverse);
    __m128i ag = _mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(target, 8), evenBytes), inverse);
    rb = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half), 8);
    ag = _mm_andnot_si128(evenBytes, _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half));
    return _mm_add_epi32(source, _mm_or_si128(rb, ag));
}

// Four opaque pixels under their shades, byte by byte shade + pixel × factor / 256: the arithmetic
// of over(), for shades that leave an opaque pixel opaque, so the target plays no part.
// `f01` and `f23` hold the factors of pixels 0 and 1 and of 2 and 3, once per byte.
inline __m128i shadeOpaque4(__m128i pixels, __m128i colours, __m128i f01, __m128i f23)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), f01), 8);
    const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), f23), 8);
    return _mm_add_epi8(_mm_packus_epi16(lo, hi), colours);
}
#endif

// The shades of a span's pixels, one per target column (a shade along a page turned about the
// vertical axis).
struct ColumnShades {
    const std::uint32_t* __restrict colour; // premultiplied, 0 where there is none
    const std::uint16_t* __restrict factor; // 256 − the shade's alpha weight, once per byte of a pixel
    std::uint32_t at(int i) const { return colour[i]; }
#if defined(__SSE2__)
    bool none4(int i) const
    {
        return allClear(_mm_loadu_si128(reinterpret_cast<const __m128i*>(colour + i)));
    }
    __m128i shade4(int i, __m128i pixels) const
    {
        return shadeOpaque4(pixels, _mm_loadu_si128(reinterpret_cast<const __m128i*>(colour + i)),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(factor + 4 * i)),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(factor + 4 * i + 8)));
    }
#endif
};

// One shade for the whole span: a shade that changes only down the page (on a page turned about the
// horizontal axis), or none.
struct SpanShade {
    std::uint32_t colour = 0;
#if defined(__SSE2__)
    __m128i colours, factors;
#endif
    explicit SpanShade(std::uint32_t c)
        : colour(c)
    {
#if defined(__SSE2__)
        const std::uint32_t a = c >> 24;
        colours = _mm_set1_epi32(int(c));
        factors = _mm_set1_epi16(short(256 - (a + (a >> 7))));
#endif
    }
    std::uint32_t at(int) const
    {
        return colour;
    }
#if defined(__SSE2__)
    bool none4(int) const
    {
        return colour == 0;
    }
    __m128i shade4(int, __m128i pixels) const
    {
        return shadeOpaque4(pixels, colours, factors, factors);
    }
#endif
};

// No shade over the span: pixels go over the target as they are. A clear shade would leave them
// so too, exactly, but at the cost of a multiply per byte.
struct NoShade {
    std::uint32_t at(int) const { return 0; }
#if defined(__SSE2__)
    bool none4(int) const
    {
        return true;
    }
    __m128i shade4(int, __m128i pixels) const
    {
        return pixels;
    }
#endif
};

// `n` pixels of a target row, `fetch4(i)` giving pixels i to i + 3 of the span's source in a vector
// and `fetch1(i)` pixel i alone, under their shades (colour and per-byte factor), over `dst`. One
// pass: each source pixel is read once, shaded in registers and written.
template <typename Fetch4, typename Fetch1, typename Shades>
inline void shadeSpan(const Fetch4& fetch4, const Fetch1& fetch1, const Shades& shades,
    std::uint32_t* __restrict dst, int n, bool keepsOpaque)
{
    int i = 0;
#if defined(__SSE2__)
    if (keepsOpaque && !plainOnly.load(std::memory_order_relaxed)) {
        for (; i + 4 <= n; i += 4) {
            const __m128i p = fetch4(i);
            if (allOpaque(p)) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), shades.shade4(i, p));
                continue;
            }
            // Clear pixels under no shade leave the target as it is (the gaps between lines of
            // text): over() of zero is exact.
            if (allClear(p) && shades.none4(i))
                continue;
            alignas(16) std::uint32_t px[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(px), p);
            for (int k = 0; k < 4; ++k)
                shadeOver(px[k], shades.at(i + k), dst[i + k]);
        }
    }
#else
    (void)fetch4;
    (void)keepsOpaque;
#endif
    for (; i < n; ++i)
        shadeOver(fetch1(i), shades.at(i), dst[i]);
}

// How many rows ahead the rasterizer asks for the memory it will read and write.
constexpr int kRowsAhead = 2;

#if defined(TS_RASTER_AVX2)
// Whether this processor runs the eight-pixel loops.
bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Eight opaque pixels under their shades, byte by byte shade + pixel × factor / 256, as shadeOpaque4;
// `factor` holds the eight pixels' factors, once per byte.
__attribute__((target("avx2"))) inline __m256i shadeOpaque8(
    __m256i pixels, __m256i colours, const std::uint16_t* __restrict factor)
{
    const __m256i lo
        = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_cvtepu8_epi16(_mm256_castsi256_si128(pixels)),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(factor))),
            8);
    const __m256i hi
        = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_cvtepu8_epi16(_mm256_extracti128_si256(pixels, 1)),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(factor + 16))),
            8);
    // The pack interleaves the halves by 128 bits: put the pixels back in order.
    return _mm256_add_epi8(
        _mm256_permute4x64_epi64(_mm256_packus_epi16(lo, hi), _MM_SHUFFLE(3, 1, 2, 0)), colours);
}

// Eight source pixels `p` (alpha forced already) under their shade colours onto `dst`: all opaque,
// written at once (shaded unless `shade` is null); all clear under a clear shade, nothing; else one by
// one as the per-pixel path draws them.
__attribute__((target("avx2"))) inline void putEight(__m256i p, __m256i colours,
    const std::uint32_t* __restrict shade, const std::uint16_t* __restrict factor,
    std::uint32_t* __restrict dst)
{
    const __m256i alpha = _mm256_set1_epi32(int(0xff000000u));
    const __m256i zero = _mm256_setzero_si256();
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(p, alpha), alpha)) == -1) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), shade ? shadeOpaque8(p, colours, factor) : p);
        return;
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_or_si256(p, colours), zero)) == -1)
        return;
    alignas(32) std::uint32_t px[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(px), p);
    for (int k = 0; k < 8; ++k)
        shadeOver(px[k], shade ? shade[k] : 0, dst[k]);
}

// A run of neighbouring source pixels eight at a time, under their column shades (or none, when
// `shade` is null), over `dst`, as shadeSpan draws them: opaque pixels written, clear ones under no
// shade skipped, the rest by the per-pixel path. With a shade, for shades that keep opaque pixels
// opaque. Answers how many pixels it drew: a multiple of eight, the rest is the caller's.
// `Uniform`: one shade for the whole run, `shade` and `factor` holding eight pixels' worth of it.
template <bool Uniform = false>
__attribute__((target("avx2"))) int drawRunSpan8(const std::uint32_t* __restrict from,
    const std::uint32_t* __restrict shade, const std::uint16_t* __restrict factor, std::uint32_t forceAlpha,
    std::uint32_t* __restrict dst, int n)
{
    const __m256i force = _mm256_set1_epi32(int(forceAlpha));
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i p
            = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i)), force);
        const std::ptrdiff_t at = Uniform ? 0 : i;
        const __m256i colours
            = shade ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(shade + at)) : zero;
        putEight(p, colours, shade ? shade + at : nullptr, shade ? factor + 4 * at : nullptr, dst + i);
    }
    return i;
}

// Eight premultiplied pixels over eight others, as overPainterWay4 lays four.
__attribute__((target("avx2"))) inline __m256i overPainterWay8(__m256i source, __m256i target)
{
    const __m256i evenBytes = _mm256_set1_epi32(0x00ff00ff);
    const __m256i half = _mm256_set1_epi16(0x80);
    __m256i inverse = _mm256_sub_epi32(_mm256_set1_epi32(255), _mm256_srli_epi32(source, 24));
    inverse = _mm256_or_si256(inverse, _mm256_slli_epi32(inverse, 16));
    __m256i rb = _mm256_mullo_epi16(_mm256_and_si256(target, evenBytes), inverse);
    __m256i ag = _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(target, 8), evenBytes), inverse);
    rb = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(rb, _mm256_srli_epi16(rb, 8)), half), 8);
    ag = _mm256_andnot_si256(
        evenBytes, _mm256_add_epi16(_mm256_add_epi16(ag, _mm256_srli_epi16(ag, 8)), half));
    return _mm256_add_epi32(source, _mm256_or_si256(rb, ag));
}

// A picture's row laid one to one over `dst` eight pixels at a time, as blendImage's four-pixel
// loop lays it: opaque pixels copied, clear ones left out, the rest blended. Answers how many
// pixels it drew: a multiple of eight, the rest is the caller's.
__attribute__((target("avx2"))) int blendSpan8(
    const std::uint32_t* __restrict src, std::uint32_t* __restrict dst, int n)
{
    const __m256i alpha = _mm256_set1_epi32(int(0xff000000u));
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        auto* const at = reinterpret_cast<__m256i*>(dst + i);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(eight, alpha), alpha)) == -1) {
            _mm256_storeu_si256(at, eight);
            continue;
        }
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(eight, zero)) == -1)
            continue;
        _mm256_storeu_si256(at, overPainterWay8(eight, _mm256_loadu_si256(at)));
    }
    return i;
}

// One translucent premultiplied colour laid over a row eight pixels at a time, as the painter lays
// it. Answers how many pixels it drew: a multiple of eight, the rest is the caller's.
__attribute__((target("avx2"))) int blendColourSpan8(
    std::uint32_t colour, std::uint32_t* __restrict dst, int n)
{
    const __m256i eight = _mm256_set1_epi32(int(colour));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* const at = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(at, overPainterWay8(eight, _mm256_loadu_si256(at)));
    }
    return i;
}

// The fold's pixels eight at a time, as drawColumnPlanRow's four-pixel loop draws them: the same
// rows in the same double arithmetic, the same offsets, one load where the eight follow each other
// in the source (neighbouring columns, `run`, on one row) and a gather elsewhere, the same shade arithmetic
// on opaque pixels and the per-pixel path for the rest. For shades that keep opaque pixels opaque, and
// sources whose rows, columns and stride fit in 15 bits. Answers how many pixels it drew: a multiple of
// eight, the rest is the caller's.
__attribute__((target("avx2"))) int drawFoldSpan8(const double* __restrict v0, const double* __restrict dv,
    const int* __restrict u, const int* __restrict run, const std::uint32_t* __restrict shade,
    const std::uint16_t* __restrict factor, double cy, double lo, double hi, const std::uint32_t* srcBits,
    std::ptrdiff_t srcStride, int sy1, std::uint32_t forceAlpha, std::uint32_t* __restrict dst, int n)
{
    const __m256d cyv = _mm256_set1_pd(cy), lov = _mm256_set1_pd(lo), hiv = _mm256_set1_pd(hi);
    const __m256i strideAndOne = _mm256_set1_epi32(int((1u << 16) | std::uint32_t(srcStride)));
    const __m256i ahead = _mm256_set1_epi32(kRowsAhead), lastRow = _mm256_set1_epi32(sy1);
    const __m256i force = _mm256_set1_epi32(int(forceAlpha));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i r0 = _mm256_cvttpd_epi32(_mm256_min_pd(
            _mm256_max_pd(
                _mm256_add_pd(_mm256_loadu_pd(v0 + i), _mm256_mul_pd(_mm256_loadu_pd(dv + i), cyv)), lov),
            hiv));
        const __m128i r1 = _mm256_cvttpd_epi32(_mm256_min_pd(
            _mm256_max_pd(
                _mm256_add_pd(_mm256_loadu_pd(v0 + i + 4), _mm256_mul_pd(_mm256_loadu_pd(dv + i + 4), cyv)),
                lov),
            hiv));
        const __m256i rows = _mm256_inserti128_si256(_mm256_castsi128_si256(r0), r1, 1);
        const __m256i columns
            = _mm256_slli_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(u + i)), 16);
        const __m256i at = _mm256_madd_epi16(_mm256_or_si256(rows, columns), strideAndOne);
        alignas(32) std::int32_t below[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(below),
            _mm256_madd_epi16(
                _mm256_or_si256(_mm256_min_epi32(_mm256_add_epi32(rows, ahead), lastRow), columns),
                strideAndOne));
        const int first = _mm256_cvtsi256_si32(at), last = _mm256_extract_epi32(at, 7);
        __builtin_prefetch(srcBits + below[0]);
        __m256i p;
        // Offsets seven apart follow each other only when the columns do: columns may step by 0
        // and by 2 within the eight where the fold's scale passes 1.
        if (run[i] >= 8 && last - first == 7) {
            p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(srcBits + first));
        } else {
            __builtin_prefetch(srcBits + below[3]);
            __builtin_prefetch(srcBits + below[7]);
            p = _mm256_i32gather_epi32(reinterpret_cast<const int*>(srcBits), at, 4);
        }
        p = _mm256_or_si256(p, force);
        const __m256i colours = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(shade + i));
        putEight(p, colours, shade + i, factor + 4 * i, dst + i);
    }
    return i;
}
#endif

#if defined(TS_RASTER_AVX2)
// A row of one source row stepped through in fixed point (32.32) from `start` by `step`, eight
// pixels at a time, as drawRowSpan's four-pixel loop draws it: pixel i takes column
// (start + step · i) >> 32, all of them within [0, sx1], under one shade colour (eight copies in
// `shade`, its factor in `factor`, or none when `shade` is null) that keeps opaque pixels opaque.
// The eight come from one or two loads put in place by a permute where they lie within sixteen
// neighbouring source pixels (a page tilted toward the eye or away from it), else from a gather.
// Answers how many pixels it drew: a multiple of eight, the rest is the caller's.
__attribute__((target("avx2"))) int drawSteppedRowSpan8(const std::uint32_t* __restrict line,
    std::int64_t start, std::int64_t step, int sx1, const std::uint32_t* __restrict shade,
    const std::uint16_t* __restrict factor, std::uint32_t forceAlpha, std::uint32_t* __restrict dst, int n)
{
    const __m256i force = _mm256_set1_epi32(int(forceAlpha));
    const __m256i colours
        = shade ? _mm256_load_si256(reinterpret_cast<const __m256i*>(shade)) : _mm256_setzero_si256();
    const __m256i evens = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
    const __m256i seven = _mm256_set1_epi32(7);
    // Positions of pixels 0–3 and 4–7, moved on by eight steps each time.
    __m256i lo = _mm256_add_epi64(_mm256_set1_epi64x(start), _mm256_setr_epi64x(0, step, 2 * step, 3 * step));
    __m256i hi = _mm256_add_epi64(lo, _mm256_set1_epi64x(4 * step));
    const __m256i eight = _mm256_set1_epi64x(8 * step);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::int64_t at = start + step * i;
        const int first = int(at >> 32), last = int((at + 7 * step) >> 32);
        const __m256i columns
            = _mm256_permute2x128_si256(_mm256_permutevar8x32_epi32(_mm256_srli_epi64(lo, 32), evens),
                _mm256_permutevar8x32_epi32(_mm256_srli_epi64(hi, 32), evens), 0x20);
        lo = _mm256_add_epi64(lo, eight);
        hi = _mm256_add_epi64(hi, eight);
        __m256i p;
        const __m256i offsets = _mm256_sub_epi32(columns, _mm256_set1_epi32(first));
        if (last - first <= 7 && first + 7 <= sx1) {
            p = _mm256_permutevar8x32_epi32(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line + first)), offsets);
        } else if (last - first <= 15 && first + 15 <= sx1) {
            const __m256i near = _mm256_permutevar8x32_epi32(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line + first)), offsets);
            const __m256i far = _mm256_permutevar8x32_epi32(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line + first + 8)), offsets);
            p = _mm256_blendv_epi8(near, far, _mm256_cmpgt_epi32(offsets, seven));
        } else {
            p = _mm256_i32gather_epi32(reinterpret_cast<const int*>(line), columns, 4);
        }
        putEight(_mm256_or_si256(p, force), colours, shade, factor, dst + i);
    }
    return i;
}
#endif

// One target row [xa, xb] of a plane drawn through its column plan.
// `outAhead` is the target row kRowsAhead further down, or null past the last one.
void drawColumnPlanRow(const ColumnPlan& plan, std::uint32_t* out, const std::uint32_t* outAhead, int xa,
    int xb, double cy, const std::uint32_t* srcBits, std::ptrdiff_t srcStride, int sy0, int sy1,
    std::uint32_t forceAlpha)
{
    int n = xb - xa + 1;
    const std::size_t c = std::size_t(xa - plan.x0);
    const int* __restrict u = plan.u.data() + c;
    const int* __restrict run = plan.run.data() + c;
    const std::uint32_t* __restrict shade = plan.shade.data() + c;
    const std::uint16_t* __restrict factor = plan.factor.data() + 4 * c;
    std::uint32_t* __restrict dst = out + xa;
#if defined(__SSE2__)
    const __m128i force = _mm_set1_epi32(int(forceAlpha));
#endif
    if (plan.flat) {
        // Flat: the span reads runs of one source row, one to one (a layer just off the screen's
        // scale, like one pushed back a point in depth, skips or repeats a source pixel between runs).
        const int sv = int(std::clamp(plan.v0[c] + plan.dv[c] * cy, double(sy0), double(sy1)));
        const std::uint32_t* __restrict line = srcBits + std::ptrdiff_t(sv) * srcStride;
        // The hardware prefetcher stops at page edges, and a page half is about one source row:
        // every row would start with misses. Ask for a later row's source and target lines now.
        // (Hints only: they never fault and change no result.)
        const int ahead
            = int(std::clamp(plan.v0[c] + plan.dv[c] * (cy + kRowsAhead), double(sy0), double(sy1)));
        const std::uint32_t* aheadLine = srcBits + std::ptrdiff_t(ahead) * srcStride;
        for (int i = 0; i < n; i += 16) { // 16 pixels to a 64-byte cache line
            __builtin_prefetch(aheadLine + u[i]);
            if (outAhead)
                __builtin_prefetch(outAhead + xa + i, 1);
        }
        for (int i = 0; i < n;) {
            int len = std::min(run[i], n - i);
            const std::uint32_t* from = line + u[i];
#if defined(TS_RASTER_AVX2)
            if (len >= 8 && (!plan.shaded || plan.keepsOpaque) && hasAvx2()
                && !plainOnly.load(std::memory_order_relaxed)) {
                // The eight-pixel loop takes what it can; shadeSpan the rest of the run.
                const int done = drawRunSpan8(
                    from, plan.shaded ? shade + i : nullptr, factor + 4 * i, forceAlpha, dst + i, len);
                from += done;
                len -= done;
                i += done;
            }
#endif
#if defined(__SSE2__)
            const auto fetch4 = [&](int k) {
                return _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k)), force);
            };
#else
            const auto fetch4 = [](int) { return 0; };
#endif
            const auto fetch1 = [&](int k) { return from[k] | forceAlpha; };
            if (plan.shaded)
                shadeSpan(fetch4, fetch1, ColumnShades { shade + i, factor + 4 * i }, dst + i, len,
                    plan.keepsOpaque);
            else
                shadeSpan(fetch4, fetch1, NoShade {}, dst + i, len, true);
            i += len;
        }
        return;
    }
    // Under perspective the source row changes along the target row: each pixel's row comes from
    // its column's linear function of the target row, and the pixels are gathered four at a time.
    // Rows are walked downwards, so the source rows read sweep down too; a row crosses a few
    // hundred of them near the top and bottom of a steep fold, in an order the hardware prefetcher
    // cannot follow. The next rows down read the lines just below the ones read now, so each
    // gather asks for those (hints only: they never fault and change no result).
    const double* __restrict v0 = plan.v0.data() + c;
    const double* __restrict dv = plan.dv.data() + c;
    const double lo = double(sy0), hi = double(sy1);
    // Rows, columns and the stride fit in 15 bits with room to spare (every page does): the vector
    // loops work out offsets with 16-bit multiply-adds. Columns lie within the stride.
    const bool smallSource = srcStride < 32000 && sy1 < 32000;
#if defined(TS_RASTER_AVX2)
    if (smallSource && plan.keepsOpaque && hasAvx2() && !plainOnly.load(std::memory_order_relaxed)) {
        // The eight-pixel loop takes what it can; the four-pixel one below the rest.
        const int done = drawFoldSpan8(
            v0, dv, u, run, shade, factor, cy, lo, hi, srcBits, srcStride, sy1, forceAlpha, dst, n);
        v0 += done;
        dv += done;
        u += done;
        run += done;
        shade += done;
        factor += 4 * done;
        dst += done;
        n -= done;
    }
#endif
    const auto sourceRow = [&](int i) { return int(std::clamp(v0[i] + dv[i] * cy, lo, hi)); };
#if defined(__SSE2__)
    // Four pixels at a time: their source rows in the same double arithmetic as sourceRow(), two
    // to a register, and their offsets in the source (row · stride + column) in one 16-bit
    // multiply-add. Pixels whose offsets follow each other (one source row, neighbouring columns)
    // come in one load.
    const __m128d cyv = _mm_set1_pd(cy), lov = _mm_set1_pd(lo), hiv = _mm_set1_pd(hi);
    const __m128i strideAndOne = _mm_set1_epi32(int((1u << 16) | std::uint32_t(srcStride)));
    const __m128i ahead = _mm_set1_epi32(kRowsAhead), lastRow = _mm_set1_epi32(sy1);
    const auto rows2 = [&](int i) {
        const __m128d v = _mm_add_pd(_mm_loadu_pd(v0 + i), _mm_mul_pd(_mm_loadu_pd(dv + i), cyv));
        return _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(v, lov), hiv));
    };
    const auto fetch4 = [&](int i) {
        if (!smallSource)
            return _mm_or_si128(
                _mm_set_epi32(int(srcBits[std::ptrdiff_t(sourceRow(i + 3)) * srcStride + u[i + 3]]),
                    int(srcBits[std::ptrdiff_t(sourceRow(i + 2)) * srcStride + u[i + 2]]),
                    int(srcBits[std::ptrdiff_t(sourceRow(i + 1)) * srcStride + u[i + 1]]),
                    int(srcBits[std::ptrdiff_t(sourceRow(i)) * srcStride + u[i]])),
                force);
        const __m128i rows = _mm_unpacklo_epi64(rows2(i), rows2(i + 2));
        const __m128i columns = _mm_slli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i)), 16);
        alignas(16) std::int32_t at[4], below[4];
        _mm_store_si128(
            reinterpret_cast<__m128i*>(at), _mm_madd_epi16(_mm_or_si128(rows, columns), strideAndOne));
        // Rows and the last row are below 2^15, so a 16-bit minimum is the 32-bit one.
        const __m128i rowsBelow = _mm_min_epi16(_mm_add_epi32(rows, ahead), lastRow);
        _mm_store_si128(reinterpret_cast<__m128i*>(below),
            _mm_madd_epi16(_mm_or_si128(rowsBelow, columns), strideAndOne));
        __builtin_prefetch(srcBits + below[0]);
        // Neighbouring columns three apart in the source lie on one row.
        if (run[i] >= 4 && at[3] - at[0] == 3)
            return _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(srcBits + at[0])), force);
        __builtin_prefetch(srcBits + below[1]);
        __builtin_prefetch(srcBits + below[2]);
        __builtin_prefetch(srcBits + below[3]);
        return _mm_or_si128(
            _mm_set_epi32(int(srcBits[at[3]]), int(srcBits[at[2]]), int(srcBits[at[1]]), int(srcBits[at[0]])),
            force);
    };
#else
    const auto fetch4 = [](int) { return 0; };
#endif
    shadeSpan(
        fetch4, [&](int i) { return srcBits[std::ptrdiff_t(sourceRow(i)) * srcStride + u[i]] | forceAlpha; },
        ColumnShades { shade, factor }, dst, n, plan.keepsOpaque);
}

// One target row of a plane whose source row and shade do not change along a target row: one lying
// flat with its shade down the page, or one turned about the horizontal axis. The source column
// steps evenly along the row from `uStart` (at the first pixel's centre) by `uStep`.
void drawRowSpan(std::uint32_t* dst, int n, double uStart, double uStep, const std::uint32_t* line, int sx0,
    int sx1, std::uint32_t forceAlpha, std::uint32_t shadeColour)
{
    const SpanShade shade(shadeColour);
    const bool keepsOpaque = (over(shadeColour, 0xffffffffu) >> 24) == 255;
    const auto spanUnder = [&](const auto& fetch4, const auto& fetch1) {
        if (shadeColour != 0)
            shadeSpan(fetch4, fetch1, shade, dst, n, keepsOpaque);
        else
            shadeSpan(fetch4, fetch1, NoShade {}, dst, n, true);
    };
    // Fixed point (32.32) steps: exact to far below a pixel over any row.
    auto start = std::int64_t(std::floor(uStart * 4294967296.0));
    const auto step = std::int64_t(uStep * 4294967296.0);
    int first = int(std::floor(uStart));
    bool straight = uStep == 1;
    if (!straight && n > 0 && !plainOnly.load(std::memory_order_relaxed)) {
        // A page resting a hair off flat steps by all but exactly one source pixel a pixel. The
        // steps' lead over a straight run from its first column grows evenly along the row: when
        // it stays under a pixel at both ends it does everywhere, and every step lands where the
        // straight run would.
        first = int(start >> 32);
        straight = ((start + step * (n - 1)) >> 32) == std::int64_t(first) + n - 1;
    }
    if (straight && first >= sx0 && first + n - 1 <= sx1) {
        // One to one: a straight run of the source row.
        const std::uint32_t* from = line + first;
#if defined(TS_RASTER_AVX2)
        if ((shadeColour == 0 || keepsOpaque) && hasAvx2() && !plainOnly.load(std::memory_order_relaxed)) {
            // The eight-pixel loop takes what it can; shadeSpan the rest of the run.
            alignas(32) std::array<std::uint32_t, 8> colours;
            alignas(32) std::array<std::uint16_t, 32> factors;
            colours.fill(shadeColour);
            factors.fill(std::uint16_t(256 - ((shadeColour >> 24) + (shadeColour >> 31))));
            const int done = drawRunSpan8<true>(
                from, shadeColour ? colours.data() : nullptr, factors.data(), forceAlpha, dst, n);
            from += done;
            dst += done;
            n -= done;
        }
#endif
#if defined(__SSE2__)
        const __m128i force = _mm_set1_epi32(int(forceAlpha));
        const auto fetch4 = [&](int i) {
            return _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)), force);
        };
#else
        const auto fetch4 = [](int) { return 0; };
#endif
        spanUnder(fetch4, [&](int i) { return from[i] | forceAlpha; });
        return;
    }
    const auto column = [&](int i) { return std::clamp(int((start + step * i) >> 32), sx0, sx1); };
#if defined(__SSE2__)
    const __m128i force = _mm_set1_epi32(int(forceAlpha));
    // The columns only ever grow along the row: when its first and last lie inside the source, so
    // do all, and none needs clamping.
    const bool inside = n > 0 && step >= 0 && (start >> 32) >= sx0 && ((start + step * (n - 1)) >> 32) <= sx1;
    if (inside && step == std::int64_t(1) << 31) {
        // Twice over (a phone's pictures at the screen's double density): every four pixels, which
        // start on a multiple of four, take two or three neighbouring source pixels in one of two
        // patterns, the same along the row (a, a, b, b when the first falls in the left half of its
        // source pixel, else a, b, b, c).
        const bool leftHalf = (start & 0xffffffff) < (std::int64_t(1) << 31);
        const auto fetch4 = [&](int i) {
            const std::uint32_t* from = line + ((start + step * i) >> 32);
            if (leftHalf) {
                const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from));
                return _mm_or_si128(_mm_unpacklo_epi32(two, two), force);
            }
            const __m128i three = _mm_unpacklo_epi64(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from)), _mm_cvtsi32_si128(int(from[2])));
            return _mm_or_si128(_mm_shuffle_epi32(three, _MM_SHUFFLE(2, 1, 1, 0)), force);
        };
        spanUnder(fetch4, [&](int i) { return line[column(i)] | forceAlpha; });
        return;
    }
#if defined(TS_RASTER_AVX2)
    if (inside && (shadeColour == 0 || keepsOpaque) && hasAvx2()
        && !plainOnly.load(std::memory_order_relaxed)) {
        // The eight-pixel loop takes what it can; the four-pixel one below the rest.
        alignas(32) std::array<std::uint32_t, 8> colours;
        alignas(32) std::array<std::uint16_t, 32> factors;
        colours.fill(shadeColour);
        factors.fill(std::uint16_t(256 - ((shadeColour >> 24) + (shadeColour >> 31))));
        const int done = drawSteppedRowSpan8(line, start, step, sx1, shadeColour ? colours.data() : nullptr,
            factors.data(), forceAlpha, dst, n);
        start += step * done;
        dst += done;
        n -= done;
    }
#endif
    const auto fetch4 = [&](int i) {
        if (inside) {
            const std::int64_t at = start + step * i;
            return _mm_or_si128(
                _mm_set_epi32(int(line[(at + 3 * step) >> 32]), int(line[(at + 2 * step) >> 32]),
                    int(line[(at + step) >> 32]), int(line[at >> 32])),
                force);
        }
        return _mm_or_si128(_mm_set_epi32(int(line[column(i + 3)]), int(line[column(i + 2)]),
                                int(line[column(i + 1)]), int(line[column(i)])),
            force);
    };
#else
    const auto fetch4 = [](int) { return 0; };
#endif
    spanUnder(fetch4, [&](int i) { return line[column(i)] | forceAlpha; });
}

} // namespace

void setPlainRasterizingForTesting(bool plain)
{
    plainOnly.store(plain);
}

// The pixels of row y (centres at y + 0.5) that a quad covers, [xa, xb]; false when none.
bool planeRowSpan(const PlaneQuad& quad, double cy, int& xa, int& xb)
{
    if (quad[0].y() == quad[1].y() && quad[2].y() == quad[3].y() && quad[0].x() == quad[3].x()
        && quad[1].x() == quad[2].x()) {
        // Square on the grid (a page lying flat, a cover): only its upright edges cross a row, and
        // where they are does not change down the page. The same answer as the walk round below.
        const double top = std::min(quad[0].y(), quad[2].y()), bottom = std::max(quad[0].y(), quad[2].y());
        if (!(top <= cy && cy < bottom))
            return false;
        xa = int(std::ceil(std::min(quad[0].x(), quad[1].x()) - 0.5));
        xb = int(std::ceil(std::max(quad[0].x(), quad[1].x()) - 0.5)) - 1;
        return xa <= xb;
    }
    double left = 1e30, right = -1e30;
    for (int i = 0; i < 4; ++i) {
        const QPointF a = quad[std::size_t(i)], b = quad[std::size_t((i + 1) % 4)];
        if ((a.y() <= cy && b.y() > cy) || (b.y() <= cy && a.y() > cy)) {
            const double x = a.x() + (cy - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    if (left > right)
        return false;
    xa = int(std::ceil(left - 0.5));
    xb = int(std::ceil(right - 0.5)) - 1;
    return xa <= xb;
}

std::optional<PlaneQuad> planeQuad(
    const QImage& target, const QImage& source, const QRect& sourceRect, const QTransform& m)
{
    if (target.format() != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    if (source.format() != QImage::Format_ARGB32_Premultiplied && source.format() != QImage::Format_RGB32)
        return std::nullopt;
    const QRect src = sourceRect.intersected(source.rect());
    if (src.isEmpty() || !m.isInvertible())
        return std::nullopt;
    // The quad's corners on the target; all must lie in front of the eye.
    PlaneQuad corners;
    const QPointF sc[4] = { QPointF(src.left(), src.top()), QPointF(src.right() + 1, src.top()),
        QPointF(src.right() + 1, src.bottom() + 1), QPointF(src.left(), src.bottom() + 1) };
    for (std::size_t i = 0; i < 4; ++i) {
        const double w = m.m13() * sc[i].x() + m.m23() * sc[i].y() + m.m33();
        if (w <= 1e-6)
            return std::nullopt;
        corners[i] = m.map(sc[i]);
    }
    return corners;
}

QTransform nearAffineAsAffine(const QTransform& m, const QRect& src)
{
    if (m.type() != QTransform::TxProject)
        return m;
    double wMin = std::numeric_limits<double>::max(), wMax = -wMin, wSum = 0;
    for (const QPointF& c : { QPointF(src.left(), src.top()), QPointF(src.right() + 1, src.top()),
             QPointF(src.right() + 1, src.bottom() + 1), QPointF(src.left(), src.bottom() + 1) }) {
        const double w = m.m13() * c.x() + m.m23() * c.y() + m.m33();
        wMin = std::min(wMin, w);
        wMax = std::max(wMax, w);
        wSum += w;
    }
    if (wMin <= 0 || (wMax - wMin) / wMin > kNearAffineDepthRatio)
        return m;
    const double w = wSum / 4;
    // The slant that the tilt leaves in rows and columns is as small: drop it too, so that rows of
    // the source land on rows of the target.
    const double m12 = std::fabs(m.m12() / w) * src.width() < 0.25 ? 0 : m.m12() / w;
    const double m21 = std::fabs(m.m21() / w) * src.height() < 0.25 ? 0 : m.m21() / w;
    return QTransform(m.m11() / w, m12, 0, m21, m.m22() / w, 0, m.m31() / w, m.m32() / w, 1);
}

bool drawPlane(QImage& target, const QRect& clip, const QImage& source, const QRect& sourceRect,
    const QTransform& projective, float opacity, const std::optional<PlaneShade>& shade,
    const std::vector<PlaneQuad>& covered, RasterPass* pass)
{
    // A plane tilted by a hair (a page resting a few thousandths of a degree off flat) is drawn
    // as the flat plane it all but is: the fast paths serve it, and no pixel moves by more than
    // a quarter.
    const QTransform m = nearAffineAsAffine(projective, sourceRect.intersected(source.rect()));
    if (target.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (source.format() != QImage::Format_ARGB32_Premultiplied && source.format() != QImage::Format_RGB32)
        return false;
    const QRect src = sourceRect.intersected(source.rect());
    if (src.isEmpty() || opacity <= 0)
        return true;
    bool invertible = false;
    const QTransform inv = m.inverted(&invertible);
    if (!invertible)
        return false;
    const std::optional<PlaneQuad> quad = planeQuad(target, source, src, m);
    if (!quad)
        return false;
    const PlaneQuad& corners = *quad;
    const QRect area = clip.intersected(target.rect());
    double minY = corners[0].y(), maxY = minY;
    for (const QPointF& c : corners) {
        minY = std::min(minY, c.y());
        maxY = std::max(maxY, c.y());
    }
    const int y0 = std::max(area.top(), int(std::floor(minY)));
    const int y1 = std::min(area.bottom(), int(std::ceil(maxY)));
    const std::uint32_t alphaScale = std::uint32_t(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 256));
    const bool opaqueSource = source.format() == QImage::Format_RGB32 || !source.hasAlphaChannel();
    const int sx0 = src.left(), sx1 = src.right(), sy0 = src.top(), sy1 = src.bottom();
    const auto* srcBits = reinterpret_cast<const std::uint32_t*>(source.constBits());
    const std::ptrdiff_t srcStride = source.bytesPerLine() / 4;
    const std::uint32_t forceAlpha = source.format() == QImage::Format_RGB32 ? 0xff000000u : 0;
    const bool affine = inv.m13() == 0 && inv.m23() == 0;
    double minX = corners[0].x(), maxX = minX;
    for (const QPointF& c : corners) {
        minX = std::min(minX, c.x());
        maxX = std::max(maxX, c.x());
    }
    // What the rows read, kept with them: a pass may draw them after this call returns.
    struct Kept {
        QImage source;
        std::optional<ColumnPlan> plan;
        std::optional<PlaneShade> shade;
        std::vector<PlaneQuad> covered;
        PlaneQuad corners;
    };
    const auto held = std::make_shared<Kept>(Kept { source,
        alphaScale == 256 ? columnPlan(inv, std::max(area.left(), int(std::floor(minX))),
            std::min(area.right(), int(std::ceil(maxX))), sx0, sx1, affine, shade)
                          : std::nullopt,
        shade, covered, corners });
    const std::optional<ColumnPlan>& plan = held->plan;
    // Planes whose source row and shade stay the same along a target row (the page halves of a
    // turn about the horizontal axis, and flat ones shaded down the page) are drawn row by row
    // from one source row under one shade colour.
    const bool rowPlan
        = alphaScale == 256 && inv.m13() == 0 && inv.m12() == 0 && (!shade || shade->tu == 0) && !plan;
    // Taken once here: bits() may detach, which must not happen on the workers.
    uchar* const targetBits = target.bits();
    const std::ptrdiff_t targetStride = target.bytesPerLine();
    const int targetHeight = target.height();
    // Pixels [xa, xb] of row y.
    const auto drawSpan = [=](int y, int xa, int xb) {
        const std::optional<ColumnPlan>& plan = held->plan;
        const std::optional<PlaneShade>& shade = held->shade;
        const double cy = y + 0.5;
        auto* out = reinterpret_cast<std::uint32_t*>(targetBits + std::ptrdiff_t(y) * targetStride);
        if (plan && xa >= plan->x0 && xb - plan->x0 < int(plan->u.size())) {
            const std::uint32_t* outAhead
                = y + kRowsAhead < targetHeight ? out + kRowsAhead * targetStride / 4 : nullptr;
            drawColumnPlanRow(*plan, out, outAhead, xa, xb, cy, srcBits, srcStride, sy0, sy1, forceAlpha);
            return;
        }
        // Source coordinates at the span's first pixel centre and their steps along the row.
        double u = inv.m11() * (xa + 0.5) + inv.m21() * cy + inv.m31();
        double v = inv.m12() * (xa + 0.5) + inv.m22() * cy + inv.m32();
        double w = inv.m13() * (xa + 0.5) + inv.m23() * cy + inv.m33();
        const double du = inv.m11(), dv = inv.m12(), dw = inv.m13();
        if (affine && !shade && alphaScale == 256 && opaqueSource && du == inv.m33() && dv == 0) {
            // One source pixel per target pixel along the row: a straight copy.
            const int su = std::clamp(int(u / inv.m33()), sx0, sx1);
            const int sv = std::clamp(int(v / inv.m33()), sy0, sy1);
            const int count = std::min(xb - xa + 1, sx1 - su + 1);
            const std::uint32_t* from = srcBits + sv * srcStride + su;
            if (forceAlpha) {
                for (int i = 0; i < count; ++i)
                    out[xa + i] = from[i] | forceAlpha;
            } else {
                std::memcpy(out + xa, from, std::size_t(count) * 4);
            }
            if (count == xb - xa + 1)
                return;
        }
        const int n = xb - xa + 1;
        std::uint32_t* row = out + xa;
        if (rowPlan && w > 1e-9) {
            const double sourceRow = (inv.m22() * cy + inv.m32()) / w;
            std::uint32_t colour = 0;
            if (shade) {
                const double t = shade->t0 + shade->tv * sourceRow;
                colour = shade->colors[std::size_t(std::clamp(int(std::floor(t * 255 + 0.5)), 0, 255))];
            }
            drawRowSpan(row, n, u / w, du / w,
                srcBits + std::ptrdiff_t(std::clamp(sourceRow, double(sy0), double(sy1))) * srcStride, sx0,
                sx1, forceAlpha, colour);
            return;
        }
        if (affine) {
            // Fixed point (16.16) steps along the row: no division per pixel.
            const double k = 1.0 / inv.m33();
            const double uStart = u * k, vStart = v * k, uStep = du * k, vStep = dv * k;
            std::int64_t uf = std::int64_t(uStart * 65536), vf = std::int64_t(vStart * 65536);
            const std::int64_t duf = std::int64_t(uStep * 65536), dvf = std::int64_t(vStep * 65536);
            std::int64_t tf = 0, dtf = 0;
            if (shade) {
                tf = std::int64_t(
                    (shade->t0 + shade->tu * uStart + shade->tv * vStart) * 255 * 65536 + 32768);
                dtf = std::int64_t((shade->tu * uStep + shade->tv * vStep) * 255 * 65536);
            }
            std::uint32_t* __restrict dstRow = row;
            const std::uint32_t* __restrict pixels = srcBits;
            const QRgb* __restrict colors = shade ? shade->colors.data() : nullptr;
            if (dvf == 0 && duf > 0) {
                // Rows of the source map to rows of the target (flat or turned about the vertical
                // axis only): one source row, clamped once.
                const std::uint32_t* __restrict line
                    = pixels + std::ptrdiff_t(std::clamp(int(vf >> 16), sy0, sy1)) * srcStride;
                const std::int64_t ufEnd = uf + duf * (n - 1), tfEnd = tf + dtf * (n - 1);
                if (alphaScale == 256 && (uf >> 16) >= sx0 && (ufEnd >> 16) <= sx1
                    && (!colors || (std::min(tf, tfEnd) >= 0 && (std::max(tf, tfEnd) >> 16) <= 255))) {
                    // The whole span samples inside the source and the shade table: no clamping.
                    for (int i = 0; i < n; ++i, uf += duf, tf += dtf) {
                        std::uint32_t p = line[uf >> 16] | forceAlpha;
                        if (colors)
                            p = over(colors[tf >> 16], p);
                        dstRow[i] = (p >> 24) == 255 ? p : over(p, dstRow[i]);
                    }
                    return;
                }
                for (int i = 0; i < n; ++i, uf += duf, tf += dtf) {
                    const int su = std::clamp(int(uf >> 16), sx0, sx1);
                    std::uint32_t p = line[su] | forceAlpha;
                    if (colors)
                        p = over(colors[std::clamp(int(tf >> 16), 0, 255)], p);
                    if (alphaScale < 256)
                        p = scalePixel(p, alphaScale);
                    dstRow[i] = over(p, dstRow[i]);
                }
                return;
            }
            for (int i = 0; i < n; ++i, uf += duf, vf += dvf, tf += dtf) {
                const int su = std::clamp(int(uf >> 16), sx0, sx1);
                const int sv = std::clamp(int(vf >> 16), sy0, sy1);
                std::uint32_t p = pixels[std::ptrdiff_t(sv) * srcStride + su] | forceAlpha;
                if (colors)
                    p = over(colors[std::clamp(int(tf >> 16), 0, 255)], p);
                if (alphaScale < 256)
                    p = scalePixel(p, alphaScale);
                dstRow[i] = over(p, dstRow[i]);
            }
            return;
        }
        {
            // A row is a straight segment in the source too: when both ends sample inside the
            // source and the shade table, every pixel between them does.
            const double wEnd = w + dw * (n - 1);
            const double uA = u / w, vA = v / w, uB = (u + du * (n - 1)) / wEnd,
                         vB = (v + dv * (n - 1)) / wEnd;
            // A small margin keeps rounding in the steps below from reaching past the edges.
            constexpr double kMargin = 1e-3;
            bool inside = std::min(uA, uB) >= sx0 + kMargin && std::max(uA, uB) < sx1 + 1 - kMargin
                && std::min(vA, vB) >= sy0 + kMargin && std::max(vA, vB) < sy1 + 1 - kMargin
                && alphaScale == 256;
            float t0 = 0, tu = 0, tv = 0;
            if (inside && shade) {
                t0 = float(shade->t0 * 255 + 0.5);
                tu = float(shade->tu * 255);
                tv = float(shade->tv * 255);
                const double tA = t0 + tu * uA + tv * vA, tB = t0 + tu * uB + tv * vB;
                inside = std::min(tA, tB) >= kMargin && std::max(tA, tB) < 256 - kMargin;
            }
            if (inside) {
                const std::uint32_t* __restrict pixels = srcBits;
                std::uint32_t* __restrict dstRow = row;
                const QRgb* __restrict colors = shade ? shade->colors.data() : nullptr;
                // Exact source positions every few pixels and straight steps between them: the
                // perspective bends a row by far less than a pixel over such a run.
                constexpr int kRun = 16;
                double su0 = uA, sv0 = vA;
                for (int i0 = 0; i0 < n; i0 += kRun) {
                    const int len = std::min(kRun, n - i0);
                    const int last = i0 + len; // the exact position at the run's end (one past it)
                    const double pw1 = w + dw * last;
                    const double su1 = (u + du * last) / pw1, sv1 = (v + dv * last) / pw1;
                    std::int64_t uf = std::int64_t(su0 * 65536), vf = std::int64_t(sv0 * 65536);
                    const std::int64_t duf = std::int64_t((su1 - su0) * 65536 / len);
                    const std::int64_t dvf = std::int64_t((sv1 - sv0) * 65536 / len);
                    // The shade is linear in the source position, so it steps straight too.
                    const double ta = t0 + double(tu) * su0 + double(tv) * sv0;
                    const double tb = t0 + double(tu) * su1 + double(tv) * sv1;
                    std::int64_t tf = std::int64_t(ta * 65536);
                    const std::int64_t dtf = std::int64_t((tb - ta) * 65536 / len);
                    for (int i = i0; i < last; ++i, uf += duf, vf += dvf, tf += dtf) {
                        // Straight steps may stray a hair from the exact curve: keep them inside.
                        const int x = std::clamp(int(uf >> 16), sx0, sx1),
                                  y = std::clamp(int(vf >> 16), sy0, sy1);
                        std::uint32_t p = pixels[std::ptrdiff_t(y) * srcStride + x] | forceAlpha;
                        if (colors)
                            p = over(colors[std::clamp(int(tf >> 16), 0, 255)], p);
                        dstRow[i] = (p >> 24) == 255 ? p : over(p, dstRow[i]);
                    }
                    su0 = su1;
                    sv0 = sv1;
                }
                return;
            }
        }
        for (int i = 0; i < n; ++i, u += du, v += dv, w += dw) {
            const float iw = 1.0f / float(w);
            const float fu = float(u) * iw, fv = float(v) * iw;
            const int su = std::clamp(int(fu), sx0, sx1);
            const int sv = std::clamp(int(fv), sy0, sy1);
            std::uint32_t p = srcBits[sv * srcStride + su] | forceAlpha;
            if (shade) {
                const float t = float(shade->t0) + float(shade->tu) * fu + float(shade->tv) * fv;
                p = over(shade->colors[std::size_t(std::clamp(int(t * 255 + 0.5f), 0, 255))], p);
            }
            if (alphaScale < 256)
                p = scalePixel(p, alphaScale);
            row[i] = over(p, row[i]);
        }
    };
    const auto drawRow = [=](int y) {
        const PlaneQuad& corners = held->corners;
        const std::vector<PlaneQuad>& covered = held->covered;
        // The quad's span on this row, less what an opaque plane drawn later covers there.
        int xa = 0, xb = 0;
        if (!planeRowSpan(corners, y + 0.5, xa, xb))
            return;
        std::array<std::pair<int, int>, 8> spans;
        std::size_t count = 0;
        spans[count++] = { std::max(xa, area.left()), std::min(xb, area.right()) };
        for (const PlaneQuad& cover : covered) {
            int ca = 0, cb = 0;
            if (!planeRowSpan(cover, y + 0.5, ca, cb))
                continue;
            std::array<std::pair<int, int>, 8> left;
            std::size_t kept = 0;
            for (std::size_t i = 0; i < count; ++i) {
                const auto [a, b] = spans[i];
                if (cb < a || ca > b) {
                    left[kept++] = { a, b };
                    continue;
                }
                if (a < ca && kept < left.size())
                    left[kept++] = { a, ca - 1 };
                if (cb < b && kept < left.size())
                    left[kept++] = { cb + 1, b };
            }
            if (kept == left.size())
                break; // too many pieces to track: drawing the rest in full is still correct
            spans = left;
            count = kept;
        }
        for (std::size_t i = 0; i < count; ++i)
            if (spans[i].first <= spans[i].second)
                drawSpan(y, spans[i].first, spans[i].second);
    };
    const int planeWidth = int(std::min(double(area.width()), std::ceil(maxX) - std::floor(minX) + 1));
    RasterPass::add(pass, y0, y1, planeWidth, drawRow);
    return true;
}

bool fillRect(QImage& target, const QRect& rect, QRgb colour, RasterPass* pass)
{
    if (target.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QRect area = rect.intersected(target.rect());
    if (area.isEmpty())
        return true;
    // Taken once here: bits() may detach, which must not happen on the workers.
    uchar* const bits = target.bits();
    const std::ptrdiff_t stride = target.bytesPerLine();
    RasterPass::add(pass, area.top(), area.bottom(), area.width(), [=](int y) {
        std::fill_n(reinterpret_cast<std::uint32_t*>(bits + std::ptrdiff_t(y) * stride) + area.left(),
            area.width(), std::uint32_t(colour));
    });
    return true;
}

bool fillRect(
    QImage& target, const QRect& rect, QRgb colour, const std::vector<PlaneQuad>& covered, RasterPass* pass)
{
    if (covered.empty())
        return fillRect(target, rect, colour, pass);
    if (target.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QRect area = rect.intersected(target.rect());
    if (area.isEmpty())
        return true;
    uchar* const bits = target.bits();
    const std::ptrdiff_t stride = target.bytesPerLine();
    RasterPass::add(pass, area.top(), area.bottom(), area.width(), [=](int y) {
        auto* const row = reinterpret_cast<std::uint32_t*>(bits + std::ptrdiff_t(y) * stride);
        // The covered spans of this row, in order; the gaps between them are filled.
        thread_local std::vector<std::pair<int, int>> spans;
        spans.clear();
        for (const PlaneQuad& quad : covered) {
            int a = 0, b = 0;
            if (planeRowSpan(quad, y + 0.5, a, b) && b >= area.left() && a <= area.right())
                spans.emplace_back(std::max(a, area.left()), std::min(b, area.right()));
        }
        std::sort(spans.begin(), spans.end());
        int x = area.left();
        for (const auto& [a, b] : spans) {
            if (a > x)
                std::fill_n(row + x, a - x, std::uint32_t(colour));
            x = std::max(x, b + 1);
        }
        if (x <= area.right())
            std::fill_n(row + x, area.right() + 1 - x, std::uint32_t(colour));
    });
    return true;
}

bool copyImage(QImage& target, const QImage& source, RasterPass* pass)
{
    if (target.format() != QImage::Format_ARGB32_Premultiplied || source.format() != target.format()
        || source.size() != target.size())
        return false;
    if (target.isNull())
        return true;
    uchar* const bits = target.bits();
    const std::ptrdiff_t stride = target.bytesPerLine();
    const uchar* const from = source.constBits();
    const std::ptrdiff_t fromStride = source.bytesPerLine();
    const std::size_t rowBytes = std::size_t(target.width()) * sizeof(std::uint32_t);
    // The source is kept with the rows: a pass may copy them later.
    RasterPass::add(pass, 0, target.height() - 1, target.width(), [=, keep = source](int y) {
        std::memcpy(bits + std::ptrdiff_t(y) * stride, from + std::ptrdiff_t(y) * fromStride, rowBytes);
    });
    return true;
}

namespace {

// A picture's row laid one to one over a row of the target, with the painter's arithmetic.
void laySpan(const std::uint32_t* src, std::uint32_t* dst, int n)
{
    int i = 0;
    // The pixel-by-pixel loop below is the reference the wider ones match.
    const int wide = plainOnly.load(std::memory_order_relaxed) ? 0 : n;
#if defined(TS_RASTER_AVX2)
    if (hasAvx2())
        i = blendSpan8(src, dst, wide);
#endif
#if defined(__SSE2__)
    // Four pixels at a time: a photograph's opaque ones are copied, the clear gaps around a
    // shape left alone, and the rest (a shade, soft edges) blended together.
    for (; i + 4 <= wide; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (allOpaque(four)) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), four);
            continue;
        }
        if (allClear(four))
            continue;
        auto* const at = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(at, overPainterWay4(four, _mm_loadu_si128(at)));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t p = src[i];
        if (p >= 0xff000000u)
            dst[i] = p;
        else if (p != 0)
            dst[i] = p + byteMul(dst[i], 255 - (p >> 24));
    }
}

// One premultiplied colour laid over a row of the target, as laySpan lays a row of that colour.
void layColourSpan(std::uint32_t colour, std::uint32_t* dst, int n)
{
    if (colour == 0 || n <= 0)
        return;
    if (colour >= 0xff000000u) {
        std::fill_n(dst, n, colour);
        return;
    }
    int i = 0;
#if defined(TS_RASTER_AVX2)
    if (hasAvx2() && !plainOnly.load(std::memory_order_relaxed))
        i = blendColourSpan8(colour, dst, n);
#endif
    const std::uint32_t inverse = 255 - qAlpha(colour);
    for (; i < n; ++i)
        dst[i] = colour + byteMul(dst[i], inverse);
}

// The colour each row of `image` has between its first and last columns, where every row is one
// colour there: a gradient stretched across a picture, whose filtered edge columns differ. None
// for other pictures. A picture kept for frame after frame is looked at once.
std::shared_ptr<const std::vector<std::uint32_t>> rowColours(const QImage& image)
{
    // Too narrow for a run of one colour to pay for looking.
    if (image.width() < 16)
        return nullptr;
    // Each new page brings a few bitmaps of its own (labels): room for many pages' worth.
    static KeptByPicture<std::shared_ptr<const std::vector<std::uint32_t>>> known(1024);
    return known.get(image, [&image]() -> std::shared_ptr<const std::vector<std::uint32_t>> {
        const int width = image.width(), height = image.height();
        const auto rowColour = [&](int y) -> std::optional<std::uint32_t> {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
            const std::uint32_t colour = row[1];
            if (std::any_of(row + 2, row + width - 1, [colour](std::uint32_t p) { return p != colour; }))
                return std::nullopt;
            return colour;
        };
        // The middle row first: a picture of a page or a photograph differs along it within a few
        // pixels, where its top rows may be all margin.
        if (height == 0 || !rowColour(height / 2))
            return nullptr;
        auto colours = std::make_shared<std::vector<std::uint32_t>>();
        colours->reserve(std::size_t(height));
        for (int y = 0; y < height; ++y) {
            const std::optional<std::uint32_t> colour = rowColour(y);
            if (!colour)
                return nullptr;
            colours->push_back(*colour);
        }
        return colours;
    });
}

} // namespace

bool blendImage(QImage& target, const QRect& clip, const QImage& image, QPoint at, RasterPass* pass)
{
    if (target.format() != QImage::Format_ARGB32_Premultiplied
        || image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QRect area = QRect(at, image.size()).intersected(clip).intersected(target.rect());
    if (area.isEmpty())
        return true;
    uchar* const bits = target.bits();
    const std::ptrdiff_t stride = target.bytesPerLine();
    const uchar* const from = image.constBits();
    const std::ptrdiff_t fromStride = image.bytesPerLine();
    // A row of one colour is laid as that colour, with no picture to read or to test.
    const std::shared_ptr<const std::vector<std::uint32_t>> colours = rowColours(image);
    // The picture's columns the rows cover, and the inside ones that are one colour along a row.
    const int first = area.left() - at.x(), n = area.width();
    const int insideFrom = std::max(first, 1), insideTo = std::min(first + n, image.width() - 1);
    // The image is kept with the rows: a pass may lay them over the target later.
    RasterPass::add(pass, area.top(), area.bottom(), n, [=, keep = image](int y) {
        const auto* src
            = reinterpret_cast<const std::uint32_t*>(from + std::ptrdiff_t(y - at.y()) * fromStride) + first;
        auto* dst = reinterpret_cast<std::uint32_t*>(bits + std::ptrdiff_t(y) * stride) + area.left();
        if (!colours) {
            laySpan(src, dst, n);
            return;
        }
        const int a = insideFrom - first, b = insideTo - first;
        laySpan(src, dst, a);
        layColourSpan((*colours)[std::size_t(y - at.y())], dst + a, b - a);
        laySpan(src + b, dst + b, n - b);
    });
    return true;
}

bool blendColour(QImage& target, const QRect& rect, QRgb colour, RasterPass* pass)
{
    if (qAlpha(colour) == 255)
        return fillRect(target, rect, colour, pass);
    if (target.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QRect area = rect.intersected(target.rect());
    if (area.isEmpty() || colour == 0)
        return true;
    uchar* const bits = target.bits();
    const std::ptrdiff_t stride = target.bytesPerLine();
    RasterPass::add(pass, area.top(), area.bottom(), area.width(), [=](int y) {
        layColourSpan(colour,
            reinterpret_cast<std::uint32_t*>(bits + std::ptrdiff_t(y) * stride) + area.left(), area.width());
    });
    return true;
}

} // namespace platform
