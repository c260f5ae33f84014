/*
 * Follows a progress toast through time: how long it spins, when a result replaces the spinner,
 * when it fades and what keeps it alive. The tests start a toast in the root view or in a
 * full-screen overlay, stop it in one of several ways and step the clock to moments just before
 * and just after an expected change. Two times run through the sums: the spinner stays for at
 * least 0.5 seconds unless the toast is ended at once, and a fade is still running after 0.25
 * seconds and over by 0.55.
 */
#include "UITestSupport.h"

#include "foundation/ViewUtility.h"
#include "layout/text/TSLabel.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Layer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "support/Pump.h"
#include "support/ui/TouchDriver.h"
#include "ui/TSButton.h"
#include "ui/TSProgressView.h"

using platform::Rect;

namespace {

class Canceller : public TSProgressViewDelegate {
public:
    void progressViewDidPressCancel(TSProgressView& view) override
    {
        ++cancels;
        stillShown = view.superview() != nullptr;
    }
    int cancels = 0;
    bool stillShown = false;
};

class TSProgressViewTest : public uitest::UIKitTest, public testsupport::TouchDriver {
protected:
    // The opacity on screen now (animations included).
    static float shownOpacity(const platform::View& view)
    {
        // A view's alpha takes its end value when a fade starts, and the presentation layer holds
        // the value in between. Where there is no such layer, alpha is used.
        auto presentation = view.layer()->presentationLayer();
        return presentation ? presentation->opacity() : view.alpha();
    }
};

TEST_F(TSProgressViewTest, SuccessWaitsForTheMinimumProgressTimeThenStaysTwoSeconds)
{
    auto toast = TSProgressView::create(QStringLiteral("Saving"));
    toast->startShowingInView(root.get());
    advance(0.1);
    // Stopped at 0.1, the result still waits for 0.5: at 0.49 the spinner is there, and at 0.51
    // the text and the image have replaced it.
    toast->stopShowingWithSuccess(true, QStringLiteral("Saved"));
    EXPECT_FALSE(toast->hideSpinny());
    advance(0.39);
    EXPECT_FALSE(toast->hideSpinny());
    advance(0.02);
    EXPECT_TRUE(toast->hideSpinny());
    EXPECT_EQ(toast->label()->text(), QStringLiteral("Saved"));
    ASSERT_NE(toast->image(), nullptr);
    // Centred in its superview after resizing to the result.
    EXPECT_NEAR(toast->center().x, root->bounds().midX(), 0.5);
    // The two seconds count from the change at 0.5 and not from the stop at 0.1: at 2.49 the toast
    // is opaque, at 2.74 it is fading and at 3.04 it is gone.
    advance(1.98);
    EXPECT_NE(toast->superview(), nullptr);
    EXPECT_NEAR(shownOpacity(*toast), 1, 0.01);
    advance(0.25);
    EXPECT_LT(shownOpacity(*toast), 0.9);
    advance(0.3);
    EXPECT_EQ(toast->superview(), nullptr);
}

TEST_F(TSProgressViewTest, StopTimesTable)
{
    const struct {
        const char* name;
        double stopAfter;
        bool immediately;
        double fadeStartsAfterStop;
    } rows[] = {
        { "0.3 s in: fades at 0.8", 0.3, false, 0.5 },
        { "1 s in: fades at once", 1.0, false, 0 },
        { "immediately, 0.1 s in", 0.1, true, 0 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto toast = TSProgressView::create(QStringLiteral("Working"));
        toast->startShowingInView(root.get());
        advance(row.stopAfter);
        toast->stopShowingImmediately(row.immediately);
        // A stop at 0.3 waits 0.5 from the stop itself and so fades at 0.8. A stop at 1 is past
        // the minimum and an immediate one passes over it, so neither has an opaque wait to check.
        if (row.fadeStartsAfterStop > 0) {
            advance(row.fadeStartsAfterStop - 0.01);
            EXPECT_NEAR(shownOpacity(*toast), 1, 0.01);
            advance(0.01);
        }
        advance(0.25);
        EXPECT_LT(shownOpacity(*toast), 0.9);
        EXPECT_NE(toast->superview(), nullptr);
        advance(0.3);
        EXPECT_EQ(toast->superview(), nullptr);
    }
}

// The wait for the minimum time ends even where the clock's arithmetic leaves the time shown a hair
// short of it when the wait is over (each pair of moments below does, found by search): the result
// comes through and the toast goes, rather than the wait being asked again without end.
TEST_F(TSProgressViewTest, TheMinimumTimeEndsWhereTheClocksArithmeticFallsShort)
{
    const struct {
        const char* name;
        // An absolute clock time. The clock is moved forward to it, so the rows have to stand in
        // rising order, or the ASSERT_LE below fails.
        double shownAt;
        double stoppedAfter;
        bool withResult;
    } rows[] = {
        { "a result 0.07 s in", 15.965583741014422, 0.07171032275318545, true },
        { "a stop 0.12 s in", 1619.1638241658118, 0.12067933913954221, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_LE(clock().mediaTime(), row.shownAt);
        clock().moveForward(row.shownAt - clock().mediaTime());
        // Equality to the last bit is needed: the rounding under test belongs to this exact
        // moment, and a start slightly off would prove nothing.
        ASSERT_EQ(clock().mediaTime(), row.shownAt);
        auto toast = TSProgressView::create(QStringLiteral("Working"));
        toast->startShowingInView(root.get());
        clock().moveForward(row.stoppedAfter);
        if (row.withResult) {
            toast->stopShowingWithSuccess(true, QStringLiteral("Done"));
            advance(0.5);
            EXPECT_EQ(toast->label()->text(), QStringLiteral("Done"));
        } else {
            toast->stopShowingImmediately(false);
        }
        // Enough for the longer row: its result shows from 0.5 to 2.5 and has faded by 3.05, while
        // the clock here reaches 0.07 + 0.5 + 3.0 = 3.57.
        advance(3.0);
        EXPECT_EQ(toast->superview(), nullptr);
    }
}

TEST_F(TSProgressViewTest, FailureShowsTheCrossForOneSecondAndCodeZeroNoImage)
{
    auto toast = TSProgressView::create(QStringLiteral("Posting"));
    toast->setAppearanceAnimationsDisabled(true);
    toast->startShowingInView(root.get());
    EXPECT_EQ(toast->superview(), root.get());
    // Past the minimum of 0.5, so the result shows at the call itself and its one second starts
    // there.
    advance(0.6);
    toast->stopShowingWithResult(2, QStringLiteral("Failed"));
    EXPECT_NE(toast->image(), nullptr);
    advance(0.99);
    EXPECT_NE(toast->superview(), nullptr);
    advance(0.02);
    // No fades: gone at once.
    EXPECT_EQ(toast->superview(), nullptr);

    auto plain = TSProgressView::create(QStringLiteral("Posting"));
    plain->startShowingInView(root.get());
    advance(0.6);
    plain->stopShowingWithResult(0, QStringLiteral("Done"));
    EXPECT_EQ(plain->image(), nullptr);
    EXPECT_TRUE(plain->hideSpinny());
    EXPECT_TRUE(plain->spinny()->isHidden() || !plain->spinny()->isAnimating());
}

TEST_F(TSProgressViewTest, ToastMessageShowsOneSecondThenFades)
{
    auto toast = TSProgressView::showToastMessage(QStringLiteral("Copied"), root.get());
    EXPECT_TRUE(toast->hideSpinny());
    std::weak_ptr<TSProgressView> weak = toast;
    toast.reset();
    advance(0.99);
    ASSERT_FALSE(weak.expired());
    EXPECT_NE(weak.lock()->superview(), nullptr);
    advance(0.6);
    // expired() is asked first, because lock() gives null for a toast that is gone.
    EXPECT_TRUE(weak.expired() || weak.lock()->superview() == nullptr);
}

TEST_F(TSProgressViewTest, OverlayReleasedWhileTheResultShows)
{
    auto toast = TSProgressView::create(QStringLiteral("Signing in"));
    toast->startShowingInFullscreenOverlayView();
    ASSERT_NE(toast->fullscreenOverlayView(), nullptr);
    const std::weak_ptr<platform::View> overlay
        = std::static_pointer_cast<platform::View>(toast->fullscreenOverlayView()->shared_from_this());
    EXPECT_EQ(overlay.lock()->superview(), window.get());
    advance(0.6);
    // The last argument lets the overlay go while the result is up. The toast moves into the
    // window at once and the accessor turns null, but the overlay itself still needs its fade
    // before it is removed.
    toast->stopShowingWithResult(1, QStringLiteral("Welcome"), 2.0, true);
    EXPECT_EQ(toast->superview(), window.get());
    EXPECT_EQ(toast->fullscreenOverlayView(), nullptr);
    advance(0.35);
    // Faded out, removed and let go.
    EXPECT_TRUE(overlay.expired() || overlay.lock()->superview() == nullptr);
    EXPECT_NE(toast->superview(), nullptr);
    advance(2.6);
    EXPECT_EQ(toast->superview(), nullptr);
}

TEST_F(TSProgressViewTest, AWindowThatGoesWithTheToastStillUpTakesToastAndOverlayAlong)
{
    // Gone with the progress still turning and with the result still up: neither the toast nor its
    // overlay outlives the window they were in.
    for (const bool showingResult : { false, true }) {
        SCOPED_TRACE(showingResult);
        std::weak_ptr<TSProgressView> weakToast;
        std::weak_ptr<platform::View> overlay;
        {
            // The shared pointer ends with this block, so afterwards the toast lives by what the
            // window holds and not by the test.
            auto toast = TSProgressView::create(QStringLiteral("Loading"), true);
            toast->startShowingInFullscreenOverlayView();
            ASSERT_NE(toast->fullscreenOverlayView(), nullptr);
            overlay = std::static_pointer_cast<platform::View>(
                toast->fullscreenOverlayView()->shared_from_this());
            if (showingResult) {
                advance(0.6);
                toast->stopShowingWithResult(0, QStringLiteral("No new items"));
                advance(0.1);
            }
            weakToast = toast;
        }
        EXPECT_FALSE(weakToast.expired()) << "the window keeps what it shows";
        // The fixture's own references all have to go, since one left behind could keep the views
        // alive and hide what the window does.
        root.reset();
        rootController.reset();
        window.reset();
        platform::Application::resetForTesting();
        testsupport::pumpEvents();
        EXPECT_TRUE(weakToast.expired());
        EXPECT_TRUE(overlay.expired());
        // The window and root were given up above, so the fixture is set up again for the second
        // pass.
        useDevice(platform::UserInterfaceIdiom::Phone, 2);
    }
}

TEST_F(TSProgressViewTest, TextBoxAndSize)
{
    auto toast = TSProgressView::create(QStringLiteral("Saving"));
    const float spinner = toast->spinny()->frame().size.width;
    // The text gets 456 less the spinner and a gap of 8; a spinner 20 wide, for example, would
    // leave 428. Hiding the spinner gives back both its width and the gap.
    EXPECT_EQ(toast->maxTextSize().width, 456 - (spinner + 8));
    toast->setHideSpinny(true);
    EXPECT_EQ(toast->maxTextSize().width, 456);
    useDevice(platform::UserInterfaceIdiom::Phone, 2);
    auto phone = TSProgressView::create(QStringLiteral("Saving"));
    // On the phone the screen sets the limit instead: a width of 320 leaves 296, less the spinner
    // and the gap. The spinner width was measured before the change of device, so it has to be
    // equal on both.
    EXPECT_EQ(phone->maxTextSize().width,
        platform::Screen::mainScreen().applicationFrame().size.width - 24 - (spinner + 8));
}

TEST_F(TSProgressViewTest, CancelEndsAtOnceThenTellsTheDelegate)
{
    auto canceller = std::make_shared<Canceller>();
    auto toast = TSProgressView::create(QStringLiteral("Uploading"), true);
    toast->setDelegate(canceller);
    toast->startShowingInView(root.get());
    // Layout places the label and the button, so it runs before their frames are compared.
    toast->layoutIfNeeded();
    ASSERT_NE(toast->cancelButton(), nullptr);
    EXPECT_FALSE(toast->cancelButton()->isHidden());
    EXPECT_EQ(toast->cancelButton()->frame().minX(), rightEdge(toast->label()) + 16);
    uitest::renderForLooking(*toast, QStringLiteral("toast-cancel"));
    advance(0.1);
    toast->cancelPressed();
    EXPECT_EQ(canceller->cancels, 1);
    // Cancelling passes over the minimum time, so the fade starts at 0.1 and is over by now. After
    // a stop that waits, the fade would start 0.5 later and the toast would still be up.
    advance(0.6);
    EXPECT_EQ(toast->superview(), nullptr);

    auto result = TSProgressView::create(QStringLiteral("Saving"));
    result->startShowingInView(root.get());
    advance(0.6);
    result->stopShowingWithSuccess(true, QStringLiteral("Saved"));
    uitest::renderForLooking(*result, QStringLiteral("toast-check"));
}

} // namespace

namespace {

struct DeviceRow {
    const char* name;
    platform::UserInterfaceIdiom idiom;
    platform::InterfaceOrientation orientation;
    // The size as seen in this orientation, so the sides are swapped for landscape.
    platform::Size interface;
};

const DeviceRow kDevices[] = {
    { "tablet portrait", platform::UserInterfaceIdiom::Pad, platform::InterfaceOrientation::Portrait,
        platform::Size(768, 1024) },
    { "tablet landscape", platform::UserInterfaceIdiom::Pad, platform::InterfaceOrientation::LandscapeLeft,
        platform::Size(1024, 768) },
    { "phone portrait", platform::UserInterfaceIdiom::Phone, platform::InterfaceOrientation::Portrait,
        platform::Size(320, 568) },
    { "phone landscape", platform::UserInterfaceIdiom::Phone, platform::InterfaceOrientation::LandscapeRight,
        platform::Size(568, 320) },
};

TEST_F(TSProgressViewTest, OverlayCoversTheInterfaceUprightInEveryForm)
{
    for (const auto& row : kDevices) {
        SCOPED_TRACE(row.name);
        useDevice(row.idiom, 2, row.orientation);
        auto toast = TSProgressView::create(QStringLiteral("Saving"));
        toast->setAppearanceAnimationsDisabled(true);
        toast->startShowingInFullscreenOverlayView();
        ASSERT_NE(toast->fullscreenOverlayView(), nullptr);
        const auto overlay
            = std::static_pointer_cast<platform::View>(toast->fullscreenOverlayView()->shared_from_this());
        // Upright: its own bounds are the interface's size, and it covers the whole window.
        EXPECT_EQ(overlay->bounds().size, row.interface);
        // A view's bounds are measured before its transform and its frame after it. The two checks
        // together therefore allow an overlay that is turned against the window: its bounds follow
        // the interface, while its frame has to match the window in the window's own axes.
        EXPECT_TRUE(testsupport::near(overlay->frame(), window->bounds(), 0.01f));
        const platform::Rect inWindow = toast->convertRectToView(toast->bounds(), nullptr);
        EXPECT_NEAR(inWindow.midX(), window->bounds().midX(), 0.5);
        EXPECT_NEAR(inWindow.midY(), window->bounds().midY(), 0.5);
        // The toast carries no turn of its own; it is upright because the overlay around it is.
        EXPECT_EQ(toast->transform(), platform::AffineTransform());
        // With animations off and no waiting, the overlay is gone when the call returns, so the
        // clock is not moved before the checks.
        toast->stopShowingImmediately(true);
        EXPECT_EQ(overlay->superview(), nullptr);
        EXPECT_EQ(toast->fullscreenOverlayView(), nullptr);
    }
}

} // namespace
