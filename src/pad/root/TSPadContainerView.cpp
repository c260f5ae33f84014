/*
 * Widens the area in which the page container accepts touches, and turns accessibility scrolls
 * into page actions sent up the responder chain from the container.
 */
#include "TSPadContainerView.h"

#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "platform/base/Responder.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

std::shared_ptr<TSPadContainerView> TSPadContainerView::create(const platform::Rect& frame)
{
    return std::make_shared<TSPadContainerView>(frame);
}

bool TSPadContainerView::pointInside(platform::Point point, const platform::Event* event) const
{
    if (View::pointInside(point, event))
        return true;
    platform::AffineTransform turn;
    if (platform::Window* w = window()) {
        if (auto root = w->rootView())
            turn = root->transform();
    }
    // Only the height of the turned rectangle is used. A 768 × 1024 screen under a quarter turn is
    // 768 high, so a container 748 high gets a band of 20 above its top edge, from y = -20 for
    // bounds starting at 0.
    const platform::Rect screen = turn.apply(platform::Screen::mainScreen().bounds());
    const platform::Rect b = bounds();
    const float extra = screen.size.height - b.size.height;
    if (extra <= 0)
        return false;
    const platform::Rect reach(b.origin.x, b.origin.y - extra, b.size.width, b.size.height + extra);
    return point.x >= reach.origin.x && point.x < reach.origin.x + reach.size.width
        && point.y >= reach.origin.y && point.y < reach.origin.y + reach.size.height;
}

bool TSPadContainerView::accessibilityScroll(std::int32_t direction)
{
    // Scrolling right goes back a page and left goes forward; other directions are reported as not
    // handled.
    if (direction == ScrollDirectionRight) {
        ts_onResponderChain(this, kTSShowPreviousPage);
        return true;
    }
    if (direction == ScrollDirectionLeft) {
        ts_onResponderChain(this, kTSShowNextPage);
        return true;
    }
    return false;
}
