/*
 * Tests which pans turn the page of an open item and which are left to its content. The first test
 * puts positions, translations and speeds straight to the decision function; the others send
 * touches through a real window, so the recognizers themselves decide, and read the outcome from
 * the fake host's list of calls. Beginning a fold makes the host report one that follows the
 * finger, so later moves of the same pan arrive as follow calls. Because the fake never ends a
 * fold by itself, a test that drags twice clears the folding flag in between.
 */
#include "PadRootItemsTestSupport.h"
#include "support/ui/ScreenScale.h"

#include "foundation/TSMediaControlMarking.h"
#include "pad/root/TSPadRootPanGestures.h"
#include "pad/root/TSPadRootPanGesturesHost.h"
#include "platform/base/DeviceInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/TouchDriver.h"

#include <gtest/gtest.h>

using namespace padrootitems;
using platform::Point;
using platform::Rect;

namespace {

// The root as its gestures see it: the fold's calls are recorded, and beginning a fold makes one
// that follows the finger.
class FakePanHost : public TSPadRootPanGesturesHost {
public:
    std::shared_ptr<platform::View> view() const override { return root; }
    std::shared_ptr<platform::View> containerView() const override { return container; }
    std::shared_ptr<TSItemView> selectedItemView() const override { return open; }
    std::shared_ptr<platform::View> selectedPageView() const override { return nullptr; }
    bool isContentGuideVisible() const override { return contentGuide; }
    bool hasDragSectionButton() const override { return draggingTile; }
    bool canDragSectionButton(platform::View* touched) const override
    {
        // The null check matters: without it, a null touch would equal the null tile of the tests
        // that have none.
        return touched && touched == tile.get();
    }
    bool hasComposeView() const override { return compose; }
    bool hasFlipView() const override { return folding; }
    bool isFlipViewPanning() const override { return foldFollowsFinger; }
    void updateFlipViewWithPanRecognizer(platform::PanGestureRecognizer&) override { calls << "follow"; }
    void flipViewPanEnded() override { calls << "panEnded"; }
    std::shared_ptr<platform::View> previousViewForFlipping() override { return previous; }
    std::shared_ptr<platform::View> nextViewForFlipping() override { return next; }
    void beginFlipToView(
        const std::shared_ptr<platform::View>& target, Point, std::int32_t direction) override
    {
        // Written as begin, target, direction: a forward turn reads begin:next:1 and a backward
        // one begin:previous:0.
        calls << QStringLiteral("begin:%1:%2")
                     .arg(target == next          ? "next"
                             : target == previous ? "previous"
                                                  : "?")
                     .arg(direction);
        // Both flags change at once, so the rest of this pan is treated as steering the fold
        // instead of starting another.
        folding = true;
        foldFollowsFinger = true;
    }
    void addPendingFlipFromDirection(std::int32_t direction) override
    {
        calls << QStringLiteral("pending:%1").arg(direction);
    }
    void tryPerformPendingFlipIgnoringTimeInterval(bool ignore) override
    {
        // The flag is formatted as a number, so false reads tryPending:0.
        calls << QStringLiteral("tryPending:%1").arg(ignore);
    }
    void handleLongPress(platform::LongPressGestureRecognizer& press) override
    {
        calls << QStringLiteral("longPress:%1").arg(static_cast<int>(press.state()));
    }

    std::shared_ptr<platform::View> root;
    std::shared_ptr<platform::View> container;
    std::shared_ptr<TSItemView> open;
    std::shared_ptr<platform::View> tile;
    // Both neighbours exist by default, so no flip is refused for want of a page to turn to.
    std::shared_ptr<platform::View> previous = std::make_shared<platform::View>();
    std::shared_ptr<platform::View> next = std::make_shared<platform::View>();
    bool contentGuide = false;
    bool draggingTile = false;
    bool compose = false;
    bool folding = false;
    bool foldFollowsFinger = false;
    QStringList calls;
};

// It is the marking base class that makes this a media control for the gestures, whatever its
// class name says.
class MediaSlider : public platform::View, public TSMediaControlMarking {
public:
    using View::View;
};

// A control that is named like a player's but does not say it is one.
class NamedLikeAPlayerControl : public platform::View {
public:
    using View::View;
    QString className() const override { return QStringLiteral("MPVolumeSlider"); }
};

// A tablet in portrait with the root's container filling the window and an item open in it.
class PadRootPanGesturesTest : public testsupport::FrameClockTest, public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        platform::Application::resetForTesting();
        // The tablet is chosen before the window is created, since the coordinates in these tests
        // count on a screen 768 points wide.
        testsupport::useTabletDevice();
        window = platform::Window::create();
        controller = std::make_shared<platform::ViewController>();
        window->makeKeyAndVisible();
        platform::ViewController::installAsRoot(*window, controller);
        // Laid out first, because the container below copies the bounds of the controller's view.
        window->layoutIfNeeded();
        setTouchedWindow(window);

