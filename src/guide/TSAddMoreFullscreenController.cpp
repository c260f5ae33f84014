/*
 * Slides a controller's view in over a host view as a side drawer and takes it out again. Showing
 * builds a container for the veil, the drawer and, under a screen reader, a closing element;
 * hiding moves the drawer off the edge and then tears that down. A non-null fullscreenView_ means
 * visible, from the start of a show to the end of a hide, while hiding_ marks the way out. Both
 * directions send the "will" calls, run the move, then send the "did" calls; without animation all
 * of this happens before the method returns.
 */
#include "guide/TSAddMoreFullscreenController.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "ui/TSBoundedInteractionIgnoring.h"
#include "ui/TSContainerViewControllerCallbacks.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"

#include "platform/base/ThreadCheck.h"
#include "platform/device/ScreenReader.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

namespace {

// Shared by the veil and the screen reader's closing element; both send it on touch down and
// handle it by hiding the drawer.
constexpr platform::ControlAction kAddMoreOverlayTapped { "grayOverlayViewTapped:" };
// Stands in for the picture's own width when the shadow image can't be loaded.
constexpr float kAddMoreShadowWidth = 12;

// Runs the block with the view animations off, as made views must not animate in.
void addMoreWithoutAnimation(const std::function<void()>& block)
{
    // The earlier setting is put back, not simply switched on, so a caller that had animations off
    // still has them off afterwards.
    const bool were = platform::View::areAnimationsEnabled();
    platform::View::setAnimationsEnabled(false);
    block();
    platform::View::setAnimationsEnabled(were);
}

// A stack shown in the drawer without a parent goes through its own appearance, so that it knows it
// is on screen and tells the screens pushed on it later that they appear (a list pushed there fetches
// its first page as it appears). Any other controller hears it as its container forwards it.
bool drawerStackWithoutParent(platform::ViewController* controller)
{
    return dynamic_cast<platform::NavigationController*>(controller) && !controller->parentViewController();
}

// First half of a pair: a parentless stack gets a begin here that drawerDidAppear must match with
// an end for the same controller.
void drawerWillAppear(platform::ViewController* controller, bool appearing, bool animated)
{
    if (drawerStackWithoutParent(controller))
        controller->beginAppearanceTransition(appearing, animated);
    else if (appearing)
        ts_tryForwardViewWillAppear(controller, animated);
    else
        ts_tryForwardViewWillDisappear(controller, animated);
}

void drawerDidAppear(platform::ViewController* controller, bool appearing, bool animated)
{
    // The end call takes no direction, as the matching begin already gave it.
    if (drawerStackWithoutParent(controller))
        controller->endAppearanceTransition();
    else if (appearing)
        ts_tryForwardViewDidAppear(controller, animated);
    else
        ts_tryForwardViewDidDisappear(controller, animated);
}

} // namespace

TSAddMoreFullscreenController::TSAddMoreFullscreenController() = default;

TSAddMoreFullscreenController::~TSAddMoreFullscreenController() = default;

