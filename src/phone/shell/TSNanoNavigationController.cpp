/*
 * Keeps screens in viewControllers_, the last one shown, and moves between them by slide, flip or
 * pan. A change updates the list, remembers the leaving screen in disappearingViewController_,
 * places the views, calls beginTransition(), animates, and ends in finishPushOrPopAnimated(),
 * which settles views and reports to the delegate. A pan changes the list when it begins and may
 * reverse that on release. Swipes are passed to the delegate to act on, and the history shows the
 * screens' own views as cards.
 */
#include "TSNanoNavigationController.h"

#include "TSNanoNavigationControllerDelegate.h"
#include "TSNanoNavigationFlipTransition.h"

#include "flip/TSFlipViewController.h"
#include "foundation/TSPreferences.h"
#include "foundation/ViewUtility.h"
#include "platform/base/Clock.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/device/ScreenReader.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// loadView() uses this one name for the handler and for the recognizer's target; the two must
// match for a swipe to arrive.
constexpr platform::GestureAction kNanoNavigationSwipeRight { "handleSwipeRight:" };

// The stacked screens are no child controllers of the stack: it tells them itself when they come and
// go, once the stack's own view is on screen (its own appearance covers the screen on top then).
enum class NanoNavigationAppearance { WillAppear, DidAppear, WillDisappear, DidDisappear };

void nanoNavigationTell(
    platform::View* container, TSNanoViewController* screen, NanoNavigationAppearance step, bool animated)
{
    if (!screen || !container || !container->window())
        return;
    switch (step) {
    case NanoNavigationAppearance::WillAppear:
        screen->viewWillAppear(animated);
        break;
    case NanoNavigationAppearance::DidAppear:
        screen->viewDidAppear(animated);
        break;
    case NanoNavigationAppearance::WillDisappear:
        screen->viewWillDisappear(animated);
        break;
    case NanoNavigationAppearance::DidDisappear:
        screen->viewDidDisappear(animated);
        break;
    }
}

// Read at the start of a pan and again while it moves; what counts is the difference, not the
// value.
double nanoNavigationNow()
{
    return platform::Clock::current()->mediaTime();
}

} // namespace

void TSNanoNavigationController::cancelGesture(platform::GestureRecognizer& recognizer)
{
    // A recognizer that is already off is left alone; the off-and-on below would otherwise switch
    // it on.
    if (!recognizer.isEnabled())
        return;
    recognizer.setEnabled(false);
    recognizer.setEnabled(true);
}

TSNanoNavigationController::TSNanoNavigationController() = default;

// Gives back what the stack still holds from the application and the flip views, as an animation
// that ends later finds the stack gone and cannot do it.
TSNanoNavigationController::~TSNanoNavigationController()
{
    // The container view may hold the recognizer longer than the stack lives.
    if (swipeRightGestureRecognizer_)
        swipeRightGestureRecognizer_->setDelegate(nullptr);
    // A transition cut short by the end of the stack still gives back what it held.
    while (openTransitions_ > 0) {
        --openTransitions_;
        platform::Application::shared().endIgnoringInteractionEvents();
        TSFlipViewController::endPreventingSnapshotPreloading();
    }
    // This hold was taken by showHistoryViewController() and is returned here when the history was
    // still open.
    if (historyViewController_)
        TSFlipViewController::endPreventingSnapshotPreloading();
}

std::shared_ptr<TSNanoNavigationStack> TSNanoNavigationController::selfAsStack()
{
    return std::static_pointer_cast<TSNanoNavigationStack>(sharedFrom(this));
}

platform::Rect TSNanoNavigationController::containerBounds()
{
    return view()->bounds();
}

template <typename Callback> void TSNanoNavigationController::tell(Callback&& callback)
{
    // The delegate may drop the last hold on this stack while it hears of it.
    auto self = sharedFrom(this);
    // The delegate is looked up for each callback, so in a series of them one that has gone in the
    // meantime is simply not called.
    if (auto delegate = delegate_.lock())
        callback(*delegate);
}

void TSNanoNavigationController::loadView()
{
    auto container = platform::View::create(platform::Screen::mainScreen().applicationFrame());
    container->setBackgroundColor(platform::Color());
    container->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    setView(container);
    // Made once and kept: if the view is loaded again, the same recognizer goes onto the new
    // container without a second handler.
    if (!swipeRightGestureRecognizer_) {
        handle(kNanoNavigationSwipeRight, [this](platform::GestureRecognizer& recognizer) {
            if (&recognizer == swipeRightGestureRecognizer_.get())
                tell([&](auto& d) { d.didSwipeToDismissWithRecognizer(*this, &recognizer); });
        });
        swipeRightGestureRecognizer_ = std::make_shared<platform::SwipeGestureRecognizer>();
        swipeRightGestureRecognizer_->setDirection(platform::SwipeDirectionRight);
        swipeRightGestureRecognizer_->addTarget(
            std::static_pointer_cast<platform::Responder>(sharedFrom(this)), kNanoNavigationSwipeRight);
        swipeRightGestureRecognizer_->setDelegate(
            std::static_pointer_cast<platform::GestureRecognizerDelegate>(sharedFrom(this)));
    }
    container->addGestureRecognizer(swipeRightGestureRecognizer_);
}

