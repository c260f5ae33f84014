/*
 * Checks where a popover bubble and its arrow land, and how a popover is shown, retargeted,
 * flipped and dismissed. The fixture lays a hit view over the area the popover view covers, so
 * expected rectangles can be worked out by hand, and present() shows a popover there without
 * animation. Content answers the controller's layout questions, while Presenter decides on
 * dismissal and counts the calls. Time moves by advance(), so fades and time limits are read at
 * chosen moments.
 */
#include "UITestSupport.h"

#include "foundation/TSColorPalette.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "support/ui/TouchDriver.h"
#include "ui/TSBoundedInteractionIgnoring.h"
#include "ui/TSPopoverController.h"

using platform::InterfaceOrientation;
using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

// A content controller with a fixed size that may ask for full screen and hears the arrow.
class Content : public platform::ViewController, public TSPopoverContent {
public:
    explicit Content(bool fullScreen = false, bool recalculate = false)
        : fullScreen_(fullScreen)
        , recalculate_(recalculate)
    {
    }
    bool forceFullScreen() const override { return fullScreen_; }
    bool shouldRecalculatePopoverArrowDirection() const override { return recalculate_; }
    void setArrowDirection(std::uint32_t direction) override { arrow = direction; }
    std::uint32_t arrow = 0;

private:
    bool fullScreen_;
    bool recalculate_;
};

class Presenter : public TSPopoverControllerDelegate {
public:
    // Asked for an ordinary dismissal and passed over for a forced one, so a false allowDismiss
    // holds back a tap but not tryDismissPopover() with true as its second argument.
    bool tsPopoverControllerShouldDismissPopover(TSPopoverController&) override { return allowDismiss; }
    void tsPopoverControllerWillDismissPopover(TSPopoverController&) override { ++willDismiss; }
    void tsPopoverControllerDidDismissPopover(TSPopoverController&) override { ++didDismiss; }
    bool allowDismiss = true;
    int willDismiss = 0;
    int didDismiss = 0;
};

class TSPopoverTest : public uitest::UIKitTest, public testsupport::TouchDriver {
protected:
    // A view over the part of the root view that the popover view covers (below the status bar),
    // so that target rectangles read in the popover view's own coordinates.
    std::shared_ptr<platform::View> makeHitView()
    {
        // The application frame comes in screen coordinates without the status bar, so it is
        // converted before it can be a frame inside root. On the tablet in landscape it is 1024 x
        // 748, the area used in the sums below.
        const Rect app
            = root->convertRectFromView(platform::Screen::mainScreen().applicationFrame(), nullptr);
        auto hit = platform::View::create(app);
        root->addSubview(hit);
        return hit;
    }
    std::shared_ptr<TSPopoverController> present(const std::shared_ptr<platform::View>& hit,
        const Rect& target, std::uint32_t directions, Size contentSize,
        std::shared_ptr<Content> content = nullptr)
    {
        auto popover = TSPopoverController::create(content ? content : std::make_shared<Content>());
        popover->setPopoverContentSize(contentSize);
        popover->presentPopover(target, hit, directions, false);
        return popover;
    }
};

struct PlacementRow {
    const char* name;
    InterfaceOrientation orientation;
    // In the hit view's coordinates. A zero size is a point, which is grown to 48 x 48 about
    // itself before placement.
    Rect target;
    // A set of bits: 1 is up, 2 down, 4 left, and 15 permits all four sides. The arrow points at
    // the target, so an arrow down means a bubble above it.
    std::uint32_t directions;
    Size content;
    std::uint32_t arrow;
    // Frame of the whole bubble view, which adds a margin of 13 on every side of the body: 300 x
    // 200 becomes 326 x 226.
    Rect bubbleView;
    Point tip;
};

