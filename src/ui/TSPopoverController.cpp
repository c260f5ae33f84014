/*
 * Shows a content view controller in a bubble that points at a rectangle of a target view, from
 * presentation through dismissal to reuse. presentPopover stores the target, starts the observers
 * and puts the popover view on screen; tryDismissPopover and finishDismissing take it down and
 * restore the defaults. Placement runs through updateBubbleViewLayout, whose steps hand
 * bubbleFrame_, overlayTappedRect_ and orientationBestScore_ on to one another, so their order
 * matters. Changes of size, target, rotation or keyboard lead back to it. flipToViewController
 * swaps the content with the help of a second, temporary controller.
 */
#include "ui/TSPopoverController.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/ViewUtility.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/device/ScreenReader.h"
#include "platform/layers/BasicAnimation.h"
#include "platform/layers/KeyframeAnimation.h"
#include "platform/layers/Layer.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardNotificationInfo.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "ui/TSBoundedInteractionIgnoring.h"
#include "ui/TSContainerViewControllerCallbacks.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSHintingView.h"

#include <cfloat>
#include <cmath>
#include <numbers>

using platform::Point;
using platform::Rect;
using platform::Size;
using platform::Transform3D;

// The popover view's delegate is a weak_ptr to the controller, so it can be set once a shared_ptr
// owns the controller, not in the constructor.
std::shared_ptr<TSPopoverController> TSPopoverController::create(
    std::shared_ptr<platform::ViewController> content)
{
    auto controller = std::make_shared<TSPopoverController>(Key());
    controller->popoverView_->setDelegate(std::weak_ptr<TSPopoverViewDelegate>(controller));
    controller->setContentViewController(std::move(content));
    return controller;
}

TSPopoverController::TSPopoverController(Key)
    : popoverView_(TSPopoverView::popoverView())
{
    popoverView_->popoverBubble()->setBubbleColor(TSColorPalette::pageColor());
}

// The popover view can outlive its controller in the view tree, where nothing would be left to
// dismiss it. Owners therefore have to dismiss first, for instance with dismissForEndingOwner.
TSPopoverController::~TSPopoverController()
{
    if (popoverView_->superview()) {
        TS_ASSERTION_FAILURE(
            QStringLiteral("Deallocating TSPopoverController while its popoverView still shown: %1")
                .arg(ts_recursiveDescription(popoverView_.get())));
    }
}

// Null when there is no content controller or it does not implement TSPopoverContent, so callers
// test the result before use.
TSPopoverContent* TSPopoverController::content() const
{
    return dynamic_cast<TSPopoverContent*>(contentViewController_.get());
}

namespace {

struct PopoverBarFonts {
    std::shared_ptr<const platform::Font> title;
    std::shared_ptr<const platform::Font> buttonTitle;
};

// One set of fonts shared by the controllers, built on first use. There is no lock; setter and
// reader both assert the main thread.
PopoverBarFonts& popoverBarFonts()
{
    static PopoverBarFonts fonts;
    return fonts;
}

} // namespace

// Affects navigation controllers that become content afterwards; those already set keep their bar
// fonts. A null font leaves the bar's own font in place.
void TSPopoverController::setNavigationBarFonts(
    std::shared_ptr<const platform::Font> titleFont, std::shared_ptr<const platform::Font> buttonTitleFont)
{
    TS_ASSERT_MAIN_THREAD();
    popoverBarFonts() = { std::move(titleFont), std::move(buttonTitleFont) };
}

// Also used to clear the content: null empties the bubble and turns off the recalculation of the
// arrow direction. Setting the same controller again does nothing, so fonts and overlay colour are
// not applied a second time.
void TSPopoverController::setContentViewController(std::shared_ptr<platform::ViewController> controller)
{
    TS_ASSERT_MAIN_THREAD();
    if (controller == contentViewController_)
        return;
    contentViewController_ = std::move(controller);
    if (const auto navigation
        = std::dynamic_pointer_cast<platform::NavigationController>(contentViewController_)) {
        const auto& fonts = popoverBarFonts();
        if (fonts.title)
            navigation->navigationBar()->setTitleFont(fonts.title);
        if (fonts.buttonTitle)
            navigation->navigationBar()->setButtonTitleFont(fonts.buttonTitle);
    }
    popoverView_->popoverBubble()->setContentView(
        contentViewController_ ? contentViewController_->view() : nullptr);
    // The content may choose the overlay colour; without an answer the present colour stays.
    if (auto* c = content()) {
        if (auto color = c->popoverOverlayColor())
            popoverView_->setOverlayColor(color);
    }
    shouldRecalculateArrowDirection_
        = content() ? content()->shouldRecalculatePopoverArrowDirection() : false;
    if (isPopoverVisible())
        updateBubbleViewLayout(false);
}

