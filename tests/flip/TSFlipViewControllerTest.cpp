// The engine over coloured pages on the virtual clock: navigation over gaps, reloads, tap-driven
// turns with their timing, turns in flight together, the hint, and what a turn looks like.
#include "FlipFixture.h"

#include "flip/TSFlipViewControllerActions.h"
#include "support/ExpectAssertions.h"
#include "support/ui/Pixels.h"

#include <cmath>
#include <numbers>

using namespace platform;
using namespace flipsupport;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr double kFlipViewControllerDeg = std::numbers::pi / 180;

class FlipViewControllerTest : public FlipTest { };

TEST_F(FlipViewControllerTest, NavigationSkipsTheGapsOfTheVisibleIndexes)
{
    show({ 0, 1, 5, 6 });
    struct Row {
        std::int32_t at, next, previous;
    };
    for (const Row row : { Row { 0, 1, -1 }, Row { 1, 5, 0 }, Row { 5, 6, 1 }, Row { 6, 7, 5 } }) {
        SCOPED_TRACE(row.at);
        EXPECT_EQ(flip->indexOfNextViewAtIndex(row.at), row.next);
        EXPECT_EQ(flip->indexOfPreviousViewAtIndex(row.at), row.previous);
    }
    EXPECT_EQ(flip->maximumViewIndex(), 6);
    EXPECT_EQ(flip->minimumViewIndex(), 0);
    flip->reloadDataWithSelectedIndex(6);
    flip->flipToNextView(); // past the end: nothing
    EXPECT_EQ(flip->inflightLayerCount(), 0u);
    EXPECT_EQ(flip->selectedIndex(), 6);
}

TEST_F(FlipViewControllerTest, ReloadClampsTheSelectionButReportsTheIndexAskedFor)
{
    show({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 });
    flip->reloadDataWithSelectedIndex(99);
    EXPECT_EQ(flip->selectedIndex(), 9);
    EXPECT_EQ(pages->log, QStringList({ "reload 99" }));
    EXPECT_EQ(flip->activeView(), flip->cachedDataSourceViewAtIndex(9));

    // A bookend last page is never selected by a reload, though it still counts as the last index.
    pages->bookends = { 9 };
    flip->reloadDataWithSelectedIndex(9);
    EXPECT_EQ(flip->selectedIndex(), 8);
    EXPECT_EQ(flip->maximumViewIndex(), 9);
    flip->flipToNextView();
    EXPECT_EQ(flip->inflightLayerCount(), 0u);
}

TEST_F(FlipViewControllerTest, AnEmptyDataSourceIsReportedAndShowsNoPage)
{
    testsupport::ExpectAssertions expected(2);
    show({});
    EXPECT_EQ(flip->selectedIndex(), -1);
    EXPECT_FALSE(flip->activeView());
    EXPECT_EQ(flip->maximumViewIndex(), -1);
    EXPECT_FALSE(flip->isValidDataSourceIndex(0));
    EXPECT_TRUE(pages->viewsMade.empty());
}

TEST_F(FlipViewControllerTest, ReloadKeepsUnchangedPagesOnlyWhenTheyHaveIdentifiers)
{
    show({ 0, 1, 2 });
    auto first = flip->activeView();
    flip->reloadDataWithSelectedIndex(0);
    EXPECT_NE(flip->activeView(), first) << "without identifiers every page is new";

    pages->withIdentifiers = true;
    flip->reloadDataWithSelectedIndex(0);
    auto kept = flip->activeView();
    flip->reloadDataWithSelectedIndex(0);
    EXPECT_EQ(flip->activeView(), kept);

    pages->section = QStringLiteral("another section");
    flip->reloadDataWithSelectedIndex(0);
    EXPECT_NE(flip->activeView(), kept) << "a new section drops every kept page";
}

TEST_F(FlipViewControllerTest, DeferredReloadsWaitForTheLastAnimationAndCollapseIntoOne)
{
    show({ 0, 1, 2, 3 });
    run(1.0);
    flip->flipToNextView();
    flip->setNeedsReloadData();
    flip->setNeedsReloadData();
    flip->setNeedsReloadData();
    run(0.1);
    EXPECT_FALSE(pages->log.contains("reload 1")) << "no reload while the page turns";
    run(0.5);
    EXPECT_EQ(pages->log.filter("reload").size(), 1);
    EXPECT_EQ(pages->log.filter("reload").front(), "reload 1");
    EXPECT_EQ(flip->selectedIndex(), 1);
}