// In the first row the target's middle is x 520 and half the bubble view is 163, which gives 357;
// its bottom touches the target's top, so y is 400 - 226 = 174. In the second row the 100 points
// above cannot hold 226, and the bubble goes to the right, at x 240. Centred on y 120 it would
// start at 7 but is held at 12, and the tip moves to 120 - 12 = 108 to stay on the target's
// middle.
TEST_F(TSPopoverTest, PlacementByTarget)
{
    const auto landscape = InterfaceOrientation::LandscapeLeft;
    // The point at (1020, 400) grows and is pushed back to x 976, so its middle is 1000. The body
    // ends 12 before the right edge, which puts the view at 1024 - 12 - 313 = 699. The tip would
    // be at 301 but stops at 296, leaving 30 for the margin of 13, the corner of 5 and half the
    // arrow, 12. In the row that shrinks, the body ends at 748 - 12 = 736, so the view is 736 + 13
    // - 640 = 109 high.
    const PlacementRow rows[] = {
        { "room above: arrow down", landscape, Rect(500, 400, 40, 40), 15, Size(300, 200), 2,
            Rect(357, 174, 326, 226), Point(163, 226) },
        { "no room above: arrow left, clamped below the status bar", landscape, Rect(200, 100, 40, 40), 15,
            Size(300, 200), 4, Rect(240, 12, 326, 226), Point(0, 108) },
        { "a point grows to 48 and is clamped to the corner", landscape, Rect(10, 10, 0, 0), 15,
            Size(300, 200), 4, Rect(48, 12, 326, 226), Point(0, 12) },
        { "a point at the right edge stays on screen with its grown size", landscape, Rect(1020, 400, 0, 0),
            15, Size(300, 200), 2, Rect(699, 150, 326, 226), Point(296, 226) },
        { "only up and no room below: shrinks by the shortfall", landscape, Rect(500, 600, 40, 40), 1,
            Size(300, 200), 1, Rect(357, 640, 326, 109), Point(163, 0) },
        { "portrait, room above", InterfaceOrientation::Portrait, Rect(300, 500, 40, 40), 15, Size(300, 200),
            2, Rect(157, 274, 326, 226), Point(163, 226) },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The device is set first, because the hit view takes its frame from the application frame
        // in force.
        useDevice(platform::UserInterfaceIdiom::Pad, 1, row.orientation);
        auto hit = makeHitView();
        auto popover = present(hit, row.target, row.directions, row.content);
        EXPECT_EQ(popover->popoverArrowDirection(), row.arrow);
        EXPECT_TRUE(testsupport::near(popover->popoverView()->popoverBubble()->frame(), row.bubbleView));
        EXPECT_TRUE(testsupport::near(popover->popoverView()->popoverBubble()->triangleTipPoint(), row.tip));
        popover->tryDismissPopover(false, true, 0);
    }
}

TEST_F(TSPopoverTest, GrownTargetIsClampedWithItsGrownSize)
{
    useDevice(platform::UserInterfaceIdiom::Pad, 1, InterfaceOrientation::LandscapeLeft);
    auto hit = makeHitView();
    auto popover = present(hit, Rect(1020, 745, 0, 0), 15, Size(300, 200));
    // Grown about itself the point would span 996 to 1044, so it moves back to 1024 - 48 = 976,
    // and down the screen to 768 - 48 = 720. Clamping the bare point before growing it would leave
    // the square sticking out.
    EXPECT_EQ(popover->overlayTappedRect(), Rect(976, 720, 48, 48));
    popover->tryDismissPopover(false, true, 0);
}

TEST_F(TSPopoverTest, ContentThatAsksForFullScreenIsCentredWithoutAnArrow)
{
    useDevice(platform::UserInterfaceIdiom::Pad, 1, InterfaceOrientation::LandscapeLeft);
    auto hit = makeHitView();
    auto popover = present(hit, Rect(500, 600, 40, 40), 1, Size(300, 200), std::make_shared<Content>(true));
    const auto& bubble = popover->popoverView()->popoverBubble();
    // Centred in 1024 x 748: (1024 - 326) / 2 = 349 and (748 - 226) / 2 = 261. The target and the
    // permitted side play no part.
    EXPECT_EQ(bubble->frame(), Rect(349, 261, 326, 226));
    EXPECT_EQ(bubble->bubbleTriangleColor(), platform::Color::clear());
    popover->tryDismissPopover(false, true, 0);
}

