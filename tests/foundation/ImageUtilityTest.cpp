/*
 * Builds small bitmaps with known pixels, runs image helpers on them and reads back pixels, sizes,
 * scales, layouts or saved files. Plain inputs come from one factory, while tests that need a
 * pattern paint a QImage and wrap it. Two units run through the expectations: stored pixels, and
 * points, which are pixels divided by the image's scale. Some checks compare shared pointers, so
 * they demand the very same image back and not just an equal one.
 */
#include "foundation/ImageUtility.h"

#include "platform/graphics/ImageSource.h"
#include "support/ui/ScreenScale.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using platform::Color;
using platform::Image;
using platform::Rect;
using platform::Size;
using testsupport::ScreenScale;

namespace {

// RGB32 has no alpha channel, so these images are opaque. Width and height are pixels: 40 × 20 at
// scale 2 is an image of 20 × 10 points.
std::shared_ptr<Image> imageFilled(int width, int height, QRgb color, float scale = 1)
{
    QImage bitmap(width, height, QImage::Format_RGB32);
    bitmap.fill(color);
    return Image::create(bitmap, scale);
}

TEST(ImageUtility, LuminanceOfPlainImagesAndTheHistogram)
{
    const auto white = imageFilled(200, 100, qRgb(255, 255, 255));
    EXPECT_FLOAT_EQ(luminance(white), 1.0f);
    EXPECT_FLOAT_EQ(luminance(imageFilled(200, 100, qRgb(0, 0, 0))), 0.0f);
    EXPECT_NEAR(luminance(imageFilled(20, 20, qRgb(255, 0, 0))), 0.3f, 1e-6);

    std::array<std::uint32_t, 10> histogram;
    // The stale 77s show that the call clears the counters itself before it counts.
    histogram.fill(77);
    EXPECT_FLOAT_EQ(luminanceInRect(white, Rect(0, 0, 200, 100), histogram), 1.0f);
    // stepX 2, stepY 1: 100 × 100 samples, all in the last counter.
    EXPECT_EQ(histogram[9], 10000u);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(histogram[i], 0u) << i;
}

TEST(ImageUtility, LuminanceIsMeasuredOverPixelsAtAnyScale)
{
    // 200 × 100 points at scale 2: black on the left half, white on the right.
    QImage bitmap(400, 200, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(qRgb(0, 0, 0));
    QPainter(&bitmap).fillRect(200, 0, 200, 200, Qt::white);
    const auto image = Image::create(bitmap, 2);
    EXPECT_FLOAT_EQ(luminanceInRect(image, Rect(100, 0, 100, 100)), 1.0f);
    EXPECT_FLOAT_EQ(luminanceInRect(image, Rect(0, 0, 100, 100)), 0.0f);
    EXPECT_NEAR(luminance(image), 0.5f, 0.01f);
    // The bottom rows count too: the whole height is reached, not the first half.
    QImage bottom(400, 200, QImage::Format_RGB32);
    bottom.fill(qRgb(0, 0, 0));
    QPainter(&bottom).fillRect(0, 100, 400, 100, Qt::white);
    // The rect is in points: 50 to 100 down is pixel rows 100 to 199, exactly the white ones. Read
    // as pixels it would cover black rows.
    EXPECT_FLOAT_EQ(luminanceInRect(Image::create(bottom, 2), Rect(0, 50, 200, 50)), 1.0f);
}

TEST(ImageUtility, LuminanceWithoutSamplesIsZero)
{
    const auto white = imageFilled(20, 20, qRgb(255, 255, 255));
    std::array<std::uint32_t, 4> histogram { 1, 2, 3, 4 };
    // The rect misses the 20 × 20 image, so there is nothing to average, and dividing by a sample
    // count of zero would give NaN. The old counts 1 to 4 must be cleared all the same.
    const float outside = luminanceInRect(white, Rect(50, 50, 10, 10), histogram);
    EXPECT_FALSE(std::isnan(outside));
    EXPECT_EQ(outside, 0.0f);
    EXPECT_EQ(histogram, (std::array<std::uint32_t, 4> { 0, 0, 0, 0 }));
    EXPECT_EQ(luminanceInRect(white, Rect(5, 5, 0, 0)), 0.0f);
    EXPECT_EQ(luminance(nullptr), 0.0f);
}

TEST(ImageUtility, AspectFillPlacementIsCentredAndCoversTheRect)
{
    struct Case {
        Size image;
        Rect rect;
        float ratio;
        Rect expected;
    };
    // The ratio names the point along the overflowing axis that should sit in the middle of the
    // rect, held back so that no gap opens at an edge. A 200 wide picture in a 100 wide rect at
    // 0.25 puts 50 in the middle, so x is 0; at 0.9 it would shift by 180 - 50 = 130, which is
    // limited to the overflow of 100, so x is -100.
    const Case cases[] = {
        { { 200, 100 }, { 0, 0, 100, 100 }, 0.5f, { -50, 0, 200, 100 } },
        { { 200, 100 }, { 0, 0, 100, 100 }, 0.25f, { 0, 0, 200, 100 } },
        { { 200, 100 }, { 0, 0, 100, 100 }, 0.9f, { -100, 0, 200, 100 } },
        // Away from the origin the picture stays on its rect, centred on both axes.
        { { 200, 100 }, { 10, 20, 100, 100 }, 0.5f, { -40, 20, 200, 100 } },
        { { 100, 200 }, { 30, 40, 50, 50 }, 0.5f, { 30, 15, 50, 100 } },
        { { 100, 200 }, { 30, 40, 50, 50 }, 0.0f, { 30, 40, 50, 100 } },
        { { 100, 200 }, { 30, 40, 50, 50 }, 1.0f, { 30, -10, 50, 100 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.description().toStdString());
        EXPECT_EQ(TSAspectFillDrawingRect(c.image, c.rect, c.ratio), c.expected)
            << c.rect.description().toStdString();
    }
}

TEST(ImageUtility, AspectFillDrawsTheMiddleIntoARectAwayFromTheOrigin)
{
    // Red, green, blue thirds of a 300 × 100 image filled into a 20 × 20 square at (40, 40).
    QImage bitmap(300, 100, QImage::Format_RGB32);
    QPainter p(&bitmap);
    p.fillRect(0, 0, 100, 100, Qt::red);
    p.fillRect(100, 0, 100, 100, Qt::green);
    p.fillRect(200, 0, 100, 100, Qt::blue);
    p.end();
    auto context = platform::GraphicsContext::createImageContext(Size(100, 100), false, 1);
    drawInRectWithAspectFill(Image::create(bitmap, 1), *context, Rect(40, 40, 20, 20));
    const QImage& out = context->bitmap();
    // Filling scales the picture by 20 / 100 to 60 × 20 and places it at x 20 to 80. The rect
    // shows 40 to 60 of that, which is the green third.
    EXPECT_EQ(out.pixel(41, 41), qRgb(0, 255, 0));
    EXPECT_EQ(out.pixel(58, 58), qRgb(0, 255, 0));
    EXPECT_EQ(qAlpha(out.pixel(39, 50)), 0); // clipped to the rect
    EXPECT_EQ(qAlpha(out.pixel(61, 50)), 0);
}

TEST(ImageUtility, CroppingScalingAndPrecaching)
{
    const auto image = imageFilled(40, 20, qRgb(10, 20, 30), 2);
    // The crop rect is in pixels and is cut to the bitmap: 30 to 50 across 40 columns and 10 to 30
    // down 20 rows leave 10 × 10. A rect wholly outside gives null.
    const auto cropped = imageCroppedToRect(image, Rect(30, 10, 20, 20));
    ASSERT_TRUE(cropped);
    EXPECT_EQ(cropped->pixelSize(), QSize(10, 10));
    EXPECT_EQ(cropped->scale(), 1);
    EXPECT_FALSE(imageCroppedToRect(image, Rect(50, 50, 5, 5)));

    EXPECT_EQ(imageScaledWithinSize(image, Size(20, 10), 0), image); // already inside
    const auto smaller = imageScaledWithinSize(image, Size(10, 10), 0);
    ASSERT_TRUE(smaller);
    EXPECT_EQ(smaller->size(), Size(10, 5));
    EXPECT_EQ(smaller->scale(), 2);

    // A turned image is scaled by its shown size: 20 × 40 stored pixels shown as 20 × 10 points.
    const auto turned
        = Image::create(imageFilled(20, 40, qRgb(1, 2, 3))->bitmap(), 2, platform::ImageOrientation::Right);
    const auto turnedSmaller = imageScaledWithinSize(turned, Size(10, 10), 0);
    ASSERT_TRUE(turnedSmaller);
    EXPECT_EQ(turnedSmaller->orientation(), platform::ImageOrientation::Right);
    EXPECT_EQ(turnedSmaller->size(), Size(10, 5));

    const auto precached = precachedImage(image);
    ASSERT_TRUE(precached);
    EXPECT_EQ(precached->pixelSize(), QSize(40, 20));
    // The pixels stay 40 × 20 but the scale drops from 2 to 1, so the precached image measures
    // twice as many points each way.
    EXPECT_EQ(precached->scale(), 1);
    EXPECT_EQ(precached->bitmap().pixel(5, 5), qRgb(10, 20, 30));
    EXPECT_EQ(imageWithScale(image, 1)->size(), Size(40, 20));
}

TEST(ImageUtility, FillsAndBakedBackgrounds)
{
    const auto opaque = imageFilledWithColor(Color::rgb(1, 0, 0, 1), Size(10, 5), 2);
    ASSERT_TRUE(opaque);
    EXPECT_EQ(opaque->pixelSize(), QSize(20, 10));
    EXPECT_EQ(opaque->alphaInfo(), platform::AlphaInfo::NoneSkipFirst);
    EXPECT_EQ(opaque->bitmap().pixel(3, 3), qRgb(255, 0, 0));
    const auto translucent = imageFilledWithColor(Color::rgb(1, 0, 0, 0.99f), Size(10, 5), 1);
    EXPECT_EQ(translucent->alphaInfo(), platform::AlphaInfo::PremultipliedFirst);
    {
        ScreenScale scale(2);
        EXPECT_EQ(imageFilledWithColor(Color::white(1), Size(3, 3))->pixelSize(), QSize(6, 6));
    }

    const platform::Gradient blackToWhite({ Color::white(0), Color::white(1) });
    // The third argument picks the direction: 3 runs the colours from top to bottom, and 0 further
    // down runs them from left to right.
    const auto fromTop = imageFilledWithGradient(blackToWhite, Size(4, 100), 3, 1);
    ASSERT_TRUE(fromTop);
    EXPECT_LT(qRed(fromTop->bitmap().pixel(2, 0)), 5);
    EXPECT_GT(qRed(fromTop->bitmap().pixel(2, 99)), 250);
    const auto fromLeft = imageFilledWithGradient(blackToWhite, Size(100, 4), 0, 1);
    EXPECT_LT(qRed(fromLeft->bitmap().pixel(0, 2)), 5);
    EXPECT_GT(qRed(fromLeft->bitmap().pixel(99, 2)), 250);

    QImage clear(4, 4, QImage::Format_ARGB32_Premultiplied);
    clear.fill(0);
    const auto image = Image::create(clear, 2);
    // Only an opaque background is baked in. For a half transparent or absent colour the same
    // image comes back, even though its own pixels are clear.
    EXPECT_EQ(imageWithBakedInBackgroundColor(image, Color::rgb(0, 0, 1, 0.5f)), image);
    EXPECT_EQ(imageWithBakedInBackgroundColor(image, std::nullopt), image);
    const auto baked = imageWithBakedInBackgroundColor(image, Color::rgb(0, 0, 1, 1));
    ASSERT_TRUE(baked);
    EXPECT_EQ(baked->scale(), 2);
    EXPECT_EQ(baked->bitmap().pixel(1, 1), qRgb(0, 0, 255));
}

TEST(ImageUtility, ReflectionShowsTheBottomRowsUpsideDownAndFading)
{
    QImage bitmap(10, 20, QImage::Format_RGB32);
    bitmap.fill(qRgb(255, 0, 0));
    QPainter(&bitmap).fillRect(0, 19, 10, 1, QColor(0, 0, 255)); // the last row is blue
    // The reflection takes the bottom ten of the twenty rows in reverse: output row 0 is source
    // row 19, the blue one, and row 1 is source row 18, already red.
    const auto reflected = ts_reflectedImageWithHeight(Image::create(bitmap, 1), 10);
    ASSERT_TRUE(reflected);
    EXPECT_EQ(reflected->pixelSize(), QSize(10, 10));
    const QImage& out = reflected->bitmap();
    EXPECT_GT(qBlue(out.pixel(5, 0)), 230); // the last row comes first, nearly whole
    EXPECT_GT(qAlpha(out.pixel(5, 0)), 230);
    EXPECT_GT(qRed(out.pixel(5, 1)), 200);
    EXPECT_LT(qAlpha(out.pixel(5, 9)), 20); // faded out at the bottom
    EXPECT_LT(qAlpha(out.pixel(5, 6)), qAlpha(out.pixel(5, 3)));
    EXPECT_FALSE(ts_reflectedImageWithHeight(Image::create(bitmap, 1), 0));
}

TEST(ImageUtility, AtomicSaveReplacesAnExistingFileAndLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("deep/er"));
    const QString path = folder + QStringLiteral("/picture.png");
    ASSERT_TRUE(saveToPath(imageFilled(8, 8, qRgb(255, 0, 0)), path, platform::ImageType::PNG, 1, true));
    platform::ErrorPtr error;
    ASSERT_TRUE(
        saveToPath(imageFilled(6, 3, qRgb(0, 0, 255)), path, platform::ImageType::PNG, 1, true, &error));
    EXPECT_FALSE(error);
    const auto read = Image::createWithContentsOfFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pixelSize(), QSize(6, 3));
    // The mask drops the alpha byte, so the check holds whether or not the decoded bitmap carries
    // alpha.
    EXPECT_EQ(read->bitmap().pixel(1, 1) & 0xFFFFFF, 0x0000FFu);
    // Hidden files are listed too, so a temporary file left by the atomic save would show up even
    // under a dotted name.
    EXPECT_EQ(
        QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("picture.png") });

