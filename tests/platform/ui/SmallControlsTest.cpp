// The switch, the segmented control and the page control driven by touches: what a tap changes and
// which actions it sends, and what they look like.
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"
#include "support/ui/Pixels.h"
#include "support/ui/TouchDriver.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>

using namespace platform;

namespace {

// Touches travel through a real window here: the fixture opens one, points the touch driver at it
// and shares one counting target between the tests. The first three tests put a control in that
// window, register the counter for value changes, then mix touches with direct calls, checking the
// control's state alongside the number of actions sent. The last test registers no target and
// instead renders the screen and samples single pixels.
inline constexpr ControlAction kChanged { "valueChanged:" };

class ChangeCounter : public Responder {
public:
    ChangeCounter()
    {
        // The handler captures this, so it may only run while the counter is alive.
        handle(kChanged, [this](Control*) { ++changes; });
    }
    // A running total that is not reset within a test, so an unchanged number after a step means
    // that the step sent nothing.
    int changes = 0;
};

class SmallControlsTest : public testsupport::VirtualClockTest, protected testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        window = Window::create(Rect(0, 0, 768, 1024));
        // A mid grey, so that the white pixels checked for the off switch and the current dot
        // cannot come from the background.
        window->setBackgroundColor(Color::white(0.5f, 1));
        window->makeKeyAndVisible();
        setTouchedWindow(window);
        counter = std::make_shared<ChangeCounter>();
    }
    // Undoes the set-up in reverse, with the base fixture last. The window and counter members are
    // still held at this point, because they go only when the fixture object itself is destroyed.
    void TearDown() override
    {
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
    // Takes a point in the view's own coordinates and converts it to those the driver's touches
    // use. For a switch at (100, 100), Point(10, 10) becomes a tap at (110, 110).
    void tapAt(const View& view, Point p) { tap(view.convertPointToView(p, nullptr)); }

    std::shared_ptr<Window> window;
    std::shared_ptr<ChangeCounter> counter;
};