TEST_F(TSPopoverTest, KeyboardPushesTheBubbleUpAndCutsIt)
{
    const struct {
        const char* name;
        Size content;
        Rect bubbleView;
    } rows[] = {
        { "moved to 12 above the keyboard", Size(300, 400), Rect(157, 67, 326, 426) },
        { "cut to start at 12", Size(300, 600), Rect(157, -1, 326, 494) },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        useDevice(platform::UserInterfaceIdiom::Pad, 1);
        auto hit = makeHitView();
        auto popover = present(hit, Rect(300, 100, 40, 40), 1, row.content);
        // The frame is given in screen coordinates; in the popover view, which starts 20 lower,
        // the keyboard's top is 492. The body may reach 492 - 12 = 480, so the view with its
        // margin ends at 493 and, being 426 high, starts at 67. With content 600 high the body is
        // also held at 12 from the top, which leaves the view from -1 to 493, 494 high.
        popover->keyboardWillChangeFrame(Rect(0, 512, 768, 512));
        advance(1);
        EXPECT_EQ(popover->keyboardRect(), Rect(0, 492, 768, 512));
        EXPECT_EQ(popover->popoverArrowDirection(), 1u);
        EXPECT_TRUE(testsupport::near(popover->popoverView()->popoverBubble()->frame(), row.bubbleView));
        popover->tryDismissPopover(false, true, 0);
    }
}

TEST_F(TSPopoverTest, PresentationNarrowsTheArrowUnlessTheContentAsksToRechoose)
{
    auto hit = makeHitView();
    auto popover = present(hit, Rect(300, 500, 40, 40), 15, Size(300, 200));
    // Presenting picks one side out of the 15 and keeps it as the single permitted one, which is
    // why a later target cannot turn the arrow.
    EXPECT_EQ(popover->permittedArrowDirections(), 2u);
    // Later there is no room above, but the arrow stays where it was.
    popover->setTappedRect(Rect(300, 100, 40, 40));
    EXPECT_EQ(popover->popoverArrowDirection(), 2u);
    popover->tryDismissPopover(false, true, 0);

    auto content = std::make_shared<Content>(false, true);
    auto again = present(hit, Rect(300, 500, 40, 40), 15, Size(300, 200), content);
    // The full set is kept here, so a target too near the top for a bubble 226 high moves the
    // arrow to another side, and the content is told.
    EXPECT_EQ(again->permittedArrowDirections(), 15u);
    again->setTappedRect(Rect(300, 100, 40, 40));
    EXPECT_EQ(again->popoverArrowDirection(), 4u);
    EXPECT_EQ(content->arrow, 4u);
    again->tryDismissPopover(false, true, 0);
}

TEST_F(TSPopoverTest, ContentSizeHasAMinimum)
{
    auto popover = TSPopoverController::create();
    popover->setPopoverContentSize(Size(10, 10));
    EXPECT_EQ(popover->popoverContentSize(), Size(24, 24));
    EXPECT_TRUE(popover->isSizeRestricted());
    // A zero size is raised to the minimum too but counts as no restriction, unlike (10, 10).
    popover->setPopoverContentSize(Size(0, 0));
    EXPECT_EQ(popover->popoverContentSize(), Size(24, 24));
    EXPECT_FALSE(popover->isSizeRestricted());
}

TEST_F(TSPopoverTest, DismissalFadesAsksAndTellsOnce)
{
    auto presenter = std::make_shared<Presenter>();
    auto hit = makeHitView();
    auto popover = TSPopoverController::create(std::make_shared<Content>());
    popover->setDelegate(presenter);
    popover->setPopoverContentSize(Size(300, 200));
    popover->presentPopover(Rect(300, 500, 40, 40), hit, 15, false);
    ASSERT_TRUE(popover->isPopoverVisible());

    // The presenter refuses: a tap on the overlay leaves the popover up.
    presenter->allowDismiss = false;
    // Layout has to be done before the tap, since hit testing goes by the frames. The tapped point
    // lies on the overlay, to the left of the bubble and below it.
    window->layoutIfNeeded();
    setTouchedWindow(window);
    tap(Point(20, 900));
    advance(1);
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(presenter->willDismiss, 0);

    presenter->allowDismiss = true;
    tap(Point(20, 900));
    popover->tryDismissPopover(true); // a second request while fading changes nothing
    EXPECT_EQ(presenter->willDismiss, 1);
    advance(0.075);
    // The view's own alpha takes its end value as soon as the fade starts, so the value on screen
    // is read from the presentation layer.
    EXPECT_NEAR(popover->popoverView()->layer()->presentationLayer()->opacity(), 0.5, 0.15);
    EXPECT_NE(popover->popoverView()->superview(), nullptr);
    advance(0.1);
    EXPECT_EQ(popover->popoverView()->superview(), nullptr);
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_EQ(presenter->didDismiss, 1);
    // The content is let go with the dismissal, so it has to be set again before the popover is
    // reused.
    EXPECT_EQ(popover->contentViewController(), nullptr);
    EXPECT_EQ(popover->permittedArrowDirections(), 15u);

    // Forced: no question asked.
    presenter->allowDismiss = false;
    popover->setContentViewController(std::make_shared<Content>());
    popover->setPopoverContentSize(Size(300, 200));
    popover->presentPopover(Rect(300, 500, 40, 40), hit, 15, false);
    // Reused after a fade: shown at full opacity again.
    EXPECT_EQ(popover->popoverView()->alpha(), 1);
    EXPECT_EQ(popover->bubbleColor(), TSColorPalette::pageColor());
    // The first argument turns the fade off, so the 0.15 has no effect and the view is gone
    // without time passing.
    popover->tryDismissPopover(false, true, 0.15);
    EXPECT_EQ(popover->popoverView()->superview(), nullptr);
    EXPECT_EQ(presenter->didDismiss, 2);
}

