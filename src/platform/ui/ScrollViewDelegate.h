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
    virtual void scrollViewDidScroll(ScrollView& /*scrollView*/) { }
    virtual void scrollViewWillBeginDragging(ScrollView& /*scrollView*/) { }
    // velocity in points per second of the content offset; targetOffset may be changed.
    virtual void scrollViewWillEndDragging(
        ScrollView& /*scrollView*/, Point /*velocity*/, Point* /*targetOffset*/)
    {
    }
    virtual void scrollViewDidEndDragging(ScrollView& /*scrollView*/, bool /*willDecelerate*/) { }
    virtual void scrollViewWillBeginDecelerating(ScrollView& /*scrollView*/) { }
    virtual void scrollViewDidEndDecelerating(ScrollView& /*scrollView*/) { }
    virtual void scrollViewDidEndScrollingAnimation(ScrollView& /*scrollView*/) { }
    // The view that zooming scales; none (no zooming) by default.
    virtual std::shared_ptr<View> viewForZoomingInScrollView(ScrollView& /*scrollView*/) { return nullptr; }
    virtual void scrollViewWillBeginZooming(ScrollView& /*scrollView*/, View* /*view*/) { }
    virtual void scrollViewDidZoom(ScrollView& /*scrollView*/) { }
    virtual void scrollViewDidEndZooming(ScrollView& /*scrollView*/, View* /*view*/, float /*scale*/) { }
    virtual bool scrollViewShouldScrollToTop(ScrollView& /*scrollView*/) { return true; }
    virtual void scrollViewDidScrollToTop(ScrollView& /*scrollView*/) { }
};

} // namespace platform