// This and the next three methods pass the stack's own appearance on to the top screen. A screen
// pushed while the container had no window was told nothing by nanoNavigationTell(), so this is
// how it hears.
void TSNanoNavigationController::viewWillAppear(bool animated)
{
    TSViewController::viewWillAppear(animated);
    if (auto screen = top())
        screen->viewWillAppear(animated);
}

void TSNanoNavigationController::viewDidAppear(bool animated)
{
    TSViewController::viewDidAppear(animated);
    if (auto screen = top())
        screen->viewDidAppear(animated);
}

void TSNanoNavigationController::viewWillDisappear(bool animated)
{
    TSViewController::viewWillDisappear(animated);
    if (auto screen = top())
        screen->viewWillDisappear(animated);
}

void TSNanoNavigationController::viewDidDisappear(bool animated)
{
    TSViewController::viewDidDisappear(animated);
    if (auto screen = top())
        screen->viewDidDisappear(animated);
}

std::vector<std::shared_ptr<platform::ViewController>> TSNanoNavigationController::viewControllers() const
{
    return { viewControllers_.begin(), viewControllers_.end() };
}

namespace {

// Whether the screen underneath recedes to the side and whether it shrinks: fixed by the interface
// the process started with (the tab interface's screens only slide aside).
struct NanoRecedingStyle {
    bool translates = true;
    bool scales = true;
};

// Kept behind a function so that nanoRecedingStyle() can fill it on first use and
// resetRecedingStyleForTesting() can empty it again.
std::optional<NanoRecedingStyle>& nanoRecedingStyleSlot()
{
    static std::optional<NanoRecedingStyle> style;
    return style;
}

const NanoRecedingStyle& nanoRecedingStyle()
{
    auto& style = nanoRecedingStyleSlot();
    if (!style) {
        const auto preferences = TSPreferences::sharedInstance();
        // Without preferences this is false, and the screen underneath both moves and shrinks.
        const bool tabInterface = preferences && preferences->interfaceType() == 2;
        style = NanoRecedingStyle { true, !tabInterface };
    }
    return *style;
}

} // namespace

void TSNanoNavigationController::resetRecedingStyleForTesting()
{
    nanoRecedingStyleSlot().reset();
}

// Progress 0 is a screen at rest and 1 one that is fully covered. In a container 320 wide, 1 gives
// x = -80 and scale 0.94, and 0.5 gives x = -40 and scale 0.97.
platform::AffineTransform TSNanoNavigationController::transformForDisappearingViewWithProgress(float progress)
{
    TS_ASSERT_MAIN_THREAD();
    // The screen underneath moves a quarter of the width to the left and (but in the tab interface)
    // shrinks a little, so the one sliding over it seems to lift off it.
    const NanoRecedingStyle& style = nanoRecedingStyle();
    // Asking for the bounds would load the view; before it is loaded the width counts as 0 and
    // nothing moves sideways.
    const float width = isViewLoaded() ? view()->bounds().size.width : 0;
    const float x = style.translates ? std::round(progress * -0.25f * width) : 0;
    const float scale = style.scales ? (1 - progress) + 0.94f * progress : 1;
    return platform::AffineTransform(scale, 0, 0, scale, x, 0);
}

// Returns the dimming view for the current transition, making it if there is none.
// finishPushOrPopAnimated() drops it again, and the frame is set on each call in case the
// container changed size.
std::shared_ptr<platform::View> TSNanoNavigationController::makeGrayOverlay()
{
    if (!grayOverlayView_) {
        grayOverlayView_ = platform::View::create(containerBounds());
        grayOverlayView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        grayOverlayView_->setBackgroundColor(platform::Color());
        // shouldReceiveTouch() turns away touches on exclusive views, so no swipe starts on the
        // overlay.
        grayOverlayView_->setExclusiveTouch(true);
    }
    grayOverlayView_->setFrame(containerBounds());
    return grayOverlayView_;
}

// Each call needs exactly one finishPushOrPopAnimated() to match it. The count lets the destructor
// return what is still open; without the match, the application would go on ignoring input.
void TSNanoNavigationController::beginTransition()
{
    ++openTransitions_;
    TSFlipViewController::beginPreventingSnapshotPreloading();
    platform::Application::shared().beginIgnoringInteractionEvents();
}

// --- Push and pop ------------------------------------------------------------------------------------

