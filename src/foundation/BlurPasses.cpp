#include "foundation/BlurPasses.h"

#include "foundation/SharedOperationQueues.h"
#include "platform/base/OperationQueue.h"

#include <QtGui/QColorSpace>

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Both directions run the same kind of pass: a running sum per byte, moved down one row at a time,
// rows in memory order, 16 bytes a step. The rows are transposed a band at a time, so that their
// passes too walk down rows, through two scratch buffers that stay in the cache. The columns are
// worked in blocks of whole cache lines, their three passes pipelined so that each image row is read
// and written once. Only a band's or block's first read and last write touch the image.

namespace {

std::atomic<int> threadLimit { 0 };

// Images smaller than this are blurred on the calling thread: handing work to others costs more.
constexpr std::int64_t kSplitPixels = 256 * 256;
// Bytes of a transposed row: one cache line, 16 pixels, one from each row of a band.
constexpr int kLaneBytes = 64;
// Rows transposed together for the passes along the rows: one pixel of each fills a lane.
constexpr int kBandRows = kLaneBytes / 4;
// Image rows fetched ahead of the one a column block's box takes in: a block's rows lie a whole
// image row apart, and the hardware does not fetch ahead across pages.
constexpr int kAhead = 8;

int threadsFor(const QImage& image)
{
    if (std::int64_t(image.width()) * image.height() < kSplitPixels)
        return 1;
    const int limit = threadLimit.load(std::memory_order_relaxed);
    // As many as the CPU queue runs at once (the processor count), the calling thread among them.
    const int width = cpuOperationQueue()->maxConcurrentOperationCount();
    const int queueWidth = width > 0 ? width : int(std::max(1U, std::thread::hardware_concurrency()));
    return std::clamp(limit > 0 ? std::min(limit, queueWidth) : queueWidth, 1, 16);
}

struct FreeDeleter {
    void operator()(std::uint8_t* p) const { std::free(p); }
};
using Scratch = std::unique_ptr<std::uint8_t, FreeDeleter>;

Scratch allocateScratch(std::size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    // Cache-line aligned, so that a lane is one line; not cleared, since every byte is written
    // before it is read.
    auto* memory = static_cast<std::uint8_t*>(std::aligned_alloc(64, (bytes + 63) / 64 * 64));
    if (!memory)
        throw std::bad_alloc();
    return Scratch(memory);
}

using TaskBody = std::function<void(int task, std::uint8_t* scratch)>;

// Runs body(0 … count − 1) over up to `threads` threads: the caller and operations on the CPU
// queue take tasks from one counter. Each thread that takes a task allocates its scratch once. The
// caller waits only for tasks that were taken, so an operation that starts late (the queue busy or
// held back) finds nothing left and the call never waits on the queue itself.
void forEachTask(int count, int threads, std::size_t scratchBytes, const TaskBody& body)
{
    threads = std::min(threads, count);
    if (threads <= 1) {
        const Scratch scratch = allocateScratch(scratchBytes);
        for (int i = 0; i < count; ++i)
            body(i, scratch.get());
        return;
    }
    struct Shared {
        std::atomic<int> next { 0 };
        int done = 0;
        int count = 0;
        std::size_t scratchBytes = 0;
        std::mutex mutex;
        std::condition_variable finished;
        const TaskBody* body = nullptr;
    };
    auto shared = std::make_shared<Shared>();
    shared->count = count;
    shared->scratchBytes = scratchBytes;
    shared->body = &body;
    const auto work = [shared] {
        int finishedHere = 0;
        Scratch scratch;
        for (int i; (i = shared->next.fetch_add(1)) < shared->count; ++finishedHere) {
            if (!scratch)
                scratch = allocateScratch(shared->scratchBytes);
            (*shared->body)(i, scratch.get());
        }
        if (finishedHere == 0)
            return;
        std::lock_guard lock(shared->mutex);
        shared->done += finishedHere;
        if (shared->done == shared->count)
            shared->finished.notify_all();
    };
    const auto queue = cpuOperationQueue();
    for (int t = 1; t < threads; ++t)
        queue->addOperation(work);
    work();
    std::unique_lock lock(shared->mutex);
    shared->finished.wait(lock, [&] { return shared->done == shared->count; });
}

// Each output is the rounded mean floor((sum + k / 2) / k) of its box. With 16-bit sums (k · 255 +
// k / 2 below 2^16) the quotient is a multiply by a rounded-up reciprocal and a shift, exact when
// the reciprocal's excess, times the largest sum, stays below one step of the shift; otherwise (a
// very wide box) the quotient is taken in float, exact for any sum an 8-bit box can reach.
struct Divider {
    explicit Divider(int k)
        : radius(k / 2)
        , inverse(1.0f / float(k))
    {
        const std::int64_t largest = 255LL * k + k / 2;
        if (largest > 0xFFFF)
            return;
        for (int s = 15; s >= 0; --s) {
            const std::int64_t power = std::int64_t(1) << (16 + s);
            const std::int64_t m = (power + k - 1) / k;
            if (m > 0xFFFF)
                continue;
            if (largest * (m * k - power) < power) {
                exact16 = true;
                multiplier = std::uint16_t(m);
                shift = s;
            }
            break;
        }
    }
    int radius; // k / 2, also the rounding term
    float inverse;
    bool exact16 = false;
    std::uint16_t multiplier = 0;
    int shift = 0;
};

#if defined(__SSE2__)
// The saturation matrix on two pixels held as 16-bit lanes: each output channel is (b, g)·(m[c],
// m[4 + c]) + (r, a)·(m[8 + c], m[12 + c]), which multiply-and-add on 16-bit lanes computes for four
// channels at once. The result is 16-bit lanes, to be packed to bytes with unsigned saturation.
struct VectorMatrix {
    explicit VectorMatrix(const std::array<std::int16_t, 16>& m)
        : blueGreen(_mm_setr_epi16(m[0], m[4], m[1], m[5], m[2], m[6], m[3], m[7]))
        , redAlpha(_mm_setr_epi16(m[8], m[12], m[9], m[13], m[10], m[14], m[11], m[15]))
    {
    }
    __m128i apply(__m128i v) const
    {
        const __m128i first = _mm_add_epi32(_mm_madd_epi16(_mm_shuffle_epi32(v, 0x00), blueGreen),
            _mm_madd_epi16(_mm_shuffle_epi32(v, 0x55), redAlpha));
        const __m128i second = _mm_add_epi32(_mm_madd_epi16(_mm_shuffle_epi32(v, 0xAA), blueGreen),
            _mm_madd_epi16(_mm_shuffle_epi32(v, 0xFF), redAlpha));
        return _mm_packs_epi32(_mm_srai_epi32(first, 8), _mm_srai_epi32(second, 8));
    }
    __m128i blueGreen;
    __m128i redAlpha;
};
#endif

// out = clamp(Σ in[r] · m[r·4 + c] / 256) per pixel, as ImageFilters::colorMatrix computes it (the
// quotient of a negative sum is clamped to 0 either way).
void saturate(std::uint8_t* p, int pixels, const std::array<std::int16_t, 16>& m)
{
    int x = 0;
#if defined(__SSE2__)
    const VectorMatrix matrix(m);
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= pixels; x += 4, p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
            _mm_packus_epi16(
                matrix.apply(_mm_unpacklo_epi8(v, zero)), matrix.apply(_mm_unpackhi_epi8(v, zero))));
    }
