/*
 * Carries a popover over the whole screen: a dimming control below, and above it a container that
 * holds the bubble. The factory makes the bubble, while the first layout pass makes the other two.
 * Taps outside the bubble, the accessibility escape and the bubble's own request all end in
 * dismissPopover, which leaves the decision to the delegate and removes nothing itself.
 */
#include "ui/TSPopoverView.h"

#include "foundation/DeviceUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "platform/base/Logger.h"
#include "platform/graphics/Transform3D.h"
#include "platform/layers/Layer.h"
#include "ui/TSAccessibleControl.h"

using platform::Rect;

namespace {
constexpr platform::ControlAction kPopoverHandleTap { "handleTap:" };
}

std::shared_ptr<TSPopoverView> TSPopoverView::popoverView()
{
    auto view = std::make_shared<TSPopoverView>(Rect());
    resizeToScreen(view.get());
    auto bubble = TSPopoverBubbleView::create(Rect());
    bubble->sizeToFit();
    view->popoverBubble_ = bubble;
    bubble->setDelegate(view.get());
    view->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    return view;
}

TSPopoverView::TSPopoverView(const Rect& frame)
    : View(frame)
{
    setBackgroundColor(platform::Color::clear());
    handle(kPopoverHandleTap, [this](platform::Control*) { dismissPopover(true); });
}

TSPopoverView::~TSPopoverView()
{
    // The bubble is shared and may outlive this view, so its link back is cut here.
    if (popoverBubble_)
        popoverBubble_->setDelegate(nullptr);
}

float TSPopoverView::topEdgeInset()
{
    return ts_systemVersionIs7_0OrGreater() ? -20 : 0;
}

void TSPopoverView::dismissPopover(bool animated)
{
    // The locked pointer keeps the delegate alive until the call below returns.
    auto delegate = delegate_.lock();
    if (!delegate) {
        TS_ASSERTION_FAILURE(QStringLiteral("Trying to dismiss popover with nil delegate: %1")
                                 .arg(ts_recursiveDescription(this)));
        return;
    }
    (void)animated;
    delegate->popoverViewDismissPopover(*this, true);
}

bool TSPopoverView::accessibilityPerformEscape()
{
    dismissPopover(true);
    return true;
}

void TSPopoverView::layoutSubviews()
{
    View::layoutSubviews();
    const Rect b = bounds();
    // Built once; later passes skip this and the autoresizing mask follows size changes. An inset
    // of -20 on a 320 x 480 view at the origin gives y = -20 and height 500, so the bottom edge
    // stays at 480.
    if (!overlayView_) {
        const float inset = topEdgeInset();
        overlayView_ = std::make_shared<TSAccessibleControl>(
            Rect(b.origin.x, b.origin.y + inset, b.size.width, b.size.height - inset));
        overlayView_->setAccessibilityLabel(TSStringManager::defaultManager()->locStringForKey(
            QStringLiteral("ACCESSIBILITY_DISMISS_POPOVER")));
        overlayView_->setBackgroundColor(
            overlayColor_ ? *overlayColor_ : TSColorPalette::popoverGrayOverlayColor());
        overlayView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        overlayView_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kPopoverHandleTap,
            platform::ControlEventTouchUpInside);
        addSubview(overlayView_);
    }
    if (!transformView_) {
        transformView_ = std::make_shared<platform::View>(b);
        transformView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        platform::Transform3D perspective = platform::Transform3D::identity();
        // Puts the eye 1800 points away for sublayers: a part of the bubble turned 180 points
        // towards the viewer is drawn 1800 / 1620, about 1.11 times, larger. A flat bubble looks
        // unchanged.
        perspective.m34 = -1.0f / 1800;
        transformView_->layer()->setSublayerTransform(perspective);
        addSubview(transformView_);
    }
    if (popoverBubble_) {
        // A bubble already anywhere below this view keeps its parent.
        if (!popoverBubble_->isDescendantOfView(this))
            transformView_->addSubview(popoverBubble_);
        popoverBubble_->setNeedsDisplay();
        popoverBubble_->setNeedsLayout();
    }
}

platform::View* TSPopoverView::hitTest(platform::Point point, const platform::Event* event)
{
    platform::View* hit = View::hitTest(point, event);
    // The container covers the dimming control and would swallow taps beside the bubble, so they
    // are passed on to that control; hits within the bubble stay as found.
    if (hit && hit == transformView_.get())
        return overlayView_.get();
    return hit;
}

void TSPopoverView::popoverBubbleViewDismissPopover(TSPopoverBubbleView&, bool animated)
{
    dismissPopover(animated);
}
