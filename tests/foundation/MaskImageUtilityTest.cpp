/*
 * Checks how grayscale masks are turned into coloured images and how the named variants load,
 * cache and share the results. The first tests pass masks built in memory and read the painted
 * pixels. The fixture tests go by name instead: they point the resource variable at a temporary
 * folder, reset the bundle so that it is looked up again, and then watch the shared mask cache.
 * That cache outlives a single test, so it is emptied before and after each one.
 */
#include "foundation/MaskImageUtility.h"
#include "foundation/TSMaskImageCache.h"

#include "foundation/ImageUtility.h"
#include "foundation/ImageViewUtility.h"
#include "foundation/LogRecorder.h"
#include "foundation/ScreenScale.h"
#include "platform/base/Bundle.h"
#include "platform/base/NotificationCenter.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

using foundationtest::LogRecorder;
using platform::Color;
using platform::Image;

namespace {

// Black on the left half (paints), white on the right (does not), one mid-gray column.
std::shared_ptr<Image> halfMask(float scale = 1)
{
    QImage bitmap(20, 10, QImage::Format_Grayscale8);
    bitmap.fill(255);
    QPainter p(&bitmap);
    p.fillRect(0, 0, 10, 10, Qt::black);
    p.fillRect(15, 0, 1, 10, QColor(128, 128, 128));
    p.end();
    return Image::create(bitmap, scale);
}

TEST(MaskImageUtility, TintsByPixels)
{
    const auto painted = imageAsMaskOnColor(halfMask(), Color::rgb(1, 0, 0));
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->pixelSize(), QSize(20, 10));
    EXPECT_EQ(painted->alphaInfo(), platform::AlphaInfo::PremultipliedFirst);
    const QImage& out = painted->bitmap();
    EXPECT_EQ(out.pixel(3, 5), qRgba(255, 0, 0, 255));
    EXPECT_EQ(qAlpha(out.pixel(12, 5)), 0);
    // Coverage is the inverse of the gray value: 255 - 128 = 127. Red reads 127 too, because the
    // premultiplied layout stores colour already multiplied by alpha.
    EXPECT_NEAR(qAlpha(out.pixel(15, 5)), 127, 2); // gray paints in proportion
    EXPECT_NEAR(qRed(out.pixel(15, 5)), 127, 2);
}

TEST(MaskImageUtility, BackgroundDecidesTheLayout)
{
    const auto opaque
        = imageAsMaskOnColor(halfMask(), Color::rgb(1, 0, 0), std::nullopt, Color::rgb(0, 0, 1, 1));
    ASSERT_TRUE(opaque);
    // An opaque background leaves no pixel transparent, so the result drops its alpha channel;
    // half transparent blue below has to keep it.
    EXPECT_EQ(opaque->alphaInfo(), platform::AlphaInfo::NoneSkipFirst);
    EXPECT_EQ(opaque->bitmap().pixel(3, 5), qRgb(255, 0, 0));
    EXPECT_EQ(opaque->bitmap().pixel(12, 5), qRgb(0, 0, 255));
    const auto translucent
        = imageAsMaskOnColor(halfMask(), Color::rgb(1, 0, 0), std::nullopt, Color::rgb(0, 0, 1, 0.5f));
    ASSERT_TRUE(translucent);
    EXPECT_EQ(translucent->alphaInfo(), platform::AlphaInfo::PremultipliedFirst);
    EXPECT_NEAR(qAlpha(translucent->bitmap().pixel(12, 5)), 128, 1);
    EXPECT_EQ(translucent->bitmap().pixel(3, 5), qRgba(255, 0, 0, 255));
}

TEST(MaskImageUtility, ShadowShowsOnePointBelowTheShape)
{
    // 10 × 10 points at scale 2: a black band in pixel rows 4 to 11.
    QImage bitmap(20, 20, QImage::Format_Grayscale8);
    bitmap.fill(255);
    QPainter(&bitmap).fillRect(0, 4, 20, 8, Qt::black);
    const auto painted = imageAsMaskOnColor(
        Image::create(bitmap, 2), Color::rgb(1, 0, 0), Color::rgb(0, 0, 1), std::nullopt);
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->size(), platform::Size(10, 10));
    EXPECT_EQ(painted->scale(), 2);
    // The shadow is the band of rows 4 to 11 moved down by two pixels, to rows 6 to 13. The red
    // band hides it up to row 11, so only rows 12 and 13 show blue.
    const QImage& out = painted->bitmap();
    EXPECT_EQ(qAlpha(out.pixel(5, 3)), 0);
    EXPECT_EQ(out.pixel(5, 4), qRgba(255, 0, 0, 255));
    EXPECT_EQ(out.pixel(5, 11), qRgba(255, 0, 0, 255)); // the colour covers the shadow
    EXPECT_EQ(out.pixel(5, 12), qRgba(0, 0, 255, 255)); // two pixels (one point) of shadow
    EXPECT_EQ(out.pixel(5, 13), qRgba(0, 0, 255, 255));
    EXPECT_EQ(qAlpha(out.pixel(5, 14)), 0);
}

