// TSGridView: taps, long presses and pinches on the page.

#include "foundation/ScrollViewUtility.h"
#include "foundation/ViewUtility.h"
#include "model/TSItem.h"
#include "model/TSSectionGroupItem.h"
#include "pad/items/TSGridItemViewHooks.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSGridViewDelegate.h"
#include "pad/items/TSItemView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

using platform::GestureRecognizer;
using platform::GestureRecognizerState;
using platform::Point;
using platform::Rect;

namespace {

// Each name joins two registrations: handle() binds it to a member function and addTarget() makes
// the recognizer send it, so both must use the same constant or the gesture reaches no handler.
constexpr platform::GestureAction kHandleTap { "handleTap:" };
constexpr platform::GestureAction kHandleLongPress { "handleLongPress:" };
constexpr platform::GestureAction kHandlePinch { "handlePinch:" };

// Cancels a gesture that began at a moment the page does not take gestures.
void cancel(GestureRecognizer& recognizer)
{
    // Disabling a recognizer makes it drop the gesture it is tracking, and enabling it again
    // readies it for the next touch. One that is already disabled stays so; toggling it would undo
    // what updateGestureRecognizers() set.
    if (recognizer.isEnabled()) {
        recognizer.setEnabled(false);
        recognizer.setEnabled(true);
    }
}

} // namespace

void TSGridView::prepareGestureRecognizers()
{
    handle(kHandleTap, [this](GestureRecognizer& r) { handleTap(r); });
    handle(kHandleLongPress, [this](GestureRecognizer& r) { handleLongPress(r); });
    handle(kHandlePinch, [this](GestureRecognizer& r) { handlePinch(r); });

    auto self = std::static_pointer_cast<platform::Responder>(sharedFrom(this));
    auto delegate = std::static_pointer_cast<platform::GestureRecognizerDelegate>(sharedFrom(this));
    tapRecognizer_ = std::make_shared<platform::TapGestureRecognizer>();
    tapRecognizer_->addTarget(self, kHandleTap);
    tapRecognizer_->setDelegate(delegate);
    longPressRecognizer_ = std::make_shared<platform::LongPressGestureRecognizer>();
    longPressRecognizer_->addTarget(self, kHandleLongPress);
    longPressRecognizer_->setMinimumPressDuration(kLongPressDuration);
    longPressRecognizer_->setDelegate(delegate);
    pinchRecognizer_ = std::make_shared<platform::PinchGestureRecognizer>();
    pinchRecognizer_->addTarget(self, kHandlePinch);
    pinchRecognizer_->setDelegate(delegate);
    addGestureRecognizer(tapRecognizer_);
    addGestureRecognizer(longPressRecognizer_);
    addGestureRecognizer(pinchRecognizer_);
    // A tap counts only once the long press has failed. Without this, holding an item could show
    // its actions and then also select it when the finger lifts.
    tapRecognizer_->requireGestureRecognizerToFail(longPressRecognizer_);
    // Brings the new recognizers in line with a selection that may already exist.
    updateGestureRecognizers();
}

void TSGridView::clearGestureRecognizers()
{
    // Null members are skipped, so clearing twice, or before anything was prepared, does nothing.
    // The reference is to the member itself, so reset() leaves it null, which
    // updateGestureRecognizers() checks for.
    auto clear = [this](auto& recognizer) {
        if (!recognizer)
            return;
        recognizer->setDelegate(nullptr);
        removeGestureRecognizer(recognizer.get());
        recognizer.reset();
    };
    clear(tapRecognizer_);
    clear(longPressRecognizer_);
    clear(pinchRecognizer_);
}

void TSGridView::updateGestureRecognizers()
{
    // Tap and long press work on the grid only. The pinch is left out because it is also the
    // gesture that closes a selected view.
    const bool enabled = !selectedView_;
    if (tapRecognizer_)
        tapRecognizer_->setEnabled(enabled);
    if (longPressRecognizer_)
        longPressRecognizer_->setEnabled(enabled);
}

bool TSGridView::shouldHandleGesture() const
{
    return !platform::Application::shared().isIgnoringInteractionEvents() && !flipping_;
}

TSItemView* TSGridView::itemViewAtLocation(Point location)
{
    // The hit is the deepest view at the point, often a part of an item, so the search climbs to
    // the enclosing item view. Callers treat null as a touch beside the items.
    platform::View* hit = hitTest(location, nullptr);
    return nearestAncestorViewOfClass<TSItemView>(hit);
}

bool TSGridView::pointInside(Point point, const platform::Event* event) const
{
    if (TSPageView::pointInside(point, event))
        return true;
    // While an item is selected the page also claims points of the fullscreen frame outside its
    // own bounds; otherwise hit testing would not deliver touches there.
    return selectedView_ && fullscreenFrame().contains(point);
}