std::optional<platform::Color> TSPopoverController::bubbleColor() const
{
    return popoverView_->popoverBubble()->bubbleColor();
}

void TSPopoverController::setBubbleColor(std::optional<platform::Color> color)
{
    popoverView_->popoverBubble()->setBubbleColor(color);
}

// The colour is kept here as well as in the bubble, because flipToViewController copies this value
// to the temporary popover.
void TSPopoverController::setBubbleTriangleColor(std::optional<platform::Color> color)
{
    if (color == bubbleTriangleColor_)
        return;
    bubbleTriangleColor_ = color;
    popoverView_->popoverBubble()->setBubbleTriangleColor(color);
}

void TSPopoverController::setBubbleEdgeInsets(const platform::EdgeInsets& insets)
{
    if (insets == bubbleEdgeInsets_)
        return;
    bubbleEdgeInsets_ = insets;
    popoverView_->popoverBubble()->setBubbleEdgeInsets(insets);
    if (isPopoverVisible())
        updateBubbleViewLayout(false);
}

void TSPopoverController::setPermittedArrowDirections(std::uint32_t directions)
{
    if (directions == permittedArrowDirections_)
        return;
    permittedArrowDirections_ = directions;
    if (isPopoverVisible())
        updateBubbleViewLayout(false);
}

void TSPopoverController::setPopoverContentSize(Size size, bool animated)
{
    // Raises both sides to the minimum but takes sizeRestricted_ from the size passed in. Size()
    // thus stores the minimum and leaves the size unrestricted, so that resizeBubbleFrame measures
    // the content instead. A size with just one positive side counts as unrestricted too.
    Size stored(std::max(size.width, kMinimumSize), std::max(size.height, kMinimumSize));
    if (keyboardRect_ != Rect::zero())
        stored.height = std::min(stored.height, keyboardRect_.minY() - popoverView_->frame().minY());
    popoverContentSize_ = stored;
    sizeRestricted_ = size.width > 0 && size.height > 0;
    if (isPopoverVisible())
        updateBubbleViewLayout(animated);
}

// Lays out without asking whether the popover is visible, because presentPopover relies on this
// call for the first layout. An unchanged rectangle is skipped.
void TSPopoverController::setTappedRect(const Rect& rect, bool animated)
{
    if (rect == tappedRect_)
        return;
    tappedRect_ = rect;
    updateBubbleViewLayout(animated);
}

