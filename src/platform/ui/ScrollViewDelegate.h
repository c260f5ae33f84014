#pragma once

#include "platform/graphics/Geometry.h"

#include <memory>

namespace platform {

class ScrollView;
class View;

// What a scroll view tells its delegate; every method does nothing by default.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewWillBeginDragging(ScrollView& scrollView) { (void)scrollView; }
    // velocity in points per second of the content offset; targetOffset may be changed.
    virtual void scrollViewWillEndDragging(ScrollView& scrollView, Point velocity, Point* targetOffset)
    {
        (void)scrollView;
        (void)velocity;
        (void)targetOffset;
    }
    virtual void scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate)
    {
        (void)scrollView;
        (void)willDecelerate;
    }
    virtual void scrollViewWillBeginDecelerating(ScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndDecelerating(ScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) { (void)scrollView; }
    // The view that zooming scales; none (no zooming) by default.
    virtual std::shared_ptr<View> viewForZoomingInScrollView(ScrollView& scrollView)
    {
        (void)scrollView;
        return nullptr;
    }
    virtual void scrollViewWillBeginZooming(ScrollView& scrollView, View* view)
    {
        (void)scrollView;
        (void)view;
    }
    virtual void scrollViewDidZoom(ScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndZooming(ScrollView& scrollView, View* view, float scale)
    {
        (void)scrollView;
        (void)view;
        (void)scale;
    }
    virtual bool scrollViewShouldScrollToTop(ScrollView& scrollView)
    {
        (void)scrollView;
        return true;
    }
    virtual void scrollViewDidScrollToTop(ScrollView& scrollView) { (void)scrollView; }
};

} // namespace platform
