/*
 * Extends hit testing past the bounds and reports size changes to subclasses. A touch goes to the
 * platform's own test first; the outsets count only for points that test leaves unclaimed. Both
 * geometry setters compare the size before and after the base call, and they share one debug
 * overlay that traces adjustedRect().
 */
#include "ui/TSView.h"

#include "foundation/TSPreferences.h"
#include "platform/base/ThreadCheck.h"

using platform::Point;
using platform::Rect;

bool TSViewCanClaimTouches(const platform::View& view)
{
    return view.isUserInteractionEnabled() && !view.isHidden() && view.alpha() > 0.01f;
}

TSView::TSView(const Rect& frame)
    : View(frame)
{
}

TSView::~TSView() = default;

void TSView::setHitOutsets(const platform::EdgeInsets& outsets)
{
    TS_ASSERT_MAIN_THREAD();
    hitOutsets_ = outsets;
    layoutDebugHitViewIfNecessary();
}

Rect TSView::adjustedRect() const
{
    const Rect b = bounds();
    // Bounds of 100 by 40 at (0, 0) with 10 left and right and 5 top and bottom give (-10, -5),
    // 120 by 50.
    return Rect(b.origin.x - hitOutsets_.left, b.origin.y - hitOutsets_.top,
        b.size.width + hitOutsets_.left + hitOutsets_.right,
        b.size.height + hitOutsets_.top + hitOutsets_.bottom);
}

platform::View* TSView::hitTest(Point point, const platform::Event* event)
{
    if (auto* hit = View::hitTest(point, event))
        return hit;
    // A null from the base test does not say why. Without this check a hidden or disabled view
    // would still take touches through the outset paths below.
    if (!TSViewCanClaimTouches(*this))
        return nullptr;
    if (allowSubviewHitOutsetsOutsideBounds_) {
        // Back to front, as the subviews array lists them.
        const auto subviews = this->subviews();
        for (const auto& subview : subviews) {
            if (auto* hit = subview->hitTest(convertPointToView(point, subview.get()), event))
                return hit;
        }
    }
    if (hitOutsets_ != platform::EdgeInsets::zero() && adjustedRect().contains(point))
        return this;
    return nullptr;
}

void TSView::setFrame(const Rect& frame)
{
    const Rect old = this->frame();
    View::setFrame(frame);
    // Read back instead of using the argument, so the comparison sees what the view really holds.
    const Rect now = this->frame();
    if (now.size.width != old.size.width || now.size.height != old.size.height)
        sizeDidChange();
    layoutDebugHitViewIfNecessary();
}

void TSView::setBounds(const Rect& bounds)
{
    const Rect old = this->bounds();
    View::setBounds(bounds);
    const Rect now = this->bounds();
    if (now.size.width != old.size.width || now.size.height != old.size.height)
        sizeDidChange();
    layoutDebugHitViewIfNecessary();
}

void TSView::layoutDebugHitViewIfNecessary()
{
    const bool show = TSPreferences::sharedInstance()->shouldShowHitInsets();
    if (show) {
        if (!debugHitView_) {
            debugHitView_ = std::make_shared<platform::View>(Rect());
            debugHitView_->setBackgroundColor(platform::Color::rgb(0, 0, 1, 0.2f));
            // The overlay lies in front over the whole touch area, so it must not take the touches
            // it illustrates.
            debugHitView_->setUserInteractionEnabled(false);
            addSubview(debugHitView_);
        }
        bringSubviewToFront(debugHitView_.get());
        debugHitView_->setFrame(adjustedRect());
    }
    // Once made, the overlay is kept and only hidden; while the setting has never been on, none
    // exists.
    if (debugHitView_)
        debugHitView_->setHidden(!show);
}