void TSNanoNavigationController::pushViewController(const Controller& controller, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    // A screen has one view, so it cannot be on the stack twice; pushing it again is ignored, as
    // is null.
    if (!controller
        || std::find(viewControllers_.begin(), viewControllers_.end(), controller) != viewControllers_.end())
        return;
    auto self = sharedFrom(this);
    // Read before the new screen is added, after which top() is the new one. It is null for the
    // first push.
    disappearingViewController_ = top();
    viewControllers_.push_back(controller);
    controller->setNanoNavigationController(selfAsStack());
    view()->addSubview(controller->view());
    nanoNavigationTell(view().get(), controller.get(), NanoNavigationAppearance::WillAppear, animated);
    nanoNavigationTell(
        view().get(), disappearingViewController_.get(), NanoNavigationAppearance::WillDisappear, animated);
    tell([&](auto& d) { d.willPushViewController(*this, controller, animated); });
    tell([&](auto& d) { d.willShowViewController(*this, controller, animated); });
    // Leaves flipTransition_ set when the incoming screen is to flip, which decides the branch
    // taken below. A push without animation does not flip.
    prepareViewsForPushTransition(animated);
    beginTransition();
    // Opened and finished within the same call, so the holds taken by beginTransition() are
    // returned at once and the did callbacks come before the return.
    if (!animated) {
        finishPushOrPopAnimated(false, true);
        return;
    }
    // The animation does not keep the stack alive; if the stack goes first, its destructor returns
    // the holds instead.
    auto weak = weakFrom(this);
    if (flipTransition_) {
        flipTransition_->begin(disappearingViewController_ ? disappearingViewController_->view() : nullptr,
            controller->view(), [weak] {
                if (auto nav = weak.lock())
                    nav->finishPushOrPopAnimated(true, true);
            });
        return;
    }
    ts_animateWithDuration(
        kSlideDuration,
        [weak] {
            if (auto nav = weak.lock())
                nav->layoutViewsForFinishingSlidingPush();
        },
        [weak](bool) {
            if (auto nav = weak.lock())
                nav->finishPushOrPopAnimated(true, true);
        });
}

std::shared_ptr<platform::ViewController> TSNanoNavigationController::popViewControllerAnimated(bool animated)
{
    return popViewController(animated, false);
}

// The last screen stays on the stack unless allowRootPop is set, which
// replaceTopViewControllerWithViewController() does because it pushes another straight after.
TSNanoNavigationController::Controller TSNanoNavigationController::popViewController(
    bool animated, bool allowRootPop)
{
    TS_ASSERT_MAIN_THREAD();
    if (viewControllers_.empty() || (viewControllers_.size() == 1 && !allowRootPop))
        return nullptr;
    auto self = sharedFrom(this);
    // A local copy, because finishPushOrPopAnimated() clears disappearingViewController_ and the
    // caller still gets the screen back.
    Controller popped = viewControllers_.back();
    disappearingViewController_ = popped;
    viewControllers_.pop_back();
    // The covered screen's view left the container when its covering transition finished. It
    // returns underneath, to be seen as the popped one moves away.
    if (auto revealed = top())
        view()->insertSubviewBelow(revealed->view(), popped->view().get());
    // Needs the list already shortened: it takes top() as the screen coming back and
    // disappearingViewController_ as the one leaving.
    sendWillPopCallbacksAnimated(animated);
    prepareViewsForPopTransition(animated);
    beginTransition();
    if (!animated) {
        finishPushOrPopAnimated(false, false);
        return popped;
    }
    auto weak = weakFrom(this);
    if (flipTransition_) {
        const auto revealed = top();
        flipTransition_->begin(popped->view(), revealed ? revealed->view() : nullptr, [weak] {
            if (auto nav = weak.lock())
                nav->finishPushOrPopAnimated(true, false);
        });
        return popped;
    }
    ts_animateWithDuration(
        kSlideDuration,
        [weak] {
            if (auto nav = weak.lock())
                nav->layoutViewsForFinishingSlidingPop();
        },
        [weak](bool) {
            if (auto nav = weak.lock())
                nav->finishPushOrPopAnimated(true, false);
        });
    return popped;
}

// Takes out the screens between the target and the top without a transition, then pops the top
// onto the target. From A, B, C, D a pop to B removes C, then slides D away, and returns C and D;
// the old top is last in the result.
TSNanoNavigationController::ControllerList TSNanoNavigationController::popToViewController(
    const Controller& target, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    if (std::find(viewControllers_.begin(), viewControllers_.end(), target) == viewControllers_.end()) {
        TS_ASSERTION_FAILURE(QStringLiteral("Trying to pop to a nonexistent view controller"));
        return {};
    }
    if (target == top())
        return {};
    auto self = sharedFrom(this);
    ControllerList taken;
    while (viewControllers_.size() >= 2 && viewControllers_[viewControllers_.size() - 2] != target) {
        Controller below = viewControllers_[viewControllers_.size() - 2];
        viewControllers_.erase(viewControllers_.end() - 2);
        taken.push_back(below);
        // Screens in between are reported here, one by one; the top one is reported when its pop
        // finishes.
        tell([&](auto& d) { d.didRemoveViewController(*this, below); });
    }
    // Noted before the pop, which changes what top() returns.
    taken.push_back(top());
    popViewController(animated);
    return taken;
}

