/*
 * Checks bitmap creation, the copy with alpha and, above all, the scaling of images into a target
 * size, by looking at sizes, formats and single pixels. Most scaling tests paint three coloured
 * bands, scale them with CreateCGImageWithinSize and probe places whose colour tells which part of
 * the source was kept. Style 0 fits the whole image, while 1 and 2 fill the target and crop. The
 * tests share only the colours and the band painter, so they can run in any order.
 */
#include "foundation/BitmapUtility.h"
#include "support/Rows.h"
#include "support/ui/Pixels.h"

#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

using platform::AlphaInfo;
using platform::ImageOrientation;
using testsupport::Alpha;
using testsupport::pixelNear;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// Three bands across the longer side: a quarter red, a half green, a quarter blue.
QImage bands(int width, int height, bool horizontal, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    QPainter p(&image);
    // The bands lie along the chosen axis, whatever the proportions. A length of 1000 is cut at
    // 250 and 750. The last band takes whatever remains, so the three fills cover every pixel even
    // when the length doesn't divide by four; a new QImage starts with undefined contents.
    const int length = horizontal ? width : height;
    const int a = length / 4;
    const int b = length * 3 / 4;
    if (horizontal) {
        p.fillRect(0, 0, a, height, kRed);
        p.fillRect(a, 0, b - a, height, kGreen);
        p.fillRect(b, 0, width - b, height, kBlue);
    } else {
        p.fillRect(0, 0, width, a, kRed);
        p.fillRect(0, a, width, b - a, kGreen);
        p.fillRect(0, b, width, height - b, kBlue);
    }
    return image;
}

TEST(BitmapUtility, BitmapContextIsPixelSizedAndCleared)
{
    auto context = TSCreateBitmapContext(30, 20, AlphaInfo::PremultipliedFirst);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->width(), 30);
    EXPECT_EQ(context->height(), 20);
    // Zero means transparent black, so the alpha has to be cleared along with the colours.
    EXPECT_EQ(context->bitmap().pixel(0, 0), 0u);
    // An empty width and a layout without alpha both give no context, so callers have to check the
    // result.
    EXPECT_FALSE(TSCreateBitmapContext(0, 20, AlphaInfo::PremultipliedFirst));
    EXPECT_FALSE(TSCreateBitmapContext(30, 20, AlphaInfo::None));
}

