// The finger on the engine (horizontal orientation on a portrait tablet: forward is leftwards),
// pending flips, multi-page flips and flipping to the top.
#include "FlipFixture.h"

#include "flip/TSFlipViewControllerActions.h"
#include "foundation/SharedOperationQueues.h"
#include "platform/base/OperationQueue.h"
#include "support/ExpectAssertions.h"

#include <QtCore/QDebug>

#include <cmath>
#include <numbers>

using namespace platform;
using namespace flipsupport;

namespace {

// Plays touches and elapsed time into the flip engine and checks what comes back: the fold's
// angle, the selected page, the turns in flight and the order of the log entries. A typical drag
// test shows a set of pages, lets the clock run, puts the finger down, moves it with a pause
// before each sample, and then lifts it or leaves it down. Speeds follow from the spacing of the
// points and the time run between them. Other tests skip the finger and call the pending,
// multi-page and to-the-top flips directly.
constexpr float kDeg = std::numbers::pi_v<float> / 180;

class FlipPanTest : public FlipTest {
protected:
    // The finger goes down at x and moves to each x in turn, `interval` seconds apart.
    void fingerTo(std::initializer_list<float> xs, double interval = 0.05)
    {
        // Time runs before each move, so even the first sample has a speed, and none has passed
        // after the last one. A test that wants the finger at rest must run the clock again before
        // lifting it.
        for (float x : xs) {
            run(interval);
            move(Point(x, 500));
        }
    }
    // Slides the finger from where it is to x in steps of 10 points every 50 ms (200 points a
    // second: too slow to complete a turn by itself).
    void slideTo(float from, float to)
    {
        const float step = to < from ? -10 : 10;
        // The starting x is not sent again; the first move is one step away from it. The end is
        // reached when the distance is a multiple of 10: 584 to 394 gives 19 moves, 574 down to
        // 394. Other distances stop short of it, and equal ends send no move.
        for (float x = from + step; step < 0 ? x >= to : x <= to; x += step) {
            run(0.05);
            move(Point(x, 500));
        }
    }
    // In radians. The selected page must have a fold when this is called: foldLayerAtIndex gives
    // null for a page without one.
    float bottomAngle() { return flip->foldLayerAtIndex(flip->selectedIndex())->bottomAngle(); }
    float topAngle() { return flip->foldLayerAtIndex(flip->selectedIndex())->topAngle(); }
};

TEST_F(FlipPanTest, TheFlapFollowsTheFingerAsIfHeldByItsEdge)
{
    show({ 0, 1, 2 });
    run(1.0);
    down(Point(600, 500));
    fingerTo({ 590, 584 }); // begins, then the drag starts at 584: R = 584 − 384 = 200
    ASSERT_TRUE(flip->isPanning());
    EXPECT_EQ(pages->log, QStringList({ "pan 0" }));
    // Lying flat would be −180°; the lower limit keeps the flap 1.005° short of that.
    EXPECT_NEAR(bottomAngle(), -178.995f * kDeg, 1e-3) << "the start leaves the flap down, inside its limits";
    slideTo(584, 384); // 200 points past the drag start
    // The finger stands for the flap's edge at 384 + R·cos(angle + 180°). At x = 384 the cosine is
    // 0, which is upright; at 184 it is −1, which would be 0° without the upper limit.
    EXPECT_NEAR(bottomAngle(), -90 * kDeg, 1e-3);
    slideTo(384, 184); // 400 points: flat against the upper limit, 1° below the top flap
    EXPECT_NEAR(bottomAngle(), (-0.005f - 1) * kDeg, 1e-3);
}

TEST_F(FlipPanTest, ASlowReleaseCompletesPastHalfWayAndFallsBackBeforeIt)
{
    struct Row {
        const char* name;
        float fingerX; // the drag starts at 584 with R = 200
        std::int32_t selected;
    };
    // Solves the edge relation for 5° either side of upright: 384 − 17.4 = 366.6 gives −85°, past
    // half-way, and 401.4 gives −95°, short of it.
    for (const Row row : { Row { "at −85°", 384 - 200 * std::sin(5 * kDeg), 1 },
             Row { "at −95°", 384 + 200 * std::sin(5 * kDeg), 0 } }) {
        SCOPED_TRACE(row.name);
        show({ 0, 1, 2 });
        run(1.0);
        down(Point(600, 500));
        fingerTo({ 590, 584 });
        // Stops at 394, near both target points, so the last move is short: about 27 points on in
        // the first row, 7 back in the second.
        slideTo(584, 394);
        fingerTo({ row.fingerX });
        run(0.3); // the finger rests: no speed left
        up(Point(row.fingerX, 500));
        EXPECT_FALSE(flip->isPanning());
        run(1.0);
        EXPECT_EQ(flip->selectedIndex(), row.selected);
        EXPECT_TRUE(pages->log.contains(QStringLiteral("rest %1").arg(row.selected)));
        EXPECT_TRUE(pages->log.contains("endDragging"));
        EXPECT_EQ(flip->inflightLayerCount(), 0u);
    }
}

TEST_F(FlipPanTest, AFastFarDragCompletesTheTurnBeforeTheFingerLifts)
{
    show({ 0, 1, 2 });
    run(1.0);
    down(Point(700, 500));
    fingerTo({ 690, 680, 640, 600, 560 }, 0.02); // 2000 points a second, over 40 points
    // No lift is sent in this test, so it was a move that completed the turn. The selection has
    // already changed, while the rest entry needs the run below.
    EXPECT_FALSE(flip->isPanning());
    EXPECT_EQ(flip->selectedIndex(), 1);
    EXPECT_EQ(flip->panRecognizer()->state(), GestureRecognizerState::Possible)
        << "the gesture was cancelled";
    run(1.0);
    EXPECT_EQ(pages->log.back(), "rest 1");
}

TEST_F(FlipPanTest, DraggingPastTheFirstPageResistsAndFallsBack)
{
    show({ 0, 1, 2 });
    run(1.0);
    down(Point(100, 500));
    // Moving right turns backward, and nothing comes before page 0. From 116 to 716 the finger
    // covers 600 points, more than twice its 268 points from the hinge at 384, so a flap without
    // resistance would have gone right over.
    fingerTo({ 110, 116, 216, 316, 416, 516, 616, 716 });
    ASSERT_TRUE(flip->isDraggingReverseBookend());
    // Guards what follows: with an empty list the loop would check nothing, and front and back
    // would be undefined.
    ASSERT_FALSE(pages->reverseBookendAngles.empty());
    for (float angle : pages->reverseBookendAngles)
        EXPECT_GT(angle, -90 * kDeg) << "never past upright";
    // The angle grows more negative as this flap lifts towards −90°, so a smaller last value means
    // that it rose.
    EXPECT_LT(pages->reverseBookendAngles.back(), pages->reverseBookendAngles.front()) << "it does lift";
    run(0.3);
    up(Point(716, 500));
    run(1.0);
    EXPECT_EQ(flip->selectedIndex(), 0);
    EXPECT_EQ(pages->log.back(), "rest 0");
}

TEST_F(FlipPanTest, AQuickSwipeThatNeverDraggedLeavesOnePendingFlip)
{
    show({ 0, 1, 2 });
    run(1.0);
    // The finger moves 50 points in all, less than this distance, so no drag starts and the swipe
    // is kept as a pending flip when it lifts.
    flip->setMinimumFlipGestureDistance(100);
    down(Point(600, 500));
    fingerTo({ 590, 570, 550 }, 0.05);
    up(Point(550, 500));
    EXPECT_EQ(flip->pendingFlips(), 1);
    EXPECT_EQ(flip->inflightLayerCount(), 0u);
    run(0.05);
    EXPECT_EQ(flip->inflightLayerCount(), 0u) << "the pending flip waits 0.1 s";
    // 0.05 + 0.06 = 0.11 s, just past the wait.
    run(0.06);
    EXPECT_EQ(flip->pendingFlips(), 0);
    EXPECT_EQ(flip->selectedIndex(), 1);
}

TEST_F(FlipPanTest, PendingFlipsHoldAtMostOneInEitherDirection)
{
    show({ 0, 1, 2 });
    flip->addPendingFlipFromDirection(0);
    flip->addPendingFlipFromDirection(0);
    EXPECT_EQ(flip->pendingFlips(), 1);
    // A request the other way replaces the waiting one: 1 becomes −1, not 0. The clock does not
    // run between the calls, so no waiting flip is used up meanwhile.
    flip->addPendingFlipFromDirection(1);
    EXPECT_EQ(flip->pendingFlips(), -1);
    flip->addPendingFlipFromDirection(1);
    EXPECT_EQ(flip->pendingFlips(), -1);
}

TEST_F(FlipPanTest, TheAutocompleteRuleNeedsDistanceSpeedAQuickGestureAndAPageToGoTo)
{
    // Starts on the middle page, so there is a neighbour on either side and a refusal comes from
    // the figures, not from a missing page.
    show({ 0, 1, 2 }, 1, 1);
    struct Row {
        const char* name;
        float t, v;
        bool ended, expected;
    };
    // Not panning, begun now, direction forward (0).
    for (const Row row : { Row { "far and fast, going on", -50, -1500, false, true },
             Row { "far but slow, going on", -50, -500, false, false },
             Row { "near but fast, going on", -30, -1500, false, false },
             Row { "far, slow, ended", -50, -100, true, true },
             Row { "near, lifted at 300", -30, -300, true, true },
             Row { "backward against a forward drag", 50, 1500, false, false } }) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(flip->shouldAutocompleteFlip(Point(row.t, 0), Point(row.v, 0), row.ended), row.expected);
    }
}