TSNanoNavigationController::ControllerList TSNanoNavigationController::popToRootViewControllerAnimated(
    bool animated)
{
    // An empty stack has no front() to read. With the root alone on the stack,
    // popToViewController() finds it on top and returns nothing.
    if (viewControllers_.empty())
        return {};
    return popToViewController(viewControllers_.front(), animated);
}

void TSNanoNavigationController::replaceTopViewControllerWithViewController(const Controller& controller)
{
    if (!controller)
        return;
    // Allowed to empty the stack for a moment. Without animation the pop is finished on return, so
    // the push begins with settled views and no transition open.
    popViewController(false, true);
    pushViewController(controller, false);
}

void TSNanoNavigationController::removeViewController(const Controller& controller)
{
    TS_ASSERT_MAIN_THREAD();
    // Only a controller that was on the stack (and is not its top) is reported removed.
    if (!controller || controller == top())
        return;
    auto found = std::find(viewControllers_.begin(), viewControllers_.end(), controller);
    if (found == viewControllers_.end())
        return;
    auto self = sharedFrom(this);
    // The list alone needs changing: at rest a screen below the top has no view in the container.
    viewControllers_.erase(found);
    tell([&](auto& d) { d.didRemoveViewController(*this, controller); });
}

// Replaces the list and links each screen to this stack, but adds no view and tells neither
// screens nor delegate. No entry may be null, as each is used straight away.
void TSNanoNavigationController::setViewControllers(ControllerList controllers)
{
    viewControllers_ = std::move(controllers);
    for (const auto& controller : viewControllers_)
        controller->setNanoNavigationController(selfAsStack());
}

// Used when a pan is let go in favour of a push. The new screen was put on the list when the pan
// began, so top() is already the incoming one.
void TSNanoNavigationController::sendWillPushCallbacksAnimated(bool animated)
{
    const Controller shown = top();
    const Controller hidden = disappearingViewController_;
    nanoNavigationTell(view().get(), shown.get(), NanoNavigationAppearance::WillAppear, animated);
    nanoNavigationTell(view().get(), hidden.get(), NanoNavigationAppearance::WillDisappear, animated);
    tell([&](auto& d) { d.willPushViewController(*this, shown, animated); });
    tell([&](auto& d) { d.willHideViewController(*this, hidden, animated); });
    tell([&](auto& d) { d.willShowViewController(*this, shown, animated); });
}

// Shared by popViewController() and by a pan that ends in a pop; in both the leaving screen is
// already off the list.
void TSNanoNavigationController::sendWillPopCallbacksAnimated(bool animated)
{
    const Controller shown = top();
    const Controller hidden = disappearingViewController_;
    nanoNavigationTell(view().get(), shown.get(), NanoNavigationAppearance::WillAppear, animated);
    nanoNavigationTell(view().get(), hidden.get(), NanoNavigationAppearance::WillDisappear, animated);
    tell([&](auto& d) { d.willPopViewController(*this, hidden, animated); });
    tell([&](auto& d) { d.willHideViewController(*this, hidden, animated); });
    tell([&](auto& d) { d.willShowViewController(*this, shown, animated); });
}

// --- The slide and the flip ------------------------------------------------------------------------
// A push takes its transition from the screen coming in, a pop from the one going away, so a screen
// that flipped in flips out.

void TSNanoNavigationController::prepareViewsForPushTransition(bool flipAllowed)
{
    const platform::Rect bounds = containerBounds();
    // A flip needs the caller's consent as well as the screen's own style. Pans pass false, since
    // a finger drags a slide and not a flip.
    if (auto incoming = top(); flipAllowed && incoming && incoming->transitionStyle() == 1) {
        incoming->view()->setTransform(platform::AffineTransform::identity());
        incoming->view()->setFrame(bounds);
        flipTransition_ = TSNanoNavigationFlipTransition::create(1);
        flipTransition_->placeOver(*view());
        return;
    }
    if (auto incoming = top()) {
        incoming->view()->setTransform(platform::AffineTransform::identity());
        // Placed just outside the right edge: in a container 320 wide it starts at x = 320 and
        // slides to 0.
        incoming->view()->setFrame(bounds.offsetBy(bounds.size.width, 0));
        auto overlay = makeGrayOverlay();
        overlay->setAlpha(0);
        // Lies between the two screens, so it dims the covered one and not the one coming in.
        view()->insertSubviewBelow(overlay, incoming->view().get());
    }
}

void TSNanoNavigationController::prepareViewsForPopTransition(bool flipAllowed)
{
    auto outgoing = disappearingViewController_;
    if (flipAllowed && outgoing && outgoing->transitionStyle() == 1) {
        // A flip shows the screen underneath at full size, with none of the receding used for a
        // slide.
        if (auto revealed = top())
            revealed->view()->setFrame(containerBounds());
        flipTransition_ = TSNanoNavigationFlipTransition::create(0);
        flipTransition_->placeOver(*view());
        return;
    }
    auto overlay = makeGrayOverlay();
    // A pop starts from where a finished push would have stood: overlay at full strength, the
    // screen underneath moved aside. The slide then takes both back.
    overlay->setAlpha(kOverlayAlpha);
    if (outgoing)
        view()->insertSubviewBelow(overlay, outgoing->view().get());
    else
        view()->addSubview(overlay);
    if (auto revealed = top())
        revealed->view()->setTransform(transformForDisappearingViewWithProgress(1));
}

