#include "foundation/BlurPasses.h"

#include "foundation/SharedOperationQueues.h"
#include "platform/base/OperationQueue.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

std::atomic<int> threadLimit { 0 };

// Images smaller than this are blurred on the calling thread: handing work to others costs more.
constexpr std::int64_t kSplitPixels = 256 * 256;
// Bytes of a column strip: 32 pixels, so that a strip's two working copies stay in the cache for
// any screen height.
constexpr int kStripBytes = 128;
constexpr int kRowsPerTask = 32;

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

// Runs body(0 … count − 1) over up to `threads` threads: the caller and operations on the CPU
// queue take tasks from one counter. The caller waits only for tasks that were taken, so an
// operation that starts late (the queue busy or held back) finds nothing left and the call never
// waits on the queue itself.
void forEachTask(int count, int threads, const std::function<void(int)>& body)
{
    threads = std::min(threads, count);
    if (threads <= 1) {
        for (int i = 0; i < count; ++i)
            body(i);
        return;
    }
    struct Shared {
        std::atomic<int> next { 0 };
        int done = 0;
        int count = 0;
        std::mutex mutex;
        std::condition_variable finished;
        const std::function<void(int)>* body = nullptr;
    };
    auto shared = std::make_shared<Shared>();
    shared->count = count;
    shared->body = &body;
    const auto work = [shared] {
        int finishedHere = 0;
        for (int i; (i = shared->next.fetch_add(1)) < shared->count; ++finishedHere)
            (*shared->body)(i);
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

// The running sum's average, rounded: exact in float for any sum an 8-bit box can reach.
struct Divider {
    explicit Divider(int k)
        : inverse(1.0f / float(k))
    {
    }
    float inverse;
};

#if defined(__SSE2__)

inline __m128i loadPixel(const std::uint8_t* p)
{
    std::int32_t v;
    std::memcpy(&v, p, 4);
    const __m128i zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(v), zero), zero);
}

inline void storePixel(std::uint8_t* p, __m128i sum, __m128 inverse)
{
    const __m128i v
        = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(sum), inverse), _mm_set1_ps(0.5f)));
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(v, v), _mm_setzero_si128());
    const std::int32_t out = _mm_cvtsi128_si32(packed);
    std::memcpy(p, &out, 4);
}

// One box pass along a row of w pixels, the four channels of a pixel side by side.
void rowPass(const std::uint8_t* in, std::uint8_t* out, int w, int r, const Divider& divider)
{
    const __m128 inverse = _mm_set1_ps(divider.inverse);
    __m128i sum = _mm_setzero_si128();
    const __m128i first = loadPixel(in);
    for (int i = 0; i <= r; ++i)
        sum = _mm_add_epi32(sum, first);
    for (int i = 1; i <= r; ++i)
        sum = _mm_add_epi32(sum, loadPixel(in + std::min(i, w - 1) * 4));
    const auto step = [&](int x) {
        storePixel(out + x * 4, sum, inverse);
        const __m128i entering = loadPixel(in + std::min(x + r + 1, w - 1) * 4);
        const __m128i leaving = loadPixel(in + std::max(x - r, 0) * 4);
        sum = _mm_add_epi32(sum, _mm_sub_epi32(entering, leaving));
    };
    // The edges clamp; between them both ends of the box lie inside the row.
    const int middleBegin = std::min(r, w);
    const int middleEnd = std::max(middleBegin, w - r - 1);
    int x = 0;
    for (; x < middleBegin; ++x)
        step(x);
    for (; x < middleEnd; ++x) {
        storePixel(out + x * 4, sum, inverse);
        sum = _mm_add_epi32(sum, _mm_sub_epi32(loadPixel(in + (x + r + 1) * 4), loadPixel(in + (x - r) * 4)));
    }
    for (; x < w; ++x)
        step(x);
}

#else

void rowPass(const std::uint8_t* in, std::uint8_t* out, int w, int r, const Divider& divider)
{
    std::int32_t sum[4];
    for (int c = 0; c < 4; ++c) {
        sum[c] = (r + 1) * in[c];
        for (int i = 1; i <= r; ++i)
            sum[c] += in[std::min(i, w - 1) * 4 + c];
    }
    for (int x = 0; x < w; ++x) {
        const std::uint8_t* entering = in + std::min(x + r + 1, w - 1) * 4;
        const std::uint8_t* leaving = in + std::max(x - r, 0) * 4;
        for (int c = 0; c < 4; ++c) {
            out[x * 4 + c] = std::uint8_t(float(sum[c]) * divider.inverse + 0.5f);
            sum[c] += entering[c] - leaving[c];
        }
    }
}

#endif