        host.root = controller->view();
        host.container = std::make_shared<platform::View>(host.root->bounds());
        host.root->addSubview(host.container);
        host.open = itemViewFor(itemPost("a"));
        host.open->setFrame(host.container->bounds());
        host.container->addSubview(host.open);
        gestures = TSPadRootPanGestures::create(host);
        // Comes after the views are in place, because the recognizers are attached to the host's
        // views.
        gestures->prepareGestureRecognizers();
    }

    void TearDown() override
    {
        gestures.reset();
        // The gestures are gone by now, so the host can be replaced by an empty one, which lets go
        // of the views before the controller and the window are released.
        host = FakePanHost();
        controller.reset();
        window.reset();
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        FrameClockTest::TearDown();
    }

    // A page of content inside the open item: a vertically scrolling article, a zoomable picture, a
    // carousel scrolled to its left end or into its middle, or nothing that scrolls. Returns the view a
    // finger lands on.
    enum class Content { Plain, Article, Picture, CarouselAtStart, CarouselInMiddle };
    std::shared_ptr<platform::View> content(Content kind)
    {
        auto finger = std::make_shared<platform::View>(Rect(0, 0, 768, 1024));
        // Without a scroll view the finger's view goes straight into the open item.
        if (kind == Content::Plain) {
            host.open->addSubview(finger);
            return finger;
        }
        auto scroller = platform::ScrollView::create(host.open->bounds());
        switch (kind) {
        case Content::Article:
            // As wide as the screen but 3000 high, so it scrolls only up and down; 500 of the 1976
            // possible points leave room both ways.
            scroller->setContentSize({ 768, 3000 });
            scroller->setContentOffset({ 0, 500 });
            break;
        case Content::Picture:
            // Exactly the size of the screen: there is nothing to scroll, and only the zoom range
            // of 1 to 3 sets it apart.
            scroller->setContentSize({ 768, 1024 });
            scroller->setMinimumZoomScale(1);
            scroller->setMaximumZoomScale(3);
            break;
        case Content::CarouselAtStart:
            // At offset 0 it has 3000 - 768 = 2232 points to go forward and none backward.
            scroller->setContentSize({ 3000, 1024 });
            break;
        case Content::CarouselInMiddle:
            scroller->setContentSize({ 3000, 1024 });
            // Scrolled to 1000, it can still move in both directions.
            scroller->setContentOffset({ 1000, 0 });
            break;
        // Returned above already; the case only keeps the switch complete.
        case Content::Plain:
            break;
        }
        // The finger lands on the content, which fills the scroll view's whole content area.
        finger->setFrame(Rect(platform::Point(), scroller->contentSize()));
        host.open->addSubview(scroller);
        scroller->addSubview(finger);
        return finger;
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> controller;
    FakePanHost host;
    std::shared_ptr<TSPadRootPanGestures> gestures;
};