void TSAddMoreFullscreenController::showAddMoreViewController(
    const std::shared_ptr<platform::ViewController>& controller,
    const std::shared_ptr<platform::View>& inView, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    // A drawer on its way out still counts as visible, so a show asked for during the hide
    // animation is dropped, not queued.
    if (isVisible() || !controller || !inView)
        return;
    // Holds this object until the method returns, even if a delegate call below drops the last
    // outside reference.
    auto self = sharedFrom(this);
    fullscreenView_ = platform::View::create(inView->bounds());
    fullscreenView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    inView->addSubview(fullscreenView_);
    const auto bounds = fullscreenView_->bounds();
    // The controls are owned by this object and keep their handlers, so a strong reference in a
    // handler would form a cycle.
    const auto weak = weakFrom(this);
    addMoreWithoutAnimation([&] {
        overlay_ = platform::Control::create(bounds);
        overlay_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        overlay_->setExclusiveTouch(true);
        overlay_->setBackgroundColor(platform::Color::white(0));
        // The veil starts fully transparent; the move below fades it up to kVeilAlpha together
        // with the slide.
        overlay_->setAlpha(0);
        overlay_->handle(kAddMoreOverlayTapped, [weak](platform::Control*) {
            if (auto me = weak.lock())
                static_cast<TSAddMoreFullscreenController*>(me.get())->hideAddMoreViewControllerAnimated(
                    true);
        });
        overlay_->addTarget(nullptr, kAddMoreOverlayTapped, platform::ControlEventTouchDown);
        // The edge's shadow, drawn for the right-hand drawer and mirrored for one from the left.
        auto picture = ts_imageNamed(QStringLiteral("content-guide-shadow.png"));
        if (picture && showFromLeft_)
            picture = picture->withOrientation(platform::ImageOrientation::UpMirrored);
        if (picture)
            picture = picture->resizable(
                platform::EdgeInsets(5, 0, std::max(0.0f, picture->size().height - 6), 0),
                platform::Image::ResizingMode::Stretch);
        // Taken after the mirroring and resizing, so the frame matches the image really shown.
        const float shadowWidth = picture ? picture->size().width : kAddMoreShadowWidth;
        shadow_ = platform::ImageView::createWithImage(picture);
        shadow_->setFrame(platform::Rect(0, 0, shadowWidth, bounds.size.height));
        shadow_->setAutoresizingMask(platform::AutoresizingFlexibleHeight
            | (showFromLeft_ ? platform::AutoresizingNone : platform::AutoresizingFlexibleLeftMargin));
        if (animated) {
            // Extends the right-hand drawer's background past its outer edge. With a width of 320
            // it starts at 319, overlapping by one point, and ends at 419, so a negative
            // originOffsetX_ of up to 99 opens no gap there. A left-hand drawer gets a strip of
            // zero width.
            bounceStrip_ = platform::View::create(platform::Rect(
                drawerWidth_ - 1, 0, showFromLeft_ ? 0 : kBounceStripWidth, bounds.size.height));
            bounceStrip_->setAutoresizingMask(platform::AutoresizingFlexibleHeight
                | (showFromLeft_ ? platform::AutoresizingNone : platform::AutoresizingFlexibleLeftMargin));
            bounceStrip_->setBackgroundColor(TSColorPalette::addMoreBackgroundColor());
        }
        controller_ = controller;
        auto view = controller->view();
        // Start position, just outside the host. With bounds 1024 wide, a drawer of 320 and no
        // offset, x is 1024 from the right or -320 from the left.
        view->setFrame(platform::Rect(originOffsetX_ + (showFromLeft_ ? -drawerWidth_ : bounds.maxX()),
            bounds.origin.y, drawerWidth_, bounds.size.height));
        // These are the drawer view's own coordinates, since the shadow becomes its subview and so
        // travels with it: x is -shadowWidth for a right-hand drawer and drawerWidth_ for a
        // left-hand one.
        shadow_->setFrame(
            platform::Rect(showFromLeft_ ? drawerWidth_ : -shadowWidth, 0, shadowWidth, bounds.size.height));
        // Tested once per showing: a screen reader started while the drawer is up gets no closing
        // element until the next show.
        if (platform::ScreenReader::shared().isRunning() && !accessibilityDismiss_) {
            accessibilityDismiss_ = platform::Control::create(
                platform::Rect(0, 0, std::max(0.0f, bounds.size.width - drawerWidth_), bounds.size.height));
            accessibilityDismiss_->setAutoresizingMask(
                platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
            accessibilityDismiss_->setBackgroundColor(platform::Color::clear());
            accessibilityDismiss_->setIsAccessibilityElement(true);
            accessibilityDismiss_->setAccessibilityLabel(
                TSLocString(QStringLiteral("ACCESSIBILITY_CLOSE_CONTENT_GUIDE")));
            accessibilityDismiss_->handle(kAddMoreOverlayTapped, [weak](platform::Control*) {
                if (auto me = weak.lock())
                    static_cast<TSAddMoreFullscreenController*>(me.get())->hideAddMoreViewControllerAnimated(
                        true);
            });
            accessibilityDismiss_->addTarget(nullptr, kAddMoreOverlayTapped, platform::ControlEventTouchDown);
        }
    });
    auto view = controller->view();
    // The order of adding is the stacking order: veil at the bottom, drawer above it, closing
    // element on top.
    fullscreenView_->addSubview(overlay_);
    view->addSubview(shadow_);
    if (bounceStrip_) {
        view->addSubview(bounceStrip_);
        // Behind the drawer's content, or the point where the strip overlaps the drawer would
        // cover it.
        view->sendSubviewToBack(bounceStrip_.get());
    }
    fullscreenView_->addSubview(view);
    if (accessibilityDismiss_)
        fullscreenView_->addSubview(accessibilityDismiss_);
    drawerWillAppear(controller.get(), true, animated);
    // Touches are ignored during the slide. The extra second is an upper bound, 1.25 s at the
    // default duration; the completion normally ends it sooner.
    if (animated)
        ignoring_ = TSBoundedInteractionIgnoring::begin(toggleAnimationDuration_ + 1);
    if (ribbonButton_)
        ts_ifRespondsToSelector(ribbonButton_.get(), kTSSlideRibbonLeftAnimated, animated);
    if (auto delegate = this->delegate())
        delegate->addMoreFullscreenControllerWillShow(*this, animated);
    // Resting position: with the numbers above, 1024 - 320 = 704 from the right, or 0 from the
    // left.
    const float targetX = showFromLeft_ ? originOffsetX_ : bounds.maxX() - drawerWidth_ + originOffsetX_;
    // The view and veil are captured by value, so the closure doesn't depend on members that a
    // hide resets.
    const auto move = [view, targetX, overlay = overlay_] {
        auto frame = view->frame();
        frame.origin.x = targetX;
        view->setFrame(frame);
        overlay->setAlpha(kVeilAlpha);
    };
    // Holds the controller strongly but the presenter weakly: if the presenter is gone by the end
    // of the slide, neither "did" call is made.
    const auto done = [weak, controller, animated](bool) {
        auto me = std::static_pointer_cast<TSAddMoreFullscreenController>(weak.lock());
        if (!me)
            return;
        // The member is emptied before end() is called, so the same token can't be ended twice
        // through it.
        if (me->ignoring_)
            std::exchange(me->ignoring_, nullptr)->end();
        drawerDidAppear(controller.get(), true, animated);
        if (auto delegate = me->delegate())
            delegate->addMoreFullscreenControllerDidShow(*me, animated);
    };
    if (animated) {
        platform::View::animate(toggleAnimationDuration_, move, done);
    } else {
        move();
        done(true);
    }
    // A visit to the content guide.
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated()) {
        // By now an unanimated show has already sent its "did show" call. Nothing is recorded if
        // no shared logger has been created yet.
        logger->logEventWithIdentifierLocally(QStringLiteral("openedContentGuide"));
        logger->tryAddUsageEvent(
            TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("contentGuide open")));
        logger->logAndSendEnterEventWithIdentifier(QStringLiteral("content_guide"));
    }
}

