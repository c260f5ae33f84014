/*
 * Drives a page scrubber, a row of dots between two end buttons, with simulated touches and checks
 * where its selection box lands and what its owner hears. The fixture puts the scrubber in a real
 * window, because touches are sent through the window, and setPages brings it to a known state
 * before a test acts. Offsets are measured from the start of the dot row, with one dot every 20
 * points. Skipped pages have no dot, yet the indexes reported to the owner still count them.
 */
#include "toc/TSScrubberView.h"
#include "foundation/TSPreferences.h"
#include "platform/base/DeviceInfo.h"
#include "platform/device/ScreenReader.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/TouchDriver.h"
#include "toc/TSScrubberViewDelegate.h"
#include "ui/TSButton.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Point;
using platform::Rect;

namespace {

// Answers the scrubber's questions with fixed values and logs its reports in order, so tests can
// compare whole sequences, not just the last event.
class RecordingScrubberOwner : public TSScrubberViewDelegate {
public:
    int begins = 0;
    std::vector<std::uint32_t> scrubbedTo;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> finished; // (to, from)
    std::vector<std::uint32_t> flips;
    bool animate = true;

    void scrubberViewWillBeginScrubbing(TSScrubberView&) override { ++begins; }
    void didScrubToIndex(TSScrubberView&, std::uint32_t index) override { scrubbedTo.push_back(index); }
    void didFinishScrubbingToIndex(TSScrubberView&, std::uint32_t index, std::uint32_t from) override
    {
        finished.emplace_back(index, from);
    }
    void flipToPage(TSScrubberView&, std::uint32_t index) override { flips.push_back(index); }
    std::optional<bool> shouldScrubberViewAnimate(TSScrubberView&) override { return animate; }
    std::optional<QString> leftButtonTextForScrubberView(TSScrubberView&) override
    {
        return QStringLiteral("First");
    }
    std::optional<QString> rightButtonTextForScrubberView(TSScrubberView&) override
    {
        return QStringLiteral("Last");
    }
};

class ScrubberViewTest : public testsupport::FrameClockTest, public testsupport::TouchDriver {
protected:
    // The tablet idiom, the screen scale and the registered preferences are put in place before
    // the scrubber is created. The window must hold the controller's view before touches can reach
    // the scrubber inside it.
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(platform::UserInterfaceIdiom::Pad);
        info->setScreenScale(2);
        platform::DeviceInfo::setCurrentForTesting(info);
        platform::ScreenReader::resetForTesting();
        window = platform::Window::create();
        controller = std::make_shared<platform::ViewController>();
        window->makeKeyAndVisible();
        platform::ViewController::installAsRoot(*window, controller);
        scrubber = TSScrubberView::create(Rect(0, 700, 1024, 44));
        scrubber->setDelegate(owner);
        controller->view()->addSubview(scrubber);
        setTouchedWindow(window);
    }

    // The views go first and the shared state after them, so no view outlives the device
    // description or preferences it was built with. The resets keep announcements and settings
    // from reaching the next test.
    void TearDown() override
    {
        scrubber.reset();
        controller.reset();
        window.reset();
        platform::ScreenReader::resetForTesting();
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        TSPreferences::resetSharedInstanceForTesting();
        FrameClockTest::TearDown();
    }

    // Skipped pages are set before the count and the selection after it, so the selected index
    // always refers to the new range. The layout at the end makes frames and offsets current for
    // the checks that follow.
    void setPages(std::uint32_t count, QSet<std::uint32_t> skip = {}, std::uint32_t selected = 0)
    {
        scrubber->setSkipIndexes(std::move(skip));
        scrubber->setCount(count);
        scrubber->setSelectedIndex(selected);
        scrubber->layoutIfNeeded();
    }

    // A point on the dot row, in window coordinates, at an offset from the row's start.
    Point onRow(float offset) const { return Point(scrubber->startOffsetX() + offset, 722); }

    // The box's centre relative to the row's start. At rest it lies 2 points past its dot's
    // offset, while under a moving finger it carries no such addition; that is why some checks add
    // 2 and others do not.
    float boxOffset() const
    {
        const auto& box = scrubber->selectionView();
        return box->frame().minX() + std::floor(box->frame().size.width / 2) - scrubber->startOffsetX();
    }

    std::shared_ptr<RecordingScrubberOwner> owner = std::make_shared<RecordingScrubberOwner>();
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> controller;
    std::shared_ptr<TSScrubberView> scrubber;
};

