/*
 * Exercises a ribbon button's bounce animation, its swipe and its small sideways slide on tablet
 * and phone. The fixture installs a device description, then creates the ribbon with an opener as
 * the target of its touch-up action, so a test can count how often the guide would open.
 */
#include "toc/TSRibbonButton.h"
#include "foundation/TSPreferences.h"
#include "platform/base/DeviceInfo.h"
#include "platform/layers/KeyframeAnimation.h"
#include "platform/layers/Layer.h"
#include "support/ui/FrameClockTest.h"

#include <gtest/gtest.h>

namespace {

constexpr platform::ControlAction kOpenGuide { "openGuide:" };

// Stands at the receiving end of the action and just counts, so no guide has to exist.
class GuideOpener : public platform::View {
public:
    GuideOpener()
    {
        handle(kOpenGuide, [this](platform::Control*) { ++opens; });
    }
    int opens = 0;
};

class RibbonButtonTest : public testsupport::FrameClockTest {
protected:
    // The device idiom has to be in place before the ribbon is created. Calling this again
    // replaces the ribbon but keeps the opener and its count.
    void make(platform::UserInterfaceIdiom idiom)
    {
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(idiom);
        platform::DeviceInfo::setCurrentForTesting(info);
        ribbon = TSRibbonButton::create(platform::Rect(700, 0, 28, 44), true);
        ribbon->addTarget(std::static_pointer_cast<platform::Responder>(opener), kOpenGuide,
            platform::ControlEventTouchUpInside);
    }
    void TearDown() override
    {
        ribbon.reset();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        FrameClockTest::TearDown();
    }
    std::shared_ptr<GuideOpener> opener = std::make_shared<GuideOpener>();
    std::shared_ptr<TSRibbonButton> ribbon;
};

TEST_F(RibbonButtonTest, BounceDipsTwiceAndReturnsToItsPlace)
{
    make(platform::UserInterfaceIdiom::Pad);
    const float x = ribbon->layer()->position().x;
    ribbon->bounce();
    ribbon->bounce(); // the second replaces the first under the same key
    ASSERT_EQ(ribbon->layer()->animationKeys().size(), 1u);
    auto animation = std::dynamic_pointer_cast<platform::KeyframeAnimation>(
        ribbon->layer()->animationForKey(TSRibbonButton::kBounceAnimationKey));
    ASSERT_TRUE(animation);
    const auto& values = animation->values();
    ASSERT_EQ(values.size(), 5u);
    // The first dip goes 16 points to the left and the second 0.6 of that, 9.6 points, before the
    // last value returns to the start.
    EXPECT_FLOAT_EQ(platform::floatValue(values[1]), x - 16);
    EXPECT_FLOAT_EQ(platform::floatValue(values[3]), x - 9.6f);
    EXPECT_FLOAT_EQ(platform::floatValue(values[4]), x);
    // The layer's own position never moves; the bounce exists in the animation alone.
    EXPECT_EQ(ribbon->layer()->position().x, x);
}

TEST_F(RibbonButtonTest, SwipeOpensTheGuideOnATabletOnly)
{
    make(platform::UserInterfaceIdiom::Pad);
    ASSERT_TRUE(ribbon->swipeGestureRecognizer());
    // Calls the handler directly, without a simulated gesture, and expects the action registered
    // for touch-up to arrive.
    ribbon->handleSwipe();
    EXPECT_EQ(opener->opens, 1);
    make(platform::UserInterfaceIdiom::Phone);
    EXPECT_FALSE(ribbon->swipeGestureRecognizer());

    // The slide is 6 points, from 700 to 694, and sliding right restores the starting position
    // exactly. Without animation the frame is final at once.
    ribbon->slideRibbonLeftAnimated(false);
    EXPECT_EQ(ribbon->frame().minX(), 694);
    ribbon->slideRibbonRightAnimated(false);
    EXPECT_EQ(ribbon->frame().minX(), 700);
}

} // namespace