void TSPopoverController::presentPopover(
    const Rect& rect, const std::shared_ptr<platform::View>& view, std::uint32_t directions, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    // Touches are ignored until the presentation ends, and at the latest a little after its animation
    // should have ended, so that a lost completion cannot leave the application deaf.
    presentingIgnoring_ = TSBoundedInteractionIgnoring::begin(
        (animated ? kPresentDuration : 0) + TSBoundedInteractionIgnoring::kSlack);
    // A controller presented again during its fade-out is no longer dismissing, so the fade's
    // completion finds nothing to do in finishDismissing.
    dismissing_ = false;
    hitView_ = view;
    // The observers and the completion block capture this weak pointer, so that they do not keep
    // the controller alive.
    std::weak_ptr<TSPopoverController> weak = self;
    orientationToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kDeviceOrientationDidChangeNotification, {}, [weak](const platform::Notification&) {
            if (auto controller = weak.lock())
                controller->updateForNewOrientation();
        });
    keyboardToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kKeyboardWillChangeFrameNotification, {},
        [weak](const platform::Notification& notification) {
            const auto info = platform::KeyboardNotificationInfo::from(notification);
            auto controller = weak.lock();
            auto* window = platform::Application::shared().keyWindow();
            if (!controller || !info.hasEndFrame || !window)
                return;
            // The keyboard reports screen coordinates; the key window's are what the popover converts from.
            Rect frame = info.endFrame;
            frame.origin = window->convertPointFromScreen(frame.origin);
            controller->keyboardWillChangeFrame(frame);
        });

    std::shared_ptr<platform::View> presentIn;
    if (auto delegate = delegate_.lock()) {
        // The delegate has three possible answers: a view to use, no answer, which means the root
        // view, or an explicit null, which ends in the assertion below.
        if (auto answer = delegate->tsPopoverControllerViewToPresentIn(*this))
            presentIn = *answer;
        else
            presentIn = rootView();
    } else {
        presentIn = rootView();
    }
    // Without a view the method still runs on to didFinishPresentation, which ends the ignoring of
    // touches and records the popover as not displayed.
    if (!presentIn) {
        TS_ASSERTION_FAILURE(
            QStringLiteral("Couldn't find a view to present popover for view controller: %1")
                .arg(contentViewController_ ? contentViewController_->description() : QString()));
    } else {
        popoverView_->setFrame(
            presentIn->convertRectFromView(platform::Screen::mainScreen().applicationFrame(), nullptr));
    }
    // A controller dismissed with a fade is shown again at full opacity.
    popoverView_->setAlpha(1);
    // The content hears that it will appear before its view joins the window's tree, and that it
    // did appear in didFinishPresentation.
    ts_tryForwardViewWillAppear(contentViewController_.get(), animated);
    if (presentIn)
        presentIn->addSubview(popoverView_);
    // The order counts: the popover view must have its frame and superview before target
    // coordinates can be converted, and the directions must be set before setTappedRect runs the
    // layout that chooses among them.
    setPermittedArrowDirections(directions);
    setTappedRect(rect);
    orientation_ = platform::Application::shared().statusBarOrientation();

    // Without animation the presentation is finished before this method returns.
    if (!animated) {
        didFinishPresentation();
        return;
    }
    const auto& bubble = popoverView_->popoverBubble();
    float scale = 0.75f;
    Point offset;
    const Point tip = bubble->triangleTipPoint();
    // The bubble grows out of its arrow tip. With bounds of 226 by 126 and the tip at (113, 0),
    // the offset from the centre is (0, -63) and the starting scale is max(0, 63 / 126) = 0.5.
    // Without a tip it starts at 0.75 around its centre.
    if (tip != Point()) {
        const Rect b = bubble->bounds();
        offset = Point(tip.x - b.midX(), tip.y - b.midY());
        scale = std::max(b.size.width > 0 ? std::fabs(offset.x / b.size.width) : 0.0f,
            b.size.height > 0 ? std::fabs(offset.y / b.size.height) : 0.0f);
    }
    auto animationIgnoring
        = TSBoundedInteractionIgnoring::begin(kPresentDuration + TSBoundedInteractionIgnoring::kSlack);
    platform::Transaction::begin();
    platform::Transaction::setAnimationDuration(kPresentDuration);
    platform::Transaction::setAnimationTimingFunction(platform::TimingFunction::easeInEaseOut());
    platform::Transaction::setDisableActions(true);
    // Set before the animations are added, since a transaction's completion block covers those
    // added after it. It owns animationIgnoring, so touches come back even if the controller is
    // gone by then.
    platform::Transaction::setCompletionBlock([weak, animationIgnoring] {
        animationIgnoring->end();
        auto controller = weak.lock();
        if (!controller)
            return;
        controller->popoverView_->layer()->setOpacity(1);
        controller->popoverView_->popoverBubble()->layer()->setTransform(Transform3D::identity());
        controller->didFinishPresentation();
    });
    auto bounce = platform::KeyframeAnimation::create(QStringLiteral("transform"));
    // From the tip to a slight overshoot and then to rest. For an offset of (0, -63) the middle
    // step moves 3.15 the other way at 1.05 times the size.
    bounce->setValues({
        Transform3D::makeTranslation(offset.x, offset.y, 0).concat(Transform3D::makeScale(scale, scale, 1)),
        Transform3D::makeTranslation(-0.05f * offset.x, -0.05f * offset.y, 0)
            .concat(Transform3D::makeScale(1.05f, 1.05f, 1)),
        Transform3D::identity(),
    });
    bounce->setKeyTimes({ 0, 0.55, 1 });
    bounce->setCalculationMode(platform::CalculationMode::Cubic);
    bounce->setFillMode(platform::FillMode::Forwards);
    bounce->setDuration(kPresentDuration);
    bubble->layer()->addAnimation(bounce, QStringLiteral("bounce"));
    auto fade = platform::BasicAnimation::create(QStringLiteral("opacity"));
    fade->setFromValue(0.0f);
    fade->setToValue(1.0f);
    fade->setFillMode(platform::FillMode::Both);
    fade->setDuration(kPresentDuration);
    popoverView_->layer()->addAnimation(fade, QStringLiteral("fadeIn"));
    platform::Transaction::commit();
}

