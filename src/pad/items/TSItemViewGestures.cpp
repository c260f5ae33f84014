// TSItemView: the taps, pans and closing taps of the open detail.

#include "foundation/ScrollViewUtility.h"
#include "foundation/Trampolines.h"
#include "layout/text/TSLabel.h"
#include "pad/items/TSItemView.h"
#include "pad/items/TSItemViewDelegate.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <cmath>

namespace {

// Past this sideways, a pan belongs to the page flip, not to the web view's focus.
constexpr float kSidewaysCancelDistance = 30;

// Either pointer may be null, since a hit test can find nothing and a web view or overlay may not
// exist. That counts as not inside, so callers pass both without checking.
bool isInside(const platform::View* view, const platform::View* ancestor)
{
    return view && ancestor && view->isDescendantOfView(ancestor);
}

// The walk starts at the view itself, so a touch directly on a T counts as well as one on
// something nested in it. A null view, or a chain without a T, gives nullptr.
template <typename T> const T* nearestAncestor(const platform::View* view)
{
    for (auto* v = view; v; v = v->superview())
        if (const auto* hit = dynamic_cast<const T*>(v))
            return hit;
    return nullptr;
}

// A text field or text view in the view that is being edited.
bool hasEditingTextInside(const platform::View& view)
{
    // The first responder need not be a view, so the cast can give null, which counts as no
    // editing here.
    const auto* responder
        = dynamic_cast<const platform::View*>(platform::EventResponder::currentFirstResponder());
    return responder && responder->isDescendantOfView(&view)
        && (dynamic_cast<const platform::TextField*>(responder)
            || dynamic_cast<const platform::TextView*>(responder));
}

} // namespace

// Recognizers are built the first time gestures are allowed and then kept; later calls only switch
// them on or off. Nothing here watches shouldEnableGestures(), so this must run again when its
// answer changes.
void TSItemView::updateGestureRecognizers()
{
    const bool enable = shouldEnableGestures();
    if (enable) {
        const auto self = sharedFrom(this);
        const auto make = [&](auto& slot, const platform::GestureAction& action, auto configure) {
            // A filled slot is left alone, so repeated calls don't add a second recognizer that
            // would run the same action twice.
            if (slot)
                return;
            slot = std::make_shared<std::remove_reference_t<decltype(*slot)>>();
            configure(*slot);
            slot->addTarget(self, action);
            slot->setDelegate(self);
            addGestureRecognizer(slot);
        };
        make(tapRecognizer_, kTSItemViewHandleTap, [](platform::TapGestureRecognizer&) {});
        make(panRecognizer_, kTSItemViewHandlePan, [](platform::PanGestureRecognizer&) {});
        make(twoFingerTapRecognizer_, kTSItemViewHandleTwoFingerOrDoubleTap,
            [](platform::TapGestureRecognizer& r) { r.setNumberOfTouchesRequired(2); });
        make(doubleTapRecognizer_, kTSItemViewHandleTwoFingerOrDoubleTap,
            [](platform::TapGestureRecognizer& r) { r.setNumberOfTapsRequired(2); });
    }
    // The slots stay empty until a call that enables gestures, hence the null check.
    for (platform::GestureRecognizer* r :
        std::initializer_list<platform::GestureRecognizer*> { tapRecognizer_.get(), panRecognizer_.get(),
            twoFingerTapRecognizer_.get(), doubleTapRecognizer_.get() })
        if (r)
            r->setEnabled(enable);
}

bool TSItemView::shouldReceiveTouch(platform::GestureRecognizer& recognizer, const platform::Touch& touch)
{
    return itemViewGestureRecognizerShouldReceiveTouch(recognizer, touch);
}