// Sets the end state of a push, with no timing of its own. It runs inside an animation block, for
// a plain push and for a pan that ends in one, which turns the changes into movement.
void TSNanoNavigationController::layoutViewsForFinishingSlidingPush()
{
    if (auto incoming = top())
        incoming->view()->setFrame(containerBounds());
    if (grayOverlayView_)
        grayOverlayView_->setAlpha(kOverlayAlpha);
    if (disappearingViewController_)
        disappearingViewController_->view()->setTransform(transformForDisappearingViewWithProgress(1));
}

void TSNanoNavigationController::layoutViewsForFinishingSlidingPop()
{
    const platform::Rect bounds = containerBounds();
    // The leaving screen goes out to the right, while the overlay fades and the one underneath
    // returns to its resting place.
    if (disappearingViewController_)
        disappearingViewController_->view()->setFrame(bounds.offsetBy(bounds.size.width, 0));
    if (grayOverlayView_)
        grayOverlayView_->setAlpha(0);
    if (auto revealed = top())
        revealed->view()->setTransform(platform::AffineTransform::identity());
}

// The common end of every transition: plain, flipped, slid or panned. didPush says how the
// delegate is to hear of it, and a pan that was let go passes the opposite of what it began as.
void TSNanoNavigationController::finishPushOrPopAnimated(bool animated, bool didPush)
{
    auto self = sharedFrom(this);
    // Returns the holds of one beginTransition(). The check keeps a surplus call from returning
    // what was not taken.
    if (openTransitions_ > 0) {
        --openTransitions_;
        platform::Application::shared().endIgnoringInteractionEvents();
        TSFlipViewController::endPreventingSnapshotPreloading();
    }
    const Controller shown = top();
    // Moved into a local before any callback, so a delegate that starts another transition from
    // one does not have its leaving screen cleared here.
    const Controller hidden = std::exchange(disappearingViewController_, nullptr);
    // The flip's engine lets go of both screens before the one shown comes back to the container.
    if (auto flip = std::exchange(flipTransition_, nullptr))
        flip->tearDown();
    if (shown) {
        // Adding the view again brings it to the front, above the overlay and the leaving screen.
        view()->addSubview(shown->view());
        shown->view()->setTransform(platform::AffineTransform::identity());
        shown->view()->setFrame(containerBounds());
        // Laid out again at rest: a layout made while it was scaled down or off to the side does
        // not stand.
        shown->view()->setNeedsLayout();
        shown->view()->layoutIfNeeded();
    }
    nanoNavigationTell(view().get(), shown.get(), NanoNavigationAppearance::DidAppear, animated);
    nanoNavigationTell(view().get(), hidden.get(), NanoNavigationAppearance::DidDisappear, animated);
    tell([&](auto& d) { d.didHideViewController(*this, hidden, animated); });
    if (hidden) {
        // Taken out after the delegate has heard didHideViewController, so the view is still in
        // the container during that call. Its transform is reset so that it comes back unshrunk.
        hidden->view()->removeFromSuperview();
        hidden->view()->setTransform(platform::AffineTransform::identity());
    }
    if (grayOverlayView_) {
        // Dropped rather than hidden; the next slide makes its own.
        grayOverlayView_->removeFromSuperview();
        grayOverlayView_.reset();
    }
    tell([&](auto& d) { d.didShowViewController(*this, shown, animated); });
    if (didPush) {
        tell([&](auto& d) { d.didPushViewController(*this, shown, animated); });
    } else {
        tell([&](auto& d) { d.didPopViewController(*this, hidden, animated); });
        // Removal is reported on a pop, when the screen has left the stack. A push hides the old
        // screen but keeps it on the list.
        tell([&](auto& d) { d.didRemoveViewController(*this, hidden); });
    }
    TS_ASSERT(view()->subviews().size() <= 1,
        QStringLiteral("Multiple views exist in the view hierarchy after pushing or popping."));
    // A screen reader starts reading the new screen from its top.
    if (platform::ScreenReader::shared().isRunning())
        platform::ScreenReader::shared().post(platform::AccessibilityNotification::ScreenChanged);
}

// --- Pans --------------------------------------------------------------------------------------------
// Both directions measure against the container's bounds: the stack may sit in a drawer or a window
// of any width.