// Common end of animated and plain presentations.
void TSPopoverController::didFinishPresentation()
{
    // Shown only when there was a view to show it in.
    popoverHasBeenDisplayed_ = popoverView_->superview() != nullptr;
    if (presentingIgnoring_) {
        presentingIgnoring_->end();
        presentingIgnoring_.reset();
    }
    ts_tryForwardViewDidAppear(contentViewController_.get(), true);
    // Fixes the side chosen at presentation: if Any led to an arrow pointing down, later layouts
    // may use Down alone, and the bubble does not jump across its target when the keyboard or the
    // size changes. Content can opt out through shouldRecalculatePopoverArrowDirection.
    if (!shouldRecalculateArrowDirection_)
        permittedArrowDirections_ = popoverArrowDirection();
    if (contentViewController_ && contentViewController_->isViewLoaded())
        TSHintingView::tryShowHintOf(contentViewController_->view().get());
    platform::ScreenReader::shared().post(platform::AccessibilityNotification::LayoutChanged);
}

// Starts a dismissal; finishDismissing completes it, at once or after the fade. A call during a
// running dismissal returns without asking the delegate again.
void TSPopoverController::tryDismissPopover(bool animated, bool forceDismiss, double duration)
{
    TS_ASSERT_MAIN_THREAD();
    if (dismissing_)
        return;
    auto self = sharedFrom(this);
    auto delegate = delegate_.lock();
    // Asked before anything changes, so a refusal leaves the popover fully working. A forced
    // dismissal skips the question.
    if (!forceDismiss && delegate && !delegate->tsPopoverControllerShouldDismissPopover(*this))
        return;
    // Set before the content and the delegate are told, so that a dismissal they request in turn
    // returns at the top.
    dismissing_ = true;
    hitView_.reset();
    // With the observers cancelled, neither a rotation nor the keyboard can start a layout during
    // the fade.
    orientationToken_.cancel();
    keyboardToken_.cancel();
    ts_tryForwardViewWillDisappear(contentViewController_.get(), animated);
    if (delegate)
        delegate->tsPopoverControllerWillDismissPopover(*this);
    if (!animated) {
        finishDismissing();
        return;
    }
    std::weak_ptr<TSPopoverController> weak = self;
    platform::View::animate(
        duration, [this] { popoverView_->setAlpha(0); },
        [weak](bool) {
            if (auto controller = weak.lock())
                controller->finishDismissing();
        });
}

// For an owner that is going away. The delegate is dropped first, so no callback reaches the
// owner. A running fade is completed now, a shown popover is dismissed without animation or
// question, and otherwise nothing happens.
void TSPopoverController::dismissForEndingOwner()
{
    TS_ASSERT_MAIN_THREAD();
    delegate_.reset();
    if (dismissing_)
        finishDismissing();
    else if (popoverView_->superview())
        tryDismissPopover(false, true, 0);
}

void TSPopoverController::finishDismissing()
{
    // A fade's completion can arrive after dismissForEndingOwner has already finished the
    // dismissal; the flag makes that second call harmless.
    if (!dismissing_)
        return;
    auto self = sharedFrom(this);
    // The view leaves the tree and the displayed flag is cleared before the setters below ask
    // isPopoverVisible(). The content is told it has disappeared while it is still stored, since
    // the setter after that drops it.
    popoverView_->removeFromSuperview();
    popoverHasBeenDisplayed_ = false;
    ts_tryForwardViewDidDisappear(contentViewController_.get(), true);
    setContentViewController(nullptr);
    // Back to the colour a new controller starts with, so that a reused controller draws its bubble.
    setBubbleColor(TSColorPalette::pageColor());
    // An empty size removes the size restriction, so the next content is measured unless a size is
    // set for it.
    setPopoverContentSize(Size());
    // Undoes the narrowing to one direction made in didFinishPresentation. Assigned directly, as
    // there is nothing left to lay out.
    permittedArrowDirections_ = TSPopoverArrowDirectionAny;
    // If the old rectangle stayed, setTappedRect would treat the same target as unchanged at the
    // next presentation and skip the layout.
    tappedRect_ = Rect::zero();
    keyboardRect_ = Rect::zero();
    // Cleared before the delegate is told, so that the delegate can present this controller again
    // from its callback.
    dismissing_ = false;
    if (auto delegate = delegate_.lock())
        delegate->tsPopoverControllerDidDismissPopover(*this);
    platform::ScreenReader::shared().post(platform::AccessibilityNotification::LayoutChanged);
}

void TSPopoverController::popoverViewDismissPopover(TSPopoverView&, bool animated)
{
    tryDismissPopover(animated);
}

void TSPopoverController::updateForNewOrientation()
{
    const auto now = platform::Application::shared().statusBarOrientation();
    // The device can report a turn, such as lying flat, that leaves the status bar as it was; no
    // new layout is needed then.
    if (now == orientation_ || !hitView_)
        return;
    // The old rectangle may not fit the rotated view, so the popover now points at the target
    // view's whole bounds. Assigned directly because setTappedRect would skip the layout if the
    // bounds equalled the old rectangle.
    tappedRect_ = hitView_->bounds();
    updateBubbleViewLayout(true);
    orientation_ = now;
}

