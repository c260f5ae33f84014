#include "images/TSAnimatedImageView.h"
#include "images/TSAnimatedImage.h"

#include "ImageFixtures.h"

#include "support/Pump.h"
#include "support/VirtualClockTest.h"

#include "platform/layers/DisplayLink.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr double kTick = platform::DisplayLink::kFrameDuration;

class TSAnimatedImageViewTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        window = platform::Window::create(platform::Rect(0, 0, 320, 480));
        view = TSAnimatedImageView::create(platform::Rect(0, 0, 60, 40));
    }
    void TearDown() override
    {
        view->removeFromSuperview();
        VirtualClockTest::TearDown();
    }

    // An animated image whose frames are all predrawn.
    std::shared_ptr<TSAnimatedImage> primed(std::vector<std::optional<double>> delays, std::uint32_t loops)
    {
        auto image = TSAnimatedImage::createWithAnimatedGIFData(imagestest::gifData(12, 8, delays, loops));
        image->imageLazilyCachedAtIndex(0);
        EXPECT_TRUE(testsupport::pumpUntil(
            [&] { return image->cachedFrameIndexes().size() == image->frameCount(); }));
        return image;
    }

    // Refreshes until the index changes; answers how many refreshes it took.
    int refreshesUntilNextFrame()
    {
        const auto start = view->currentFrameIndex();
        for (int n = 1; n < 100; ++n) {
            view->displayDidRefresh(kTick);
            if (view->currentFrameIndex() != start || !view->isAnimating())
                return n;
        }
        return -1;
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<TSAnimatedImageView> view;
};

} // namespace

TEST_F(TSAnimatedImageViewTest, FramesAdvanceByNominalDisplayTime)
{
    auto image = primed({ 0.1, 0.1, 0.1, 0.1 }, 0);
    view->setAnimatedImage(image);
    EXPECT_FALSE(view->isAnimating());
    window->addSubview(view);
    EXPECT_TRUE(view->isAnimating());
    EXPECT_EQ(view->image(), image->posterImage());

    // 0.1 s held in single precision is a little above 0.1: the 7th refresh passes it, then every 6th.
    EXPECT_EQ(refreshesUntilNextFrame(), 7);
    EXPECT_EQ(view->currentFrameIndex(), 1u);
    EXPECT_EQ(refreshesUntilNextFrame(), 6);
    // The new frame is drawn at the refresh after its index advanced.
    view->displayDidRefresh(kTick);
    EXPECT_EQ(view->image(), image->imageLazilyCachedAtIndex(2));
}

TEST_F(TSAnimatedImageViewTest, TheDisplayLinkDrivesTheViewOnTheClock)
{
    auto image = primed({ 0.1, 0.1, 0.1 }, 0);
    window->addSubview(view);
    view->setAnimatedImage(image);
    advance(0.5);
    EXPECT_GE(view->currentFrameIndex(), 1u);
    view->removeFromSuperview();
    EXPECT_FALSE(view->isAnimating());
    const auto index = view->currentFrameIndex();
    const double accumulated = view->accumulator();
    advance(1.0);
    EXPECT_EQ(view->currentFrameIndex(), index);
    EXPECT_EQ(view->accumulator(), accumulated);
    window->addSubview(view);
    EXPECT_TRUE(view->isAnimating());
}

// An animation nobody sees (under a hidden view, off the screen) stops where it is: no frame is
// decoded or drawn for it, and it goes on from there once it can be seen again.
TEST_F(TSAnimatedImageViewTest, AnAnimationNobodySeesStopsWhereItIs)
{
    auto image = primed({ 0.1, 0.1, 0.1, 0.1 }, 0);
    auto page = std::make_shared<platform::View>(window->bounds());
    window->addSubview(page);
    page->addSubview(view);
    view->setAnimatedImage(image);
    for (const auto& away :
        std::vector<std::function<void(bool)>> { [&](bool hidden) { page->setHidden(hidden); },
            [&](bool off) { page->setFrame(window->bounds().offsetBy(off ? 400 : 0, 0)); } }) {
        away(true);
        const auto index = view->currentFrameIndex();
        const auto shown = view->image();
        for (int n = 0; n < 30; ++n)
            view->displayDidRefresh(kTick);
        EXPECT_EQ(view->currentFrameIndex(), index);
        EXPECT_EQ(view->image(), shown);
        away(false);
        EXPECT_GE(refreshesUntilNextFrame(), 1);
        EXPECT_NE(view->currentFrameIndex(), index);
    }
    page->removeFromSuperview();
}

TEST_F(TSAnimatedImageViewTest, AFiniteAnimationPlaysItsLoopsAndRestsOnTheLastFrame)
{
    auto image = primed({ 0.1, 0.1, 0.1 }, 2);
    window->addSubview(view);
    view->setAnimatedImage(image);
    int frameChanges = 0;
    while (view->isAnimating() && frameChanges < 20) {
        refreshesUntilNextFrame();
        ++frameChanges;
    }
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(view->loopCountdown(), 0u);
    EXPECT_EQ(view->currentFrameIndex(), 2u);
    EXPECT_EQ(view->image(), image->imageLazilyCachedAtIndex(2));
    // Two loops of three frames: five changes of index, the sixth delay ends the animation.
    EXPECT_EQ(frameChanges, 6);

    // Coming back into a window (as pages do after every turn) neither restarts nor asserts.
    testsupport::ExpectAssertions assertions;
    view->removeFromSuperview();
    window->addSubview(view);
    EXPECT_FALSE(view->isAnimating());
    advance(1.0);
    view->displayDidRefresh(kTick);
    EXPECT_EQ(assertions.assertions(), 0);
    EXPECT_EQ(view->image(), image->imageLazilyCachedAtIndex(2));
}

TEST_F(TSAnimatedImageViewTest, ALateFrameIsWaitedForWithoutCountingTheWait)
{
    auto image = TSAnimatedImage::createWithAnimatedGIFData(imagestest::gifData(12, 8, { 0.1, 0.1, 0.1 }, 0));
    image->setFrameCacheSizeMax(1);
    window->addSubview(view);
    view->setAnimatedImage(image);
    EXPECT_EQ(refreshesUntilNextFrame(), 7);
    const auto poster = view->image();
    const double accumulated = view->accumulator();
    // Frame 1 was asked for only now and is not predrawn yet.
    view->displayDidRefresh(kTick);
    view->displayDidRefresh(kTick);
    EXPECT_EQ(view->image(), poster);
    EXPECT_EQ(view->accumulator(), accumulated);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return image->cachedFrameIndexes().contains(1); }));
    view->displayDidRefresh(kTick);
    EXPECT_NE(view->image(), poster);
    EXPECT_GT(view->accumulator(), accumulated);
}

TEST_F(TSAnimatedImageViewTest, AStillImageReplacesTheAnimation)
{
    auto image = primed({ 0.1, 0.1 }, 0);
    window->addSubview(view);
    view->setAnimatedImage(image);
    view->displayDidRefresh(kTick);
    const auto accumulated = view->accumulator();
    view->setAnimatedImage(image);
    EXPECT_EQ(view->accumulator(), accumulated);

    auto still = platform::Image::create(imagestest::testPicture(10, 10));
    view->setImage(still);
    EXPECT_FALSE(view->animatedImage());
    EXPECT_EQ(view->image(), still);
    EXPECT_FALSE(view->isAnimating());
}
