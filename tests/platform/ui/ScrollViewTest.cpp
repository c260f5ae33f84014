// Dragging, deceleration, bouncing, paging, animated offsets and zooming on the virtual clock, and
// the scroll view's own pan and pinch recognizers among those of its ancestors.
#include "platform/ui/ScrollView.h"
#include "platform/base/Responder.h"
#include "platform/ui/Application.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"
#include "support/ui/TouchDriver.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace platform;

namespace {

// Drives a ScrollView in two ways and checks its offset, its state flags and the order of its
// delegate calls. Some tests call the drag and zoom methods directly with chosen translations and
// velocities; others send touches through the window, so that the recognizers decide who gets the
// finger. Time moves only when a test calls advance, which makes decelerations, bounces and
// animations repeatable. The delegate logs begin and end events as text and merely counts scrolls
// and zooms, which lets the log be compared exactly however many frames passed. Small helper
// classes record recognizer states, keep touches from travelling further or allow recognition
// alongside pans.
class RecordingDelegate : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView&) override { ++scrolls; }
    void scrollViewWillBeginDragging(ScrollView&) override { log << "willBeginDragging"; }
    void scrollViewDidEndDragging(ScrollView&, bool decelerate) override
    {
        log << (decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(ScrollView&) override { log << "willBeginDecelerating"; }
    void scrollViewDidEndDecelerating(ScrollView&) override { log << "didEndDecelerating"; }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { log << "didEndScrollingAnimation"; }
    // Tests set zoomView to choose what zooms; left null, it tells the scroll view that there is
    // nothing to zoom.
    std::shared_ptr<View> viewForZoomingInScrollView(ScrollView&) override { return zoomView; }
    void scrollViewWillBeginZooming(ScrollView&, View*) override { log << "willBeginZooming"; }
    void scrollViewDidZoom(ScrollView&) override { ++zooms; }
    void scrollViewDidEndZooming(ScrollView&, View*, float scale) override
    {
        // A whole scale is written without decimals, so 2.0f is logged as "didEndZooming 2".
        log << QStringLiteral("didEndZooming %1").arg(scale);
    }
    QStringList log;
    int scrolls = 0;
    int zooms = 0;
    std::shared_ptr<View> zoomView;
};

// Lets its recognizer run alongside any pan, as a page-turning pan over scrolling content does.
class AlongsidePans : public Object, public GestureRecognizerDelegate {
public:
    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(
        GestureRecognizer&, GestureRecognizer& other) override
    {
        // The answer depends on the other recognizer's type: true for a pan, the scroll view's own
        // included, and false for a swipe or a pinch.
        return dynamic_cast<PanGestureRecognizer*>(&other) != nullptr;
    }
};

// One action key serves the pan, the swipe and the pinch in these tests; StateLog handles it
// whichever recognizer sends it.
constexpr GestureAction kPanned { "panned:" };

class StateLog : public Responder {
public:
    StateLog()
    {
        // The state is copied at the moment of the action, so an empty list means that the
        // recognizer sent no action since the list was last cleared.
        handle(kPanned, [this](GestureRecognizer& recognizer) { states.push_back(recognizer.state()); });
    }
    std::vector<GestureRecognizerState> states;
};

// Content that keeps its touches to itself, as a control does.
class TouchKeepingView : public View {
public:
    using View::View;
    void touchesBegan(const TouchSet&, const Event&) override { }
    void touchesMoved(const TouchSet&, const Event&) override { }
    void touchesEnded(const TouchSet&, const Event&) override { }
    // Counting cancellations shows when the scroll view took the finger away from its content.
    void touchesCancelled(const TouchSet&, const Event&) override { ++cancelled; }
    int cancelled = 0;
};

// The drag declared here hides TouchDriver::drag; a test that wants the one made of real touches
// has to name the base class.
class ScrollViewTest : public testsupport::VirtualClockTest, protected testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        window = Window::create(Rect(0, 0, 320, 480));
        window->makeKeyAndVisible();
        setTouchedWindow(window);
        scrollView = ScrollView::create(Rect(0, 0, 320, 480));
        window->addSubview(scrollView);
        delegate = std::make_shared<RecordingDelegate>();
        scrollView->setDelegate(delegate);
    }
    void TearDown() override
    {
        // The application is reset before the base class tears down, the reverse of the order in
        // SetUp.
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
    void touch(TouchPhase phase, Point p, std::int64_t id = 1) { send(id, phase, p); }
    // A finger moving up from y 400 by `step` points every 16 ms, `steps` times.
    void fingerUp(float step, int steps, bool lift)
    {
        touch(TouchPhase::Began, Point(100, 400));
        for (int i = 1; i <= steps; ++i) {
            advance(0.016);
            touch(TouchPhase::Moved, Point(100, 400 - step * float(i)));
        }
        // With lift false finger 1 stays down, so that a test can look at a drag in progress; the
        // test must then send the Ended itself.
        if (lift)
            touch(TouchPhase::Ended, Point(100, 400 - step * float(steps)));
    }
    void drag(Point translation, Point velocity)
    {
        // Skips touches and recognizers. The translation is the whole way since the drag began and
        // the velocity is the finger's, in points per second; a finger going up is negative and
        // raises the offset, so (0, -100) from rest gives an offset of 100.
        scrollView->dragBegan();
        scrollView->dragChanged(translation);
        scrollView->dragEnded(velocity);
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<ScrollView> scrollView;
    std::shared_ptr<RecordingDelegate> delegate;
};

TEST_F(ScrollViewTest, FlashedIndicatorsShowForAMomentAndAFlashAgainRestartsTheTime)
{
    // Turned off so that the flash has one indicator to show and one it must leave hidden.
    scrollView->setShowsHorizontalScrollIndicator(false);
    EXPECT_FALSE(scrollView->isVerticalScrollIndicatorVisible());
    scrollView->flashScrollIndicators();
    EXPECT_TRUE(scrollView->isVerticalScrollIndicatorVisible());
    EXPECT_FALSE(scrollView->isHorizontalScrollIndicatorVisible());
    advance(ScrollView::kScrollIndicatorFlashDuration * 0.8);
    scrollView->flashScrollIndicators();
    // Now 1.6 durations after the first flash but 0.8 after the second; the indicator is still
    // visible only because the second flash restarted the time.
    advance(ScrollView::kScrollIndicatorFlashDuration * 0.8);
    EXPECT_TRUE(scrollView->isVerticalScrollIndicatorVisible());
    // Brings the time since the second flash to 1.1 durations, just past its end.
    advance(ScrollView::kScrollIndicatorFlashDuration * 0.3);
    EXPECT_FALSE(scrollView->isVerticalScrollIndicatorVisible());

    // A view gone before its flash ends leaves nothing behind to fire.
    auto other = ScrollView::create(Rect(0, 0, 100, 100));
    other->flashScrollIndicators();
    other.reset();
    advance(ScrollView::kScrollIndicatorFlashDuration * 2);
}

TEST_F(ScrollViewTest, AFlickDeceleratesFrameByFrameToWhereTheDecayLeadsAndReportsTheEndOnce)
{
    scrollView->setContentSize(Size(320, 5000));
    drag(Point(0, -100), Point(0, -1000));
    EXPECT_EQ(scrollView->contentOffset(), Point(0, 100));
    EXPECT_TRUE(scrollView->isDecelerating());
    EXPECT_EQ(delegate->log,
        QStringList({ "willBeginDragging", "didEndDragging(decelerate)", "willBeginDecelerating" }));

    // With the decay given below, a start at 1000 points per second covers about 91 points in this
    // tenth of a second and about 74 in the next, so the offset passes through roughly 191 and
    // 265.
    advance(0.1);
    const float early = scrollView->contentOffset().y;
    EXPECT_GT(early, 150);
    advance(0.1);
    const float later = scrollView->contentOffset().y;
    // Slowing down: the second tenth of a second covers less than the first.
    EXPECT_LT(later - early, early - 100);

    advance(5);
    EXPECT_FALSE(scrollView->isDecelerating());
    // 1000 points per second decaying by 0.998 per millisecond come to rest about 500 points on.
    EXPECT_NEAR(scrollView->contentOffset().y, 600, 25);
    // The five seconds run on long after the content has come to rest, so an end reported again on
    // later frames would show in this count.
    EXPECT_EQ(delegate->log.count("didEndDecelerating"), 1);
    EXPECT_GT(delegate->scrolls, 20);
}

TEST_F(ScrollViewTest, ContentPulledPastAnEdgeFollowsAtHalfPaceAndSpringsBack)
{
    scrollView->setContentSize(Size(320, 2000));
    scrollView->dragBegan();
    scrollView->dragChanged(Point(0, 100));
    // The finger pulls the content 100 points below its top edge at 0; half of that is followed,
    // and the offset goes to -50.
    EXPECT_EQ(scrollView->contentOffset(), Point(0, -50));
    scrollView->dragEnded(Point());
    // There is no velocity here, but the offset lies outside the resting range, so the way back is
    // run and reported as a deceleration.
    EXPECT_EQ(delegate->log.last(), "willBeginDecelerating");
    advance(2);
    EXPECT_EQ(scrollView->contentOffset(), Point(0, 0));
    EXPECT_EQ(delegate->log.last(), "didEndDecelerating");

    // Without bouncing the edge holds, and a drag that ends at rest does not decelerate.
    delegate->log.clear();
    scrollView->setBounces(false);
    drag(Point(0, 100), Point());
    EXPECT_EQ(scrollView->contentOffset(), Point(0, 0));
    EXPECT_EQ(delegate->log, QStringList({ "willBeginDragging", "didEndDragging" }));
}

TEST_F(ScrollViewTest, PagingSettlesOnTheNearestPageOrTheNextOneAfterAFlick)
{
    scrollView->setContentSize(Size(320 * 5, 480));
    scrollView->setPagingEnabled(true);
    struct Case {
        float dragX, velocityX, page;
    } cases[] = {
        { -100, 0, 0 }, // a slow third of a page falls back
        { -200, 0, 1 }, // past half a page goes on
        { -40, -800, 2 }, // a flick turns one page from where it is (page 1)
        { 60, 800, 1 }, // and back
    };
    // The cases follow on from each other on one scroll view, so their order matters: the offset
    // ends at 0, then 320, then 640 and then 320 again. In the third the drag reaches 360 and the
    // flick goes on to 640; in the last it comes back from 640 to 580 and the flick carries it on
    // to 320.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        delegate->log.clear();
        drag(Point(c.dragX, 0), Point(c.velocityX, 0));
        // A little longer than the paging animation, so that it has finished whatever frame it
        // ends on.
        advance(ScrollView::kPagingAnimationDuration + 0.05);
        EXPECT_EQ(scrollView->contentOffset(), Point(320 * c.page, 0));
        EXPECT_FALSE(scrollView->isDecelerating());
        // Settling on a page is reported as a deceleration even in the cases that end with no
        // velocity.
        EXPECT_EQ(delegate->log.last(), "didEndDecelerating");
    }
    // Never past the last page.
    scrollView->setContentOffset(Point(320 * 4, 0));
    // Five pages of 320 make 1280 the last offset; this flick starts there and pushes on to the
    // left, so it has nowhere to go but back.
    drag(Point(-40, 0), Point(-800, 0));
    advance(1);
    EXPECT_EQ(scrollView->contentOffset(), Point(320 * 4, 0));
}