TEST_F(FlipPanTest, VerticalSwipesMayLeanFurtherLeftThanRight)
{
    show({ 0, 1, 2 }, 0);
    // A unit vector 70° off the vertical axis, up and to the left. The left limit must be at least
    // 70° and the right one below it, so the same lean passes one way and fails the other.
    const float left = flip->angleFromAxisWithVelocity(Point(-std::sin(70 * kDeg), -std::cos(70 * kDeg)));
    EXPECT_NEAR(left, 70, 0.01);
    EXPECT_LE(left, flip->panAngleFromAxisToRecognizeWithVelocity(Point(-1, -1)));
    EXPECT_GT(left, flip->panAngleFromAxisToRecognizeWithVelocity(Point(1, -1)));
    flip->setOrientation(1);
    EXPECT_EQ(flip->panAngleFromAxisToRecognizeWithVelocity(Point(1, -1)), 90);
}

TEST_F(FlipPanTest, AMultiFlipFromThreeToTwentyPassesTwelvePagesAndEndsOnTwenty)
{
    TSFlipIndexSet many;
    for (int i = 0; i < 30; ++i)
        many.insert(i);
    show(many, 1, 3);
    run(1.0);
    flip->multiFlipToIndex(20);
    EXPECT_TRUE(flip->isMultiFlipAnimationInProgress());
    // The start, the next twelve pages and the target: 3, 4 to 15, then 20, with 16 to 19 left
    // out. That is 14 views and so 13 turns, the didFlip count checked below.
    std::vector<std::int32_t> expected { 3 };
    for (int i = 4; i <= 15; ++i)
        expected.push_back(i);
    expected.push_back(20);
    EXPECT_EQ(flip->multiFlipViewIndices(), expected);
    run(0.2); // the staggered flips are queued
    std::vector<QImage> frames;
    for (int i = 0; i < 6; ++i) {
        frames.push_back(render());
        run(0.2);
    }
    saveStrip(frames, "multi-flip");
    run(2.0);
    EXPECT_FALSE(flip->isMultiFlipAnimationInProgress());
    EXPECT_EQ(flip->selectedIndex(), 20);
    EXPECT_EQ(pages->log.filter("didFlip").size(), 13);
    EXPECT_EQ(pages->log.mid(pages->log.size() - 2), QStringList({ "multiFlipDone", "rest 20" }));
    EXPECT_EQ(flip->activeView(), flip->cachedDataSourceViewAtIndex(20));
}