TEST_F(ScrubberViewTest, DotsFitBetweenTheButtonsAndSpreadThePages)
{
    setPages(30);
    const float lw = scrubber->leftButton()->frame().size.width;
    const float rw = scrubber->rightButton()->frame().size.width;
    const float available = 1024 - (lw + 16) - (rw + 16);
    EXPECT_EQ(scrubber->numberOfDots(), 30u);
    // A row of n dots takes 20n − 16 points: each step is 20, and the gap of 16 after the last dot
    // falls away. For 30 dots that is 584.
    EXPECT_EQ(scrubber->dotsView()->frame().size.width, 30 * 20 - 16);
    // The row is centred between the buttons, which sit 16 points beside it.
    EXPECT_EQ(scrubber->rightButton()->frame().minX() - scrubber->dotsView()->frame().maxX(), 16);
    EXPECT_EQ(scrubber->dotsView()->frame().minX() - scrubber->leftButton()->frame().maxX(), 16);

    setPages(100, {}, 99);
    // Solves 20n − 16 ≤ available for n, and the cast drops the fraction because a partial dot
    // does not fit. With 584 points available it gives (584 + 16) / 20 = 30.
    const auto most = static_cast<std::uint32_t>((available + 16) / 20);
    EXPECT_EQ(scrubber->numberOfDots(), most);
    // The last of 100 pages puts the box at the row's end (plus the resting 2 points).
    EXPECT_EQ(boxOffset(), scrubber->actualDotWidth() - 4 + 2);

    // One page: the box stays at the start.
    scrubber->setCount(0);
    setPages(1, {}, 0);
    EXPECT_EQ(scrubber->numberOfDots(), 1u);
    EXPECT_EQ(boxOffset(), 2);
}

// The dots picture holds more dots than a short section needs; the drawn view shows none past the
// row's end, where only the background lies before the right button.
TEST_F(ScrubberViewTest, NoDotIsDrawnPastTheLastPage)
{
    setPages(3);
    const Rect row = scrubber->dotsView()->frame();
    ASSERT_TRUE(scrubber->dotsView()->image());
    EXPECT_LE(scrubber->dotsView()->image()->size().width, row.size.width);

    const auto image = scrubber->snapshotImage(1, true);
    ASSERT_TRUE(image);
    // A fixed pixel format makes the colours comparable by value. The snapshot is taken at scale
    // 1, so points serve directly as pixel coordinates.
    const QImage pixels = image->bitmap().convertToFormat(QImage::Format_ARGB32);
    const int y = static_cast<int>(row.midY());
    // The reference colour comes from inside the 16-point gap between the row and the right
    // button. The loop then compares the whole gap with it, from one pixel past the row up to the
    // button.
    const QRgb background = pixels.pixel(static_cast<int>(row.maxX()) + 4, y);
    for (int x = static_cast<int>(row.maxX()) + 1;
         x < static_cast<int>(scrubber->rightButton()->frame().minX()); ++x)
        EXPECT_EQ(pixels.pixel(x, y), background) << "x " << x;
}

TEST_F(ScrubberViewTest, SkippedPagesGetNoDotAndTheBoxCountsOnlyVisiblePages)
{
    setPages(10, { 3, 4 }, 6);
    EXPECT_EQ(scrubber->numberOfDots(), 8u);
    // Page 6 is the fifth visible page: 4/7 of the row's 140 points, plus the resting 2.
    EXPECT_EQ(boxOffset(), std::round(4.0f / 7.0f * 140.0f) + 2);
}

// The page under the finger, with skipped pages counted once in the index the owner hears.
TEST_F(ScrubberViewTest, FingerOffsetMapsToThePageUnderIt)
{
    // Dots lie 20 points apart, so 54 is nearest the fourth dot at 60, which is page 5 when 3 and
    // 4 are skipped. The offset 90 lies midway between two dots: without skips the earlier one,
    // page 4, is expected, and with them the later one, page 7.
    struct Row {
        const char* name;
        std::uint32_t count;
        QSet<std::uint32_t> skip;
        float offset;
        std::uint32_t page;
    };
    const Row rows[] = {
        { "start", 10, {}, 0, 0 },
        { "middle", 10, {}, 90, 4 },
        { "end", 10, {}, 180, 9 },
        { "before the ads", 10, { 3, 4 }, 40, 2 },
        { "first page after the ads", 10, { 3, 4 }, 54, 5 },
        { "after the ads", 10, { 3, 4 }, 90, 7 },
        { "end with ads", 10, { 3, 4 }, 140, 9 },
        { "ad at the start", 6, { 0 }, 0, 1 },
        { "ad at the end", 6, { 5 }, 76, 4 },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Going through zero makes the count really change for each row, even where neighbouring
        // rows both have 10 pages.
        scrubber->setCount(0);
        setPages(r.count, r.skip, 0);
        EXPECT_EQ(scrubber->indexForOffset(r.offset), r.page);
    }
}

// The owner hears a page when the finger reaches a new one, so neither the first touch on page 0
// nor the release over page 9 adds an entry. The finishing report pairs the chosen page with the
// one selected before the drag, hence (9, 0) and then (5, 9).
TEST_F(ScrubberViewTest, DragReportsPagesPassedAndTheChosenPage)
{
    setPages(10, { 3, 4 }, 0);
    const float rowEnd = scrubber->actualDotWidth() - 4;
    down(onRow(0));
    EXPECT_EQ(owner->begins, 1);
    EXPECT_TRUE(scrubber->isTrackingSelection());
    move(onRow(54));
    move(onRow(rowEnd + 100)); // past the end: the box stays at the row's end
    EXPECT_EQ(boxOffset(), rowEnd);
    up(onRow(rowEnd + 100));
    EXPECT_EQ(owner->scrubbedTo, (std::vector<std::uint32_t> { 5, 9 }));
    ASSERT_EQ(owner->finished.size(), 1u);
    EXPECT_EQ(owner->finished[0], std::make_pair(9u, 0u));
    EXPECT_EQ(scrubber->selectedIndex(), 9u);
    EXPECT_FALSE(scrubber->isTrackingSelection());

    // Dragged back past the start, then released over page 5.
    down(onRow(-10));
    move(onRow(-50));
    EXPECT_EQ(boxOffset(), 0);
    move(onRow(54));
    up(onRow(54));
    EXPECT_EQ(owner->finished.back(), std::make_pair(5u, 9u));
}