TEST_F(PadRootPanGesturesTest, TheFlipDecision)
{
    using C = Content;
    // tx and ty are how far the finger has moved, vx is its sideways speed, and pending marks a
    // pan that is already finished, for which distance or speed has to make up for not being
    // followed.
    struct Row {
        const char* name;
        C content;
        float startX; // where the pan began
        float tx, ty, vx;
        bool pending;
        bool flips;
    };
    // Forward pans (tx < 0) pull the right edge (768), backward ones the left edge (0).
    const Row rows[] = {
        { "nothing scrolls: past 3 points", C::Plain, 400, -4, 0, 0, false, true },
        { "nothing scrolls: 3 points", C::Plain, 400, -3, 0, 0, false, false },
        { "nothing scrolls: steep is fine", C::Plain, 400, -4, 40, 0, false, true },
        { "finished pan: past 40 points", C::Plain, 400, -41, 0, 0, true, true },
        { "finished pan: short and slow", C::Plain, 400, -30, 0, -200, true, false },
        { "finished pan: short but fast", C::Plain, 400, -30, 0, -301, true, true },
        { "article, 100 from the edge: 51 flat", C::Article, 668, -51, 15, 0, false, true },
        { "article, 100 from the edge: 50", C::Article, 668, -50, 0, 0, false, false },
        { "article, 100 from the edge: slope 1/3", C::Article, 668, -60, 20, 0, false, false },
        { "article, 30 from the edge: 21 at slope 0.76", C::Article, 738, -21, 16, 0, false, true },
        { "article, 30 from the edge: 20", C::Article, 738, -20, 0, 0, false, false },
        { "article, 30 from the edge: slope 0.83", C::Article, 738, -30, 25, 0, false, false },
        { "article, backward from 30 off the left edge", C::Article, 30, 21, 0, 0, false, true },
        { "article, backward from 100 off the left edge", C::Article, 100, 30, 0, 0, false, false },
        { "article, finished pan too short at the edge", C::Article, 738, -30, 0, -100, true, false },
        { "article, finished flick at the edge", C::Article, 738, -30, 0, -400, true, true },
        { "picture, 60 from the edge is inside", C::Picture, 708, -30, 0, 0, false, false },
        { "picture, 40 from the edge", C::Picture, 728, -30, 0, 0, false, true },
        { "carousel at its start: backward flips", C::CarouselAtStart, 300, 30, 0, 0, false, true },
        { "carousel at its start: forward scrolls it", C::CarouselAtStart, 300, -300, 0, 0, false, false },
        { "carousel at its start: a forward flick too", C::CarouselAtStart, 300, -300, 0, -900, true, false },
    };
    // The rows come in pairs on either side of a limit. Starting at 668, 100 points from the right
    // edge, 51 across and 15 down is a slope of 0.29 and flips, while 60 and 20 make exactly one
    // third and do not. Starting at 738, 30 points from the edge, the zone is more lenient: 21
    // across is enough, and a slope of 16/21 = 0.76 passes where 25/30 = 0.83 fails.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto finger = content(row.content);
        // The view under the finger is recorded before the decision, as it would be at the start
        // of a real pan.
        gestures->recordPanStartAtView(finger);
        // Where the finger is now, not where it began: a start at 668 with tx -51 gives 617. The
        // start can be got back by taking the translation off again.
        const Point location { row.startX + row.tx, 500 + row.ty };
        EXPECT_EQ(gestures->shouldBeginFlip(location, { row.tx, row.ty }, { row.vx, 0 }, finger.get(),
                      *host.container, row.pending),
            row.flips);
        finger->superview()->removeFromSuperview();
        finger->removeFromSuperview();
    }
}

TEST_F(PadRootPanGesturesTest, APanTurnsTheOpenItemAndTheFoldFollowsIt)
{
    content(Content::Plain);
    // The finger moves left, which pulls the next page in; lifting it at the end brings the
    // closing panEnded.
    drag({ 600, 500 }, { 400, 500 }, 10);
    ASSERT_FALSE(host.calls.isEmpty());
    EXPECT_EQ(host.calls.first(), "begin:next:1");
    EXPECT_TRUE(host.calls.contains("follow"));
    EXPECT_EQ(host.calls.last(), "panEnded");
    // The view recorded at the start is let go when the pan ends, so it cannot influence the next
    // one.
    EXPECT_FALSE(gestures->panStartHitView());

    host.calls.clear();
    // Ends the first fold by hand; otherwise the second drag would meet a fold already there and
    // could not begin its own.
    host.folding = false;
    drag({ 200, 500 }, { 400, 500 }, 10);
    ASSERT_FALSE(host.calls.isEmpty());
    EXPECT_EQ(host.calls.first(), "begin:previous:0");
}