TEST_F(FlipPanTest, FlipToTopTurnsBackThroughEveryPageAndReportsTheMultiFlipFirst)
{
    TSFlipIndexSet pagesSet;
    for (int i = 0; i < 10; ++i)
        pagesSet.insert(i);
    show(pagesSet, 1, 7);
    run(1.0);
    flip->flipToTop();
    // The list is in page order although the turning goes from 7 to 0. Six pages lie between,
    // fewer than the twelve a multi-flip passes, so none is left out.
    EXPECT_EQ(flip->multiFlipViewIndices(), std::vector<std::int32_t>({ 0, 1, 2, 3, 4, 5, 6, 7 }));
    run(3.0);
    EXPECT_EQ(flip->selectedIndex(), 0);
    EXPECT_EQ(pages->log.mid(pages->log.size() - 2), QStringList({ "multiFlipDone", "rest 0" }));
}

TEST_F(FlipPanTest, AMultiFlipBetweenViewsTheEngineDoesNotKeepTurnsOverThreeBlankPages)
{
    // Created before show, so that it is already in scope when the empty source raises its
    // assertions.
    testsupport::ExpectAssertions emptySource(2);
    show({}, 1);
    auto from = colouredPage(pageColour(0), Size(768, 1024));
    auto to = colouredPage(pageColour(1), Size(768, 1024));
    flip->beginMultiFlipFromView(from, to, 1);
    EXPECT_TRUE(flip->isFlippingBlankPages());
    // The from view, three blank pages and the to view make five, numbered 0 to 4. The flip ends
    // on index 4, where the active view is the very object passed in.
    EXPECT_EQ(flip->numberOfDataSourceViews(), 5);
    EXPECT_EQ(flip->multiFlipViewIndices(), std::vector<std::int32_t>({ 0, 1, 2, 3, 4 }));
    run(3.0);
    EXPECT_EQ(flip->selectedIndex(), 4);
    EXPECT_EQ(flip->activeView(), to);
}