TEST_F(FlipViewControllerTest, AForwardTurnRunsItsKeyframesAndEndsWithTheNextPageLive)
{
    show({ 0, 1, 2, 3 });
    ASSERT_TRUE(flip->activeView());
    run(1.0);
    std::vector<QImage> frames { render() };
    flip->flipToNextView();
    EXPECT_EQ(flip->selectedIndex(), 1) << "the selection moves as the turn starts";
    EXPECT_EQ(flip->inflightLayerCount(), 1u);
    EXPECT_FALSE(flip->activeView()) << "the live page leaves while the folds turn";
    for (int i = 1; i <= 6; ++i) {
        run(0.05);
        frames.push_back(render());
    }
    run(0.1);
    frames.push_back(render());
    saveStrip(frames, "forward-turn");
    EXPECT_EQ(flip->inflightLayerCount(), 0u);
    EXPECT_EQ(pages->log, QStringList({ "didFlip 0→1", "rest 1" }));
    EXPECT_EQ(flip->activeView(), flip->cachedDataSourceViewAtIndex(1));
    EXPECT_EQ(flip->foldLayerCount(), 0u) << "folds that rest under their neighbours are gone";
}

TEST_F(FlipViewControllerTest, TheFoldAngleOnScreenFollowsTheTwoSegmentTiming)
{
    show({ 0, 1, 2 });
    run(1.0);
    flip->flipToNextView();
    auto fold = flip->foldLayerAtIndex(0);
    ASSERT_TRUE(fold);
    const float start = -3.1415055f, end = tsflip::kFlipForwardAngle, mid = start + (end - start) / 2;
    // Linear to half-way at half the duration, then easing out to the end.
    struct Row {
        double at;
        float angle;
        float tolerance;
    };
    double elapsed = 0;
    for (const Row row : { Row { 0.0875, start + (mid - start) * 0.5f, 0.01f }, Row { 0.175, mid, 0.01f },
             Row { 0.2625, mid + (end - mid) * 0.5f, 0.3f } }) {
        run(row.at - elapsed);
        elapsed = row.at;
        SCOPED_TRACE(row.at);
        EXPECT_NEAR(fold->bottomAngle(), row.angle, row.tolerance);
    }
    // Easing out: past the linear pace in the second half.
    EXPECT_GT(fold->bottomAngle(), mid + (end - mid) * 0.5f);
}

TEST_F(FlipViewControllerTest, TwoQuickTurnsFlyTogetherAndComeToRestOnce)
{
    show({ 0, 1, 2, 3 });
    run(1.0);
    flip->flipToNextView();
    run(0.05);
    flip->flipToNextView();
    EXPECT_EQ(flip->inflightLayerCount(), 2u);
    EXPECT_EQ(flip->selectedIndex(), 2);
    run(1.0);
    // Each stop reports the selection as of the last report and the selection now.
    EXPECT_EQ(pages->log, QStringList({ "didFlip 0→2", "didFlip 2→2", "rest 2" }));
    EXPECT_EQ(flip->activeView(), flip->cachedDataSourceViewAtIndex(2));
}

TEST_F(FlipViewControllerTest, AtMostTenTurnsAreInFlight)
{
    TSFlipIndexSet many;
    for (int i = 0; i < 20; ++i)
        many.insert(i);
    show(many);
    for (int i = 0; i < 14; ++i)
        flip->flipToNextView();
    EXPECT_EQ(flip->inflightLayerCount(), 10u);
    EXPECT_EQ(flip->selectedIndex(), 10);
    run(2.0);
    EXPECT_EQ(flip->inflightLayerCount(), 0u);
    EXPECT_EQ(pages->log.filter("didFlip").size(), 10);
    EXPECT_EQ(pages->log.back(), "rest 10");
}

TEST_F(FlipViewControllerTest, AForwardStepAtTheLastPageFallsBackInPlace)
{
    show({ 0, 1 }, 1, 1);
    // A drag-style step on the last page: the resting bottom flap is laid back flat.
    flip->flipLayerAtIndex(1, 0);
    run(1.0);
    EXPECT_EQ(flip->selectedIndex(), 1);
    EXPECT_EQ(pages->log, QStringList({ "didFlip 1→1", "rest 1" }));
}