#endif
    for (; x < pixels; ++x, p += 4) {
        const int in0 = p[0], in1 = p[1], in2 = p[2], in3 = p[3];
        for (int c = 0; c < 4; ++c) {
            const int sum = in0 * m[size_t(c)] + in1 * m[size_t(4 + c)] + in2 * m[size_t(8 + c)]
                + in3 * m[size_t(12 + c)];
            p[c] = std::uint8_t(std::clamp(sum >> 8, 0, 255));
        }
    }
}

using Saturation = std::array<std::int16_t, 16>;

// A run of n rows, each `bytes` wide, one pass reads and another writes.
struct Rows {
    const std::uint8_t* in;
    qsizetype inStride;
    std::uint8_t* out;
    qsizetype outStride;
    int bytes;
    int n;

    // Rows past either end repeat the end row.
    const std::uint8_t* row(int y) const { return in + qsizetype(std::clamp(y, 0, n - 1)) * inStride; }
    std::uint8_t* outRow(int y) const { return out + qsizetype(y) * outStride; }
    Rows offset(int byte, int width) const
    {
        return { in + byte, inStride, out + byte, outStride, width, n };
    }
};

// One box pass, 32-bit sums, the quotient in float: any width, any box.
void boxPassScalar(const Rows& rows, const Divider& divider)
{
    const int r = divider.radius;
    std::int32_t sums[kLaneBytes];
    for (int j = 0; j < rows.bytes; ++j)
        sums[j] = (r + 1) * rows.row(0)[j];
    for (int i = 1; i <= r; ++i) {
        const std::uint8_t* p = rows.row(i);
        for (int j = 0; j < rows.bytes; ++j)
            sums[j] += p[j];
    }
    for (int y = 0; y < rows.n; ++y) {
        std::uint8_t* o = rows.outRow(y);
        for (int j = 0; j < rows.bytes; ++j)
            o[j] = std::uint8_t(int(float(sums[j]) * divider.inverse + 0.5f));
        const std::uint8_t* entering = rows.row(y + r + 1);
        const std::uint8_t* leaving = rows.row(y - r);
        for (int j = 0; j < rows.bytes; ++j)
            sums[j] += int(entering[j]) - int(leaving[j]);
    }
}

