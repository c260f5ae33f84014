/*
 * Checks which points the container view counts as its own and how accessibility scrolling becomes
 * page turns. Each test gets a new window with a bare root view and adds the container to it,
 * because both behaviours depend on what lies around the container.
 */
#include "pad/root/TSPadContainerView.h"

#include "platform/base/DeviceInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

class PadContainerViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto device = std::make_shared<platform::DeviceInfo>();
        device->setIdiom(platform::UserInterfaceIdiom::Pad);
        device->setScreenSize(QSizeF(768, 1024));
        // The current device is shared by the whole process, so TearDown() has to clear it again.
        platform::DeviceInfo::setCurrentForTesting(device);
        window = platform::Window::create(platform::Rect(0, 0, 768, 1024));
        root = platform::View::create();
        window->setRootView(root);
    }
    void TearDown() override
    {
        window.reset();
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
    }
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::View> root;
};

TEST_F(PadContainerViewTest, ReachesAboveItsTopByWhatTheTurnedScreenHasMore)
{
    window->setInterfaceOrientation(platform::InterfaceOrientation::LandscapeLeft);
    // Turned, the 768 by 1024 screen is 768 high. The container is 748 high, 20 less, so its area
    // begins at y = -20 in its own coordinates: -19 is inside and -21 is outside.
    auto container = TSPadContainerView::create(platform::Rect(0, 20, 1024, 748));
    root->addSubview(container);
    EXPECT_TRUE(container->pointInside(platform::Point(10, 10), nullptr));
    EXPECT_TRUE(container->pointInside(platform::Point(10, -19), nullptr)); // within the 20 points above
    EXPECT_FALSE(container->pointInside(platform::Point(10, -21), nullptr));
    // The strip above is no wider than the container: -5 is high enough, but 1030 is past 1024.
    EXPECT_FALSE(container->pointInside(platform::Point(1030, -5), nullptr));
}

TEST_F(PadContainerViewTest, AccessibilityScrollTurnsPagesUpTheChain)
{
    auto container = TSPadContainerView::create(platform::Rect(0, 0, 768, 1004));
    root->addSubview(container);
    QStringList turned;
    // The handlers sit on the root, so a turn is recorded only if it travels up from the
    // container.
    root->handle(kTSShowNextPage, [&] { turned << "next"; });
    root->handle(kTSShowPreviousPage, [&] { turned << "previous"; });
    EXPECT_TRUE(container->accessibilityScroll(TSPadContainerView::ScrollDirectionLeft));
    EXPECT_TRUE(container->accessibilityScroll(TSPadContainerView::ScrollDirectionRight));
    // An unknown direction is declined and adds nothing to the list.
    EXPECT_FALSE(container->accessibilityScroll(3));
    EXPECT_EQ(turned, (QStringList { "next", "previous" }));
}

} // namespace
