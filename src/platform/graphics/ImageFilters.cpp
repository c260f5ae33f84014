/*
 * Applies blur, colour matrix, pixellation and exposure to 32-bit bitmaps, each returning a new
 * image and leaving the source alone. Every filter begins with working, which brings the pixels to
 * one of two 4-byte layouts, so the loops can step through a row in fours or as QRgb words.
 * gaussianBlur is built from three boxConvolve calls, which in turn choose the integer width for
 * the two running-sum passes.
 */
#include "platform/graphics/ImageFilters.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform::ImageFilters {

namespace {

// Both accepted formats keep colours that need no further premultiplying, RGB32 being opaque.
// Callers write into the result, so it is a deep copy even when no conversion is needed.
QImage working(const QImage& source)
{
    if (source.format() == QImage::Format_ARGB32_Premultiplied || source.format() == QImage::Format_RGB32)
        return source.copy();
    return source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

namespace {

// The two passes with horizontal sums kept as Sum: 16 bits hold a row sum of up to 257 pixels,
// which halves the memory the passes move for every blur the program uses.
template <typename Sum> void boxConvolveInPlace(QImage& image, int k)
{
    // The window spans r pixels on each side of the centre, which is 2r + 1 = k for the odd k that
    // boxConvolve passes.
    const int r = k / 2;
    const int w = image.width();
    const int h = image.height();
    // Horizontal then vertical running sums; k·k normalisation at the end matches a k × k kernel.
    std::vector<Sum> rows(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const uchar* line = image.constScanLine(y);
        Sum* out = rows.data() + size_t(y) * w * 4;
        // All four channels of a pixel together, reading the row in order.
        std::uint32_t sum[4] = { 0, 0, 0, 0 };
        for (int i = -r; i <= r; ++i) {
            // Positions outside the row repeat the edge pixel, so borders do not darken. For a row
            // 10, 20, 30 with k = 3 the first sum is 10 + 10 + 20 = 40, and the following ones are
            // 60 and 80.
            const uchar* p = line + std::clamp(i, 0, w - 1) * 4;
            for (int c = 0; c < 4; ++c)
                sum[c] += p[c];
        }
        for (int x = 0; x < w; ++x) {
            const uchar* entering = line + std::min(x + r + 1, w - 1) * 4;
            const uchar* leaving = line + std::max(x - r, 0) * 4;
            for (int c = 0; c < 4; ++c) {
                out[x * 4 + c] = Sum(sum[c]);
                // The difference may wrap below zero, but unsigned arithmetic is modular, so the
                // sum still comes out right.
                sum[c] += std::uint32_t(entering[c]) - std::uint32_t(leaving[c]);
            }
        }
    }
    const std::uint32_t area = std::uint32_t(k) * std::uint32_t(k);
    // The vertical sums run down whole rows at once (a running sum per column), so memory is read
    // in order and the cost does not depend on k.
    const size_t rowLength = size_t(w) * 4;
    const auto row = [&](int y) { return rows.data() + size_t(std::clamp(y, 0, h - 1)) * rowLength; };
    std::vector<std::uint32_t> sums(rowLength, 0);
    for (int i = -r; i <= r; ++i) {
        const Sum* in = row(i);
        for (size_t j = 0; j < rowLength; ++j)
            sums[j] += in[j];
    }
    for (int y = 0; y < h; ++y) {
        uchar* out = image.scanLine(y);
        // Adding half the area rounds to nearest instead of down. Dividing once here, not after
        // each pass, avoids rounding twice.
        for (size_t j = 0; j < rowLength; ++j)
            out[j] = static_cast<uchar>((sums[j] + area / 2) / area);
        const Sum* entering = row(y + r + 1);
        const Sum* leaving = row(y - r);
        for (size_t j = 0; j < rowLength; ++j)
            sums[j] += std::uint32_t(entering[j]) - std::uint32_t(leaving[j]);
    }
}

} // namespace

QImage boxConvolve(const QImage& source, int k)
{
    QImage image = working(source);
    if (k <= 1 || image.isNull())
        return image;
    // An even window has no centre pixel and would shift the picture, so 4 becomes 5.
    if (k % 2 == 0)
        ++k;
    // At 257 pixels of value 255 a row sum is exactly 65535, the largest 16-bit value, so wider
    // windows need the 32-bit version.
    if (k <= 257)
        boxConvolveInPlace<std::uint16_t>(image, k);
    else
        boxConvolveInPlace<std::uint32_t>(image, k);
    return image;
}

// Treats a pixel as a row vector: output channel c is the sum of in[r] · matrix[r·4 + c], divided
// by the divisor. Channels are in memory order, which is blue, green, red, alpha on a
// little-endian machine. With a weight of 128 and a divisor of 256, an input of 200 contributes
// 100.
QImage colorMatrix(const QImage& source, const std::array<std::int16_t, 16>& matrix, int divisor)
{
    QImage image = working(source);
    if (divisor == 0)
        divisor = 1;
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            uchar* p = line + x * 4;
            // The four inputs are saved first because p is overwritten channel by channel while
            // later channels still need the old values.
            const int in[4] = { p[0], p[1], p[2], p[3] };
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int r = 0; r < 4; ++r)
                    sum += in[r] * matrix[size_t(r * 4 + c)];
                p[c] = static_cast<uchar>(std::clamp(sum / divisor, 0, 255));
            }
        }
    }
    return image;
}

