#include "foundation/BlurPasses.h"

#include "platform/graphics/ImageFilters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

QImage noise(int width, int height, unsigned seed)
{
    std::mt19937 rng(seed);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int a = int(rng() % 256);
            image.setPixel(x, y,
                qRgba(int(rng() % 256) * a / 255, int(rng() % 256) * a / 255, int(rng() % 256) * a / 255, a));
        }
    return image;
}

// One box pass along x or y, written the plain way: every output the rounded mean of its k
// neighbours, edges extended.
QImage naivePass(const QImage& in, int k, bool alongRows)
{
    QImage out = in.copy();
    const int r = k / 2;
    const int w = in.width();
    const int h = in.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int i = -r; i <= r; ++i) {
                    const int sx = alongRows ? std::clamp(x + i, 0, w - 1) : x;
                    const int sy = alongRows ? y : std::clamp(y + i, 0, h - 1);
                    sum += in.constScanLine(sy)[sx * 4 + c];
                }
                out.scanLine(y)[x * 4 + c] = uchar((sum + k / 2) / k);
            }
    return out;
}

struct ThreadLimit {
    explicit ThreadLimit(int n) { TSSetBlurThreadLimit(n); }
    ~ThreadLimit() { TSSetBlurThreadLimit(0); }
};

TEST(BlurPasses, MatchesPlainBoxPassesAtEveryEdge)
{
    // Boxes narrower and wider than the image, on sizes that leave partial strips.
    for (const int k : { 3, 7, 41 }) {
        SCOPED_TRACE(k);
        const QImage source = noise(37, 23, unsigned(k));
        QImage expected = source;
        for (int pass = 0; pass < 3; ++pass)
            expected = naivePass(expected, k, true);
        for (int pass = 0; pass < 3; ++pass)
            expected = naivePass(expected, k, false);
        QImage blurred = source.copy();
        TSBlurThreePasses(blurred, k, nullptr);
        EXPECT_EQ(blurred, expected);
    }
}

TEST(BlurPasses, SaturationAfterTheBlurIsTheColorMatrix)
{
    const std::array<std::int16_t, 16> vivid
        = { 446, -15, -15, 0, -146, 314, -146, 0, -38, -38, 242, 0, 0, 0, 0, 256 };
    const QImage source = noise(45, 17, 3);
    QImage blurred = source.copy();
    TSBlurThreePasses(blurred, 5, nullptr);
    QImage saturated = source.copy();
    TSBlurThreePasses(saturated, 5, &vivid);
    EXPECT_EQ(saturated, platform::ImageFilters::colorMatrix(blurred, vivid, 256));
    // Without a blur only the matrix applies.
    QImage matrixOnly = source.copy();
    TSBlurThreePasses(matrixOnly, 1, &vivid);
    EXPECT_EQ(matrixOnly, platform::ImageFilters::colorMatrix(source, vivid, 256));
}

TEST(BlurPasses, SplittingOverThreadsGivesTheSamePixels)
{
    // Large enough to be split; a width that leaves a narrow last strip.
    const QImage source = noise(1003, 517, 9);
    const std::array<std::int16_t, 16> gray
        = { 18, 18, 18, 0, 183, 183, 183, 0, 54, 54, 54, 0, 0, 0, 0, 256 };
    QImage alone = source.copy();
    {
        ThreadLimit one(1);
        TSBlurThreePasses(alone, 57, &gray);
    }
    QImage split = source.copy();
    {
        ThreadLimit four(4);
        TSBlurThreePasses(split, 57, &gray);
    }
    EXPECT_EQ(split, alone);
    EXPECT_NE(split, source);
}

} // namespace