// out = clamp(Σ in[r] · m[r·4 + c] / 256) per pixel, as ImageFilters::colorMatrix computes it (the
// quotient of a negative sum is clamped to 0 either way).
void saturate(std::uint8_t* p, int pixels, const std::array<std::int16_t, 16>& m)
{
    int x = 0;
#if defined(__SSE2__)
    // Two pixels at a time: each output channel is (b, g)·(m[c], m[4 + c]) + (r, a)·(m[8 + c],
    // m[12 + c]), which multiply-and-add on 16-bit lanes computes for four channels at once.
    const __m128i blueGreen = _mm_setr_epi16(m[0], m[4], m[1], m[5], m[2], m[6], m[3], m[7]);
    const __m128i redAlpha = _mm_setr_epi16(m[8], m[12], m[9], m[13], m[10], m[14], m[11], m[15]);
    const __m128i zero = _mm_setzero_si128();
    for (; x + 2 <= pixels; x += 2, p += 8) {
        const __m128i v = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
        const __m128i first = _mm_add_epi32(_mm_madd_epi16(_mm_shuffle_epi32(v, 0x00), blueGreen),
            _mm_madd_epi16(_mm_shuffle_epi32(v, 0x55), redAlpha));
        const __m128i second = _mm_add_epi32(_mm_madd_epi16(_mm_shuffle_epi32(v, 0xAA), blueGreen),
            _mm_madd_epi16(_mm_shuffle_epi32(v, 0xFF), redAlpha));
        const __m128i packed = _mm_packs_epi32(_mm_srai_epi32(first, 8), _mm_srai_epi32(second, 8));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(packed, zero));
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

// One box pass down a strip of `bytes` bytes of h rows: a running sum per byte, rows in order. The
// saturation, when given, is applied to each output row while it is in the cache.
void columnPass(const std::uint8_t* in, qsizetype inStride, std::uint8_t* out, qsizetype outStride, int bytes,
    int h, int r, const Divider& divider, std::int32_t* sums, const std::array<std::int16_t, 16>* saturation)
{
    const auto row = [&](int y) { return in + qsizetype(std::clamp(y, 0, h - 1)) * inStride; };
    for (int j = 0; j < bytes; ++j)
        sums[j] = (r + 1) * row(0)[j];
    for (int i = 1; i <= r; ++i) {
        const std::uint8_t* p = row(i);
        for (int j = 0; j < bytes; ++j)
            sums[j] += p[j];
    }
    const float inverse = divider.inverse;
    // A strip's rows lie a whole image row apart: the hardware does not fetch ahead across pages,
    // so the rows to come are asked for a few rows early.
    constexpr int kAhead = 8;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* later = row(y + r + 1 + kAhead);
        for (int j = 0; j < bytes; j += 64)
            __builtin_prefetch(later + j);
        std::uint8_t* o = out + qsizetype(y) * outStride;
        for (int j = 0; j < bytes; ++j)
            o[j] = std::uint8_t(int(float(sums[j]) * inverse + 0.5f));
        if (saturation)
            saturate(o, bytes / 4, *saturation);
        const std::uint8_t* entering = row(y + r + 1);
        const std::uint8_t* leaving = row(y - r);
        for (int j = 0; j < bytes; ++j)
            sums[j] += int(entering[j]) - int(leaving[j]);
    }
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
    const qsizetype stride = image.bytesPerLine();
    std::uint8_t* bits = image.bits(); // detaches once, here
    const int threads = threadsFor(image);
    if (k > 1) {
        const int r = k / 2;
        const Divider divider(k);
        // Rows: three passes through two row-sized buffers, the last back into the image.
        forEachTask((h + kRowsPerTask - 1) / kRowsPerTask, threads, [&](int task) {
            std::vector<std::uint8_t> a(size_t(w) * 4), b(size_t(w) * 4);
            const int end = std::min(h, (task + 1) * kRowsPerTask);
            for (int y = task * kRowsPerTask; y < end; ++y) {
                std::uint8_t* line = bits + qsizetype(y) * stride;
                rowPass(line, a.data(), w, r, divider);
                rowPass(a.data(), b.data(), w, r, divider);
                rowPass(b.data(), line, w, r, divider);
            }
        });
        // Columns: each strip through two strip-sized buffers, the saturation on the way back.
        const int rowBytes = w * 4;
        forEachTask((rowBytes + kStripBytes - 1) / kStripBytes, threads, [&](int task) {
            const int x0 = task * kStripBytes;
            const int bytes = std::min(kStripBytes, rowBytes - x0);
            std::vector<std::uint8_t> a(size_t(kStripBytes) * h), b(size_t(kStripBytes) * h);
            std::vector<std::int32_t> sums(kStripBytes);
            columnPass(bits + x0, stride, a.data(), kStripBytes, bytes, h, r, divider, sums.data(), nullptr);
            columnPass(
                a.data(), kStripBytes, b.data(), kStripBytes, bytes, h, r, divider, sums.data(), nullptr);
            columnPass(
                b.data(), kStripBytes, bits + x0, stride, bytes, h, r, divider, sums.data(), saturation);
        });
        return;
    }
    if (saturation)
        forEachTask((h + kRowsPerTask - 1) / kRowsPerTask, threads, [&](int task) {
            const int end = std::min(h, (task + 1) * kRowsPerTask);
            for (int y = task * kRowsPerTask; y < end; ++y)
                saturate(bits + qsizetype(y) * stride, w, *saturation);
        });
}