#if defined(__SSE2__)

// One box pass over Chunks × 16 bytes, the sums as 16-bit lanes held in registers; the divider must
// be exact16. The running sum starts with the rounding term in it.
template <int Chunks> void boxPassVector(const Rows& rows, const Divider& divider)
{
    const int r = divider.radius;
    const __m128i zero = _mm_setzero_si128();
    __m128i sums[2 * Chunks];
    {
        const std::uint8_t* first = rows.row(0);
        const __m128i count = _mm_set1_epi16(short(r + 1));
        const __m128i bias = _mm_set1_epi16(short(r));
        for (int c = 0; c < Chunks; ++c) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + 16 * c));
            sums[2 * c] = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), count), bias);
            sums[2 * c + 1] = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), count), bias);
        }
    }
    for (int i = 1; i <= r; ++i) {
        const std::uint8_t* p = rows.row(i);
        for (int c = 0; c < Chunks; ++c) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * c));
            sums[2 * c] = _mm_add_epi16(sums[2 * c], _mm_unpacklo_epi8(v, zero));
            sums[2 * c + 1] = _mm_add_epi16(sums[2 * c + 1], _mm_unpackhi_epi8(v, zero));
        }
    }
    const __m128i multiplier = _mm_set1_epi16(short(divider.multiplier));
    const __m128i shift = _mm_cvtsi32_si128(divider.shift);
    for (int y = 0; y < rows.n; ++y) {
        std::uint8_t* o = rows.outRow(y);
        for (int c = 0; c < Chunks; ++c) {
            const __m128i low = _mm_srl_epi16(_mm_mulhi_epu16(sums[2 * c], multiplier), shift);
            const __m128i high = _mm_srl_epi16(_mm_mulhi_epu16(sums[2 * c + 1], multiplier), shift);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 16 * c), _mm_packus_epi16(low, high));
        }
        const std::uint8_t* entering = rows.row(y + r + 1);
        const std::uint8_t* leaving = rows.row(y - r);
        // The sums wrap as unsigned 16-bit numbers in between; the true sum always fits.
        for (int c = 0; c < Chunks; ++c) {
            const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(entering + 16 * c));
            const __m128i out = _mm_loadu_si128(reinterpret_cast<const __m128i*>(leaving + 16 * c));
            sums[2 * c] = _mm_add_epi16(
                sums[2 * c], _mm_sub_epi16(_mm_unpacklo_epi8(in, zero), _mm_unpacklo_epi8(out, zero)));
            sums[2 * c + 1] = _mm_add_epi16(
                sums[2 * c + 1], _mm_sub_epi16(_mm_unpackhi_epi8(in, zero), _mm_unpackhi_epi8(out, zero)));
        }
    }
}