void TSNanoNavigationController::beginTrackingTopViewControllerForPan(platform::PanGestureRecognizer& pan)
{
    TS_ASSERT_MAIN_THREAD();
    // One pan at a time, and none while a push or pop is still moving; either would overwrite
    // disappearingViewController_.
    if (panAction_ != 0 || isTransitioning())
        return;
    const platform::Point velocity = pan.velocityInView(view().get());
    const platform::Point translation = pan.translationInView(view().get());
    // A start to the right is a pop, provided there is a screen to go back to. Speed or distance
    // is enough, as one of them may still be zero when the pan begins.
    if ((velocity.x > 0 || translation.x > 0) && viewControllers_.size() >= 2) {
        panAction_ = 1;
        disappearingViewController_ = top();
        // Taken off the list while the finger is still down, so that top() is the revealed screen
        // for the whole drag. The delegate hears of a pop once the release decides for one.
        viewControllers_.pop_back();
        view()->insertSubviewBelow(top()->view(), disappearingViewController_->view().get());
        prepareViewsForPopTransition(false);
        beginTransition();
        // The drag is added to this starting x: the left edge for a pop, the container's width for
        // a push.
        panningFrameOriginX_ = disappearingViewController_->view()->frame().origin.x;
        panningStartTimeInterval_ = nanoNavigationNow();
        return;
    }
    Controller incoming;
    // For a start to the left, or one with no movement yet, the delegate says which screen to
    // bring in, if any.
    if (velocity.x <= 0 && translation.x <= 0) {
        if (auto delegate = delegate_.lock())
            incoming = delegate->viewControllerToPushForPanRecognizer(*this, pan);
    }
    if (!incoming
        || std::find(viewControllers_.begin(), viewControllers_.end(), incoming) != viewControllers_.end()) {
        // Reached when the delegate offers nothing, when its screen is already on the stack, or
        // when a drag to the right has nothing to go back to. panAction_ stays 0, so later
        // tracking calls do nothing.
        cancelGesture(pan);
        return;
    }
    panAction_ = 2;
    disappearingViewController_ = top();
    // Put on the list on trial; endTrackingTopViewControllerForPan() takes it off again if the
    // drag is given up.
    viewControllers_.push_back(incoming);
    incoming->setNanoNavigationController(selfAsStack());
    view()->addSubview(incoming->view());
    prepareViewsForPushTransition(false);
    beginTransition();
    panningFrameOriginX_ = incoming->view()->frame().origin.x;
    panningStartTimeInterval_ = nanoNavigationNow();
}

void TSNanoNavigationController::trackTopViewControllerForPan(platform::PanGestureRecognizer& pan)
{
    if (panAction_ == 0)
        return;
    // A quick flick is not followed any further. The views stay where they are and panAction_
    // stays set, so that endTrackingTopViewControllerForPan() can still carry the move through.
    if (shouldAutocompleteSwipeForPan(pan)) {
        cancelGesture(pan);
        return;
    }
    const float width = containerBounds().maxX();
    // Held between the container's left edge and its width, so the dragged screen neither passes
    // the left edge nor goes beyond its starting place on the right.
    const float x = std::clamp(panningFrameOriginX_ + pan.translationInView(view().get()).x, 0.0f, width);
    // How much of the container the moving screen covers. With width 320 and x = 80 it is 0.75:
    // the overlay has three quarters of its strength and the screen underneath stands at x = -60.
    // A width of 0 gives 0 instead of a division by zero.
    const float covered = width > 0 ? (width - x) / width : 0;
    // In a pop the moving screen is the one already taken off the list; in a push it is the top
    // one. The screen underneath is then the other of the two.
    if (panAction_ == 1) {
        if (!disappearingViewController_) {
            TS_ASSERTION_FAILURE(QStringLiteral("Nil disappearingViewController!"));
            return;
        }
        auto moving = disappearingViewController_->view();
        moving->setFrame(platform::Rect(platform::Point(x, moving->frame().origin.y), moving->frame().size));
        if (grayOverlayView_)
            grayOverlayView_->setAlpha(covered * kOverlayAlpha);
        if (auto revealed = top())
            revealed->view()->setTransform(transformForDisappearingViewWithProgress(covered));
    } else if (auto moving = top()) {
        auto movingView = moving->view();
        movingView->setFrame(
            platform::Rect(platform::Point(x, movingView->frame().origin.y), movingView->frame().size));
        if (grayOverlayView_)
            grayOverlayView_->setAlpha(covered * kOverlayAlpha);
        if (disappearingViewController_)
            disappearingViewController_->view()->setTransform(
                transformForDisappearingViewWithProgress(covered));
    }
}

bool TSNanoNavigationController::shouldAutocompleteSwipeForPan(platform::PanGestureRecognizer& pan)
{
    const platform::Point velocity = pan.velocityInView(view().get());
    const platform::Point translation = pan.translationInView(view().get());
    const bool far
        = std::fabs(velocity.x) > kAutocompleteVelocity || std::fabs(translation.x) > kAutocompleteDistance;
    // Speed or distance, in either direction, must pass its limit while the pan is still young. A
    // slow drag that covers the same distance goes on following the finger.
    return far && nanoNavigationNow() - panningStartTimeInterval_ < kAutocompleteTime;
}

