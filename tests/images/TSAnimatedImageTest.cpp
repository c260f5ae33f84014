/*
 * Checks how an animated GIF is decoded into a small moving window of ready frames, and how that
 * window reacts to memory pressure. A request for a frame answers at once with what is held and
 * starts predrawing the frames after it, so tests that need predrawn frames pump events until they
 * arrive. Frame 0, the poster, is held from creation and stays outside the window's count. The
 * memory tests run on a virtual clock, because the window regrows in timed steps after a warning.
 */
#include "images/TSAnimatedImage.h"

#include "ImageFixtures.h"

#include "support/Pump.h"
#include "support/VirtualClockTest.h"

#include "platform/base/NotificationCenter.h"

#include <gtest/gtest.h>

using imagestest::gifData;

namespace {

void postMemoryWarning()
{
    platform::NotificationCenter::defaultCenter().post(
        platform::kApplicationDidReceiveMemoryWarningNotification);
}

} // namespace

TEST(TSAnimatedImageTest, OptimalCacheSizeFollowsTheDecodedSize)
{
    struct Row {
        const char* name;
        std::uint32_t bytesPerRow, height, frames, expected;
    };
    // The decoded size is bytesPerRow × height × frames: 2000 × 500 × 60 is 60,000,000 bytes, or
    // 57.2 MiB, which gives five frames. The fourth row comes to 22.9 MiB, also a five-frame size,
    // but the animation has only three. The last row sits exactly on the 10 MiB boundary, which
    // still counts as small enough to keep everything.
    const Row rows[] = {
        { "0.38 MiB keeps every frame", 400, 100, 10, 10 },
        { "57.2 MiB keeps five", 2000, 500, 60, 5 },
        { "114.4 MiB keeps one", 4000, 1000, 30, 1 },
        { "five capped at a shorter animation", 8000, 1000, 3, 3 },
        { "exactly 10 MiB keeps all", 1024, 1024, 10, 10 },
    };
    for (const Row& row : rows)
        EXPECT_EQ(
            TSAnimatedImage::optimalFrameCacheSize(row.bytesPerRow, row.height, row.frames), row.expected)
            << row.name;
}

TEST(TSAnimatedImageTest, ReadsFramesDelaysAndLoopCount)
{
    auto image = TSAnimatedImage::createWithAnimatedGIFData(gifData(60, 40, { 0.02, 0.01, 0.5 }, 2u));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->frameCount(), 3u);
    EXPECT_EQ(image->loopCount(), 2u);
    // 0.02 s is the shortest delay kept; shorter ones play at 0.1 s.
    ASSERT_EQ(image->delayTimes().size(), 3u);
    EXPECT_DOUBLE_EQ(image->delayTimes()[0], 0.02);
    EXPECT_DOUBLE_EQ(image->delayTimes()[1], 0.1);
    EXPECT_DOUBLE_EQ(image->delayTimes()[2], 0.5);
    EXPECT_EQ(image->size().width, 60);
    EXPECT_EQ(image->size().height, 40);
    // Creation decodes the poster alone; the other two frames wait for a request although the
    // cache size of 3 would admit them.
    EXPECT_EQ(image->cachedFrameIndexes(), std::set<std::uint32_t> { 0 });
    EXPECT_TRUE(image->posterImage());
    EXPECT_EQ(image->frameCacheSizeCurrent(), 3u);
}

TEST(TSAnimatedImageTest, FramesWithoutDelayPlayAtTheDefault)
{
    // A nullopt delay stands for a frame that states none, which must end up with the same 0.1 s
    // as one that is too short.
    auto image = TSAnimatedImage::createWithAnimatedGIFData(gifData(20, 20, { std::nullopt, std::nullopt }));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->frameCount(), 2u);
    EXPECT_DOUBLE_EQ(image->delayTimes()[0], 0.1);
    EXPECT_DOUBLE_EQ(image->delayTimes()[1], 0.1);
}

TEST(TSAnimatedImageTest, RefusesDataThatIsNotAGIF)
{
    // Refusal is both a null result and one assertion, so three bad inputs must count exactly
    // three. The last has a GIF signature but no usable content, so the signature alone is not
    // enough.
    imagestest::AssertionCounter assertions;
    EXPECT_FALSE(TSAnimatedImage::createWithAnimatedGIFData(imagestest::jpegData(30, 20)));
    EXPECT_FALSE(TSAnimatedImage::createWithAnimatedGIFData(QByteArray()));
    EXPECT_FALSE(TSAnimatedImage::createWithAnimatedGIFData(QByteArray("GIF89a garbage")));
    EXPECT_EQ(assertions.count, 3);

    auto single = TSAnimatedImage::createWithAnimatedGIFData(gifData(10, 10, { 0.1 }));
    ASSERT_TRUE(single);
    EXPECT_EQ(single->frameCount(), 1u);
}

