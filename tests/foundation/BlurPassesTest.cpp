#include "foundation/BlurPasses.h"

#include "platform/graphics/ImageFilters.h"

#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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

QImage threePassesEachWay(QImage image, int k)
{
    for (int pass = 0; pass < 3; ++pass)
        image = naivePass(image, k, true);
    for (int pass = 0; pass < 3; ++pass)
        image = naivePass(image, k, false);
    return image;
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

TEST(BlurPasses, MatchesPlainBoxPassesOnEverySize)
{
    // Widths and heights around the row bands (16 rows), the column blocks (128 pixels) and the
    // 4-pixel vector steps; boxes wider than the image, odd box sizes that a 16-bit reciprocal
    // cannot divide exactly (215) and boxes whose sums need more than 16 bits (301).
    struct Case {
        int width;
        int height;
        int k;
    };
    const Case cases[] = {
        { 1, 1, 9 },
        { 1, 40, 7 },
        { 40, 1, 7 },
        { 2, 3, 3 },
        { 5, 3, 41 },
        { 130, 20, 15 },
        { 20, 6, 25 },
        { 17, 33, 4 },
        { 9, 7, 215 },
        { 9, 7, 301 },
        { 67, 17, 23 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " k " << c.k);
        const QImage source = noise(c.width, c.height, unsigned(c.width * 31 + c.k));
        QImage blurred = source.copy();
        TSBlurThreePasses(blurred, c.k, nullptr);
        EXPECT_EQ(blurred, threePassesEachWay(source, c.k | 1));
    }
}

TEST(BlurPasses, EveryBoxSizeRoundsAsThePlainMean)
{
    // One row of mostly bright pixels, so that the sums come close to the largest a box can hold,
    // where a rounded-up reciprocal goes wrong first.
    std::mt19937 rng(5);
    for (int k = 3; k <= 261; k += 2) {
        SCOPED_TRACE(k);
        QImage source(k + 3, 1, QImage::Format_ARGB32_Premultiplied);
        for (int x = 0; x < source.width(); ++x) {
            const int a = 255 - int(rng() % 24);
            source.setPixel(
                x, 0, qRgba(a - int(rng() % 40), a - int(rng() % 40), int(rng() % 256) * a / 255, a));
        }
        QImage blurred = source.copy();
        TSBlurThreePasses(blurred, k, nullptr);
        ASSERT_EQ(blurred, threePassesEachWay(source, k));
    }
}

TEST(BlurPasses, NoBoxLeavesThePixelsAlone)
{
    const QImage source = noise(19, 11, 4);
    for (const int k : { 0, 1 }) {
        QImage same = source;
        TSBlurThreePasses(same, k, nullptr);
        EXPECT_EQ(same, source);
        EXPECT_EQ(same.constBits(), source.constBits());
    }
}

TEST(BlurPasses, PixelsOfOtherLayoutsAndStrides)
{
    const QImage source = noise(21, 18, 8);
    const QImage expected = threePassesEachWay(source, 5);
    // Rows a few pixels longer than the image, the pixels the caller's own.
    const int stride = 21 * 4 + 12;
    std::vector<uchar> buffer(size_t(stride) * 18, 0xEE);
    for (int y = 0; y < 18; ++y)
        std::memcpy(buffer.data() + y * stride, source.constScanLine(y), 21 * 4);
    QImage padded(buffer.data(), 21, 18, stride, QImage::Format_ARGB32_Premultiplied);
    TSBlurThreePasses(padded, 5, nullptr);
    EXPECT_EQ(padded.constBits(), buffer.data());
    EXPECT_EQ(padded, expected);
    EXPECT_EQ(buffer[21 * 4], 0xEE) << "the bytes past a row's end are left alone";
    // Opaque pixels keep their layout; others are premultiplied first.
    QImage opaque = source.convertToFormat(QImage::Format_RGB32);
    TSBlurThreePasses(opaque, 5, nullptr);
    EXPECT_EQ(opaque.format(), QImage::Format_RGB32);
    EXPECT_EQ(opaque, threePassesEachWay(source.convertToFormat(QImage::Format_RGB32), 5));
    QImage straight = source.convertToFormat(QImage::Format_ARGB32);
    TSBlurThreePasses(straight, 5, nullptr);
    EXPECT_EQ(straight.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(straight,
        threePassesEachWay(source.convertToFormat(QImage::Format_ARGB32)
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied),
            5));
}

TEST(BlurPasses, SharedPixelsAreLeftToTheirOtherOwner)
{
    QImage source = noise(33, 29, 6);
    source.setDevicePixelRatio(2);
    source.setText("origin", "camera");
    const QImage before = source.copy();
    QImage blurred = source;
    TSBlurThreePasses(blurred, 9, nullptr);
    EXPECT_EQ(source, before);
    EXPECT_EQ(blurred, threePassesEachWay(before, 9));
    EXPECT_EQ(blurred.devicePixelRatio(), 2);
    EXPECT_EQ(blurred.text("origin"), "camera");
}

TEST(BlurPasses, LayingOverIsDrawingOneOverTheOther)
{
    // Against the painter: the layer drawn over the picture, then a translucent colour filled
    // over both. Opaque layouts on either side take their pixels as opaque whatever their fourth
    // byte holds.
    const QColor tints[] = { QColor(255, 255, 255, 77), QColor(28, 28, 28, 186), QColor(51, 102, 204, 153) };
    struct Case {
        QImage::Format under;
        QImage::Format over;
    };
    const Case cases[] = {
        { QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32_Premultiplied },
        { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied },
        { QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32 },
    };
    for (const Case& c : cases)
        for (const QColor& tint : tints) {
            SCOPED_TRACE(testing::Message()
                << c.under << " " << c.over << " " << tint.name(QColor::HexArgb).toStdString());
            const QImage under = noise(23, 9, 1).convertToFormat(c.under);
            const QImage over = noise(23, 9, 2).convertToFormat(c.over);
            QImage expected = under.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            {
                QPainter p(&expected);
                p.drawImage(0, 0, over);
                p.fillRect(expected.rect(), tint);
            }
            QImage tintPixel(1, 1, QImage::Format_ARGB32_Premultiplied);
            tintPixel.fill(Qt::transparent);
            QPainter(&tintPixel).fillRect(0, 0, 1, 1, tint);
            QImage laid = over;
            TSLayOver(laid, under, reinterpret_cast<const QRgb*>(tintPixel.constBits())[0]);
            EXPECT_EQ(laid.format(), QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(laid, expected);
        }
    // Without a tint; and a picture of another size leaves the layer alone.
    const QImage under = noise(9, 5, 3);
    QImage expected = under.copy();
    QPainter(&expected).drawImage(0, 0, noise(9, 5, 4));
    QImage laid = noise(9, 5, 4);
    TSLayOver(laid, under, std::nullopt);
    EXPECT_EQ(laid, expected);
    QImage alone = noise(9, 5, 4);
    TSLayOver(alone, noise(9, 6, 3), std::nullopt);
    EXPECT_EQ(alone, noise(9, 5, 4));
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
    // Laying over, too.
    const QImage under = noise(1003, 517, 10);
    {
        ThreadLimit one(1);
        TSLayOver(alone, under, qRgba(20, 20, 20, 100));
    }
    {
        ThreadLimit four(4);
        TSLayOver(split, under, qRgba(20, 20, 20, 100));
    }
    EXPECT_EQ(split, alone);
}

} // namespace
