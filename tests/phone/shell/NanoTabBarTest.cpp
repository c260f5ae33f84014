/*
 * Shows a tab bar controller in a 320 by 568 window and checks its layout, its tab changes and its
 * drawn colours. The fixture's show() builds the screens, the controller and the window and forces
 * a layout, so frames can be read as soon as it returns. Taps are simulated by calling the bar
 * with one of its item views; the effects are then read from the controller, from the screens'
 * scroll counters and from the status bar requests that reach the window.
 */
#include "phone/shell/TSNanoTabBar.h"
#include "phone/shell/TSNanoTabBarController.h"
#include "phone/shell/TSNanoTabBarItemView.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSRootActions.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/ui/Window.h"

#include "platform/layers/Layer.h"
#include "support/ExpectAssertions.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/RenderForLooking.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace {

// A tab's screen that counts how often it was asked to scroll to its top.
class NanoTabBarCountingScreen : public TSNanoViewController {
public:
    void tryScrollToTop() override { ++scrolledToTop; }
    int scrolledToTop = 0;
};

class NanoTabBarTest : public testsupport::FrameClockTest {
protected:
    // Each call replaces the fixture's window, so handlers put on the earlier one are gone. The
    // alignment is set before the view is framed and laid out. Mask names repeat after four tabs.
    // Each screen is a NanoTabBarCountingScreen, which is what makes the static casts in the tests
    // valid.
    std::shared_ptr<TSNanoTabBarController> show(int tabs, bool topAligned = false)
    {
        TSNanoTabBarController::Controllers screens;
        const char* masks[] = { "tab-home-mask.png", "tab-search-mask.png", "tab-notifications-mask.png",
            "tab-profile-mask.png" };
        for (int i = 0; i < tabs; ++i) {
            auto screen = std::make_shared<NanoTabBarCountingScreen>();
            screen->nanoTabBarItem()->setMaskImageName(QString::fromLatin1(masks[i % 4]));
            screens.push_back(screen);
        }
        auto controller = std::make_shared<TSNanoTabBarController>(std::move(screens));
        controller->setTabBarIsTopAligned(topAligned);
        window = platform::Window::create(platform::Rect(0, 0, 320, 568));
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
        controller->view()->setFrame(window->bounds());
        controller->layoutTabBar();
        window->layoutIfNeeded();
        return controller;
    }

    // The status bar's update goes up the chain from a tab change; here it ends at the window.
    void answerStatusBarUpdates(platform::Responder& responder)
    {
        // Call this after show(), which creates the window that the handler is put on.
        responder.handle(kTSUpdateStatusBarAppearance, [this](bool) { ++statusBarUpdates; });
    }

    std::shared_ptr<platform::Window> window;
    int statusBarUpdates = 0;
};

