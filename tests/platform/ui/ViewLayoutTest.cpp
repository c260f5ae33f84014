// When layoutSubviews runs; sizeToFit; drawRect on setNeedsDisplay.
#include "platform/graphics/GraphicsContext.h"
#include "platform/layers/Layer.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "support/Pump.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class CountingView : public View {
public:
    using View::View;
    void layoutSubviews() override
    {
        ++layouts;
        if (onLayout)
            onLayout();
    }
    Size sizeThatFits(Size size) const override { return Size(std::min(size.width, 60.f), 25); }
    void drawRect(GraphicsContext& context, const Rect& rect) override
    {
        ++draws;
        context.setFillColor(Color::rgb(1, 0, 0, 1));
        context.fillRect(rect);
    }
    int layouts = 0;
    int draws = 0;
    std::function<void()> onLayout;
};

class ViewLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = Window::create(Rect(0, 0, 320, 480));
        window->makeKeyAndVisible();
        view = std::make_shared<CountingView>(Rect(0, 0, 100, 100));
        window->addSubview(view);
        testsupport::pumpEvents();
        view->layouts = 0;
    }
    void TearDown() override { Application::resetForTesting(); }
    std::shared_ptr<Window> window;
    std::shared_ptr<CountingView> view;
};

TEST_F(ViewLayoutTest, SizeChangesLayOutOnTheNextTurnOnce)
{
    view->setFrame(Rect(0, 0, 120, 100));
    view->setBounds(Rect(0, 0, 130, 100));
    EXPECT_EQ(view->layouts, 0);
    testsupport::pumpEvents();
    EXPECT_EQ(view->layouts, 1);
    // A move alone and a bounds origin change do not lay out.
    view->setFrame(Rect(10, 10, 130, 100));
    view->setCenter(Point(50, 50));
    view->setBounds(Rect(5, 5, 130, 100));
    testsupport::pumpEvents();
    EXPECT_EQ(view->layouts, 1);
}

TEST_F(ViewLayoutTest, LayoutIfNeededRunsOnlyWhenMarked)
{
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 0);
    view->setNeedsLayout();
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 1);
    view->layoutIfNeeded();
    testsupport::pumpEvents();
    EXPECT_EQ(view->layouts, 1);
}

TEST_F(ViewLayoutTest, LayoutIfNeededStartsAtTheTopmostMarkedAncestor)
{
    auto child = std::make_shared<CountingView>(Rect(0, 0, 10, 10));
    view->addSubview(child);
    view->layoutIfNeeded();
    view->layouts = 0;
    child->layouts = 0;
    std::vector<QString> order;
    view->onLayout = [&] {
        order.push_back("parent");
        child->setFrame(Rect(0, 0, 20, 20)); // a size change marks the child again
    };
    child->onLayout = [&] { order.push_back("child"); };
    view->setNeedsLayout();
    child->layoutIfNeeded();
    EXPECT_EQ(order, (std::vector<QString> { "parent", "child" }));
}

TEST_F(ViewLayoutTest, ViewsOutsideWindowsWaitForLayoutIfNeeded)
{
    auto loose = std::make_shared<CountingView>(Rect(0, 0, 10, 10));
    loose->setFrame(Rect(0, 0, 20, 20));
    testsupport::pumpEvents();
    EXPECT_EQ(loose->layouts, 0);
    loose->layoutIfNeeded();
    EXPECT_EQ(loose->layouts, 1);
}

TEST_F(ViewLayoutTest, SizeToFitKeepsTheOrigin)
{
    view->setFrame(Rect(5, 6, 100, 100));
    view->sizeToFit();
    EXPECT_EQ(view->frame(), Rect(5, 6, 60, 25));
}

TEST_F(ViewLayoutTest, DrawRectRunsOnSetNeedsDisplayIntoTheLayerContents)
{
    Transaction::flush();
    EXPECT_EQ(view->draws, 0);
    view->setNeedsDisplay();
    view->setNeedsDisplay();
    Transaction::flush();
    EXPECT_EQ(view->draws, 1);
    ASSERT_TRUE(view->layer()->contents());
    const QImage image = view->layer()->contents()->bitmap();
    EXPECT_EQ(image.pixelColor(10, 10), QColor(255, 0, 0));
    // A size change redraws only with the Redraw content mode.
    view->setFrame(Rect(0, 0, 50, 50));
    Transaction::flush();
    EXPECT_EQ(view->draws, 1);
    view->setContentMode(ViewContentMode::Redraw);
    view->setFrame(Rect(0, 0, 60, 60));
    Transaction::flush();
    EXPECT_EQ(view->draws, 2);
}

} // namespace