TEST_F(SmallControlsTest, ATapTurnsTheSwitchOverAndSetOnSendsNothing)
{
    auto toggle = Switch::create(Rect(100, 100, 200, 200));
    // The 200 by 200 asked for is not kept: a switch has one fixed size.
    EXPECT_EQ(toggle->frame().size, Switch::kSize);
    window->addSubview(toggle);
    toggle->addTarget(counter, kChanged, ControlEventValueChanged);
    tapAt(*toggle, Point(10, 10));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(counter->changes, 1);
    toggle->setOn(false, true);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(counter->changes, 1);
    // A finger that slides off before lifting leaves it alone.
    down(toggle->convertPointToView(Point(10, 10), nullptr));
    // The switch is off before this touch, so a tap wrongly counted here would show as on.
    up(Point(600, 900));
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(SmallControlsTest, ASegmentIsChosenWhereTheFingerLandsAndLifts)
{
    auto control = SegmentedControl::create({ "Time", "Size", "Name" });
    // Split evenly, 300 gives each of the three segments 100, so the taps at x 150 and 250 below
    // land on indexes 1 and 2.
    control->setFrame(Rect(100, 100, 300, 29));
    window->addSubview(control);
    control->addTarget(counter, kChanged, ControlEventValueChanged);
    EXPECT_EQ(control->selectedSegmentIndex(), SegmentedControl::kNoSegment);
    control->setSelectedSegmentIndex(0);
    // Selecting from code sends no action; only touches do.
    EXPECT_EQ(counter->changes, 0);

    tapAt(*control, Point(150, 15));
    EXPECT_EQ(control->selectedSegmentIndex(), 1);
    EXPECT_EQ(counter->changes, 1);
    tapAt(*control, Point(150, 15)); // already selected
    EXPECT_EQ(counter->changes, 1);
    // The choice follows the finger; lifting it away from the control chooses nothing.
    down(control->convertPointToView(Point(20, 15), nullptr));
    // The finger lands on segment 0 and leaves through the bottom, as y 300 is far below a control
    // 29 high. The selection has to stay at 1 and not become 0.
    move(control->convertPointToView(Point(20, 300), nullptr));
    up(control->convertPointToView(Point(20, 300), nullptr));
    EXPECT_EQ(control->selectedSegmentIndex(), 1);
    EXPECT_EQ(counter->changes, 1);
    // A disabled segment cannot be chosen.
    control->setEnabled(false, 2);
    tapAt(*control, Point(250, 15));
    EXPECT_EQ(control->selectedSegmentIndex(), 1);

    // The selection belongs to the segment, not to the index: "Size" was selected at 1 and is
    // found at 2 once a segment goes in before it. Removing index 2 then removes the selected
    // segment itself, which leaves no selection instead of passing it to a neighbour.
    control->insertSegmentWithTitle("First", 0);
    EXPECT_EQ(control->selectedSegmentIndex(), 2);
    EXPECT_EQ(control->titleForSegmentAtIndex(0), QString("First"));
    control->removeSegmentAtIndex(2);
    EXPECT_EQ(control->selectedSegmentIndex(), SegmentedControl::kNoSegment);

    control->setMomentary(true);
    // Starts at a value other than the expected 0, so the check below also proves that the action
    // ran.
    std::int32_t seen = -2;
    // Reads the index while the action is being sent. A momentary control reports the tapped
    // segment only then, and has no selection again once the tap is over. The cast holds because
    // this target is added to a segmented control alone.
    class Watcher : public Responder {
    public:
        explicit Watcher(std::int32_t& seen)
        {
            handle(kChanged,
                [&seen](Control* c) { seen = static_cast<SegmentedControl*>(c)->selectedSegmentIndex(); });
        }
    };
    auto watcher = std::make_shared<Watcher>(seen);
    control->addTarget(watcher, kChanged, ControlEventValueChanged);
    tapAt(*control, Point(10, 15));
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(control->selectedSegmentIndex(), SegmentedControl::kNoSegment);
}

TEST_F(SmallControlsTest, TappingEitherSideOfThePageControlTurnsAPage)
{
    auto dots = PageControl::create(Rect(100, 100, 300, 37));
    window->addSubview(dots);
    dots->setNumberOfPages(5);
    // A page past the end is clamped: with 5 pages, 9 becomes 4, the last index. The page count
    // has to be set first for that limit to apply.
    dots->setCurrentPage(9);
    EXPECT_EQ(dots->currentPage(), 4);
    dots->addTarget(counter, kChanged, ControlEventValueChanged);
    tapAt(*dots, Point(280, 18)); // already on the last page
    EXPECT_EQ(counter->changes, 0);
    // The middle is at x 150, so 20 asks for the previous page, 4 to 3, while 280 above asked for
    // a next page that does not exist and sent nothing.
    tapAt(*dots, Point(20, 18));
    EXPECT_EQ(dots->currentPage(), 3);
    EXPECT_EQ(counter->changes, 1);
    // Each page after the first adds 16, so five pages give 7 + 64 = 71.
    EXPECT_EQ(PageControl::sizeForNumberOfPages(5).width, 7 + 4 * 16);
}

TEST_F(SmallControlsTest, WhatTheyLookLike)
{
    auto toggle = Switch::create(Rect(40, 40, 0, 0));
    toggle->setOn(true);
    window->addSubview(toggle);
    auto off = Switch::create(Rect(120, 40, 0, 0));
    window->addSubview(off);
    auto control = SegmentedControl::create({ "dictRepresentation", "JSON" });
    control->setFrame(Rect(40, 100, 300, 29));
    control->setSelectedSegmentIndex(0);
    window->addSubview(control);
    auto dots = PageControl::create(Rect(40, 160, 300, 37));
    dots->setNumberOfPages(6);
    dots->setCurrentPage(2);
    window->addSubview(dots);
    // Commits the pending layer changes and then moves the virtual clock on, so the picture is not
    // taken at the first instant of anything animated.
    Transaction::flush();
    advance(0.5);
    const QImage image = ScreenRenderer::renderScreen(1);
    const QString folder = qEnvironmentVariable("TESSARY_SCREENSHOTS");
    // Saving the picture is optional; the pixel checks below run either way.
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        image.save(folder + "/small-controls.png");
    }
    // The on switch's track is green, the off one's white; the chosen segment is filled with the tint.
    EXPECT_TRUE(testsupport::pixelNear(image.pixel(48, 55), qRgb(76, 217, 100), 8));
    EXPECT_TRUE(testsupport::pixelNear(image.pixel(163, 55), qRgb(255, 255, 255), 8));
    // Read from the switch but compared with the segmented control, so the check relies on both
    // having the same tint. The sample is 5 across and 4 down from the control's corner, inside
    // segment 0.
    const QRgb tint = toggle->tintColor().toQColor().rgb();
    EXPECT_TRUE(testsupport::pixelNear(image.pixel(45, 104), tint, 8));
    // The current dot is white, the others faint.
    const Rect current = dots->convertRectToView(dots->rectForDotAtIndex(2), nullptr);
    EXPECT_TRUE(testsupport::pixelNear(
        image.pixel(int(current.midX()), int(current.midY())), qRgb(255, 255, 255), 8));
}

} // namespace