#endif

// One box pass over rows of up to kLaneBytes bytes.
void boxPass(const Rows& rows, const Divider& divider)
{
    int done = 0;
#if defined(__SSE2__)
    if (divider.exact16) {
        const int chunks = rows.bytes / 16;
        switch (chunks) {
        case 4:
            boxPassVector<4>(rows, divider);
            break;
        case 3:
            boxPassVector<3>(rows, divider);
            break;
        case 2:
            boxPassVector<2>(rows, divider);
            break;
        case 1:
            boxPassVector<1>(rows, divider);
            break;
        default:
            break;
        }
        done = chunks * 16;
    }
#endif
    if (done < rows.bytes)
        boxPassScalar(rows.offset(done, rows.bytes - done), divider);
}

#if defined(__SSE2__)
inline void transpose4(__m128i& a, __m128i& b, __m128i& c, __m128i& d)
{
    const __m128i ab0 = _mm_unpacklo_epi32(a, b);
    const __m128i cd0 = _mm_unpacklo_epi32(c, d);
    const __m128i ab1 = _mm_unpackhi_epi32(a, b);
    const __m128i cd1 = _mm_unpackhi_epi32(c, d);
    a = _mm_unpacklo_epi64(ab0, cd0);
    b = _mm_unpackhi_epi64(ab0, cd0);
    c = _mm_unpacklo_epi64(ab1, cd1);
    d = _mm_unpackhi_epi64(ab1, cd1);
}
#endif

// Pixel x of row j of a band <-> pixel j of row x of its transposed copy (kLaneBytes per row). The
// band's rows are given by pointer: rows past the image's end read its last row and write a sink.
void transposeBand(std::uint8_t* const* band, std::uint8_t* transposed, int w, bool intoBand)
{
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= w; x += 4)
        for (int g = 0; g < kBandRows; g += 4) {
            __m128i* t[4];
            for (int i = 0; i < 4; ++i)
                t[i] = reinterpret_cast<__m128i*>(transposed + qsizetype(x + i) * kLaneBytes + g * 4);
            __m128i* b[4];
            for (int i = 0; i < 4; ++i)
                b[i] = reinterpret_cast<__m128i*>(band[g + i] + x * 4);
            __m128i* from[4];
            __m128i* to[4];
            for (int i = 0; i < 4; ++i) {
                from[i] = intoBand ? t[i] : b[i];
                to[i] = intoBand ? b[i] : t[i];
            }
            __m128i v0 = _mm_loadu_si128(from[0]), v1 = _mm_loadu_si128(from[1]);
            __m128i v2 = _mm_loadu_si128(from[2]), v3 = _mm_loadu_si128(from[3]);
            transpose4(v0, v1, v2, v3);
            _mm_storeu_si128(to[0], v0);
            _mm_storeu_si128(to[1], v1);
            _mm_storeu_si128(to[2], v2);
            _mm_storeu_si128(to[3], v3);
        }
#endif
    for (; x < w; ++x)
        for (int j = 0; j < kBandRows; ++j) {
            std::uint8_t* t = transposed + qsizetype(x) * kLaneBytes + j * 4;
            std::uint8_t* b = band[j] + x * 4;
            if (intoBand)
                std::memcpy(b, t, 4);
            else
                std::memcpy(t, b, 4);
        }
}

// The columns' three passes, pipelined over a block of columns `bytes` wide: each pass keeps one
// running sum per byte and moves down one row per step, a fixed number of rows behind the pass it
// reads, through a ring of the last k + 1 rows that pass wrote. So the block's image rows are read
// and written once each, in memory order, and the working set is the two rings and the sums.
class ColumnPipeline {
public:
    static std::size_t scratchBytes(int h, int k) { return 2 * ringBytes(h, k) + 3 * kBlockBytes * 4; }