// Speed decides first: a clear throw to the right pops and one to the left does not, wherever the
// screen is. Otherwise it must be more than halfway out: at width 320, x = 161 pops and x = 160
// does not.
bool TSNanoNavigationController::shouldPopAfterPan(platform::PanGestureRecognizer& pan)
{
    const float velocity = pan.velocityInView(view().get()).x;
    if (velocity < -kDecisionVelocity)
        return false;
    if (velocity > kDecisionVelocity)
        return true;
    if (!disappearingViewController_)
        return false;
    const platform::Rect frame = disappearingViewController_->view()->frame();
    return frame.origin.x > view()->bounds().origin.x + 0.5f * frame.size.width;
}

// The mirror of shouldPopAfterPan(): a throw to the left pushes, one to the right does not. At a
// slower speed the incoming screen must be more than halfway in, so at width 320 x = 159 pushes
// and x = 160 does not.
bool TSNanoNavigationController::shouldPushAfterPan(platform::PanGestureRecognizer& pan)
{
    const float velocity = pan.velocityInView(view().get()).x;
    if (velocity < -kDecisionVelocity)
        return true;
    if (velocity > kDecisionVelocity)
        return false;
    if (viewControllers_.empty())
        return false;
    const platform::Rect frame = viewControllers_.back()->view()->frame();
    return frame.origin.x < view()->bounds().origin.x + 0.5f * frame.size.width;
}

void TSNanoNavigationController::endTrackingTopViewControllerForPan(platform::PanGestureRecognizer& pan)
{
    // Cleared at once, so a second end call for the same pan does nothing and does not start
    // another animation.
    const std::uint32_t action = std::exchange(panAction_, 0);
    if (action == 0)
        return;
    auto weak = weakFrom(this);
    if (action == 1) {
        // Decided before the animation and captured by both blocks, as the frame it depends on is
        // about to change.
        const bool pop = shouldPopAfterPan(pan);
        ts_animateWithDuration(
            pop ? kPanFinishDuration : kPanSpringBackDuration,
            [weak, pop] {
                auto nav = weak.lock();
                if (!nav)
                    return;
                if (pop) {
                    // The will callbacks wait until now because the drag might still have been
                    // given up; they come before the views move to their end state.
                    nav->sendWillPopCallbacksAnimated(true);
                    nav->layoutViewsForFinishingSlidingPop();
                    return;
                }
                // Springs back: the dragged screen is on top again, as if pushed once more.
                const Controller dragged = nav->disappearingViewController_;
                if (!dragged) {
                    TS_ASSERTION_FAILURE(QStringLiteral("Nil disappearingViewController!"));
                    return;
                }
                dragged->view()->setFrame(nav->containerBounds());
                if (nav->grayOverlayView_)
                    nav->grayOverlayView_->setAlpha(kOverlayAlpha);
                // The two screens change places. With A and B on the stack, the drag left A on the
                // list and B in this member; now A goes here and B back on the list. top() has to
                // be read before B is added.
                nav->disappearingViewController_ = nav->top();
                if (nav->disappearingViewController_)
                    nav->disappearingViewController_->view()->setTransform(
                        nav->transformForDisappearingViewWithProgress(1));
                nav->viewControllers_.push_back(dragged);
            },
            [weak, pop](bool) {
                // A drag that springs back finishes as a push, so the dragged screen is shown and
                // not reported as removed, and the one underneath is hidden again.
                if (auto nav = weak.lock())
                    nav->finishPushOrPopAnimated(true, !pop);
            });
        return;
    }
    const bool push = shouldPushAfterPan(pan);
    // Durations go by direction, as for a pop: onto the container takes kPanSpringBackDuration,
    // off to the right kPanFinishDuration.
    ts_animateWithDuration(
        push ? kPanSpringBackDuration : kPanFinishDuration,
        [weak, push] {
            auto nav = weak.lock();
            if (!nav)
                return;
            if (push) {
                nav->sendWillPushCallbacksAnimated(true);
                nav->layoutViewsForFinishingSlidingPush();
                return;
            }
            // The push is given up: the trial screen goes back out to the right, and the one
            // underneath returns to rest.
            const Controller tentative = nav->top();
            if (!tentative) {
                TS_ASSERTION_FAILURE(QStringLiteral("Nil topViewController!"));
                return;
            }
            const platform::Rect bounds = nav->containerBounds();
            tentative->view()->setFrame(bounds.offsetBy(bounds.size.width, 0));
            if (nav->disappearingViewController_)
                nav->disappearingViewController_->view()->setTransform(platform::AffineTransform::identity());
            if (nav->grayOverlayView_)
                nav->grayOverlayView_->setAlpha(0);
            // Now the trial screen is the one leaving. This waits until the old value has been
            // used above to bring the screen underneath back.
            nav->disappearingViewController_ = tentative;
            nav->viewControllers_.pop_back();
        },
        [weak, push](bool) {
            // A push given up finishes as a pop, so the delegate hears that the trial screen was
            // popped and removed.
            if (auto nav = weak.lock())
                nav->finishPushOrPopAnimated(true, push);
        });
}

// --- Swipes ------------------------------------------------------------------------------------------

