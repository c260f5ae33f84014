// The navigation controller's bar: the top screen's title and items, the back button titled by the
// screen below (a tap pops), and changes of the items shown at once.
#include "platform/ui/NavigationBar.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"
#include "support/ui/TouchDriver.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Screens are pushed and popped in a 768 by 1024 window, by calls or by simulated touches, and the
// bar is read back after its transitions have run on the virtual clock.
class NavigationBarTest : public testsupport::VirtualClockTest, protected testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        window = Window::create(Rect(0, 0, 768, 1024));
        window->makeKeyAndVisible();
        setTouchedWindow(window);
        first = std::make_shared<ViewController>();
        first->setTitle("Sections");
        navigation = NavigationController::create(first);
        window->setRootViewController(navigation);
        // Lays the window out now, so a test starts with the bar and the first screen in place.
        window->layoutIfNeeded();
    }
    void TearDown() override
    {
        // The application is reset while the virtual clock is still set up; the base tears that
        // down afterwards.
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
    // The order matters: the flush commits pending layer changes, the second of virtual time lets
    // the slide run out, and the layout then places views for the final state. Call it after a
    // push or pop and before reading frames or tapping.
    void settle()
    {
        Transaction::flush();
        advance(1);
        window->layoutIfNeeded();
    }
    void tapView(const View& view)
    {
        // A null target view gives window coordinates, which is what the touch driver needs. The
        // view must be laid out already, or the tap lands elsewhere.
        const Rect r = view.convertRectToView(view.bounds(), nullptr);
        tap(Point(r.midX(), r.midY()));
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<ViewController> first;
    std::shared_ptr<NavigationController> navigation;
};

TEST_F(NavigationBarTest, TheSecondScreenHasABackButtonTitledByTheFirstThatPops)
{
    auto bar = navigation->navigationBar();
    EXPECT_EQ(bar->titleLabel()->text(), QString("Sections"));
    // With a single screen there is nothing to go back to, so the button is null and not merely
    // hidden.
    EXPECT_EQ(bar->backButton(), nullptr);

    auto second = std::make_shared<ViewController>();
    second->setTitle("Sports");
    navigation->pushViewController(second, true);
    settle();
    EXPECT_EQ(bar->titleLabel()->text(), QString("Sports"));
    ASSERT_NE(bar->backButton(), nullptr);
    // Only the end of the title is compared, which leaves room for a back mark in front of the
    // text.
    EXPECT_TRUE(bar->backButton()->currentTitle().endsWith("Sections"));

    tapView(*bar->backButton());
    settle();
    EXPECT_EQ(navigation->topViewController(), first);
    EXPECT_EQ(bar->titleLabel()->text(), QString("Sections"));
}

TEST_F(NavigationBarTest, ItemsAndTheirChangesShowAtOnce)
{
    auto bar = navigation->navigationBar();
    auto item = first->navigationItem();
    auto done = BarButtonItem::withSystemItem(BarButtonSystemItem::Done);
    item->setRightBarButtonItem(done);
    // Looked up with no layout or clock step since the item was set: the bar must already have a
    // view for it.
    auto button = std::dynamic_pointer_cast<Button>(bar->viewForItem(done.get()));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->currentTitle(), QString("Done"));
    done->setEnabled(false);
    // Looked up again because a changed item may be given a new view; the old pointer could show a
    // stale state.
    button = std::dynamic_pointer_cast<Button>(bar->viewForItem(done.get()));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    window->layoutIfNeeded();
    // Frames are only settled by layout, hence the call before this. The button's right edge
    // stands one margin in from the 768 wide window.
    EXPECT_NEAR(button->frame().maxX(), 768 - NavigationBar::kMargin, 0.5);

    // A segmented control as the title view stands in the middle of the bar.
    auto segments = SegmentedControl::create({ "Time", "Size" });
    item->setTitleView(segments);
    window->layoutIfNeeded();
    EXPECT_EQ(segments->superview(), bar.get());
    // 384 is half the window's width of 768.
    EXPECT_NEAR(segments->frame().midX(), 384, 1);
    // The title view replaces the text, so the label has to go or the two would overlap.
    EXPECT_TRUE(bar->titleLabel()->isHidden());

    // The standard Edit item toggles editing and turns into Done.
    item->setRightBarButtonItem(first->editButtonItem());
    window->layoutIfNeeded();
    auto edit = bar->viewForItem(first->editButtonItem().get());
    ASSERT_NE(edit, nullptr);
    // A real tap is sent, so this also covers the way from the touch through the button to the
    // item's action.
    tapView(*edit);
    EXPECT_TRUE(first->isEditing());
    // Fetched afresh after the tap, since the title change may have replaced the view.
    auto editButton = std::dynamic_pointer_cast<Button>(bar->viewForItem(first->editButtonItem().get()));
    ASSERT_NE(editButton, nullptr);
    EXPECT_EQ(editButton->currentTitle(), QString("Done"));
}

} // namespace