TEST(MaskImageUtility, PictureSeenThroughTheMaskComesFromItsMiddle)
{
    QImage mask(100, 100, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter(&mask).fillRect(50, 0, 50, 100, Qt::white);
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(qRgb(128, 128, 128));
    // The 100 × 100 mask looks at the unscaled middle of the picture, which starts at ((300 - 100)
    // / 2, (200 - 100) / 2) = (100, 50). Red marks that first pixel, blue the one just left of it,
    // which must stay out of view, and green at (120, 149) must land in the last row at (20, 99).
    picture.setPixel(100, 50, qRgb(255, 0, 0));
    picture.setPixel(99, 50, qRgb(0, 0, 255));
    picture.setPixel(120, 149, qRgb(0, 255, 0));
    const auto seen = imageAsMaskOnImage(Image::create(mask, 1), Image::create(picture, 1));
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->pixelSize(), QSize(100, 100));
    EXPECT_EQ(seen->bitmap().pixel(0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(seen->bitmap().pixel(20, 99), qRgba(0, 255, 0, 255));
    EXPECT_EQ(qAlpha(seen->bitmap().pixel(70, 50)), 0); // white part of the mask
}

// A resources folder of the test's own holding one mask, "tab-icon".
class NamedMaskTest : public ::testing::Test {
protected:
    // The order matters: the mask is on disk and the variable is set before the bundle is reset,
    // so the next lookup finds the new folder. The cache is emptied because its keys hold only
    // name and colours, not the folder, and an entry from another test would match.
    void SetUp() override
    {
        previous_ = qgetenv("TESSARY_RESOURCES");
        ASSERT_TRUE(halfMask()->bitmap().save(resources_.filePath(QStringLiteral("tab-icon.png"))));
        qputenv("TESSARY_RESOURCES", resources_.path().toLocal8Bit());
        platform::Bundle::resetForTesting();
        TSMaskImageCache::shared().removeAllObjects();
    }
    void TearDown() override
    {
        TSMaskImageCache::shared().removeAllObjects();
        qputenv("TESSARY_RESOURCES", previous_);
        platform::Bundle::resetForTesting();
    }

    // GoogleTest builds a new fixture object for each test, so a double-size file written by one
    // test is never seen by another.
    QTemporaryDir resources_;
    QByteArray previous_;
};

TEST_F(NamedMaskTest, EqualArgumentsGiveTheSameImage)
{
    const Color red = Color::rgb(1, 0, 0);
    const auto first = imageWithMaskImageNamed(QStringLiteral("tab-icon"), red);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->bitmap().pixel(3, 5), qRgba(255, 0, 0, 255));
    EXPECT_EQ(imageWithMaskImageNamed(QStringLiteral("tab-icon"), Color::rgb(1, 0, 0)), first);
    EXPECT_EQ(TSMaskImageCache::shared().count(), 1u);
    // The cost is the size in bytes: 20 pixels × 4 bytes × 10 rows = 800.
    EXPECT_EQ(TSMaskImageCache::shared().totalCost(), std::size_t(20 * 4 * 10));

    // Colours that differ only in alpha, or a shadow or background, are other entries.
    const auto translucent = imageWithMaskImageNamed(QStringLiteral("tab-icon"), Color::rgb(1, 0, 0, 0.5f));
    EXPECT_NE(translucent, first);
    const auto shadowed = imageWithMaskImageNamed(QStringLiteral("tab-icon"), red, Color::white(0));
    EXPECT_NE(shadowed, first);
    EXPECT_EQ(imageWithMaskImageNamed(QStringLiteral("tab-icon"), red, Color::white(0)), shadowed);
    EXPECT_EQ(TSMaskImageCache::shared().count(), 3u);
}

TEST_F(NamedMaskTest, KeysSpellEveryColourWithAlpha)
{
    // A key is the name, then the paint, shadow and background colours as eight hex digits with
    // alpha first; an absent colour is spelt as eight zeros.
    EXPECT_EQ(
        TSMaskImageCache::keyFor(QStringLiteral("tab-icon"), Color::rgb(1, 0, 0), std::nullopt, std::nullopt),
        QStringLiteral("tab-icon-FFFF0000-00000000-00000000"));
    // Alpha 0.5 is 127.5 of 255 and rounds up to 128, hex 80.
    EXPECT_EQ(TSMaskImageCache::keyFor(
                  QStringLiteral("x"), Color::rgb(1, 0, 0, 0.5f), Color::white(0, 0.5f), Color::white(1)),
        QStringLiteral("x-80FF0000-80000000-FFFFFFFF"));
}

TEST_F(NamedMaskTest, AHeldImageIsFoundAgainAfterAMemoryWarning)
{
    const auto held = imageWithMaskImageNamed(QStringLiteral("tab-icon"), Color::rgb(0, 1, 0));
    ASSERT_TRUE(held);
    platform::NotificationCenter::defaultCenter().post(
        platform::kApplicationDidReceiveMemoryWarningNotification, nullptr);
    // The warning empties the cache, but the image lives on through the local pointer. The next
    // lookup has to return that same object and enter it again, rather than paint a second copy.
    EXPECT_EQ(TSMaskImageCache::shared().count(), 0u);
    EXPECT_EQ(imageWithMaskImageNamed(QStringLiteral("tab-icon"), Color::rgb(0, 1, 0)), held);
    EXPECT_EQ(TSMaskImageCache::shared().count(), 1u);
}

TEST_F(NamedMaskTest, MissingMaskGivesNothingAndTwoAssertions)
{
    LogRecorder log;
    EXPECT_FALSE(imageWithMaskImageNamed(QStringLiteral("no-such-icon"), Color::rgb(1, 0, 0)));
    // One assertion comes from the failed mask and one from the image that needed it. The failure
    // is not cached, as the count of zero below shows.
    EXPECT_EQ(log.assertions, 2);
    EXPECT_EQ(
        log.count(platform::LogFlagError, QStringLiteral("Couldn't create mask image: no-such-icon")), 1);
    EXPECT_EQ(
        log.count(platform::LogFlagError, QStringLiteral("Couldn't create image from mask: no-such-icon")),
        1);
    EXPECT_EQ(TSMaskImageCache::shared().count(), 0u);
}

TEST_F(NamedMaskTest, ScaleTwoScreensTakeTheDoubleSizedPicture)
{
    QImage big(40, 20, QImage::Format_Grayscale8);
    big.fill(0);
    ASSERT_TRUE(big.save(resources_.filePath(QStringLiteral("tab-icon@2x.png"))));
    {
        foundationtest::ScreenScale scale(2);
        const auto image = ts_imageNamed(QStringLiteral("tab-icon"));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->scale(), 2);
        EXPECT_EQ(image->size(), platform::Size(20, 10));
        const auto baked
            = imageNamedBakedInBackgroundColor(QStringLiteral("tab-icon.png"), Color::rgb(0, 0, 1));
        // The name may carry its extension and still lead to the double-size file: 40 × 20 pixels,
        // not 20 × 10.
        ASSERT_TRUE(baked);
        EXPECT_EQ(baked->pixelSize(), QSize(40, 20));
    }
    foundationtest::ScreenScale scale(1);
    EXPECT_EQ(ts_imageNamed(QStringLiteral("tab-icon"))->scale(), 1);
    EXPECT_FALSE(ts_imageNamed(QStringLiteral("../tab-icon")));
}

TEST_F(NamedMaskTest, ImageViewsAndNamedImagesPickTheSameFile)
{
    // A double-size file that does not decode: both fall back to the plain picture.
    QFile broken(resources_.filePath(QStringLiteral("tab-icon@2x.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    foundationtest::ScreenScale scale(2);
    const auto image = ts_imageNamed(QStringLiteral("tab-icon"));
    ASSERT_TRUE(image);
    // Scale 1 shows that the plain file was used. Its 20 × 10 pixels must then count as 20 × 10
    // points, although the screen's scale is 2.
    EXPECT_EQ(image->scale(), 1);
    const auto view = imageViewWithImageNamed(QStringLiteral("tab-icon"));
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->pixelSize(), image->pixelSize());
    EXPECT_EQ(view->frame().size, image->size());
    // A missing picture still yields a view, only one without an image.
    EXPECT_FALSE(imageViewWithImageNamed(QStringLiteral("no-such-icon"))->image());
}

} // namespace