// Stored in the popover view's coordinates, the same as bubbleFrame_, so that the two can be
// tested for overlap.
void TSPopoverController::keyboardWillChangeFrame(const Rect& endFrameInWindow)
{
    keyboardRect_ = popoverView_->convertRectFromView(endFrameInWindow, nullptr);
    updateBubbleViewLayout(true);
}

// --- Placement ---

void TSPopoverController::updateBubbleViewLayout(bool animated)
{
    // A zero rectangle means there is no target, as before a presentation and after a dismissal.
    if (tappedRect_ == Rect::zero())
        return;
    overlayTappedRect_ = popoverView_->convertRectFromView(tappedRect_, hitView_.get());
    if (TSPreferences::sharedInstance()->shouldShowTappedRect()) {
        if (!tappedRectDebugView_) {
            tappedRectDebugView_ = std::make_shared<platform::View>();
            tappedRectDebugView_->setBackgroundColor(platform::Color::rgb(0, 1, 0, 0.5f));
            popoverView_->insertSubviewBelow(tappedRectDebugView_, popoverView_->popoverBubble().get());
        }
        tappedRectDebugView_->setFrame(overlayTappedRect_);
    } else if (tappedRectDebugView_) {
        tappedRectDebugView_->removeFromSuperview();
        tappedRectDebugView_.reset();
    }
    // From here bubbleFrame_ is built up in steps: its size first, then the direction that this
    // size allows, then a smaller size if space is short, then the position, and last the tip,
    // which is measured from the final frame.
    validateOverlayTappedRect();
    bubbleFrame_ = Rect::zero();
    resizeBubbleFrame();
    calculateArrowDirection();
    // False means the full-screen form has already placed the bubble, so the steps below must not
    // move it again.
    if (!validateBubbleLayout(animated))
        return;
    layoutPopoverBubble();
    layoutPopoverBubbleTriangle();
    const auto& bubble = popoverView_->popoverBubble();
    if (animated)
        bubble->animateFrame(bubbleFrame_, 0.25);
    else
        bubble->setFrame(bubbleFrame_);
    // The content receives the direction and the tip in the bubble's own coordinates, after the
    // bubble has been placed.
    if (auto* c = content()) {
        c->setArrowDirection(bubble->arrowDirection());
        c->setTriangleTipPoint(bubble->triangleTipPoint());
    }
}

void TSPopoverController::validateOverlayTappedRect()
{
    Rect r = overlayTappedRect_;
    // A negative inset enlarges the rectangle. A side 4 points short of the minimum moves out by 4
    // at both ends, so the target keeps its centre; sides that are long enough get an inset of 0.
    r = r.insetBy(std::min(r.size.width - kMinimumSize, 0.0f), std::min(r.size.height - kMinimumSize, 0.0f));
    // Clamped with the grown size, so that a small target near the right or bottom edge stays
    // inside the screen too.
    const Size screen = screenSize();
    if (r.origin.x > screen.width - r.size.width)
        r.origin.x = screen.width - r.size.width;
    else if (r.origin.x < 0)
        r.origin.x = 0;
    if (r.origin.y > screen.height - r.size.height)
        r.origin.y = screen.height - r.size.height;
    else if (r.origin.y < 0)
        r.origin.y = 0;
    overlayTappedRect_ = r;
}

// Takes the size that was set, or else asks the content view for its fitting size. Edge insets
// come on top: content of 200 by 100 with insets of 5 all round gives 210 by 110. Without content
// the size stays zero.
void TSPopoverController::resizeBubbleFrame()
{
    Size content;
    if (sizeRestricted_)
        content = popoverContentSize_;
    else if (contentViewController_) {
        const auto view = contentViewController_->view();
        content = view->sizeThatFits(view->bounds().size);
    } else
        return;
    bubbleFrame_.size = Size(content.width + bubbleEdgeInsets_.left + bubbleEdgeInsets_.right,
        content.height + bubbleEdgeInsets_.top + bubbleEdgeInsets_.bottom);
}