TEST_F(NanoTabBarTest, TabsShareTheBarsWidthAndTheScreenFillsTheRest)
{
    struct Row {
        const char* name;
        int tabs;
        bool top;
        std::vector<float> widths;
        float screenY;
    };
    // Widths are whole points: 320 / 3 gives 106 for the first two tabs, and the last takes 320 -
    // 212 = 108. The bar is 50 high, so the screen gets 568 - 50 = 518 in each row and only its
    // origin changes with the alignment.
    const Row rows[] = {
        { "four tabs at the bottom", 4, false, { 80, 80, 80, 80 }, 0 },
        { "three tabs: the remainder to the last", 3, false, { 106, 106, 108 }, 0 },
        { "at the top the screen starts below the bar", 2, true, { 160, 160 }, 50 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto controller = show(row.tabs, row.top);
        const auto& bar = controller->nanoTabBar();
        EXPECT_FLOAT_EQ(bar->frame().size.height, 50);
        EXPECT_FLOAT_EQ(bar->frame().origin.y, row.top ? 0 : 518);
        std::vector<float> widths;
        for (const auto& tab : bar->tabBarItemViews())
            widths.push_back(tab->frame().size.width);
        EXPECT_EQ(widths, row.widths);
        const platform::Rect screen = controller->selectedViewController()->view()->frame();
        EXPECT_FLOAT_EQ(screen.origin.y, row.screenY);
        EXPECT_FLOAT_EQ(screen.size.height, 518);
    }
    // The edge inset alone waits for the next layout of the bar.
    auto controller = show(4);
    // The inset applies at both sides, 320 - 2 * 10 = 300, but the frame stays as it was until the
    // divider setter lays the bar out.
    controller->setTabBarHorizontalEdgeInset(10);
    EXPECT_FLOAT_EQ(controller->nanoTabBar()->frame().size.width, 320);
    controller->setTabBarShowsBottomDividerLine(true);
    EXPECT_FLOAT_EQ(controller->nanoTabBar()->frame().origin.x, 10);
    EXPECT_FLOAT_EQ(controller->nanoTabBar()->frame().size.width, 300);
}

TEST_F(NanoTabBarTest, AnotherTabShowsItsScreenAndTheShownTabAgainScrollsToTheTop)
{
    auto controller = show(4);
    answerStatusBarUpdates(*window);
    controller->setTabBarShowsSelectedTabUnderlineView(true);
    window->layoutIfNeeded();
    const auto& bar = controller->nanoTabBar();
    auto first = std::static_pointer_cast<NanoTabBarCountingScreen>(controller->viewControllers()[0]);
    ASSERT_EQ(controller->selectedViewController(), first);
    EXPECT_EQ(controller->childViewControllers().size(), 1u);

    bar->tabBarItemViewTapped(bar->tabBarItemViews()[2].get());
    EXPECT_EQ(controller->selectedIndex(), 2u);
    EXPECT_EQ(controller->selectedViewController(), controller->viewControllers()[2]);
    EXPECT_EQ(controller->childViewControllers().size(), 1u) << "only the shown screen is a child";
    EXPECT_FALSE(first->view()->superview());
    EXPECT_TRUE(bar->tabBarItemViews()[2]->isSelected());
    EXPECT_FALSE(bar->tabBarItemViews()[0]->isSelected());
    EXPECT_EQ(statusBarUpdates, 1);
    // The underline glides under the new tab in a tenth of a second.
    advance(0.05);
    // The presentation layer carries the value in flight. Halfway through, it must lie strictly
    // between the first tab's 0 and the third tab's 2 * 80 = 160; the further 0.06 seconds pass
    // the end of the animation.
    const float midway = bar->selectedTabUnderlineView()->layer()->presentationLayer()->frame().origin.x;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 160);
    advance(0.06);
    EXPECT_FLOAT_EQ(bar->selectedTabUnderlineView()->frame().origin.x, 160);
    testsupport::renderForLooking(*window, QStringLiteral("phone-tab-bar-third-tab"), 2);

    // The shown tab once more: its screen scrolls to its top, nothing else changes.
    auto third = std::static_pointer_cast<NanoTabBarCountingScreen>(controller->viewControllers()[2]);
    bar->tabBarItemViewTapped(bar->tabBarItemViews()[2].get());
    EXPECT_EQ(third->scrolledToTop, 1);
    EXPECT_EQ(controller->selectedIndex(), 2u);
    EXPECT_EQ(statusBarUpdates, 1);

    // In code the change is at once.
    controller->setSelectedIndex(1);
    EXPECT_FLOAT_EQ(bar->selectedTabUnderlineView()->frame().origin.x, 80);

    // Four tabs make index 7 invalid. The expectation of one assertion has to exist before the
    // call that raises it, and afterwards no screen is selected.
    testsupport::ExpectAssertions outOfBounds(1);
    controller->displayViewControllerAtIndex(7);
    EXPECT_FALSE(controller->selectedViewController());
}

TEST_F(NanoTabBarTest, TheDarkStyleShowsTheSelectedTabWhiteOnRed)
{
    auto controller = show(4);
    controller->view()->layoutIfNeeded();
    const auto& tab = controller->nanoTabBar()->tabBarItemViews()[0];
    ASSERT_TRUE(tab->isSelected());
    ASSERT_TRUE(tab->imageForState(platform::ControlStateNormal)) << "the mask is shipped";
    // At scale 1 a pixel is a point. Tabs are 80 wide, so x = 2 lies in the first and x = 82 in
    // the second, and y = 566 is just above the window's lower edge. Building a QColor from a
    // pixel drops its alpha, so the comparison is of opaque colours.
    auto image = platform::LayerRenderer::renderImage(*window->layer(), 1);
    ASSERT_TRUE(image);
    const QImage bitmap = image->bitmap();
    // The selected tab's corner is the bar's red, an unselected tab's the bar's black.
    EXPECT_EQ(QColor(bitmap.pixel(2, 566)).rgb(), TSColorPalette::tabBarSelctedColor().toQColor().rgb());
    EXPECT_EQ(QColor(bitmap.pixel(82, 566)).rgb(), TSColorPalette::tabBarBackgroundColor().toQColor().rgb());
    testsupport::renderForLooking(*window, QStringLiteral("phone-tab-bar-dark"), 2);
}

} // namespace