TEST_F(TSPopoverTest, TapsInsideTheBubbleStayTapsBesideItDismiss)
{
    auto presenter = std::make_shared<Presenter>();
    auto hit = makeHitView();
    auto content = std::make_shared<Content>();
    auto popover = TSPopoverController::create(content);
    popover->setDelegate(presenter);
    popover->setBubbleEdgeInsets(platform::EdgeInsets(10, 10, 10, 10));
    popover->setPopoverContentSize(Size(300, 200));
    popover->presentPopover(Rect(300, 500, 40, 40), hit, 15, false);
    window->layoutIfNeeded();
    setTouchedWindow(window);
    const Rect bubbleInWindow = popover->popoverView()->popoverBubble()->convertRectToView(
        popover->popoverView()->popoverBubble()->bubbleFrame(), nullptr);
    // Inside the content, then inside the bubble's insets but outside the content.
    tap(Point(bubbleInWindow.midX(), bubbleInWindow.midY()));
    advance(1);
    tap(Point(bubbleInWindow.minX() + 4, bubbleInWindow.midY()));
    advance(1);
    EXPECT_EQ(presenter->didDismiss, 0);
    // Five points beside the bubble body, in its margin.
    tap(Point(bubbleInWindow.minX() - 5, bubbleInWindow.midY()));
    advance(1);
    // The last point was still inside the bubble view's frame, whose margin is 13 wide, so
    // dismissal goes by the body and not by the view.
    EXPECT_EQ(presenter->didDismiss, 1);
}

TEST_F(TSPopoverTest, BubbleGeometryAndArrow)
{
    auto bubble = TSPopoverBubbleView::create(Rect(0, 0, 326, 226));
    EXPECT_EQ(bubble->bubbleFrame(), Rect(13, 13, 300, 200));
    EXPECT_EQ(TSPopoverBubbleView::bubbleCornerRadius(), 5);
    bubble->setArrowDirection(1);
    bubble->setTriangleTipPoint(Point(100, 0));
    // The tip at x 100 is the middle of a base 24 wide, hence 88 to 112, and the triangle fills
    // the 13 points of margin down to the body.
    EXPECT_EQ(bubble->trianglePath().boundingBox(), Rect(88, 0, 24, 13));
    bubble->setBubbleColor(TSColorPalette::pageColor());
    EXPECT_EQ(bubble->inferredTriangleColor(), TSColorPalette::pageColor());
    EXPECT_EQ(bubble->combinedPath().boundingBox(), Rect(13, 0, 300, 213));
    bubble->setBubbleTriangleColor(platform::Color::clear());
    EXPECT_EQ(bubble->combinedPath().boundingBox(), Rect(13, 13, 300, 200));
    uitest::renderForLooking(*bubble, QStringLiteral("popover-bubble-no-arrow"));
    bubble->setBubbleTriangleColor(std::nullopt);
    bubble->setNeedsDisplay();
    uitest::renderForLooking(*bubble, QStringLiteral("popover-bubble"));

    useDevice(platform::UserInterfaceIdiom::Phone, 2);
    EXPECT_EQ(TSPopoverBubbleView::bubbleCornerRadius(), 3);
}