// Scores a side by the space left there after bubble, arrow and outset. The direction is the
// arrow's, so Down puts the bubble above the target. That side is tried first and kept if it
// leaves the padding, even if another has more room; then come the two sides, and the place below
// last.
void TSPopoverController::calculateArrowDirection()
{
    const Rect& r = overlayTappedRect_;
    const float w = bubbleFrame_.size.width;
    const float h = bubbleFrame_.size.height;
    const Size v = popoverView_->bounds().size;
    const float vertical = kArrowDepth + h + bubbleEdgeOutset_;
    const float horizontal = kArrowDepth + w + bubbleEdgeOutset_;
    float best = -FLT_MAX;
    std::uint32_t direction = permittedArrowDirections_;
    const float padding = orientationPadding();

    // With a target top at 300, a bubble 200 high and 15 for arrow and outset, 300 - 215 = 85
    // points remain above.
    const float down = r.minY() - vertical;
    if (arrowDirectionIsPermitted(TSPopoverArrowDirectionDown)) {
        best = down;
        direction = TSPopoverArrowDirectionDown;
    }
    // With a padding of 10 and scores of -40 above, 5 for Left and -20 for Right, Left leads with
    // 5. That is still under 10, so the space below is tried too and wins if it scores more than
    // 5.
    if (best < padding) {
        const float left = v.width - (horizontal + r.maxX());
        if (left > best && arrowDirectionIsPermitted(TSPopoverArrowDirectionLeft)) {
            best = left;
            direction = TSPopoverArrowDirectionLeft;
        }
        const float right = r.minX() - horizontal;
        if (right > best && arrowDirectionIsPermitted(TSPopoverArrowDirectionRight)) {
            best = right;
            direction = TSPopoverArrowDirectionRight;
        }
    }
    if (best < padding) {
        const float up = v.height - (vertical + r.maxY());
        if (up > best && arrowDirectionIsPermitted(TSPopoverArrowDirectionUp)) {
            best = up;
            direction = TSPopoverArrowDirectionUp;
        }
    }
    // validateBubbleLayout reads this score to find how much the bubble has to shrink.
    orientationBestScore_ = best;
    popoverView_->popoverBubble()->setArrowDirection(direction);
}

// Handles a best side that still leaves less than the padding. Normally the bubble shrinks along
// the arrow's axis and the layout goes on. Content that forces full screen gets a centred bubble
// without an arrow, and the answer is false.
bool TSPopoverController::validateBubbleLayout(bool animated)
{
    if (orientationBestScore_ >= orientationPadding())
        return true;
    bool proceed = true;
    // Captures proceed by reference, so the changes have to run before this method returns, also
    // when they go through animate().
    auto changes = [this, &proceed] {
        const auto& bubble = popoverView_->popoverBubble();
        if (content() && content()->forceFullScreen()) {
            // The bubble view includes the arrow's margin on both sides, so its frame is larger
            // than the visible rectangle by two depths.
            const float margin = 2 * kArrowDepth;
            const Size size(bubbleFrame_.size.width + margin, bubbleFrame_.size.height + margin);
            const Size container = popoverView_->bounds().size;
            Rect frame(TSRoundToPixelGrid((container.width - size.width) / 2),
                TSRoundToPixelGrid((container.height - size.height) / 2), size.width, size.height);
            // Lifts the bubble by its overlap: a bottom edge at 500 over a keyboard starting at
            // 420 moves up by 80.
            if (!keyboardRect_.isEmpty() && keyboardRect_.intersects(frame))
                frame.origin.y -= frame.maxY() - keyboardRect_.minY();
            bubble->setFrame(frame);
            // Clear rather than unset, because an unset triangle colour falls back to the bubble's
            // and the arrow would be drawn.
            bubble->setBubbleTriangleColor(platform::Color::clear());
            proceed = false;
            return;
        }
        // A padding of 10 and a score of -30 give a shortfall of 40, so a height of 200 becomes
        // 160 and exactly the padding stays free.
        const float shortfall = orientationPadding() - orientationBestScore_;
        const auto direction = bubble->arrowDirection();
        if (direction == TSPopoverArrowDirectionUp || direction == TSPopoverArrowDirectionDown)
            bubbleFrame_.size.height -= shortfall;
        else
            bubbleFrame_.size.width -= shortfall;
    };
    if (animated)
        platform::View::animate(0.25, changes);
    else
        changes();
    return proceed;
}