TEST(TSAnimatedImageTest, WindowWrapsRoundFromTheRequestedFrame)
{
    auto image = TSAnimatedImage::createWithAnimatedGIFData(
        gifData(8, 8, std::vector<std::optional<double>>(20, 0.1)));
    ASSERT_TRUE(image);
    image->setFrameCacheSizeMax(5);
    image->imageLazilyCachedAtIndex(17);
    // With 20 frames and a window of 5, the request for 17 runs past 19 and continues at 0 and 1.
    // The poster is already inside, so the set has five entries; from frame 4 it is added to 4 to
    // 8 and makes six.
    EXPECT_EQ(image->frameIndexesToCache(), (std::set<std::uint32_t> { 17, 18, 19, 0, 1 }));
    image->imageLazilyCachedAtIndex(4);
    EXPECT_EQ(image->frameIndexesToCache(), (std::set<std::uint32_t> { 0, 4, 5, 6, 7, 8 }));
}

TEST(TSAnimatedImageTest, PredrawsTheWindowAndPurgesWhatFallsOutOfIt)
{
    auto image = TSAnimatedImage::createWithAnimatedGIFData(
        gifData(8, 8, std::vector<std::optional<double>>(10, 0.1)));
    ASSERT_TRUE(image);
    image->setFrameCacheSizeMax(3);
    // The first request finds nothing predrawn and answers null, yet it is what starts the work on
    // frames 1 to 3.
    EXPECT_FALSE(image->imageLazilyCachedAtIndex(1));
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        return image->cachedFrameIndexes() == std::set<std::uint32_t> { 0, 1, 2, 3 };
    }));
    EXPECT_TRUE(image->imageLazilyCachedAtIndex(2));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return image->cachedFrameIndexes().contains(4); }));
    // Frame 1 left the window when frame 2 was asked for; the poster stays.
    EXPECT_EQ(image->cachedFrameIndexes(), (std::set<std::uint32_t> { 0, 2, 3, 4 }));
    EXPECT_TRUE(image->requestedFrameIndexes().empty());
}

TEST(TSAnimatedImageTest, AFramePastTheEndAnswersNothing)
{
    auto image = TSAnimatedImage::createWithAnimatedGIFData(gifData(8, 8, { 0.1, 0.1, 0.1 }));
    imagestest::AssertionCounter assertions;
    // Valid indexes are 0 to 2, so 3 is the first one out of range; it must assert once and answer
    // null.
    EXPECT_FALSE(image->imageLazilyCachedAtIndex(3));
    EXPECT_EQ(assertions.count, 1);
}

class TSAnimatedImageMemoryTest : public testsupport::VirtualClockTest { };

TEST_F(TSAnimatedImageMemoryTest, MemoryWarningsCutTheWindowThenLetItGrowBack)
{
    auto image = TSAnimatedImage::createWithAnimatedGIFData(
        gifData(8, 8, std::vector<std::optional<double>>(6, 0.1)));
    ASSERT_TRUE(image);
    image->imageLazilyCachedAtIndex(2);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return image->cachedFrameIndexes().size() == 6; }));

    // The warning is handled before the post returns: the window drops to one frame, leaving the
    // last requested frame 2 and the poster.
    postMemoryWarning();
    EXPECT_EQ(image->frameCacheSizeCurrent(), 1u);
    EXPECT_EQ(image->cachedFrameIndexes(), (std::set<std::uint32_t> { 0, 2 }));
    // Regrowth has two steps. After 1.9 s nothing has changed, at 2.1 s the window is 2, and by
    // 5.1 s it is back to all six frames.
    advance(1.9);
    EXPECT_EQ(image->frameCacheSizeCurrent(), 1u);
    advance(0.2);
    EXPECT_EQ(image->frameCacheSizeCurrent(), 2u);
    advance(3.0);
    EXPECT_EQ(image->frameCacheSizeCurrent(), 6u);

    // A second warning inside the recovery starts it again.
    postMemoryWarning();
    advance(2.0);
    postMemoryWarning();
    advance(2.0);
    EXPECT_EQ(image->frameCacheSizeCurrent(), 2u);
    advance(3.0);
    EXPECT_EQ(image->frameCacheSizeCurrent(), 6u);

    // The fourth warning leaves the cap at one for good.
    postMemoryWarning();
    EXPECT_EQ(image->memoryWarningCount(), 4u);
    advance(10.0);
    EXPECT_EQ(image->frameCacheSizeCurrent(), 1u);
}

TEST_F(TSAnimatedImageMemoryTest, DelayedGrowthDoesNotKeepTheImageAlive)
{
    std::weak_ptr<TSAnimatedImage> weak;
    {
        auto image = TSAnimatedImage::createWithAnimatedGIFData(gifData(8, 8, { 0.1, 0.1 }));
        weak = image;
        postMemoryWarning();
    }
    // The warning has scheduled regrowth, but that must not own the image. Advancing 6 s then
    // passes both steps with the image already gone.
    EXPECT_TRUE(weak.expired());
    advance(6.0);
}
