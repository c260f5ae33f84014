#include "foundation/ScrollViewUtility.h"

#include "platform/ui/ScrollView.h"

platform::Rect ts_visibleFrame(const platform::ScrollView* scrollView)
{
    return scrollView ? scrollView->bounds() : platform::Rect();
}

bool ts_canScrollInDirection(const platform::ScrollView* scrollView, std::int32_t direction)
{
    if (!scrollView || !scrollView->isScrollEnabled())
        return false;
    const platform::Rect visible = ts_visibleFrame(scrollView);
    const platform::Size content = scrollView->contentSize();
    switch (direction) {
    case TSScrollDirectionUp:
        return visible.minY() > 0;
    case TSScrollDirectionDown:
        return visible.maxY() < content.height;
    case TSScrollDirectionLeft:
        return visible.minX() > 0;
    case TSScrollDirectionRight:
        return visible.maxX() < content.width;
    default:
        return true;
    }
}

bool ts_canZoom(const platform::ScrollView* scrollView)
{
    return scrollView
        && (scrollView->zoomScale() > scrollView->minimumZoomScale()
            || scrollView->zoomScale() < scrollView->maximumZoomScale());
}

bool ts_canZoomOut(const platform::ScrollView* scrollView)
{
    return scrollView && scrollView->zoomScale() > scrollView->minimumZoomScale();
}