// Positions the visible rectangle, without the arrow's margin, until the last line adds it. The
// bubble is centred on the target along one axis, kept within the screen there, and set one arrow
// depth plus the outset away along the other.
void TSPopoverController::layoutPopoverBubble()
{
    const Size screen = screenSize();
    const float s = TSStatusBarHeight();
    const float c = TSPopoverBubbleView::bubbleCornerRadius();
    const float w = bubbleFrame_.size.width;
    const float h = bubbleFrame_.size.height;
    const float o = bubbleEdgeOutset_;
    const Rect& r = overlayTappedRect_;
    const auto direction = popoverView_->popoverBubble()->arrowDirection();
    const float pad = orientationPadding();
    // With a padding of 10, a bubble 200 wide centred on a target at x = 30 would start at -70 and
    // is moved to 10. The arrow still follows the target, as its tip is worked out separately.
    auto clampX = [&](float x) {
        if (x > screen.width - pad - w)
            return screen.width - pad - w;
        if (x < pad)
            return pad;
        return x;
    };
    auto clampY = [&](float y) {
        if (y > screen.height - s - c - h)
            return screen.height - s - c - h;
        if (y < s + c)
            return s + c;
        return y;
    };
    float x = 0;
    float y = 0;
    switch (direction) {
    case TSPopoverArrowDirectionDown:
        x = clampX(r.midX() - std::floor(w / 2));
        y = r.minY() - kArrowDepth - h - o;
        break;
    case TSPopoverArrowDirectionLeft:
        x = r.maxX() + kArrowDepth + o;
        y = clampY(r.midY() - std::floor(h / 2));
        break;
    case TSPopoverArrowDirectionRight:
        x = r.minX() - kArrowDepth - w - o;
        y = clampY(r.midY() - std::floor(h / 2));
        break;
    case TSPopoverArrowDirectionUp:
    case TSPopoverArrowDirectionAny:
        x = clampX(r.midX() - std::floor(w / 2));
        y = r.maxY() + kArrowDepth + o;
        break;
    default:
        break;
    }
    Rect frame(x, y, w, h);
    // Moves the bubble up until its bottom is one padding above the keyboard, then trims what
    // would stick out at the top. With a padding of 10, y = 100, a height of 300 and a keyboard at
    // 250, it goes to y = -60, then to y = 10 with a height of 230, and ends at 240.
    if (!keyboardRect_.isEmpty() && keyboardRect_.intersects(frame)) {
        frame.origin.y -= frame.maxY() - keyboardRect_.minY() + pad;
        if (frame.origin.y < pad) {
            frame.size.height -= pad - frame.origin.y;
            frame.origin.y = pad;
        }
    }
    // Rounds to whole points and adds the margin in which the bubble view draws its arrow. From
    // here on bubbleFrame_ is the view's frame, not the visible rectangle.
    bubbleFrame_ = frame.integral().insetBy(-kArrowDepth, -kArrowDepth);
}

// Puts the tip at the target's edge, moved out by the outset. It measures against bubbleFrame_
// with the margin included, so layoutPopoverBubble has to run first.
void TSPopoverController::layoutPopoverBubbleTriangle()
{
    const Rect& r = overlayTappedRect_;
    const float o = bubbleEdgeOutset_;
    // Smallest distance from the frame's end that keeps the arrow's base off the rounded corner. A
    // radius of 3, a depth of 13 and a base of 24 would give 3 + 13 + 12 = 28, so in a frame 226
    // wide the tip stays between 28 and 198.
    const float m = TSPopoverBubbleView::bubbleCornerRadius() + kArrowDepth + std::ceil(kArrowBaseWidth / 2);
    auto clampAlong = [&](float x) {
        if (x > bubbleFrame_.maxX() - m)
            return bubbleFrame_.maxX() - m;
        if (x < bubbleFrame_.minX() + m)
            return bubbleFrame_.minX() + m;
        return x;
    };
    Point tip;
    switch (popoverView_->popoverBubble()->arrowDirection()) {
    case TSPopoverArrowDirectionUp:
        tip = Point(clampAlong(r.midX()), r.maxY() + o);
        break;
    case TSPopoverArrowDirectionDown:
        tip = Point(clampAlong(r.midX()), r.minY() - o);
        break;
    case TSPopoverArrowDirectionLeft:
        tip = Point(r.maxX() + o, r.midY());
        break;
    case TSPopoverArrowDirectionRight:
        tip = Point(r.minX() - o, r.midY());
        break;
    default:
        tip = Point(r.midX(), r.midY());
        break;
    }
    popoverView_->popoverBubble()->setTriangleTipPoint(convertPointToBubbleFrame(tip));
}

// Uses bubbleFrame_ instead of the bubble view's frame, which has not been updated yet at this
// point. Rounds down to whole points.
Point TSPopoverController::convertPointToBubbleFrame(Point point) const
{
    return Point(std::floor(point.x - bubbleFrame_.origin.x), std::floor(point.y - bubbleFrame_.origin.y));
}