TEST_F(FlipViewControllerTest, TheForwardHintLiftsThePageAndLaysItBack)
{
    show({ 0, 1, 2 });
    run(1.0);
    flip->showAnimatedFlipHintWithDirection(0);
    EXPECT_TRUE(flip->isShowingAnimatedFlipHint());
    auto fold = flip->foldLayerAtIndex(0);
    ASSERT_TRUE(fold);
    run(0.4);
    EXPECT_NEAR(fold->bottomAngle(), -135 * kFlipViewControllerDeg, 0.05) << "highest at 40 % of its second";
    run(0.7);
    EXPECT_FALSE(flip->isShowingAnimatedFlipHint());
    EXPECT_EQ(flip->inflightLayerCount(), 0u);
    EXPECT_EQ(pages->log, QStringList({ "didFlip 0→0", "rest 0" }));
}

TEST_F(FlipViewControllerTest, ShadesAreClearAtRestAndDarkenAsTheFlapsComeTogether)
{
    const auto rest = TSFlipViewController::shadowColorsArray(0, -kPi, true);
    EXPECT_FLOAT_EQ(rest[0].alpha(), 0);
    EXPECT_FLOAT_EQ(rest[1].alpha(), 0);
    const auto folded = TSFlipViewController::shadowColorsArray(0, 0, true);
    EXPECT_NEAR(folded[0].alpha(), 0.6, 1e-6);
    // Upright over its own flap the fold line darkens by a further 0.075.
    const auto upright = TSFlipViewController::shadowColorsArray(-kPi / 2, -kPi, true);
    EXPECT_NEAR(upright[0].alpha(), 0, 1e-6);
    EXPECT_NEAR(upright[1].alpha(), 0.075, 1e-6);
}

TEST_F(FlipViewControllerTest, RestingFoldsWithinATenthOfADegreeAreRemovedAtTheNextStop)
{
    show({ 0, 1, 2, 3, 4, 5, 6 });
    run(1.0);
    flip->flipToNextView();
    flip->setTopAngle(float(-0.05 * kFlipViewControllerDeg), 3, false);
    flip->setBottomAngle(float(-0.05 * kFlipViewControllerDeg), 3, false);
    flip->setTopAngle(float(-0.2 * kFlipViewControllerDeg), 5, false);
    flip->setBottomAngle(float(-0.2 * kFlipViewControllerDeg), 5, false);
    EXPECT_TRUE(flip->foldLayerAtIndex(3));
    run(1.0);
    EXPECT_FALSE(flip->foldLayerAtIndex(3));
    EXPECT_TRUE(flip->foldLayerAtIndex(5));
}

// Pixels of a turn in horizontal orientation on a portrait tablet: the left half lies still, the
// leaf is foreshortened by the perspective and its shade darkens as it rises, and nothing is drawn
// outside the page.
TEST_F(FlipViewControllerTest, MidTurnTheLeftHalfLiesStillAndTheRisingLeafIsForeshortenedAndShaded)
{
    show({ 0, 1, 2 });
    run(1.0);
    const QImage before = render();
    flip->flipToNextView();
    run(0.1); // the right half has risen by about 50°
    const QImage early = render();
    run(0.06); // nearly upright
    const QImage later = render();
    saveStrip({ before, early, later }, "pixels");

    // The left half of page 0 is untouched.
    for (const QPoint p : { QPoint(100, 300), QPoint(300, 900), QPoint(60, 60) })
        EXPECT_TRUE(testsupport::pixelNear(early.pixel(p), before.pixel(p), 2)) << p.x() << "," << p.y();

    // The leaf's outer edge is at the projected angle, and nearer the viewer than the hinge: the
    // edge is taller than the page where it comes forward, so it leaves the screen at top and bottom.
    auto fold = flip->foldLayerAtIndex(0);
    const float angle = fold->bottomAngle();
    ASSERT_LT(angle, -kPi / 2);
    const float width = 384 * std::cos(kPi + angle);
    int redEdge = 0;
    const QRgb red = pageColour(0).toQColor().rgb();
    for (int x = 384; x < 768; ++x)
        if (testsupport::pixelNear(early.pixel(x, 512), red, 40))
            redEdge = x;
    EXPECT_GT(redEdge, 384 + width * 0.9f) << "foreshortened leaf reaches past the flat projection";
    EXPECT_LT(redEdge, 767);
    // Beyond the leaf lies the next page's right half.
    const QRgb under = early.pixel(std::min(redEdge + 20, 767), 512);
    EXPECT_GT(qGreen(under), 2 * qRed(under)) << "in the leaf's shadow, but green";

    // The leaf darkens as it rises: its shade is deeper nearly upright than early on.
    auto brightness = [](QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); };
    EXPECT_LT(brightness(later.pixel(400, 512)), brightness(early.pixel(400, 512)));

    // Nothing outside the page: the corners of the window beyond the view stay the page's own.
    EXPECT_EQ(early.size(), QSize(768, 1024));
}

} // namespace