    ColumnPipeline(const Divider& divider, int h, int k, std::uint8_t* scratch)
        : divider_(divider)
        , h_(h)
        , r_(k / 2)
        , slotMask_(int(ringSlots(h, k)) - 1)
        , rings_ { scratch, scratch + ringBytes(h, k) }
        , sums_(scratch + 2 * ringBytes(h, k))
    {
    }

    void run(std::uint8_t* image, qsizetype stride, int bytes, const Saturation* saturation)
    {
        bytes_ = bytes;
        const auto imageRow = [&](int y) { return image + qsizetype(std::clamp(y, 0, h_ - 1)) * stride; };
        const auto ringRow = [&](int ring, int y) {
            return rings_[ring] + qsizetype(std::clamp(y, 0, h_ - 1) & slotMask_) * kBlockBytes;
        };
        const int lag = r_ + 1;
        for (int t = 0; t < h_ + 2 * lag; ++t) {
            if (t < h_) {
                if (t == 0)
                    start(0, [&](int y) { return imageRow(y); });
                // The image rows to enter soon are asked for ahead: they lie a page or more apart.
                prefetch(imageRow(t + r_ + 1 + kAhead), false);
                step(0, ringRow(0, t), imageRow(t + r_ + 1), imageRow(t - r_), nullptr);
            }
            if (const int y = t - lag; y >= 0 && y < h_) {
                if (y == 0)
                    start(1, [&](int row) { return ringRow(0, row); });
                step(1, ringRow(1, y), ringRow(0, y + r_ + 1), ringRow(0, y - r_), nullptr);
            }
            if (const int y = t - 2 * lag; y >= 0 && y < h_) {
                if (y == 0)
                    start(2, [&](int row) { return ringRow(1, row); });
                if (y + kAhead < h_)
                    prefetch(image + qsizetype(y + kAhead) * stride, true);
                // Pass one has read this image row for the last time a lag ago.
                step(
                    2, image + qsizetype(y) * stride, ringRow(1, y + r_ + 1), ringRow(1, y - r_), saturation);
            }
        }
    }

    // Bytes of columns one pipeline works: its rings and sums stay in the cache.
    static constexpr int kBlockBytes = 512;

private:
    // A ring holds the k + 1 rows a box spans as it moves (or the whole height), rounded up to a
    // power of two so that a row's slot is a mask away.
    static std::size_t ringSlots(int h, int k) { return std::bit_ceil(std::size_t(std::min(k + 1, h))); }
    static std::size_t ringBytes(int h, int k) { return ringSlots(h, k) * kBlockBytes; }

    void prefetch(const std::uint8_t* row, bool forWriting) const
    {
        for (int j = 0; j < bytes_; j += 64) {
            if (forWriting)
                __builtin_prefetch(row + j, 1);
            else
                __builtin_prefetch(row + j);
        }
    }

    std::uint16_t* sums16(int pass) const
    {
        return reinterpret_cast<std::uint16_t*>(sums_) + pass * kBlockBytes;
    }
    std::int32_t* sums32(int pass) const
    {
        return reinterpret_cast<std::int32_t*>(sums_) + pass * kBlockBytes;
    }

    // The sums for output row 0: the first row r + 1 times (the top edge extended), rows 1 … r once;
    // 16-bit sums start with the rounding term in them.
    template <typename RowAt> void start(int pass, const RowAt& rowAt)
    {
        if (divider_.exact16) {
            std::uint16_t* sums = sums16(pass);
            const std::uint8_t* first = rowAt(0);
            for (int j = 0; j < bytes_; ++j)
                sums[j] = std::uint16_t((r_ + 1) * first[j] + r_);
            for (int i = 1; i <= r_; ++i)
                addRow(sums, rowAt(i));
            return;
        }
        std::int32_t* sums = sums32(pass);
        const std::uint8_t* first = rowAt(0);
        for (int j = 0; j < bytes_; ++j)
            sums[j] = (r_ + 1) * first[j];
        for (int i = 1; i <= r_; ++i) {
            const std::uint8_t* p = rowAt(i);
            for (int j = 0; j < bytes_; ++j)
                sums[j] += p[j];
        }
    }