bool TSNanoNavigationController::shouldReceiveTouch(
    platform::GestureRecognizer& recognizer, const platform::Touch& touch)
{
    platform::View* touched = touch.view().get();
    if (touched && touched->isExclusiveTouch())
        return false;
    // When set, controls and the top screen are not asked; an exclusive view has already refused
    // by then.
    if (swipeMayStartOnControls())
        return true;
    // Looks at the touched view itself, not at the views around it: a touch on a plain view inside
    // a control passes this test.
    if (dynamic_cast<platform::Control*>(touched))
        return false;
    // The swipe back also needs the top screen's consent; with an empty stack there is nobody to
    // ask and it is allowed.
    if (&recognizer == swipeRightGestureRecognizer_.get())
        return top() ? top()->canRecognizeAppNavigationGestures() : true;
    return true;
}

bool TSNanoNavigationController::accessibilityScrollRight()
{
    // False tells the caller that nothing happened: there is no screen to go back to, or no
    // delegate to act on it.
    if (viewControllers_.size() < 2 || !delegate_.lock())
        return false;
    // Takes the same way as a swipe but with a null recognizer, which the delegate has to expect.
    tell([&](auto& d) { d.didSwipeToDismissWithRecognizer(*this, nullptr); });
    return true;
}

// --- History -----------------------------------------------------------------------------------------

TSNanoNavigationController::ControllerList TSNanoNavigationController::historyStackViewControllers() const
{
    // Order is kept, but screens that decline are left out, so a history index is not a stack
    // index: if B declines among A, B and C, C has index 1.
    ControllerList history;
    for (const auto& controller : viewControllers_)
        if (controller->canShowInHistoryStack())
            history.push_back(controller);
    return history;
}

void TSNanoNavigationController::popViewControllerWithHistoryAnimated(bool animated)
{
    if (shouldPopViewControllerWithHistory())
        showHistoryViewController();
    else
        popViewController(animated);
}

void TSNanoNavigationController::showHistoryViewController()
{
    TS_ASSERT_MAIN_THREAD();
    if (historyViewController_) {
        TS_ASSERTION_FAILURE(
            QStringLiteral("Trying to create a history view controller when one already exists."));
        historyViewController_->view()->removeFromSuperview();
        // Returns the hold of the history being replaced. The new one takes its own below, so one
        // hold stands for one open history.
        TSFlipViewController::endPreventingSnapshotPreloading();
    }
    historyViewController_ = std::make_shared<TSHistoryViewController>();
    historyViewController_->setDataSource(
        std::static_pointer_cast<TSHistoryViewControllerDataSource>(sharedFrom(this)));
    historyViewController_->setDelegate(
        std::static_pointer_cast<TSHistoryViewControllerDelegate>(sharedFrom(this)));
    historyViewController_->view()->setFrame(containerBounds());
    view()->addSubview(historyViewController_->view());
    // Returned by historyViewControllerPoppedToView(), or by the destructor if the history is
    // still open then.
    TSFlipViewController::beginPreventingSnapshotPreloading();
}

std::int32_t TSNanoNavigationController::historyViewControllerNumberOfViews(TSHistoryViewController&)
{
    return std::int32_t(historyStackViewControllers().size());
}

std::shared_ptr<platform::View> TSNanoNavigationController::historyViewControllerViewForIndex(
    TSHistoryViewController&, std::int32_t index)
{
    const ControllerList history = historyStackViewControllers();
    if (index < 0 || std::size_t(index) >= history.size())
        return nullptr;
    // The screen is told before its view is handed over, so it can prepare for being shown as a
    // card.
    history[std::size_t(index)]->willShowInHistoryStack();
    return history[std::size_t(index)]->view();
}

void TSNanoNavigationController::historyViewControllerPoppedToView(
    TSHistoryViewController&, const std::shared_ptr<platform::View>& cardView, std::int32_t index)
{
    auto self = sharedFrom(this);
    // Taken before anything is popped: the pop below shortens the stack, but the screens it
    // removes must still be cleaned up and told at the end.
    const ControllerList history = historyStackViewControllers();
    if (historyViewController_) {
        historyViewController_->view()->removeFromSuperview();
        historyViewController_.reset();
    }
    // The cards were the screens' own views; whatever the card stack did to them is undone.
    for (const auto& controller : history) {
        if (controller->isViewLoaded())
            controller->view()->removeFromSuperview();
    }
    // An index outside the list falls back to the top screen, which leaves the stack as it is.
    const Controller chosen
        = index >= 0 && std::size_t(index) < history.size() ? history[std::size_t(index)] : top();
    if (chosen == top()) {
        if (cardView && chosen) {
            view()->addSubview(chosen->view());
            chosen->view()->setFrame(containerBounds());
        }
    } else if (chosen) {
        // Pops without animation, as the card stack has already shown the move. This adds the
        // chosen view to the container again.
        popToViewController(chosen, false);
    }
    // Captures the list by value, which keeps popped screens alive until they have heard that the
    // history is over.
    ts_animateWithDuration(0.2, [history] {
        for (const auto& controller : history)
            controller->didShowInHistoryStack();
    });
    TSFlipViewController::endPreventingSnapshotPreloading();
}
