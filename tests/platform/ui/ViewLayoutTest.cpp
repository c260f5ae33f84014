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

// A pass reaches every marked view however deep, whether it was marked before the pass, by a
// view laid out earlier in the same pass, or in a branch moved under another view; and a view
// marked in a branch the pass has already left is laid out by the next pass.
TEST_F(ViewLayoutTest, APassReachesMarkedViewsDeepInTheTree)
{
    auto make = [](const std::shared_ptr<View>& parent) {
        auto v = std::make_shared<CountingView>(Rect(0, 0, 10, 10));
        parent->addSubview(v);
        return v;
    };
    auto a = make(view), b = make(view);
    auto a1 = make(a), b1 = make(b);
    auto b11 = make(b1);
    auto loose = std::make_shared<CountingView>(Rect(0, 0, 10, 10));
    auto loose1 = make(loose);
    view->layoutIfNeeded();
    loose->layoutIfNeeded();
    for (auto* v : { view.get(), a.get(), b.get(), a1.get(), b1.get(), b11.get(), loose.get(), loose1.get() })
        static_cast<CountingView*>(v)->layouts = 0;

    // Marked before the pass, three levels down.
    b11->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_EQ(b11->layouts, 1);
    EXPECT_EQ(a1->layouts, 0);

    // Marked by a view laid out earlier in the pass (a branch not yet walked), and a branch the
    // pass has left, marked from a later one.
    a1->onLayout = [&] { b11->setNeedsLayout(); };
    b11->onLayout = [&] {
        if (b11->layouts == 2)
            a1->setNeedsLayout();
    };
    a1->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_EQ(a1->layouts, 1);
    EXPECT_EQ(b11->layouts, 2);
    a1->onLayout = nullptr;
    view->layoutIfNeeded();
    EXPECT_EQ(a1->layouts, 2);
    EXPECT_EQ(b11->layouts, 2);

    // A branch marked while it was loose, moved under a view of the tree.
    loose1->setNeedsLayout();
    a1->addSubview(loose);
    view->layoutIfNeeded();
    EXPECT_EQ(loose->layouts, 1);
    EXPECT_EQ(loose1->layouts, 1);
    view->layoutIfNeeded();
    EXPECT_EQ(loose1->layouts, 1);
}

// A view laid out in a pass that asks its superview, or the window, to finish laying out finds the
// marked views of the branches the pass has not reached yet laid out when the call returns.
TEST_F(ViewLayoutTest, LayoutIfNeededFromWithinAPassLaysOutTheBranchesNotYetReached)
{
    auto a = std::make_shared<CountingView>(Rect(0, 0, 10, 10));
    auto b = std::make_shared<CountingView>(Rect(0, 0, 10, 10));
    auto b1 = std::make_shared<CountingView>(Rect(0, 0, 10, 10));
    view->addSubview(a);
    view->addSubview(b);
    b->addSubview(b1);
    view->layoutIfNeeded();
    for (const std::function<void()>& finish : { std::function<void()>([&] { view->layoutIfNeeded(); }),
             std::function<void()>([&] { window->layoutIfNeeded(); }) }) {
        a->layouts = b->layouts = b1->layouts = 0;
        int seenB = -1, seenB1 = -1;
        a->onLayout = [&] {
            finish();
            seenB = b->layouts;
            seenB1 = b1->layouts;
        };
        a->setNeedsLayout();
        b->setNeedsLayout();
        b1->setNeedsLayout();
        window->layoutIfNeeded();
        EXPECT_EQ(seenB, 1);
        EXPECT_EQ(seenB1, 1);
        EXPECT_EQ(b->layouts, 1);
        EXPECT_EQ(b1->layouts, 1);
    }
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