    void addRow(std::uint16_t* sums, const std::uint8_t* p) const
    {
        int j = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        for (; j + 16 <= bytes_; j += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + j));
            __m128i* s = reinterpret_cast<__m128i*>(sums + j);
            _mm_store_si128(s, _mm_add_epi16(_mm_load_si128(s), _mm_unpacklo_epi8(v, zero)));
            _mm_store_si128(s + 1, _mm_add_epi16(_mm_load_si128(s + 1), _mm_unpackhi_epi8(v, zero)));
        }
#endif
        for (; j < bytes_; ++j)
            sums[j] = std::uint16_t(sums[j] + p[j]);
    }

    // Writes one output row from the sums, then slides the box down a row.
    void step(int pass, std::uint8_t* out, const std::uint8_t* entering, const std::uint8_t* leaving,
        const Saturation* saturation)
    {
        if (divider_.exact16) {
            if (saturation)
                step16<true>(sums16(pass), out, entering, leaving, *saturation);
            else
                step16<false>(sums16(pass), out, entering, leaving, {});
            return;
        }
        step32(sums32(pass), out, entering, leaving);
        if (saturation)
            saturate(out, bytes_ / 4, *saturation);
    }

    // The saturation, when asked for, is applied to the quotients while they are 16-bit lanes.
    template <bool Saturate>
    void step16(std::uint16_t* sums, std::uint8_t* out, const std::uint8_t* entering,
        const std::uint8_t* leaving, const Saturation& saturation) const
    {
        int j = 0;
#if defined(__SSE2__)
        const VectorMatrix matrix(saturation);
        const __m128i zero = _mm_setzero_si128();
        const __m128i multiplier = _mm_set1_epi16(short(divider_.multiplier));
        const __m128i shift = _mm_cvtsi32_si128(divider_.shift);
        for (; j + 16 <= bytes_; j += 16) {
            __m128i* s = reinterpret_cast<__m128i*>(sums + j);
            const __m128i low = _mm_load_si128(s);
            const __m128i high = _mm_load_si128(s + 1);
            __m128i lowOut = _mm_srl_epi16(_mm_mulhi_epu16(low, multiplier), shift);
            __m128i highOut = _mm_srl_epi16(_mm_mulhi_epu16(high, multiplier), shift);
            if constexpr (Saturate) {
                lowOut = matrix.apply(lowOut);
                highOut = matrix.apply(highOut);
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm_packus_epi16(lowOut, highOut));
            const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(entering + j));
            const __m128i gone = _mm_loadu_si128(reinterpret_cast<const __m128i*>(leaving + j));
            _mm_store_si128(s,
                _mm_add_epi16(
                    low, _mm_sub_epi16(_mm_unpacklo_epi8(in, zero), _mm_unpacklo_epi8(gone, zero))));
            _mm_store_si128(s + 1,
                _mm_add_epi16(
                    high, _mm_sub_epi16(_mm_unpackhi_epi8(in, zero), _mm_unpackhi_epi8(gone, zero))));
        }
#endif
        // The same quotient as the vector lanes take.
        const int tail = j;
        for (; j < bytes_; ++j) {
            out[j] = std::uint8_t((std::uint32_t(sums[j]) * divider_.multiplier) >> (16 + divider_.shift));
            sums[j] = std::uint16_t(sums[j] + entering[j] - leaving[j]);
        }
        if (Saturate && tail < bytes_)
            saturate(out + tail, (bytes_ - tail) / 4, saturation);
    }

    void step32(std::int32_t* sums, std::uint8_t* out, const std::uint8_t* entering,
        const std::uint8_t* leaving) const
    {
        for (int j = 0; j < bytes_; ++j) {
            out[j] = std::uint8_t(int(float(sums[j]) * divider_.inverse + 0.5f));
            sums[j] += int(entering[j]) - int(leaving[j]);
        }
    }

    const Divider& divider_;
    int h_;
    int r_;
    int slotMask_;
    std::uint8_t* rings_[2];
    std::uint8_t* sums_;
    int bytes_ = 0;
};