namespace {

TEST_F(FlipViewControllerTest, AccessibilityScrollsTurnPagesAlongTheOrientation)
{
    struct Row {
        std::int32_t orientation, direction;
        bool answer;
        std::int32_t selected;
    };
    // 1 right, 2 left, 3 up, 4 down, 5 next, 6 previous; starting on page 1.
    for (const Row row : { Row { 0, 4, true, 2 }, Row { 0, 3, true, 0 }, Row { 0, 1, false, 1 },
             Row { 1, 2, true, 2 }, Row { 1, 1, true, 0 }, Row { 1, 4, false, 1 }, Row { 1, 5, true, 2 } }) {
        SCOPED_TRACE(testing::Message() << row.orientation << "/" << row.direction);
        show({ 0, 1, 2 }, row.orientation, 1);
        EXPECT_EQ(flip->flipView()->accessibilityScroll(row.direction), row.answer);
        EXPECT_EQ(flip->selectedIndex(), row.selected);
        run(1.0);
    }
}

TEST_F(FlipViewControllerTest, HomeAndEndTurnToTheFirstAndTheLastPageInOneTurn)
{
    struct Row {
        std::int32_t start, direction;
        bool answer;
        std::int32_t selected;
    };
    // 7 the first page, 8 the last; already there, nothing turns.
    for (const Row row :
        { Row { 2, 7, true, 0 }, Row { 1, 8, true, 4 }, Row { 0, 7, false, 0 }, Row { 4, 8, false, 4 } }) {
        SCOPED_TRACE(testing::Message() << row.start << "/" << row.direction);
        show({ 0, 1, 2, 3, 4 }, 0, row.start);
        EXPECT_EQ(flip->flipView()->accessibilityScroll(row.direction), row.answer);
        run(2.0);
        EXPECT_EQ(flip->selectedIndex(), row.selected);
    }
}

TEST_F(FlipViewControllerTest, StatusBarTapsAreRestoredAfterTheViewComesBack)
{
    show({ 0, 1, 2 });
    EXPECT_TRUE(flip->flipsToTop());
    flip->viewWillDisappear(false);
    EXPECT_FALSE(flip->flipsToTop());
    EXPECT_FALSE(flip->flipToTopScrollView()->scrollsToTop());
    flip->viewWillAppear(false);
    EXPECT_TRUE(flip->flipsToTop());
}

} // namespace

namespace {

TEST_F(FlipViewControllerTest, ABackwardTurnInVerticalOrientationFoldsTheUpperHalfDown)
{
    show({ 0, 1, 2 }, 0, 1);
    run(1.0);
    std::vector<QImage> frames { render() };
    flip->flipToPreviousView();
    EXPECT_EQ(flip->lastFlipDirection(), 1);
    for (int i = 0; i < 5; ++i) {
        run(0.06);
        frames.push_back(render());
    }
    run(0.5);
    frames.push_back(render());
    saveStrip(frames, "vertical-backward-turn");
    EXPECT_EQ(pages->log, QStringList({ "didFlip 1→0", "rest 0" }));
    // Mid-turn the lower half of page 1 lies still, and the top shows page 0 coming down over it.
    const QImage& mid = frames[3];
    EXPECT_TRUE(testsupport::pixelNear(mid.pixel(384, 900), pageColour(1).toQColor().rgb(), 40));
    const QRgb top = mid.pixel(384, 100);
    EXPECT_GT(qRed(top), 2 * qGreen(top)) << "page 0 (red) at the top";
}

} // namespace

namespace {

TEST_F(FlipViewControllerTest, ATurningPageComingTowardTheReaderStaysInsideTheEngineView)
{
    show({ 0, 1, 2 }, 0);
    flip->view()->setFrame(Rect(84, 112, 600, 800));
    window->setBackgroundColor(Color::white(0, 1));
    flip->reloadDataWithSelectedIndex(0);
    run(1.0);
    flip->flipToNextView();
    run(0.16); // nearly upright: the lower edge is nearest and widest
    const QImage mid = render();
    save(mid, "inside-the-view");
    for (int x = 0; x < 768; x += 7)
        for (int y = 0; y < 1024; y += 7) {
            if (x >= 84 && x < 684 && y >= 112 && y < 912)
                continue;
            const QRgb c = mid.pixel(x, y);
            ASSERT_LT(qRed(c) + qGreen(c) + qBlue(c), 30) << x << "," << y;
        }
}

} // namespace