bool TSGridView::shouldReceiveTouch(GestureRecognizer& recognizer, const platform::Touch& touch)
{
    const auto touched = touch.view();
    platform::View* t = touched.get();
    // A touch without a view counts as plain, since the cast of null gives null.
    const bool plain = !dynamic_cast<platform::Control*>(t) && !(t && t->isExclusiveTouch());
    if (!plain)
        return &recognizer == longPressRecognizer_.get();
    // Inside a scroll view the page takes no taps or long presses, and it takes a pinch only when
    // the scroll view has no zoom of its own to undo.
    if (auto* scrollView = nearestAncestorViewOfClass<platform::ScrollView>(t)) {
        return &recognizer == pinchRecognizer_.get() && !ts_canZoomOut(scrollView);
    }
    if (&recognizer == tapRecognizer_.get())
        return !selectedView_;
    if (&recognizer == longPressRecognizer_.get())
        return !(t && t->className() == QStringLiteral("TSMiniSocialButton"));
    return true;
}

bool TSGridView::shouldRecognizeSimultaneouslyWithGestureRecognizer(
    GestureRecognizer& recognizer, GestureRecognizer& other)
{
    // Lets the page's pinch run alongside recognizers that sit in a web view, which could
    // otherwise keep it from starting over web content.
    return &recognizer == pinchRecognizer_.get()
        && nearestAncestorViewOfClass<platform::WebView>(other.view()) != nullptr;
}

void TSGridView::handleTap(GestureRecognizer& recognizer)
{
    if (!shouldHandleGesture() || selectedView_ || recognizer.state() != GestureRecognizerState::Ended)
        return;
    const Point location = recognizer.locationInView(this);
    TSItemView* view = itemViewAtLocation(location);
    if (!view)
        return;
    if (view->canSelect()) {
        setSelectedView(sharedFrom(view));
        return;
    }
    // A status update that cannot open shows the social card of what was tapped instead, pointing
    // at a one-point anchor that moves with the update.
    if (TSGridItemViewIsKind(*view, TSGridItemViewKind::StatusUpdate)) {
        platform::View* subview = hitTest(location, nullptr);
        const auto item = TSGridItemViewHooks::of(*view).authoredItemToDisplayForTapOnSubview(
            subview, convertPointToView(location, view));
        const Rect rect = convertRectToView(Rect(location.x, location.y, 1, 1), view);
        auto anchor = std::make_shared<platform::View>(rect);
        anchor->setBackgroundColor(platform::Color::clear());
        // Four flexible margins with a fixed size keep the anchor one point large while its
        // position shifts with the item's size.
        anchor->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
            | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin
            | platform::AutoresizingFlexibleBottomMargin);
        if (socialPopoverAnchorView_)
            socialPopoverAnchorView_->removeFromSuperview();
        view->addSubview(anchor);
        socialPopoverAnchorView_ = anchor;
        showSocialPopoverFromRect(rect, anchor, item ? item : view->item());
        // No controller after the call means no popover came up, so the anchor would have nothing
        // to serve and is taken out at once.
        if (!socialPopoverController_) {
            anchor->removeFromSuperview();
            socialPopoverAnchorView_.reset();
        }
    }
}

void TSGridView::handleLongPress(GestureRecognizer& recognizer)
{
    if (animatingLayout_ || !shouldHandleGesture()) {
        cancel(recognizer);
        return;
    }
    // Acts on Began alone, so the actions appear once, while the finger is still down; later
    // states of the same press are ignored.
    if (selectedView_ || recognizer.state() != GestureRecognizerState::Began)
        return;
    const Point location = recognizer.locationInView(this);
    TSItemView* view = itemViewAtLocation(location);
    if (!view || !view->item())
        return;
    // Actions apply to the root item, not to the item the view shows. Section groups get none.
    const auto root = view->item()->rootItem();
    if (!root || !view->shouldRespondToLongPress() || std::dynamic_pointer_cast<TSSectionGroupItem>(root))
        return;
    if (auto d = delegate())
        d->gridViewShowActionsForItem(*this, root, location, *view);
}

void TSGridView::handlePinch(GestureRecognizer& recognizer)
{
    // The check applies only until a view is taken. After that every state must get through, or
    // pinchDidEnd() might not run and the view would stay held.
    if (!pinchingView_ && (animatingLayout_ || !shouldHandleGesture())) {
        cancel(recognizer);
        return;
    }
    auto& pinch = static_cast<platform::PinchGestureRecognizer&>(recognizer);
    const Point location = pinch.locationInView(this);
    const float scale = pinch.scale();
    switch (pinch.state()) {
    case GestureRecognizerState::Began:
        pinchDidBegin(pinch, location);
        break;
    case GestureRecognizerState::Changed:
        // When a finger lifts, the location jumps to the one that remains; skipping that change
        // keeps the view from jumping along.
        if (pinch.numberOfTouches() == 2)
            pinchDidChange(location, scale);
        break;
    case GestureRecognizerState::Ended:
    case GestureRecognizerState::Cancelled:
        pinchDidEnd(location, scale);
        break;
    default:
        break;
    }
}