TEST_F(FlipPanTest, AnEngineFreedDuringAMultiFlipLetsTheSharedQueuesGo)
{
    TSFlipIndexSet many;
    for (int i = 0; i < 10; ++i)
        many.insert(i);
    show(many, 1, 0);
    run(1.0);
    flip->multiFlipToIndex(8);
    // Without this the checks at the end would pass even if nothing had been suspended.
    ASSERT_TRUE(diskOperationQueue()->isSuspended());
    ASSERT_TRUE(cpuOperationQueue()->isSuspended());
    // Gone before its staggered flips are queued, which is when it would have resumed them.
    std::weak_ptr<TSFlipViewController> engine = flip;
    // The engine goes once the window and the fixture's own pointer have let go of it. The weak
    // pointer proves that; were the engine still alive, the queue checks would say nothing about
    // its destruction.
    flip->setDelegate({});
    window->setRootViewController(std::shared_ptr<platform::ViewController>());
    flip.reset();
    ASSERT_TRUE(engine.expired());
    EXPECT_FALSE(diskOperationQueue()->isSuspended());
    EXPECT_FALSE(cpuOperationQueue()->isSuspended());
}

} // namespace

namespace {

TEST_F(FlipPanTest, OnAPhoneAStatusBarTapFlipsToTheTopOrHintsThatItIsThere)
{
    auto phone = std::make_shared<DeviceInfo>();
    phone->setIdiom(UserInterfaceIdiom::Phone);
    // Set before show, so the pages are shown under the phone idiom. A turn then takes 0.315 s,
    // 0.9 of the tablet's 0.35 s.
    DeviceInfo::setCurrentForTesting(phone);
    show({ 0, 1, 2, 3, 4 }, 0, 3);
    run(1.0);
    EXPECT_DOUBLE_EQ(flip->flipDuration(), 0.315);
    // The answer is no, but asking has an effect: the call itself starts the multi-flip from page
    // 3 to the top.
    EXPECT_FALSE(flip->scrollViewShouldScrollToTop(*flip->flipToTopScrollView()))
        << "the scroll view never scrolls";
    EXPECT_TRUE(flip->isMultiFlipAnimationInProgress());
    run(3.0);
    EXPECT_EQ(flip->selectedIndex(), 0);
    flip->tryFlipToTopFromStatusBarTap();
    EXPECT_TRUE(flip->isShowingAnimatedFlipHint()) << "already at the top: the backward hint";
    run(1.0);
}

} // namespace