TEST_F(PadRootPanGesturesTest, WithNoItemOpenTheRootPanNeverBegins)
{
    content(Content::Plain);
    host.open->removeFromSuperview();
    host.open = nullptr;
    // Long enough to flip easily, as 400 points are far past every limit, so the missing item is
    // the only reason for silence.
    drag({ 600, 500 }, { 200, 500 }, 10);
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(PadRootPanGesturesTest, NothingStartsWhileATileIsDraggedOrTheContentGuideIsOpen)
{
    content(Content::Plain);
    // Each flag is on for its own drag only, so either one alone has to be enough to stop the pan.
    for (bool* flag : { &host.draggingTile, &host.contentGuide }) {
        *flag = true;
        drag({ 600, 500 }, { 200, 500 }, 10);
        *flag = false;
    }
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(PadRootPanGesturesTest, APanThatIsNoFlipWithinSevenTenthsOfASecondIsLeftToTheContent)
{
    content(Content::Article);
    // Starting 68 points from the right edge: down the article first, then sideways and flat enough
    // for the edge zone.
    auto steepThenFlat = [this](double interval) {
        // Goes 60 points down and only 2 across in ten steps, far too steep for a flip. The
        // interval sets the pace: ten steps of 0.02 seconds take 0.2, ten of 0.1 take a whole
        // second and so pass the limit of 0.7.
        drag({ 700, 300 }, { 698, 360 }, 10, /*lift*/ false, interval);
        advance(interval);
        move({ 650, 365 });
        advance(interval);
        // Now the finger is 100 points across and 70 down from its start, a slope of 0.7.
        move({ 600, 370 });
        up({ 600, 370 });
    };
    steepThenFlat(0.02);
    ASSERT_FALSE(host.calls.isEmpty());
    EXPECT_EQ(host.calls.first(), "begin:next:1");

    host.calls.clear();
    host.folding = false;
    steepThenFlat(0.1);
    // The same path as before, so only the time taken can explain that no flip begins.
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(PadRootPanGesturesTest, AFlickDuringTheFoldsOwnAnimationIsQueued)
{
    content(Content::Plain);
    host.folding = true; // animating on its own, not following a finger
    // A fold is under way but does not follow a finger, so the flick of 60 points cannot steer it.
    // It is stored as a pending forward flip, and the host is asked to perform it without ignoring
    // the time interval.
    drag({ 600, 500 }, { 540, 500 }, 3);
    EXPECT_EQ(host.calls, QStringList({ "pending:1", "tryPending:0" }));

    host.calls.clear();
    // Only 20 points in two steps of 0.05 seconds, about 200 points a second: under both the 40
    // points and the 300 points a second that a finished pan needs, so nothing is queued.
    drag({ 600, 500 }, { 620, 500 }, 2, true, 0.05);
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(PadRootPanGesturesTest, TouchesTheRootPanLeavesAlone)
{
    struct Row {
        const char* name;
        std::function<std::shared_ptr<platform::View>()> make;
        bool flips;
    };
    const Row rows[] = {
        { "a media control", [] { return std::make_shared<MediaSlider>(Rect(0, 0, 768, 1024)); }, false },
        { "inside a media control",
            [] {
                auto slider = std::make_shared<MediaSlider>(Rect(0, 0, 768, 1024));
                // The knob covers the whole slider, so the finger lands on a plain view and the
                // marking has to be found on the view around it.
                auto knob = std::make_shared<platform::View>(Rect(0, 0, 768, 1024));
                slider->addSubview(knob);
                return slider;
            },
            false },
        { "a view that only has a player-like name",
            [] { return std::make_shared<NamedLikeAPlayerControl>(Rect(0, 0, 768, 1024)); }, true },
        { "an exclusive-touch view",
            [] {
                auto view = std::make_shared<platform::View>(Rect(0, 0, 768, 1024));
                view->setExclusiveTouch(true);
                return view;
            },
            false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto view = row.make();
        host.open->addSubview(view);
        // Calls and the fold are reset for each row, or one row's flip would hide or block the
        // next.
        host.calls.clear();
        host.folding = false;
        drag({ 600, 500 }, { 300, 500 }, 10);
        // Looks for the beginning alone, because a pan that flips also leaves follow and panEnded
        // calls behind.
        EXPECT_EQ(host.calls.contains("begin:next:1"), row.flips);
        view->removeFromSuperview();
    }
}

TEST_F(PadRootPanGesturesTest, ACarouselScrolledIntoItsMiddleKeepsEverySidewaysDrag)
{
    content(Content::CarouselInMiddle);
    drag({ 600, 500 }, { 100, 500 }, 10);
    // Back again the other way: with content left on both sides, neither direction may turn into a
    // flip, even over 500 points.
    drag({ 100, 500 }, { 600, 500 }, 10);
    EXPECT_TRUE(host.calls.isEmpty()) << host.calls.join(",").toStdString();
}

TEST_F(PadRootPanGesturesTest, LongPressOnlyOverATileThatCanBeLiftedAndTheSwipeOnlyWithCompose)
{
    // Covers 100 to 300 both ways, so the press at 150, 150 is on it and the one at 500, 700 is
    // not.
    host.tile = std::make_shared<platform::View>(Rect(100, 100, 200, 200));
    host.container->addSubview(host.tile);
    down({ 150, 150 });
    // Held for 0.9 seconds, and equally long at the second place, so that only the position makes
    // the difference.
    advance(0.9);
    up({ 150, 150 });
    down({ 500, 700 });
    advance(0.9);
    up({ 500, 700 });
    // Began, then ended when the finger lifts.
    EXPECT_EQ(host.calls, QStringList({ "longPress:1", "longPress:3" }));
    EXPECT_EQ(gestures->longPressRecognizer()->view(), host.container.get());

    EXPECT_FALSE(gestures->oneFingerSwipeDownRecognizer()->isEnabled());
    host.compose = true;
    // Changing the flag alone does not reach the recognizer; this call reads it again and switches
    // the swipe on.
    gestures->updateComposeGestureRecognizers();
    EXPECT_TRUE(gestures->oneFingerSwipeDownRecognizer()->isEnabled());
    // The swipe sits on the root view, while the long press sits on the container.
    EXPECT_EQ(gestures->oneFingerSwipeDownRecognizer()->view(), host.root.get());
}

} // namespace