TEST(BitmapUtility, ImageWithAlphaKeepsThePixels)
{
    // An RGB32 pixel reads back with alpha 255. Comparing whole values therefore also checks that
    // the copy is opaque.
    const QImage source = bands(8, 4, true);
    const QImage withAlpha = TSCreateCGImageWithAlpha(source);
    EXPECT_EQ(withAlpha.format(), QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(withAlpha.size(), source.size());
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(withAlpha.pixel(x, 1), source.pixel(x, 1)) << x;
    EXPECT_TRUE(TSCreateCGImageWithAlpha(QImage()).isNull());
}

TEST(BitmapUtility, FittingShrinksToTheTighterSide)
{
    // The ratios are 100 / 1000 = 0.1 and 100 / 500 = 0.2; the smaller gives 100 × 50. The bands
    // then change at x = 25 and 75, and the probes at 5, 50 and 95 stay clear of the blended
    // edges.
    const QImage fitted = CreateCGImageWithinSize(bands(1000, 500, true), 100, 100, 0, ImageOrientation::Up);
    EXPECT_EQ(fitted.size(), QSize(100, 50));
    EXPECT_TRUE(pixelNear(fitted.pixel(5, 25), kRed, 3, Alpha::Compared));
    EXPECT_TRUE(pixelNear(fitted.pixel(50, 25), kGreen, 3, Alpha::Compared));
    EXPECT_TRUE(pixelNear(fitted.pixel(95, 25), kBlue, 3, Alpha::Compared));
    EXPECT_TRUE(CreateCGImageWithinSize(QImage(), 100, 100, 0, ImageOrientation::Up).isNull());
}

TEST(BitmapUtility, FillingCropsTheMiddleOrKeepsTheTop)
{
    // A wide image into a square: the middle half (all green) is kept by either fill style.
    for (int style : { 1, 2 }) {
        // Filling takes the larger ratio, 0.2, which gives 200 × 100. The middle 100 columns come
        // from source columns 250 to 750, exactly the green band, so the probes near both edges
        // would show a crop that is off centre.
        const QImage filled
            = CreateCGImageWithinSize(bands(1000, 500, true), 100, 100, style, ImageOrientation::Up);
        ASSERT_EQ(filled.size(), QSize(100, 100));
        for (int x : { 2, 50, 97 })
            EXPECT_TRUE(pixelNear(filled.pixel(x, 50), kGreen, 3, Alpha::Compared)) << style << " x " << x;
    }
    // A tall image: style 1 keeps the middle rows, style 2 the top half (red above green).
    const QImage middle = CreateCGImageWithinSize(bands(500, 1000, false), 100, 100, 1, ImageOrientation::Up);
    for (int y : { 2, 50, 97 })
        EXPECT_TRUE(pixelNear(middle.pixel(50, y), kGreen, 3, Alpha::Compared)) << y;
    // Scaled by 0.2 to 100 × 200, the top 100 rows come from source rows 0 to 500. Red ends at
    // source row 250, which is row 50 here, so the probes at 45 and 55 lie on either side of the
    // change.
    const QImage top = CreateCGImageWithinSize(bands(500, 1000, false), 100, 100, 2, ImageOrientation::Up);
    EXPECT_TRUE(pixelNear(top.pixel(50, 2), kRed, 3, Alpha::Compared));
    EXPECT_TRUE(pixelNear(top.pixel(50, 45), kRed, 3, Alpha::Compared));
    EXPECT_TRUE(pixelNear(top.pixel(50, 55), kGreen, 3, Alpha::Compared));
    EXPECT_TRUE(pixelNear(top.pixel(50, 97), kGreen, 3, Alpha::Compared));
}

TEST(BitmapUtility, FillingANonSquareTargetIsCentred)
{
    // 1000 × 500 into 200 × 50 scales by 0.2 to 200 × 100: the middle 250 source rows (the green
    // band) must show, with 125 rows cut above and below.
    const QImage wide = CreateCGImageWithinSize(bands(1000, 500, false), 200, 50, 1, ImageOrientation::Up);
    ASSERT_EQ(wide.size(), QSize(200, 50));
    for (int y : { 1, 25, 48 })
        EXPECT_TRUE(pixelNear(wide.pixel(100, y), kGreen, 3, Alpha::Compared)) << y;
    // And across: 500 × 1000 into 50 × 200 keeps the middle columns.
    const QImage tall = CreateCGImageWithinSize(bands(500, 1000, true), 50, 200, 1, ImageOrientation::Up);
    // The scale is again 0.2, giving 100 × 200. The 50 columns kept come from source columns 125
    // to 375, which is where the green band lies.
    ASSERT_EQ(tall.size(), QSize(50, 200));
    for (int x : { 1, 25, 48 })
        EXPECT_TRUE(pixelNear(tall.pixel(x, 100), kGreen, 3, Alpha::Compared)) << x;
}

TEST(BitmapUtility, EveryOrientationIsTurnedUpright)
{
    // Six distinct 2 × 2 blocks, so a wrong turn or mirror shows.
    QImage source(6, 4, QImage::Format_RGB32);
    const QRgb colors[6] = { kRed, kGreen, kBlue, qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255) };
    // Blocks are numbered row by row: pixel (5, 3) gives 1 × 3 + 2 = 5, the last colour.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            source.setPixel(x, y, colors[(y / 2) * 3 + x / 2]);
    for (int o = 0; o < 8; ++o) {
        const auto orientation = ImageOrientation(o);
        // The image class's own upright bitmap is the reference, so both ways of turning a picture
        // must agree for all eight orientations.
        const QImage expected = platform::Image::create(source, 1, orientation)->uprightBitmap();
        // The target equals the stored size, so the ratio is 1 and no scaling blurs the small
        // blocks.
        const QImage turned = CreateCGImageWithinSize(source, 6, 4, 0, orientation);
        // Quarter turns swap the sides. The sizes must agree before the loops below read pixels by
        // the expected bounds.
        ASSERT_EQ(turned.size(), expected.size()) << o;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                ASSERT_TRUE(pixelNear(turned.pixel(x, y), expected.pixel(x, y), 3, Alpha::Compared))
                    << "orientation " << o << " at " << x << "," << y;
    }
}

TEST(BitmapUtility, RatiosAreTakenAgainstTheStoredSize)
{
    // Stored 300 × 400, shown turned: min(400 / 300, 300 / 400) = 0.75 gives 225 × 300, transposed.
    const QImage turned
        = CreateCGImageWithinSize(bands(300, 400, true), 400, 300, 0, ImageOrientation::Right);
    // Measured against the shown size, 400 × 300, the ratio would be 1 and the result 400 × 300,
    // so this size tells the two rules apart.
    EXPECT_EQ(turned.size(), QSize(300, 225));
}

TEST(BitmapUtility, AlphaLayoutOfTheCopyFollowsTheSource)
{
    // Premultiplied layouts and RGBX8888 keep their format, while straight alpha and grayscale
    // come out as RGB32, which has no alpha.
    struct Case {
        QImage::Format source;
        QImage::Format expected;
    };
    const Case cases[] = {
        { QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32_Premultiplied },
        { QImage::Format_RGBA8888_Premultiplied, QImage::Format_RGBA8888_Premultiplied },
        { QImage::Format_ARGB32, QImage::Format_RGB32 },
        { QImage::Format_RGBA8888, QImage::Format_RGB32 },
        { QImage::Format_RGBX8888, QImage::Format_RGBX8888 },
        { QImage::Format_RGB32, QImage::Format_RGB32 },
        { QImage::Format_Grayscale8, QImage::Format_RGB32 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testsupport::rowOf(cases, c));
        // Halving from 40 to 20 makes the function really scale. Only the format is checked, so
        // the fill just gives the pixels defined values.
        QImage source(40, 40, c.source);
        source.fill(Qt::gray);
        EXPECT_EQ(CreateCGImageWithinSize(source, 20, 20, 0, ImageOrientation::Up).format(), c.expected)
            << int(c.source);
    }
}

} // namespace