TEST_F(ScrollViewTest, AnAnimatedOffsetScrollsEachFrameAndReportsItsEnd)
{
    scrollView->setContentSize(Size(320, 2000));
    scrollView->setContentOffset(Point(0, 400), true);
    // Asking for an animated offset moves nothing by itself; the first change comes when the clock
    // does.
    EXPECT_EQ(scrollView->contentOffset(), Point(0, 0));
    // At 0.15 seconds the animation must be under way, and at 0.35, after the next advance, it
    // must be over.
    advance(0.15);
    EXPECT_GT(scrollView->contentOffset().y, 0);
    EXPECT_LT(scrollView->contentOffset().y, 400);
    advance(0.2);
    EXPECT_EQ(scrollView->contentOffset(), Point(0, 400));
    // An animated offset reports its own end and none of the dragging or decelerating calls.
    EXPECT_EQ(delegate->log, QStringList({ "didEndScrollingAnimation" }));
    EXPECT_GT(delegate->scrolls, 5);

    // Insets widen the resting range.
    scrollView->setContentInset(EdgeInsets(64, 0, 20, 0));
    EXPECT_EQ(scrollView->minimumContentOffset(), Point(0, -64));
    // The top inset of 64 allows an offset of -64; at the bottom the limit is 2000 + 20 - 480 =
    // 1540. Horizontally the content is as wide as the view, which leaves both limits at 0.
    EXPECT_EQ(scrollView->maximumContentOffset(), Point(0, 2000 + 20 - 480));
}