void TSAddMoreFullscreenController::hideAddMoreViewControllerAnimated(bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    // A second touch on the veil during the slide out lands here and is ignored, so the "will" and
    // "did" calls aren't doubled.
    if (!isVisible() || hiding_)
        return;
    auto self = sharedFrom(this);
    hiding_ = true;
    // The completion captures this copy, which keeps the controller alive until its view has been
    // taken down.
    const auto controller = controller_;
    drawerWillAppear(controller.get(), false, animated);
    if (auto delegate = this->delegate())
        delegate->addMoreFullscreenControllerWillHide(*this, animated);
    const auto view = controller->view();
    const auto bounds = fullscreenView_->bounds();
    // From the right this is the x the show started at; from the left with no offset it is
    // -drawerWidth_.
    const float targetX = showFromLeft_ ? -(drawerWidth_ + originOffsetX_) : bounds.maxX() + originOffsetX_;
    const auto move = [view, targetX, overlay = overlay_] {
        auto frame = view->frame();
        frame.origin.x = targetX;
        view->setFrame(frame);
        overlay->setAlpha(0);
    };
    // The ribbon starts back while the drawer is still moving (on the next turn at the earliest).
    if (ribbonButton_)
        ts_afterDelay(std::weak_ptr<platform::View>(ribbonButton_),
            animated ? kRibbonReturnFraction * toggleAnimationDuration_ : 0, kTSSlideRibbonRightAnimated,
            animated);
    const auto done = [weak = weakFrom(this), controller, animated](bool) {
        auto me = std::static_pointer_cast<TSAddMoreFullscreenController>(weak.lock());
        if (!me)
            return;
        drawerDidAppear(controller.get(), false, animated);
        controller->view()->removeFromSuperview();
        // The shadow and bounce strip sit inside the controller's own view, so dropping the
        // container wouldn't detach them; left there, they would pile up if the same controller
        // were shown again.
        for (const auto& made :
            { me->fullscreenView_, static_cast<std::shared_ptr<platform::View>>(me->overlay_), me->shadow_,
                me->bounceStrip_, static_cast<std::shared_ptr<platform::View>>(me->accessibilityDismiss_) })
            if (made)
                made->removeFromSuperview();
        // From here isVisible() is false.
        me->fullscreenView_.reset();
        me->overlay_.reset();
        me->shadow_.reset();
        // Must be cleared, because an unanimated show makes no strip but adds whatever this member
        // holds.
        me->bounceStrip_.reset();
        // Likewise, a show builds a closing element only while this is null.
        me->accessibilityDismiss_.reset();
        // Reset before the delegate hears of it, so the delegate may start a new show from its
        // "did hide" call.
        me->hiding_ = false;
        if (auto delegate = me->delegate())
            delegate->addMoreFullscreenControllerDidHide(*me, animated);
    };
    if (animated) {
        platform::View::animate(toggleAnimationDuration_, move, done);
    } else {
        move();
        done(true);
    }
}