// Holding for a quarter of a second on the test clock raises the flag, and the release consumes
// it: the flag is down again while the animation it caused is on the layer. The first tap moves
// the selection away from page 0, so the held press there has a distance to cover.
TEST_F(ScrubberViewTest, OnlyAHeldPressAnimatesTheFinalMove)
{
    setPages(10, {}, 0);
    tap(onRow(90));
    EXPECT_FALSE(scrubber->shouldAnimateSelectionView());
    EXPECT_TRUE(scrubber->selectionView()->layer()->animationKeys().empty());

    down(onRow(0));
    advance(0.25);
    EXPECT_TRUE(scrubber->shouldAnimateSelectionView());
    up(onRow(0));
    EXPECT_FALSE(scrubber->shouldAnimateSelectionView());
    EXPECT_FALSE(scrubber->selectionView()->layer()->animationKeys().empty());
    // A quick tap leaves no delayed "held" flag behind.
    tap(onRow(90));
    advance(0.5);
    EXPECT_FALSE(scrubber->shouldAnimateSelectionView());
}

// A new count given during a drag leaves the old one in force, which keeps the pages under the
// finger from changing. The test repeats the call after the release to have it take effect.
TEST_F(ScrubberViewTest, CountChangesWaitForTheFingerAndTouchesBesideThePassThrough)
{
    setPages(10);
    down(onRow(0));
    scrubber->setCount(20);
    EXPECT_EQ(scrubber->count(), 10u);
    up(onRow(0));
    scrubber->setCount(20);
    EXPECT_EQ(scrubber->count(), 20u);

    const float leftEdge = scrubber->leftButton()->frame().minX();
    const float rightEdge = scrubber->rightButton()->frame().maxX();
    // One point outside either button the scrubber claims nothing, so views behind it can receive
    // the touch. These points are in the scrubber's own coordinates, where 22 is half its height.
    EXPECT_EQ(scrubber->hitTest(Point(leftEdge - 1, 22), nullptr), nullptr);
    EXPECT_EQ(scrubber->hitTest(Point(rightEdge + 1, 22), nullptr), nullptr);
    EXPECT_NE(scrubber->hitTest(Point(scrubber->startOffsetX() + 10, 22), nullptr), nullptr);
}

TEST_F(ScrubberViewTest, EndButtonsFlipToTheFirstAndLastPage)
{
    setPages(12, {}, 5);
    EXPECT_EQ(scrubber->leftButton()->currentTitle(), QStringLiteral("FIRST"));
    const Rect right = scrubber->rightButton()->frame();
    // The button frames are relative to the scrubber, whose top is at 700 in the window, so that
    // much is added for the tap.
    tap(Point(right.midX(), 700 + right.midY()));
    const Rect left = scrubber->leftButton()->frame();
    tap(Point(left.midX(), 700 + left.midY()));
    EXPECT_EQ(owner->flips, (std::vector<std::uint32_t> { 11, 0 }));
}

// Steps count visible pages, so from page 2 the next stop is 6, past the skipped 3 and 4. From 8
// just one visible page remains, so the step shortens to 9 and then stays there. Going back from 9
// gives 7, 5, 1 and 0.
TEST_F(ScrubberViewTest, AccessibilityMovesTwoVisiblePagesAndStopsAtTheEnds)
{
    setPages(10, { 3, 4 }, 0);
    std::vector<std::uint32_t> seen;
    for (int i = 0; i < 5; ++i) {
        scrubber->accessibilityIncrement();
        seen.push_back(scrubber->selectedIndex());
    }
    EXPECT_EQ(seen, (std::vector<std::uint32_t> { 2, 6, 8, 9, 9 }));
    scrubber->accessibilityDecrement();
    EXPECT_EQ(scrubber->selectedIndex(), 7u);
    for (int i = 0; i < 4; ++i)
        scrubber->accessibilityDecrement();
    EXPECT_EQ(scrubber->selectedIndex(), 0u);
    // A step by accessibility ends with the same finishing report as a drag, including the page it
    // started from.
    EXPECT_EQ(owner->finished.front(), std::make_pair(2u, 0u));
    const auto announcements = platform::ScreenReader::shared().announcements();
    ASSERT_FALSE(announcements.empty());
    EXPECT_EQ(announcements.front(), QStringLiteral("Page 3"));
    // Spoken numbers start at 1, and the total includes the skipped pages: 10, not 8.
    EXPECT_EQ(scrubber->accessibilityText(), QStringLiteral("1 of 10"));
}

} // namespace