// The checks that refuse a touch whatever the recognizer come first; after them each of the four
// recognizers is told apart by its address and gets its own rule.
bool TSItemView::itemViewGestureRecognizerShouldReceiveTouch(
    platform::GestureRecognizer& recognizer, const platform::Touch& touch)
{
    if (animatingLayout_ || platform::Application::shared().isIgnoringInteractionEvents())
        return false;
    const auto touched = touch.view();
    platform::View* v = touched.get();
    if (v
        && (dynamic_cast<platform::Control*>(v) || dynamic_cast<platform::TextView*>(v)
            || v->isExclusiveTouch()))
        return false;
    // The check above looks only at the touched view; this one also refuses touches on views
    // nested inside a text view.
    if (nearestAncestor<platform::TextView>(v))
        return false;
    const platform::Point p = touch.locationInView(this);
    if (&recognizer == panRecognizer_.get()) {
        if (webViewFocusPanGestureRect().contains(p) && !isShowingMagazine())
            return true;
        return socialCardView_ && socialCardView_->frame().contains(p);
    }
    if (&recognizer == tapRecognizer_.get()) {
        // Over the web view the tap is taken only when it may focus that view; anywhere else that
        // passed the checks above it is taken at once.
        if (isInside(v, embeddedWebView()))
            return shouldFocusWebViewForTap() && !isShowingMagazine();
        return true;
    }
    if (&recognizer == twoFingerTapRecognizer_.get())
        return true;
    if (&recognizer == doubleTapRecognizer_.get()) {
        // A double tap on a zoomable scroller zooms it.
        const auto* scroller = nearestAncestor<platform::ScrollView>(v);
        return !(scroller && ts_canZoom(scroller));
    }
    return true;
}

bool TSItemView::shouldRecognizeSimultaneouslyWithGestureRecognizer(
    platform::GestureRecognizer& mine, platform::GestureRecognizer& other)
{
    if (dynamic_cast<TSLabel*>(other.view()))
        return false;
    // Tap and pan exclude each other only while the web view is unfocused and no magazine is
    // showing. Once the web view is focused, the second test already allows the pair.
    if (&mine == tapRecognizer_.get())
        return isShowingMagazine() || isWebViewFocused() || &other != panRecognizer_.get();
    // A pinch also begins with two fingers, so the two-finger tap, which can close the item, must
    // not run beside it.
    if (&mine == twoFingerTapRecognizer_.get())
        return !dynamic_cast<platform::PinchGestureRecognizer*>(&other);
    // If the single tap could run beside the double tap, handleTap would act on the same touches
    // as the closing action.
    if (&mine == doubleTapRecognizer_.get())
        return !(&other == tapRecognizer_.get() || dynamic_cast<platform::PanGestureRecognizer*>(&other)
            || dynamic_cast<platform::SwipeGestureRecognizer*>(&other));
    return true;
}

void TSItemView::handleTap(platform::GestureRecognizer& recognizer)
{
    if (animatingLayout_ || !isUserInteractionEnabled())
        return;
    const platform::Point location = recognizer.locationInView(this);
    platform::View* hit = hitTest(location, nullptr);
    if (recognizer.state() == platform::GestureRecognizerState::Ended)
        handleTapOnSubview(hit, location);
}

std::shared_ptr<TSItem> TSItemView::authoredItemToDisplayForTapOnSubview(
    platform::View* subview, platform::Point location)
{
    return socialCardView_ ? socialCardView_->authoredItemToDisplayForTapOnSubview(subview, location)
                           : nullptr;
}

// The order of the tests decides what a tap means: authored item, cover item, unfocused web view,
// fullscreen view, then text editing. The first match ends the search and returns true; false
// means the tap had no use here.
bool TSItemView::handleTapOnSubview(platform::View* subview, platform::Point location)
{
    // Holds a reference to this view for the whole call, as the delegate may let go of it while
    // handling the tap.
    const auto self = sharedFrom(this);
    const auto authored = authoredItemToDisplayForTapOnSubview(subview, location);
    const auto cover = coverItemToSelectForTapOnSubview(subview);
    if (authored) {
        // A tap in the social card goes to the delegate with an anchor view for the popover.
        // Without an owner or an anchor nothing opens, yet the tap still counts as handled.
        if (socialCardView_ && isInside(subview, socialCardView_.get())) {
            platform::View* anchor = socialCardView_->socialPopoverFromViewForTappedView(subview, location);
            if (const auto owner = delegate(); owner && anchor)
                owner->didTapSocialAttributionView(*this, *anchor, authored);
        } else if (platform::UserDefaults::standard()->boolForKey(
                       QStringLiteral("DebugPadAuthorAvatarSkipsPopover"))) {
            ts_onResponderChain(this, kTSShowSectionForAuthorOfItem, authored);
        } else {
            showAuthorPopoverForTappedView(subview, authored);
        }
        return true;
    }
    if (cover) {
        if (const auto owner = delegate())
            owner->selectedCoverItem(*this, cover);
        return true;
    }
    if (!isWebViewFocused() && isInside(subview, embeddedWebView())) {
        setWebViewFocused(true, kWebViewFocusAnimationDuration);
        return true;
    }
    if (fullscreenView_ && isInside(subview, fullscreenView_.get())) {
        exitFullscreen();
        return true;
    }
    if (hasEditingTextInside(*this)) {
        endEditing(true);
        return true;
    }
    return false;
}