// d · (255 − α) / 255 per channel, rounded as drawing rounds it.
inline std::uint32_t scaleChannels(std::uint32_t d, std::uint32_t inverseAlpha)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t t = ((d >> shift) & 0xFF) * inverseAlpha;
        out |= ((t + (t >> 8) + 0x80) >> 8) << shift;
    }
    return out;
}

// s + d per channel, each at most 255: premultiplied pixels never exceed it, and a channel
// saturated above its alpha stops at white instead of carrying into the next one.
inline std::uint32_t addChannels(std::uint32_t s, std::uint32_t d)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= std::min<std::uint32_t>(((s >> shift) & 0xFF) + ((d >> shift) & 0xFF), 0xFF) << shift;
    return out;
}

#if defined(__SSE2__)
// s over d for four pixels.
inline __m128i overPixels(__m128i s, __m128i d)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(0x80);
    const auto scaled = [&](__m128i source, __m128i dest) {
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);
        const __m128i t = _mm_mullo_epi16(dest, _mm_sub_epi16(full, alpha));
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
    };
    const __m128i low = scaled(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i high = scaled(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    return _mm_adds_epu8(s, _mm_packus_epi16(low, high));
}
#endif

void layOverRow(std::uint8_t* row, const std::uint8_t* under, int w, std::uint32_t overAlpha,
    std::uint32_t underAlpha, const std::optional<QRgb>& tint)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i forceOver = _mm_set1_epi32(int(overAlpha));
    const __m128i forceUnder = _mm_set1_epi32(int(underAlpha));
    const __m128i tintPixels = _mm_set1_epi32(int(tint.value_or(0)));
    const __m128i alphas = _mm_set1_epi32(int(0xFF000000U));
    for (; x + 4 <= w; x += 4) {
        const __m128i s
            = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x * 4)), forceOver);
        // Four opaque pixels hide what is under them, as they mostly do.
        __m128i out = s;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphas), alphas)) != 0xFFFF) {
            const __m128i d
                = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(under + x * 4)), forceUnder);
            out = overPixels(s, d);
        }
        if (tint)
            out = overPixels(tintPixels, out);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x * 4), out);
    }
#endif
    for (; x < w; ++x) {
        std::uint32_t s, d;
        std::memcpy(&s, row + x * 4, 4);
        std::memcpy(&d, under + x * 4, 4);
        s |= overAlpha;
        d |= underAlpha;
        std::uint32_t out = addChannels(s, scaleChannels(d, 255 - (s >> 24)));
        if (tint)
            out = addChannels(*tint, scaleChannels(out, 255 - (*tint >> 24)));
        std::memcpy(row + x * 4, &out, 4);
    }
}

// What a copy of the image would have kept besides its pixels.
void keepDescription(const QImage& from, QImage& to)
{
    to.setDevicePixelRatio(from.devicePixelRatio());
    to.setDotsPerMeterX(from.dotsPerMeterX());
    to.setDotsPerMeterY(from.dotsPerMeterY());
    to.setOffset(from.offset());
    to.setColorSpace(from.colorSpace());
    for (const QString& key : from.textKeys())
        to.setText(key, from.text(key));
}

} // namespace

void TSSetBlurThreadLimit(int threads)
{
    threadLimit.store(std::max(0, threads), std::memory_order_relaxed);
}