QImage pixellate(const QImage& source, int scale, QPointF center)
{
    QImage image = working(source);
    if (scale <= 1 || image.isNull())
        return image;
    // Samples come from an untouched copy, so the result does not depend on the order in which
    // pixels are written.
    const QImage original = image.copy();
    const int w = image.width();
    const int h = image.height();
    // Finds where the block containing v begins, on a grid passing through the anchor. floor keeps
    // blocks even on both sides of it: with scale 8 and anchor 3, v = 1 gives -5. The sample at -5
    // + 4 = -1 is then clamped to 0.
    const auto blockStart
        = [&](int v, double anchor) { return int(std::floor((v - anchor) / scale) * scale + anchor); };
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int sy = std::clamp(blockStart(y, center.y()) + scale / 2, 0, h - 1);
        const auto* in = reinterpret_cast<const QRgb*>(original.constScanLine(sy));
        for (int x = 0; x < w; ++x)
            out[x] = in[std::clamp(blockStart(x, center.x()) + scale / 2, 0, w - 1)];
    }
    return image;
}

QImage adjustExposure(const QImage& source, float ev)
{
    QImage image = working(source);
    // One step of ev doubles the light, so -1 halves it.
    const float factor = std::exp2(ev);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            // Colours are capped at alpha, because a premultiplied channel may not exceed it. With
            // ev = 1, a value of 100 under alpha 150 becomes 150, not 200.
            const auto scale = [&](int v) { return std::clamp(int(std::lround(v * factor)), 0, a); };
            line[x] = qRgba(scale(qRed(p)), scale(qGreen(p)), scale(qBlue(p)), a);
        }
    }
    return image;
}

QImage gaussianBlur(const QImage& source, float sigma)
{
    // Picks the box width for which three passes approximate a Gaussian, about 1.88 · sigma
    // rounded to nearest. Sigma 10 gives 19; sigma 2 gives 4, which boxConvolve widens to 5. Below
    // roughly 0.8 the width is at most 1 and the picture is returned unblurred.
    int k = int(std::floor(double(sigma) * 3 * std::sqrt(2 * std::numbers::pi) / 4 + 0.5));
    if (k <= 1)
        return working(source);
    QImage image = boxConvolve(source, k);
    image = boxConvolve(image, k);
    return boxConvolve(image, k);
}

} // namespace platform::ImageFilters