TEST_F(ScrollViewTest, TouchesDragTheContentWithTheFinger)
{
    scrollView->setContentSize(Size(320, 2000));
    auto content = View::create(Rect(0, 0, 320, 2000));
    scrollView->addSubview(content);
    // Hides the fixture's touch for this test: the finger moves straight up or down at x 100, so y
    // is all that varies.
    auto touch = [&](TouchPhase phase, float y) { send({ { 1, phase, Point(100, y) } }); };
    touch(TouchPhase::Began, 300);
    // Tracking starts as the finger lands, while dragging waits until it has moved.
    EXPECT_TRUE(scrollView->isTracking());
    advance(0.016);
    touch(TouchPhase::Moved, 250);
    advance(0.016);
    touch(TouchPhase::Moved, 200);
    EXPECT_TRUE(scrollView->isDragging());
    // The whole way from 300 to 200 counts, including the points travelled before the pan began.
    EXPECT_EQ(scrollView->contentOffset(), Point(0, 100));
    advance(0.5); // rests before lifting: no throw
    touch(TouchPhase::Ended, 200);
    EXPECT_EQ(delegate->log, QStringList({ "willBeginDragging", "didEndDragging" }));
}

TEST_F(ScrollViewTest, ZoomingScalesTheDelegatesViewWithinItsLimitsAndBouncesBack)
{
    delegate->zoomView = View::create(Rect(0, 0, 320, 480));
    scrollView->addSubview(delegate->zoomView);
    scrollView->setMinimumZoomScale(1);
    scrollView->setMaximumZoomScale(3);
    scrollView->setZoomScale(5);
    // 5 is cut to the maximum of 3, and the content size and the view's frame follow it: 320 x 480
    // becomes 960 x 1440.
    EXPECT_FLOAT_EQ(scrollView->zoomScale(), 3);
    EXPECT_EQ(scrollView->contentSize(), Size(960, 1440));
    EXPECT_EQ(delegate->zoomView->frame(), Rect(0, 0, 960, 1440));
    EXPECT_EQ(delegate->zooms, 1);

    // Back to 1 first, so that the factor of 0.5 below asks for a scale of 0.5, half the minimum.
    scrollView->setZoomScale(1);
    scrollView->zoomBegan();
    scrollView->zoomChanged(0.5f, Point(160, 240));
    // Below the minimum the pinch goes on, with resistance.
    EXPECT_LT(scrollView->zoomScale(), 1);
    EXPECT_GT(scrollView->zoomScale(), 0.5f);
    scrollView->zoomEnded();
    EXPECT_TRUE(scrollView->isZoomBouncing());
    advance(0.5);
    EXPECT_FALSE(scrollView->isZoomBouncing());
    EXPECT_FLOAT_EQ(scrollView->zoomScale(), 1);
    // The end is logged with the scale settled on, 1, not the smaller one at which the pinch
    // ended. The two setZoomScale calls left nothing in the log, since they are not gestures.
    EXPECT_EQ(delegate->log, QStringList({ "willBeginZooming", "didEndZooming 1" }));
}

} // namespace