void TSBlurThreePasses(QImage& image, int k, const std::array<std::int16_t, 16>* saturation)
{
    if (image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (k % 2 == 0)
        ++k;
    const int w = image.width();
    const int h = image.height();
    const int threads = threadsFor(image);
    if (k <= 1) {
        if (!saturation)
            return;
        std::uint8_t* bits = image.bits(); // detaches once, here
        const qsizetype stride = image.bytesPerLine();
        forEachTask((h + kBandRows - 1) / kBandRows, threads, 0, [&](int task, std::uint8_t*) {
            const int end = std::min(h, (task + 1) * kBandRows);
            for (int y = task * kBandRows; y < end; ++y)
                saturate(bits + qsizetype(y) * stride, w, *saturation);
        });
        return;
    }
    // Pixels shared with another image are read where they are and the rows' passes write a new
    // bitmap, in place of a copy first.
    QImage source;
    if (!image.isDetached()) {
        source = image;
        image = QImage(w, h, source.format());
        if (image.isNull()) {
            image = source;
            return;
        }
        keepDescription(source, image);
    }
    const QImage& reading = source.isNull() ? image : source;
    const std::uint8_t* from = reading.constBits();
    const qsizetype fromStride = reading.bytesPerLine();
    std::uint8_t* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const Divider divider(k);
    // Rows: a band transposed into one buffer, three passes between the two, and back. A last,
    // short band reads the image's last row for the rows past its end and writes them to a sink.
    const std::size_t buffer = std::size_t(w) * kLaneBytes;
    forEachTask((h + kBandRows - 1) / kBandRows, threads, 2 * buffer + std::size_t(w) * 4,
        [&](int task, std::uint8_t* scratch) {
            std::uint8_t* a = scratch;
            std::uint8_t* b = scratch + buffer;
            std::uint8_t* sink = scratch + 2 * buffer;
            const std::uint8_t* readBand[kBandRows];
            std::uint8_t* writeBand[kBandRows];
            for (int j = 0; j < kBandRows; ++j) {
                const int y = task * kBandRows + j;
                readBand[j] = from + qsizetype(std::min(y, h - 1)) * fromStride;
                writeBand[j] = y < h ? bits + qsizetype(y) * stride : sink;
            }
            transposeBand(const_cast<std::uint8_t* const*>(readBand), a, w, false);
            boxPass({ a, kLaneBytes, b, kLaneBytes, kLaneBytes, w }, divider);
            boxPass({ b, kLaneBytes, a, kLaneBytes, kLaneBytes, w }, divider);
            boxPass({ a, kLaneBytes, b, kLaneBytes, kLaneBytes, w }, divider);
            transposeBand(writeBand, b, w, true);
        });
    // Columns: blocks of columns, each through its pipeline, the saturation on the way back.
    const int rowBytes = w * 4;
    constexpr int block = ColumnPipeline::kBlockBytes;
    forEachTask((rowBytes + block - 1) / block, threads, ColumnPipeline::scratchBytes(h, k),
        [&](int task, std::uint8_t* scratch) {
            const int x0 = task * block;
            ColumnPipeline(divider, h, k, scratch)
                .run(bits + x0, stride, std::min(block, rowBytes - x0), saturation);
        });
}

void TSLayOver(QImage& image, const QImage& under, std::optional<QRgb> tint)
{
    if (image.isNull() || under.size() != image.size())
        return;
    const auto opaque = [](const QImage& i) { return i.format() == QImage::Format_RGB32; };
    if (!opaque(image) && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage below = opaque(under) || under.format() == QImage::Format_ARGB32_Premultiplied
        ? under
        : under.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // An opaque layout's fourth byte is not read as alpha: drawing takes such pixels as opaque.
    const std::uint32_t overAlpha = opaque(image) ? 0xFF000000U : 0;
    const std::uint32_t underAlpha = opaque(below) ? 0xFF000000U : 0;
    const int w = image.width();
    const int h = image.height();
    std::uint8_t* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    forEachTask((h + kBandRows - 1) / kBandRows, threadsFor(image), 0, [&](int task, std::uint8_t*) {
        const int end = std::min(h, (task + 1) * kBandRows);
        for (int y = task * kBandRows; y < end; ++y)
            layOverRow(bits + qsizetype(y) * stride, below.constScanLine(y), w, overAlpha, underAlpha, tint);
    });
    if (opaque(image))
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
}