void TSGridView::pinchDidBegin(GestureRecognizer& recognizer, Point location)
{
    TSItemView* view = itemViewAtLocation(location);
    if (!view || !view->canSelect())
        return;
    bool allOnView = true;
    for (std::uint32_t i = 0; i < recognizer.numberOfTouches(); ++i) {
        if (!view->bounds().contains(recognizer.locationOfTouch(i, view)))
            allOnView = false;
    }
    // Pinching the selected view may close it, so that view must agree to be deselected. Any other
    // view needs only canSelect(), checked above.
    const bool mayTake = view != selectedView_.get() || TSGridItemViewHooks::of(*view).canDeselect();
    if (allOnView && mayTake) {
        pinchingView_ = sharedFrom(view);
        // Later changes are computed from this starting location and frame, not from the previous
        // step, so rounding does not add up during the pinch.
        originalPinchLocation_ = location;
        originalPinchFrame_ = view->frame();
        view->willBeginPinching();
    }
    setNeedsLayoutAllItems(false);
}

void TSGridView::pinchDidChange(Point location, float scale)
{
    if (!pinchingView_)
        return;
    TSItemView& view = *pinchingView_;
    const Rect f0 = originalPinchFrame_;
    const Rect b = bounds();
    if (selectedView_) {
        // A selected view can only shrink: scales above 1 are cut to 1.
        const float s = std::min(scale, 1.0f);
        view.setTransform(platform::AffineTransform::makeScale(s, s));
    } else {
        const float f = (scale - 1) / kPinchGrowthDivisor;
        float width, height;
        if (f > 0) {
            // Each axis grows from the starting size towards the page's. With f = 0.5, a width of
            // 200 on a page 1000 wide becomes 200 + 400 = 600; f = 1 fills the page.
            width = f0.size.width + std::floor(f * (b.size.width - f0.size.width));
            height = f0.size.height + std::floor(f * (b.size.height - f0.size.height));
        } else {
            width = f0.size.width * (1 + f);
            height = f0.size.height * (1 + f);
        }
        const Rect unselected = unselectedFrameForView(view);
        // The unselected size is applied last, so it wins as the lower limit even where it exceeds
        // the page.
        width = std::max(std::min(width, b.size.width), unselected.size.width);
        height = std::max(std::min(height, b.size.height), unselected.size.height);
        view.setFrame(Rect(f0.origin.x, f0.origin.y, width, height));
    }

    // The centre moves as far as the fingers did: a middle of 300.5 and a pinch that went from 400
    // to 430 give 330.
    Point center(std::floor(f0.midX()) + location.x - originalPinchLocation_.x,
        std::floor(f0.midY()) + location.y - originalPinchLocation_.y);
    const Rect app = convertRectFromView(platform::Screen::mainScreen().applicationFrame(), nullptr);
    // Read after the resize above, because the limits for the centre depend on the new size.
    const Rect current = view.frame();
    const float hw = std::ceil(current.size.width / 2);
    const float hh = std::ceil(current.size.height / 2);
    // Keeps the view within the application frame. If it is wider than the frame, the outer max
    // wins and the left edge stays visible: frame 0 to 1000 and width 1200 give a centre of 600.
    center.x = std::max(std::min(center.x, app.maxX() - hw), app.origin.x + hw);
    center.y = std::max(std::min(center.y, app.maxY() - hh), app.origin.y + hh);
    view.setCenter(center);

    // The overlay follows the pinch. Closing at scale 0.6 leaves 60% of its full alpha; opening
    // reaches half at scale 2 and full at 3; pinching a grid item smaller shows none.
    float d = 0;
    if (selectedView_)
        d = std::min(scale, 1.0f);
    else if (scale > 1)
        d = std::min((scale - 1) / 2, 1.0f);
    grayOverlayView()->setAlpha(kGrayOverlayAlpha * d);
    setOnDeckView(nullptr);
}

void TSGridView::pinchDidEnd(Point, float scale)
{
    if (!pinchingView_)
        return;
    // The member is emptied before selection or layout runs, so neither sees a pinch in progress,
    // while the local pointer keeps the view alive.
    auto view = std::move(pinchingView_);
    pinchingView_.reset();
    view->didEndPinching();
    if (selectedView_ && scale < kPinchCloseScale) {
        setSelectedView(nullptr);
    } else if (!selectedView_ && scale > kPinchOpenScale) {
        setSelectedView(view);
    } else {
        // Between the thresholds the selection stays as it was, and an animated layout takes over
        // from wherever the fingers left the view.
        setNeedsLayoutAllItems(false);
        layoutAnimatedWithID(kCancelPinchAnimation);
    }
}
