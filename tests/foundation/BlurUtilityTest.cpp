/*
 * Runs the blur functions over small pictures built in memory and checks chosen pixels against
 * values worked out by hand. Uniform pictures isolate the saturation and tint arithmetic, because
 * blurring one colour changes nothing, while stripes and hard edges show the blur itself. The
 * effects take no scale argument, so the tests of their output hold a ScreenScale while the effect
 * runs, and the size of the result follows it. Refused input comes back as a null image, which is
 * why results are asserted before their pixels are read.
 */
#include "foundation/BlurUtility.h"

#include "support/ExpectAssertions.h"
#include "support/ui/Pixels.h"
#include "support/ui/ScreenScale.h"

#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

using platform::Color;
using platform::Image;
using testsupport::ScreenScale;

namespace {

std::shared_ptr<Image> filled(int width, int height, QRgb color)
{
    // RGB32 is opaque, so no source alpha enters the expected values; the image is made at scale
    // 1, where one pixel is one point.
    QImage bitmap(width, height, QImage::Format_RGB32);
    bitmap.fill(color);
    return Image::create(bitmap, 1);
}

// Vertical one-pixel stripes, black and white: any blur turns them gray.
std::shared_ptr<Image> stripes(int width, int height)
{
    QImage bitmap(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return Image::create(bitmap, 1);
}

void expectPixel(const std::shared_ptr<Image>& image, int x, int y, QRgb expected, int tolerance = 2)
{
    // An assertion in a helper leaves only the helper: a null image is reported here without being
    // dereferenced, and the calling test goes on.
    ASSERT_TRUE(image);
    EXPECT_TRUE(testsupport::pixelNear(image->bitmap().pixel(x, y), expected, tolerance))
        << "at " << x << ", " << y;
}

TEST(BlurUtility, KernelSizeFollowsRadiusAndScale)
{
    // The sizes fit radius × scale × 1.88, rounded, with an even result raised to the next odd
    // number so that the box has a centre pixel. Radius 20 at scale 1 gives 37.6, then 38, then
    // 39; at scale 2 it gives 75.2, then 75.
    EXPECT_EQ(TSBlurBoxKernelSize(20, 1), 39);
    EXPECT_EQ(TSBlurBoxKernelSize(20, 2), 75);
    EXPECT_EQ(TSBlurBoxKernelSize(30, 2), 113);
    EXPECT_EQ(TSBlurBoxKernelSize(6, 1), 11);
    EXPECT_EQ(TSBlurBoxKernelSize(10, 1), 19);
}

TEST(BlurUtility, SaturationMatrixRowsInMemoryOrder)
{
    // Entries are fixed point with 256 as one, and a row holds what one input channel adds to
    // blue, green, red and alpha in that order. Entries 8 to 11 are the row of red: full red adds
    // 255 × 109 / 256, about 108, to blue and green, and its negative share of red clamps to 0.
    // The tint case below rests on these numbers.
    const auto inverted = TSSaturationMatrix(-1);
    EXPECT_EQ((std::array<std::int16_t, 4> { inverted[8], inverted[9], inverted[10], inverted[11] }),
        (std::array<std::int16_t, 4> { 109, 109, -147, 0 }));
    const auto vivid = TSSaturationMatrix(1.8f);
    EXPECT_EQ((std::array<std::int16_t, 4> { vivid[4], vivid[5], vivid[6], vivid[7] }),
        (std::array<std::int16_t, 4> { -146, 314, -146, 0 }));
    EXPECT_EQ((std::array<std::int16_t, 4> { vivid[0], vivid[1], vivid[2], vivid[3] }),
        (std::array<std::int16_t, 4> { 446, -15, -15, 0 }));
    // 256 is one, so alpha passes through the saturation change as it was.
    EXPECT_EQ(vivid[15], 256);
}

TEST(BlurUtility, FiveLooksByPixels)
{
    ScreenScale scale(1);
    // Uniform pictures: the blur leaves them alone, so each pixel is the saturation change under
    // the look's tint.
    struct Case {
        const char* look;
        std::shared_ptr<Image> result;
        QRgb expected;
    };
    // The effects run while this table is built, so the screen scale must be set above it; a null
    // result is only noticed in the loop.
    const Case cases[] = {
        // White stays white under any saturation; white at 0.3 over it is white.
        { "light", applyLightEffect(filled(24, 24, qRgb(255, 255, 255))), qRgb(255, 255, 255) },
        // 0.97 white at 0.82 over black: 0.7954 → 203.
        { "extra light", applyExtraLightEffect(filled(24, 24, qRgb(0, 0, 0))), qRgb(203, 203, 203) },
        // 0.11 at 0.73 over white: 0.27 + 0.0803 → 89.
        { "dark", applyDarkEffect(filled(24, 24, qRgb(255, 255, 255))), qRgb(89, 89, 89) },
        // Inverted saturation turns red into (0, 108, 108); black at 0.6 over it leaves 0.4 of that.
        { "tint", applyTintEffectWithColor(filled(24, 24, qRgb(255, 0, 0)), Color::rgb(0, 0, 0)),
            qRgb(0, 43, 43) },
        // 0.4 at 0.5 over white: 0.7 → 178.5.
        { "background", ts_applyBackgroundBlurEffect(filled(24, 24, qRgb(255, 255, 255))),
            qRgb(178, 178, 178) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        ASSERT_TRUE(c.result);
        EXPECT_EQ(c.result->pixelSize(), QSize(24, 24));
        expectPixel(c.result, 12, 12, c.expected);
        // The corner is where the kernel hangs over the border. A blur that counted the outside as
        // black or transparent would change this pixel and leave the centre right.
        expectPixel(c.result, 0, 0, c.expected);
    }
    // And on stripes every look blurs: no pixel keeps the stripes' contrast.
    for (const auto& look :
        { applyLightEffect, applyExtraLightEffect, applyDarkEffect, ts_applyBackgroundBlurEffect }) {
        // Columns 20 and 21 are a black and a white stripe, 255 apart before the blur. The tint
        // look is not in this list because its extra colour argument gives it another function
        // type.
        const auto result = look(stripes(40, 40));
        ASSERT_TRUE(result);
        EXPECT_LE(std::abs(qRed(result->bitmap().pixel(20, 20)) - qRed(result->bitmap().pixel(21, 20))), 2);
    }
}

TEST(BlurUtility, BlurSpreadsAnEdgeOverTheKernel)
{
    ScreenScale scale(1);
    QImage bitmap(80, 8, QImage::Format_RGB32);
    // Each painter is a temporary that ends with its statement, so the bitmap has no active
    // painter when the next one opens.
    QPainter(&bitmap).fillRect(0, 0, 40, 8, Qt::black);
    QPainter(&bitmap).fillRect(40, 0, 40, 8, Qt::white);
    // No tint, saturation 1 and no mask leave the blur as the only change. Radius 6 at scale 1
    // means a box of 11, which reaches 5 pixels a pass.
    const auto blurred = applyBlurWithRadius(Image::create(bitmap, 1), 6, std::nullopt, 1, nullptr);
    ASSERT_TRUE(blurred);
    const QImage& out = blurred->bitmap();
    // Three passes of 11 reach 15 pixels either side of the edge.
    EXPECT_EQ(qRed(out.pixel(20, 4)), 0);
    EXPECT_EQ(qRed(out.pixel(60, 4)), 255);
    // Columns 39 and 40 mirror each other across the edge, so what one gains in light the other
    // loses and the two add up to white.
    EXPECT_NEAR(qRed(out.pixel(39, 4)) + qRed(out.pixel(40, 4)), 255, 4);
    EXPECT_GT(qRed(out.pixel(34, 4)), 0);
    EXPECT_LT(qRed(out.pixel(34, 4)), qRed(out.pixel(37, 4)));
}

TEST(BlurUtility, AtScaleTwoTheResultHasTwiceThePixels)
{
    ScreenScale scale(2);
    const auto result = applyDarkEffect(filled(10, 6, qRgb(255, 255, 255)));
    ASSERT_TRUE(result);
    // 10 × 6 points at two pixels a point make 20 × 12 pixels, although the source was made at
    // scale 1. The colour below is that of the dark look at scale 1.
    EXPECT_EQ(result->pixelSize(), QSize(20, 12));
    EXPECT_EQ(result->scale(), 2);
    expectPixel(result, 10, 6, qRgb(89, 89, 89));
}

TEST(BlurUtility, NoBlurNoSaturationIsTheImageUnderItsTint)
{
    ScreenScale scale(1);
    // Radius 0 and saturation 1 leave only the tint. Half white over a black stripe is 127.5,
    // about 128, and over a white stripe it stays 255; a stray blur would pull the two columns
    // together.
    const auto washed = applyBlurWithRadius(stripes(10, 4), 0, Color::white(1, 0.5f), 1, nullptr);
    expectPixel(washed, 4, 2, qRgb(128, 128, 128));
    expectPixel(washed, 5, 2, qRgb(255, 255, 255));
}

TEST(BlurUtility, MaskLimitsTheBlurToItsWhitePart)
{
    ScreenScale scale(1);
    QImage mask(40, 10, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter(&mask).fillRect(20, 0, 20, 10, Qt::white);
    // The mask has the picture's size, and the sampled columns lie well to either side of its
    // border at column 20.
    const auto result = applyBlurWithRadius(stripes(40, 10), 4, std::nullopt, 1, Image::create(mask, 1));
    ASSERT_TRUE(result);
    const QImage& out = result->bitmap();
    EXPECT_EQ(qRed(out.pixel(4, 5)), 0); // black half: the stripes as they were
    EXPECT_EQ(qRed(out.pixel(5, 5)), 255);
    EXPECT_NEAR(qRed(out.pixel(30, 5)), 128, 6); // white half: blurred to gray
    EXPECT_NEAR(qRed(out.pixel(31, 5)), 128, 6);
}

TEST(BlurUtility, ABitmapTakenAsItIsBlursAsWhenDrawn)
{
    // A picture with translucent corners and no symmetry: one in the passes' own layout is taken
    // as it is; the same picture in other layouts, at another scale or turned over, is drawn
    // first. All give the same look.
    ScreenScale scale(1);
    QImage picture(30, 20, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the bitmap is copied and converted below.
        QPainter p(&picture);
        p.fillRect(0, 0, 12, 20, QColor(200, 30, 40));
        p.fillRect(12, 4, 18, 6, QColor(20, 220, 90, 128));
        p.fillRect(24, 14, 6, 6, Qt::white);
    }
    const auto look = [](const std::shared_ptr<Image>& image) {
        return applyBlurWithRadius(image, 2, Color::white(0.5f, 0.2f), 1.4f, nullptr);
    };
    const auto taken = look(Image::create(picture, 1));
    ASSERT_TRUE(taken);
    const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage upsideDown = picture.mirrored(false, true);
    // Each entry describes the same 30 × 20 points. The enlarged one doubles pixels without
    // smoothing and says so with scale 2; the flipped one carries the orientation that turns it
    // upright again.
    const std::shared_ptr<Image> drawn[] = {
        Image::create(straight, 1),
        Image::create(picture.scaled(60, 40), 2),
        Image::create(upsideDown, 1, platform::ImageOrientation::DownMirrored),
    };
    for (const auto& image : drawn) {
        const auto result = look(image);
        ASSERT_TRUE(result);
        // Sizes must agree before pixels are compared by position. The assertion in the loop stops
        // at the first mismatch, where an expectation could report up to 600.
        ASSERT_EQ(result->pixelSize(), taken->pixelSize());
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x)
                ASSERT_TRUE(
                    testsupport::pixelNear(result->bitmap().pixel(x, y), taken->bitmap().pixel(x, y), 1))
                    << "at " << x << ", " << y;
    }
}

TEST(BlurUtility, RefusesImagesBelowAPoint)
{
    testsupport::ExpectAssertions log;
    // One pixel at scale 2 is half a point wide, which is under the limit although the height is
    // 50 points. The pixels are left unset because the size alone decides.
    EXPECT_FALSE(applyLightEffect(Image::create(QImage(1, 100, QImage::Format_RGB32), 2)));
    EXPECT_EQ(
        log.count(platform::LogFlagError, QStringLiteral("*** error: invalid size: (0.50 x 50.00)")), 1);
    EXPECT_FALSE(applyLightEffect(nullptr));
}

} // namespace