    // Not atomically: written in place, replacing too.
    ASSERT_TRUE(saveToPath(imageFilled(5, 5, qRgb(0, 255, 0)), path, platform::ImageType::JPEG, 0.8f, false));
    // The path still ends in .png, so the JPEG answer has to come from the file's contents and not
    // its name.
    EXPECT_EQ(platform::ImageSource::createWithFile(path)->type(), platform::ImageType::JPEG);

    // A folder that cannot be made fails with an error.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    // This creates an empty plain file called "file". Saving to "file/x.png" then needs a folder
    // where that file already stands, which cannot be made.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(saveToPath(imageFilled(2, 2, 0), dir.filePath(QStringLiteral("file/x.png")),
        platform::ImageType::PNG, 1, true, &error));
    EXPECT_TRUE(error);
}

TEST(ImageUtility, AnimatedImagesKeepTheirFramesOnlyAsGIF)
{
    QTemporaryDir dir;
    std::vector<std::shared_ptr<Image>> frames = { imageFilled(4, 4, qRgb(255, 0, 0)),
        imageFilled(4, 4, qRgb(0, 255, 0)), imageFilled(4, 4, qRgb(0, 0, 255)) };
    const auto animated = Image::createAnimated(frames, 0.3);
    const QString gif = dir.filePath(QStringLiteral("a.gif"));
    ASSERT_TRUE(saveToPath(animated, gif, platform::ImageType::GIF, 1, true));
    const auto gifSource = platform::ImageSource::createWithFile(gif);
    ASSERT_TRUE(gifSource);
    EXPECT_EQ(gifSource->count(), 3); // animated GIFs are on for a machine of this memory
    const QString png = dir.filePath(QStringLiteral("a.png"));
    ASSERT_TRUE(saveToPath(animated, png, platform::ImageType::PNG, 1, true));
    const auto pngSource = platform::ImageSource::createWithFile(png);
    ASSERT_TRUE(pngSource);
    // Asked for PNG, an animated image is stored as a single JPEG frame under the .png name, so
    // callers cannot rely on the requested type or the extension.
    EXPECT_EQ(pngSource->type(), platform::ImageType::JPEG);
    EXPECT_EQ(pngSource->count(), 1);
}

} // namespace