void TSItemView::handlePan(platform::GestureRecognizer& recognizer)
{
    if (animatingLayout_ || !isUserInteractionEnabled() || fullscreenView_)
        return;
    auto& pan = static_cast<platform::PanGestureRecognizer&>(recognizer);
    const platform::Point t = pan.translationInView(this);
    const platform::Point p = pan.locationInView(this);
    // Location less translation gives the point where the finger went down: at (420, 300) after
    // moving (5, -40), the start is (415, 340). The focus area is tested against this point, so a
    // pan that merely wanders into it does nothing.
    const platform::Point start { p.x - t.x, p.y - t.y };
    // A pan that goes sideways is the page flip's: give it up, and do nothing more with it. Going on
    // with the focus steps for this event would focus or unfocus the web view under a flip.
    if (std::fabs(t.x) > kSidewaysCancelDistance) {
        if (pan.isEnabled()) {
            // Switching a recognizer off cancels the gesture it is tracking, and switching it on
            // again readies it for the next one. The isEnabled() check keeps a recognizer that was
            // turned off elsewhere from being turned on here.
            pan.setEnabled(false);
            pan.setEnabled(true);
        }
        return;
    }
    const auto state = pan.state();
    if (!webViewFocusPanGestureRect().contains(start)
        || (state != platform::GestureRecognizerState::Began
            && state != platform::GestureRecognizerState::Changed))
        return;
    platform::View* web = embeddedWebView();
    const float threshold = web && web->frame().contains(start) ? 10.0f : 30.0f;
    const float speed = std::fabs(pan.velocityInView(this).y);
    // The animation takes about as long as the finger would need to cover the web view's distance
    // from the top, held between 0.3 and 0.8 seconds. With the web view at y 400 and a speed of
    // 1000, that is 0.4; a finger at rest gives 0.8.
    const double duration = std::clamp(speed > 0 ? (web ? web->frame().origin.y : 0) / speed : 0.8, 0.3, 0.8);
    updateWebViewShadows();
    if (isWebViewFocused()) {
        // While the page can still scroll up, a downward pan belongs to its scrolling; focus is
        // given up only once the page is at its top.
        if (t.y > threshold && !webViewCanScrollUp())
            setWebViewFocused(false, duration);
    } else if (t.y < -threshold) {
        TS_LOG_VERBOSE(platform::format(
            "Focusing web view, translation=%@", QStringLiteral("{%1, %2}").arg(t.x).arg(t.y)));
        if (web)
            setWebViewFocused(true, duration);
        else
            showFullscreenWebView();
    }
}

void TSItemView::handleTwoFingerOrDoubleTap(platform::GestureRecognizer& recognizer)
{
    if (recognizer.state() != platform::GestureRecognizerState::Ended)
        return;
    const platform::Point location = recognizer.locationInView(this);
    platform::View* hit = hitTest(location, nullptr);
    // Editing is tested first, so with a text field active this gesture only ends the editing, and
    // it takes another one to leave fullscreen or close the item.
    if (hasEditingTextInside(*this)) {
        endEditing(true);
    } else if (fullscreenView_ && isInside(hit, fullscreenView_.get())) {
        exitFullscreen();
    } else if (isInside(hit, this) && canDeselect()) {
        const auto self = sharedFrom(this);
        if (const auto owner = delegate())
            owner->itemViewDidPressClose(*this);
    }
}

// Gives an empty rectangle when there is no web view or it sits outside this view's tree, so no
// point counts as lying in the focus area.
platform::Rect TSItemView::webViewFocusPanGestureRect() const
{
    platform::View* web = embeddedWebView();
    return web && web->isDescendantOfView(this) ? web->frame() : platform::Rect();
}