// Turns the popover over to new content. A temporary controller shows the new content at the same
// target, both bubbles rotate, and the completion block moves the content into this controller and
// discards the temporary one. Nothing happens without new or current content.
void TSPopoverController::flipToViewController(
    const std::shared_ptr<platform::ViewController>& controller, std::int32_t transition)
{
    TS_ASSERT_MAIN_THREAD();
    if (!controller || !contentViewController_)
        return;
    auto self = sharedFrom(this);
    const Size newSize = controller->contentSizeForViewInPopover();
    const Size oldSize = contentViewController_->contentSizeForViewInPopover();
    // Content that fits within the old size keeps the current arrow side; larger content may
    // choose again among the permitted ones. From 320 by 400, a new size of 300 by 400 counts as
    // shrinking, but 300 by 450 does not.
    const bool shrinks = oldSize.width >= newSize.width && oldSize.height >= newSize.height;

    auto temporary = TSPopoverController::create(controller);
    // This popover's overlay stays on screen, so a second one must not darken the view further.
    temporary->popoverView_->setOverlayColor(platform::Color::clear());
    temporary->setBubbleColor(bubbleColor());
    temporary->setBubbleTriangleColor(bubbleTriangleColor_);
    temporary->setPermittedArrowDirections(shrinks ? popoverArrowDirection() : permittedArrowDirections_);
    temporary->setPopoverContentSize(newSize, false);
    temporary->presentPopover(tappedRect_, hitView_, temporary->permittedArrowDirections(), false);

    const auto& oldBubble = popoverView_->popoverBubble();
    const auto& newBubble = temporary->popoverView_->popoverBubble();
    // Hides the back of a bubble, so that each one disappears once it has turned past a quarter
    // and does not show mirrored content.
    oldBubble->layer()->setDoubleSided(false);
    newBubble->layer()->setDoubleSided(false);
    const float angle = transition == 2 ? -std::numbers::pi_v<float> : std::numbers::pi_v<float>;

    auto flipIgnoring
        = TSBoundedInteractionIgnoring::begin(kFlipDuration + TSBoundedInteractionIgnoring::kSlack);
    std::weak_ptr<TSPopoverController> weak = self;
    platform::Transaction::begin();
    platform::Transaction::setAnimationDuration(kFlipDuration);
    platform::Transaction::setAnimationTimingFunction(platform::TimingFunction::easeInEaseOut());
    platform::Transaction::setDisableActions(true);
    // The block owns the temporary controller, which has no other owner after this method returns,
    // and so keeps it alive for the length of the flip.
    platform::Transaction::setCompletionBlock([weak, temporary, controller, newSize, shrinks, flipIgnoring] {
        flipIgnoring->end();
        auto strong = weak.lock();
        if (strong) {
            // Read before the new content is set, because that can run a layout which picks
            // another arrow direction.
            const std::uint32_t remembered
                = shrinks ? strong->popoverArrowDirection() : strong->permittedArrowDirections_;
            // Hand the content over without the temporary popover still showing it.
            temporary->popoverView_->popoverBubble()->setContentView(nullptr);
            temporary->contentViewController_.reset();
            // Must follow the release above: clearing the temporary bubble removes the content
            // view from its superview, which by then could be this controller's bubble.
            strong->setContentViewController(controller);
            strong->setPopoverContentSize(newSize, false);
            strong->permittedArrowDirections_ = remembered;
            const auto& bubble = strong->popoverView_->popoverBubble();
            // Both animations hold their last position and stay on the layer, so without this the
            // bubble would remain turned away with its hidden back to the viewer.
            bubble->layer()->setTransform(Transform3D::identity());
            bubble->layer()->removeAllAnimations();
        }
        // Done even if this controller is gone, since the temporary one reports a failure if it is
        // destroyed while its view is still shown.
        temporary->popoverView_->removeFromSuperview();
    });
    auto turnAway = platform::BasicAnimation::create(QStringLiteral("transform.rotation.y"));
    turnAway->setFromValue(0.0f);
    turnAway->setToValue(angle);
    turnAway->setDuration(kFlipDuration);
    turnAway->setFillMode(platform::FillMode::Forwards);
    turnAway->setRemovedOnCompletion(false);
    oldBubble->layer()->addAnimation(turnAway, QStringLiteral("rotation"));
    auto turnIn = platform::BasicAnimation::create(QStringLiteral("transform.rotation.y"));
    // Starts half a turn behind the old bubble and keeps that distance, like the other side of a
    // card. Halfway through, both stand edge-on, and the visible side changes there.
    turnIn->setFromValue(-angle);
    turnIn->setToValue(0.0f);
    turnIn->setDuration(kFlipDuration);
    turnIn->setFillMode(platform::FillMode::Forwards);
    turnIn->setRemovedOnCompletion(false);
    newBubble->layer()->addAnimation(turnIn, QStringLiteral("rotation"));
    platform::Transaction::commit();
}
