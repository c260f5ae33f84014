// The spinner's size by style, its steps on the run loop and hiding when stopped.
#include "platform/ui/ActivityIndicatorView.h"
#include "support/VirtualClockTest.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class ActivityIndicatorViewTest : public testsupport::VirtualClockTest { };

TEST_F(ActivityIndicatorViewTest, ItShowsAndStepsWhileAnimatingAndHidesWhenStopped)
{
    EXPECT_EQ(
        ActivityIndicatorView::create(ActivityIndicatorViewStyle::WhiteLarge)->frame().size, Size(37, 37));
    auto spinner = ActivityIndicatorView::create(ActivityIndicatorViewStyle::Gray);
    EXPECT_EQ(spinner->frame().size, Size(20, 20));
    EXPECT_TRUE(spinner->isHidden());

    spinner->startAnimating();
    EXPECT_FALSE(spinner->isHidden());
    advance(0.5 + 0.01);
    EXPECT_EQ(spinner->phase(), 6); // twelve steps a second
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    advance(1);
    EXPECT_EQ(spinner->phase(), 6);

    spinner->setHidesWhenStopped(false);
    EXPECT_FALSE(spinner->isHidden());
}

} // namespace