namespace {

TEST_F(ScrollViewTest, AnAncestorsPanLeavesTheScrollViewItsTouchesAndRunsAlongsideWhenItsDelegateSaysSo)
{
    scrollView->setContentSize(Size(320, 2000));
    auto content = std::make_shared<TouchKeepingView>(Rect(0, 0, 320, 2000));
    scrollView->addSubview(content);
    auto container = View::create(Rect(0, 0, 320, 480));
    window->addSubview(container);
    // Moves the scroll view out of the window and into the container, whose pan then competes for
    // the same finger.
    container->addSubview(scrollView);
    auto outerPan = std::make_shared<PanGestureRecognizer>();
    auto outerLog = std::make_shared<StateLog>();
    outerPan->addTarget(outerLog, kPanned);
    container->addGestureRecognizer(outerPan);
    auto alongside = std::make_shared<AlongsidePans>();

    for (bool together : { false, true }) {
        SCOPED_TRACE(together);
        // The first pass runs without a delegate, the second with the one that allows pans side by
        // side; everything else is put back to the same start for both.
        outerPan->setDelegate(together ? alongside : nullptr);
        scrollView->setContentOffset(Point());
        outerLog->states.clear();
        content->cancelled = 0;
        // Ten steps of 20 points take the finger from y 400 to 200 and leave it down, so the
        // checks below see the drag still going on.
        fingerUp(20, 10, false);
        // Far past the pan's 10 points the scroll view still follows the finger.
        EXPECT_EQ(scrollView->contentOffset(), Point(0, 200));
        EXPECT_TRUE(scrollView->isDragging());
        // The content had the touch first and lost it once, when the scroll view began to drag.
        EXPECT_EQ(content->cancelled, 1);
        if (together) {
            // Guards the front and back calls, which are undefined on an empty vector.
            ASSERT_FALSE(outerLog->states.empty());
            EXPECT_EQ(outerLog->states.front(), GestureRecognizerState::Began);
            EXPECT_EQ(outerLog->states.back(), GestureRecognizerState::Changed);
        } else {
            EXPECT_TRUE(outerLog->states.empty());
        }
        // Resting for half a second takes the speed out of the finger, so lifting it where
        // fingerUp left it does not throw the content and the offset stays at 200.
        advance(0.5);
        touch(TouchPhase::Ended, Point(100, 200));
        EXPECT_FALSE(scrollView->isDragging());
        EXPECT_FALSE(scrollView->isTracking());
        EXPECT_EQ(scrollView->contentOffset(), Point(0, 200));
    }
}

// A drag mainly along a direction the content cannot move in leaves the scroll view alone, so an
// ancestor's swipe takes it; where the content can move that way, or is told to bounce that way,
// the scroll view follows the finger and the swipe fails.
TEST_F(ScrollViewTest, ADragAlongADirectionTheContentCannotMoveInGoesToAnAncestorsSwipe)
{
    auto container = View::create(Rect(0, 0, 320, 480));
    window->addSubview(container);
    container->addSubview(scrollView);
    auto swipe = std::make_shared<SwipeGestureRecognizer>();
    swipe->setDirection(SwipeDirectionRight);
    auto swipeLog = std::make_shared<StateLog>();
    swipe->addTarget(swipeLog, kPanned);
    container->addGestureRecognizer(swipe);
    const struct {
        const char* name;
        Size content;
        bool bounceSideways;
        bool swiped;
    } cases[] = {
        { "a list scrolling up and down", Size(320, 2000), false, true },
        { "content that moves sideways", Size(960, 2000), false, false },
        { "a list told to bounce sideways", Size(320, 2000), true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scrollView->setContentSize(c.content);
        scrollView->setAlwaysBounceHorizontal(c.bounceSideways);
        scrollView->setContentOffset(Point());
        swipeLog->states.clear();
        delegate->log.clear();
        // Real touches are needed here, since the fixture's drag would bypass the recognizers. The
        // finger goes 200 points to the right and 2 down, clearly sideways.
        TouchDriver::drag(Point(40, 300), Point(240, 302), 8);
        EXPECT_EQ(!swipeLog->states.empty() && swipeLog->states.back() == GestureRecognizerState::Recognized,
            c.swiped);
        // Exactly one of the two takes the finger: a case that expects a swipe must show no
        // dragging, and the other way round.
        EXPECT_EQ(delegate->log.contains("willBeginDragging"), !c.swiped);
        // From offset 0 a finger moving right pulls the content past its left edge, so the cases
        // that scroll need time to spring back before the next one starts.
        advance(1);
    }
    // Up and down the list still scrolls.
    scrollView->setContentSize(Size(320, 2000));
    // The last case left sideways bouncing on; this returns to the plain list of the first case.
    scrollView->setAlwaysBounceHorizontal(false);
    swipeLog->states.clear();
    delegate->log.clear();
    fingerUp(20, 5, true);
    EXPECT_EQ(delegate->log.first(), "willBeginDragging");
    EXPECT_TRUE(swipeLog->states.empty());
}

TEST_F(ScrollViewTest, AFlickByTouchDeceleratesAndAFingerOnTheContentCatchesIt)
{
    scrollView->setContentSize(Size(320, 5000));
    auto content = std::make_shared<TouchKeepingView>(Rect(0, 0, 320, 5000));
    scrollView->addSubview(content);
    // Six steps of 30 points take 96 ms: the offset reaches 180 with the finger moving at 1875
    // points per second.
    fingerUp(30, 6, true);
    EXPECT_TRUE(scrollView->isDecelerating());
    EXPECT_EQ(delegate->log,
        QStringList({ "willBeginDragging", "didEndDragging(decelerate)", "willBeginDecelerating" }));
    advance(0.1);
    const Point moving = scrollView->contentOffset();
    // 180 is the dragged way; at that speed the throw adds about 170 points in a tenth of a
    // second, so 100 leaves a wide margin.
    EXPECT_GT(moving.y, 180 + 100);

    // The content keeps its touches, yet the finger landing on it stops the scrolling there.
    touch(TouchPhase::Began, Point(100, 300));
    // No time passes between reading the offset and this landing, so the content must stop exactly
    // at the offset read.
    EXPECT_TRUE(scrollView->isTracking());
    EXPECT_FALSE(scrollView->isDecelerating());
    // Had the throw merely paused under the finger, the content would move on during this rest or
    // after the lift; the offset is compared with the caught one to rule that out.
    advance(0.5);
    touch(TouchPhase::Ended, Point(100, 300));
    EXPECT_FALSE(scrollView->isTracking());
    EXPECT_EQ(scrollView->contentOffset(), moving);

    // Scrolling turned off turns the pan off.
    scrollView->setScrollEnabled(false);
    EXPECT_FALSE(scrollView->panGestureRecognizer()->isEnabled());
    fingerUp(30, 6, true);
    // The same flick as at the start of the test now has no effect on the offset.
    EXPECT_EQ(scrollView->contentOffset(), moving);
}

TEST_F(ScrollViewTest, TwoFingersPinchTheZoomingViewOnlyWhileZoomingIsPossible)
{
    delegate->zoomView = View::create(Rect(0, 0, 320, 480));
    scrollView->addSubview(delegate->zoomView);
    // Even with a view to zoom there is no pinch recognizer until the limits leave room for
    // zooming; raising the maximum on the next line creates it.
    EXPECT_EQ(scrollView->pinchGestureRecognizer(), nullptr);
    scrollView->setMaximumZoomScale(3);
    auto pinch = scrollView->pinchGestureRecognizer();
    ASSERT_NE(pinch, nullptr);
    EXPECT_EQ(pinch->view(), scrollView.get());

    // The midpoint stays at (160, 240) whatever the spread. At scale 1 the content under it is at
    // x 160; doubled it lies at 320, so keeping it under the fingers needs an offset of 320 - 160
    // = 160.
    auto fingers = [&](TouchPhase phase, float spread) {
        send({ { 1, phase, Point(160 - spread / 2, 240) }, { 2, phase, Point(160 + spread / 2, 240) } });
    };
    fingers(TouchPhase::Began, 100);
    for (int i = 1; i <= 10; ++i) {
        advance(0.016);
        fingers(TouchPhase::Moved, 100 + 10 * float(i));
    }
    EXPECT_TRUE(scrollView->isZooming());
    EXPECT_FALSE(scrollView->isDragging());
    // The spread grows from 100 to 200 points, which doubles the scale, with no resistance because
    // 2 is below the maximum of 3.
    EXPECT_NEAR(scrollView->zoomScale(), 2, 0.001);
    fingers(TouchPhase::Ended, 200);
    EXPECT_FALSE(scrollView->isZooming());
    EXPECT_EQ(delegate->log, QStringList({ "willBeginZooming", "didEndZooming 2" }));
    // Zoomed about the fingers' midpoint: the content under it stays under it.
    EXPECT_NEAR(scrollView->contentOffset().x, 160, 0.01);

    // With nothing to zoom the pinch does not begin, leaving the fingers to the pan and the content.
    delegate->log.clear();
    // The maximum is still 3, so the recognizer stays in place; what is missing now is the view,
    // and it is the pinch's beginning that has to be refused.
    delegate->zoomView.reset();
    // Attached only now, so the successful pinch above is not in this log.
    auto pinchLog = std::make_shared<StateLog>();
    pinch->addTarget(pinchLog, kPanned);
    fingers(TouchPhase::Began, 100);
    for (int i = 1; i <= 10; ++i) {
        advance(0.016);
        fingers(TouchPhase::Moved, 100 + 10 * float(i));
    }
    fingers(TouchPhase::Ended, 200);
    EXPECT_TRUE(pinchLog->states.empty());
    EXPECT_FALSE(delegate->log.contains("willBeginZooming"));

    scrollView->setMaximumZoomScale(1);
    EXPECT_EQ(scrollView->pinchGestureRecognizer(), nullptr);
    // The local pointer keeps the recognizer alive after the scroll view has dropped it, which
    // lets the test see that it was also detached from the view.
    EXPECT_EQ(pinch->view(), nullptr);
}

} // namespace
