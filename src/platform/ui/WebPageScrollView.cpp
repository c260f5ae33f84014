/*
 * Keeps a scroll view and a web page in step without echo. Moves made here go out through the move
 * handler, while followPage brings the page's own moves in with a flag raised that silences the
 * handler. Offsets are held to the page's real extent, and touches bypass the scroll view's own
 * handling.
 */
#include "platform/ui/WebPageScrollView.h"

#include "platform/ui/EventResponder.h"

#include <algorithm>

namespace platform {

std::shared_ptr<WebPageScrollView> WebPageScrollView::create(const Rect& frame)
{
    return std::make_shared<WebPageScrollView>(frame);
}

WebPageScrollView::WebPageScrollView(const Rect& frame)
    : ScrollView(frame)
{
    // The page cannot be pulled past its ends: the scroll view stays where the page can be.
    setBounces(false);
}

void WebPageScrollView::followPage(Point offset)
{
    if (isMovedByPerson())
        return;
    // contentOffsetDidChange reads this flag; without it the page would be sent back the offset it
    // just reported.
    following_ = true;
    setContentOffset(offset);
    following_ = false;
}

Point WebPageScrollView::maximumContentOffset() const
{
    const Size size = bounds().size;
    // A page of 800 × 3000 in an 800 × 600 view gives (0, 2400); a page smaller than the view
    // gives zero, not a negative offset.
    return Point(
        std::max(contentSize().width - size.width, 0.0f), std::max(contentSize().height - size.height, 0.0f));
}

void WebPageScrollView::contentOffsetDidChange()
{
    if (!following_ && moveHandler_)
        moveHandler_(contentOffset());
}

bool WebPageScrollView::accessibilityScroll(std::int32_t direction)
{
    float step = 0;
    switch (AccessibilityScrollDirection(direction)) {
    case AccessibilityScrollDirection::Next:
    case AccessibilityScrollDirection::Up:
        step = bounds().size.height * kPageStep;
        break;
    case AccessibilityScrollDirection::Previous:
    case AccessibilityScrollDirection::Down:
        step = -bounds().size.height * kPageStep;
        break;
    default:
        return false;
    }
    if (!isScrollEnabled())
        return false;
    const Point from = contentOffset();
    const float low = minimumContentOffset().y;
    const float high = maximumContentOffset().y;
    // With a height of 600 the step is 540, so from 2000 the target 2540 is cut to 2400. From 2400
    // nothing changes and the answer is false.
    const Point to(from.x, std::clamp(from.y + step, low, std::max(low, high)));
    if (to == from)
        return false;
    setContentOffset(to, false);
    return true;
}

// A scroll view keeps the touches it gets; the page's go on to its web view.
void WebPageScrollView::touchesBegan(const TouchSet& touches, const Event& event)
{
    // Names EventResponder explicitly to skip ScrollView's override.
    EventResponder::touchesBegan(touches, event);
}

void WebPageScrollView::touchesMoved(const TouchSet& touches, const Event& event)
{
    EventResponder::touchesMoved(touches, event);
}

void WebPageScrollView::touchesEnded(const TouchSet& touches, const Event& event)
{
    EventResponder::touchesEnded(touches, event);
}

void WebPageScrollView::touchesCancelled(const TouchSet& touches, const Event& event)
{
    EventResponder::touchesCancelled(touches, event);
}

} // namespace platform