TEST_F(TSPopoverTest, OverlayColourIsReadWhenTheOverlayIsMade)
{
    auto view = TSPopoverView::popoverView();
    EXPECT_EQ(TSPopoverView::topEdgeInset(), -20);
    view->setOverlayColor(platform::Color::rgb(1, 0, 0, 0.3f));
    view->layoutIfNeeded();
    ASSERT_NE(view->overlayView(), nullptr);
    EXPECT_EQ(view->overlayView()->backgroundColor(), platform::Color::rgb(1, 0, 0, 0.3f));
    EXPECT_EQ(view->overlayView()->frame().origin.y, -20);
    view->setOverlayColor(platform::Color::rgb(0, 1, 0, 0.3f));
    view->setNeedsLayout();
    view->layoutIfNeeded();
    // The colour reached the overlay when the first layout made it; a later change does not, even
    // after another layout.
    EXPECT_EQ(view->overlayView()->backgroundColor(), platform::Color::rgb(1, 0, 0, 0.3f));
}

TEST_F(TSPopoverTest, NoViewToPresentInIsNotVisible)
{
    platform::Application::resetForTesting();
    testsupport::ExpectAssertions expected(1);
    auto popover = TSPopoverController::create(std::make_shared<Content>());
    popover->presentPopover(Rect(10, 10, 40, 40), nullptr, 15, false);
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());
}

TEST_F(TSPopoverTest, AnimatedPresentationIgnoresTouchesOnlyForAWhile)
{
    auto hit = makeHitView();
    auto popover = TSPopoverController::create(std::make_shared<Content>());
    popover->setPopoverContentSize(Size(300, 200));
    popover->presentPopover(Rect(300, 500, 40, 40), hit, 15, true);
    EXPECT_TRUE(platform::Application::shared().isIgnoringInteractionEvents());
    EXPECT_FALSE(popover->isPopoverVisible());
    advance(0.3);
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(platform::Application::shared().ignoreInteractionEventsCount(), 0);
    popover->tryDismissPopover(false, true, 0);
}

TEST_F(TSPopoverTest, IgnoringTouchesEndsAtItsBoundWhenNobodyEndsIt)
{
    // This handle is held without being ended, so its limit of 1 second has to do it. The other
    // has a limit of 10 that is not reached here, so its release shows that dropping a handle
    // counts as an end.
    auto lost = TSBoundedInteractionIgnoring::begin(1.0);
    auto dropped = TSBoundedInteractionIgnoring::begin(10.0);
    EXPECT_EQ(platform::Application::shared().ignoreInteractionEventsCount(), 2);
    dropped.reset(); // a completion that was thrown away ends its part
    EXPECT_EQ(platform::Application::shared().ignoreInteractionEventsCount(), 1);
    advance(0.9);
    EXPECT_TRUE(platform::Application::shared().isIgnoringInteractionEvents());
    advance(0.2);
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());
    // The limit has already taken this part off the count, and a second end must not take off
    // another.
    lost->end(); // ends once only
    EXPECT_EQ(platform::Application::shared().ignoreInteractionEventsCount(), 0);
}

TEST_F(TSPopoverTest, RotationRetargetsAtTheWholeHitView)
{
    auto hit = makeHitView();
    auto popover = present(hit, Rect(300, 500, 40, 40), 15, Size(300, 200));
    platform::Application::shared().setStatusBarOrientation(InterfaceOrientation::LandscapeLeft);
    advance(1);
    EXPECT_EQ(popover->tappedRect(), hit->bounds());
    popover->tryDismissPopover(false, true, 0);
}

TEST_F(TSPopoverTest, FlipTurnsToTheNewContentAndKeepsTheArrowSide)
{
    auto hit = makeHitView();
    auto first = std::make_shared<Content>();
    first->setContentSizeForViewInPopover(Size(300, 200));
    auto popover = present(hit, Rect(300, 500, 40, 40), 15, Size(300, 200), first);
    auto second = std::make_shared<Content>();
    second->setContentSizeForViewInPopover(Size(200, 150));
    popover->flipToViewController(second, 2);
    // The old content stays current until the turn is over, so a caller cannot rely on the new one
    // right after the call.
    EXPECT_EQ(popover->contentViewController(), first);
    advance(0.6);
    EXPECT_EQ(popover->contentViewController(), second);
    EXPECT_EQ(popover->popoverArrowDirection(), 2u);
    EXPECT_EQ(popover->popoverContentSize(), Size(200, 150));
    EXPECT_EQ(platform::Application::shared().ignoreInteractionEventsCount(), 0);
    popover->tryDismissPopover(false, true, 0);
}

} // namespace
