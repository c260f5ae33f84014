#pragma once

#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

#include <memory>

namespace platform {

class DisplayLink;
class GestureRecognizer;
class PanGestureRecognizer;
class PinchGestureRecognizer;
class Timer;

// A view whose bounds origin (the content offset) moves over a larger content. A drag moves the
// content with the finger (past the edges at half the finger's pace when it bounces); letting go
// with speed decelerates frame by frame on the display link (the media clock), the velocity decaying
// by decelerationRate per millisecond, and content that went past an edge springs back. With paging
// the content settles on a multiple of the bounds size: a flick goes one page on, a slow drag
// settles on the nearest page.
//
// The scroll view's own pan recognizer drives dragging through dragBegan/dragChanged/dragEnded
// (which a test may also call); it sees every touch on the scroll view and its content, so a drag
// that starts on a button still scrolls (the button's touch is cancelled once the pan begins), and
// a finger landing on moving content stops it. Zooming scales the delegate's zooming view between
// the minimum and maximum zoom scale; the scroll view's pinch recognizer, present while the maximum
// is above the minimum, drives it through zoomBegan/zoomChanged/zoomEnded. The two recognizers do
// not run together: whichever begins first has the fingers.
class ScrollView : public View {
public:
    static std::shared_ptr<ScrollView> create(const Rect& frame = Rect());
    explicit ScrollView(const Rect& frame = Rect());
    ~ScrollView() override;

    static constexpr float kDecelerationRateNormal = 0.998f;
    static constexpr float kDecelerationRateFast = 0.99f;
    static constexpr double kScrollAnimationDuration = 0.3;
    static constexpr double kPagingAnimationDuration = 0.3;
    // A flick faster than this (points per second) turns the page.
    static constexpr float kPagingVelocity = 250;
    // Below this speed (points per second) deceleration stops.
    static constexpr float kStopVelocity = 10;

    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset);
    // Animated: eases to the offset over kScrollAnimationDuration, reporting did-scroll each frame
    // and did-end-scrolling-animation at the end.
    virtual void setContentOffset(Point offset, bool animated);
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& insets);
    // The offsets the content rests within.
    virtual Point minimumContentOffset() const;
    virtual Point maximumContentOffset() const;

    bool isScrollEnabled() const { return scrollEnabled_; }
    // Also enables or disables the pan recognizer.
    void setScrollEnabled(bool on);
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool on) { pagingEnabled_ = on; }
    bool bounces() const { return bounces_; }
    void setBounces(bool on) { bounces_ = on; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool on) { alwaysBounceVertical_ = on; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool on) { alwaysBounceHorizontal_ = on; }
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float rate) { decelerationRate_ = rate; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool on) { scrollsToTop_ = on; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool on) { showsHorizontalIndicator_ = on; }
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool on) { showsVerticalIndicator_ = on; }
    // Shows the scroll indicators (those the view shows at all) for kScrollIndicatorFlashDuration on
    // the run loop's timers, to hint that there is more to scroll; a new flash starts the time again.
    static constexpr double kScrollIndicatorFlashDuration = 0.5;
    void flashScrollIndicators();
    bool isHorizontalScrollIndicatorVisible() const { return flashing_ && showsHorizontalIndicator_; }
    bool isVerticalScrollIndicatorVisible() const { return flashing_ && showsVerticalIndicator_; }

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<ScrollViewDelegate>& delegate) { delegate_ = delegate; }

    // The recognizers, for other recognizers to refer to (to run alongside them, to wait for them).
    // The scroll view is their target; they stay attached to it. The pinch is null while zooming
    // is not possible.
    std::shared_ptr<PanGestureRecognizer> panGestureRecognizer() const;
    std::shared_ptr<PinchGestureRecognizer> pinchGestureRecognizer() const { return pinch_; }

    // Whether a finger is on the scroll view or its content (dragging or not yet).
    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }

    // Driving a drag: translation of the finger since dragBegan, velocity of the finger (points per
    // second) when it lifts.
    void dragBegan();
    void dragChanged(Point translation);
    void dragEnded(Point velocity);

    // Zooming.
    float zoomScale() const { return zoomScale_; }
    void setZoomScale(float scale, bool animated = false);
    float minimumZoomScale() const { return minimumZoomScale_; }
    void setMinimumZoomScale(float scale);
    float maximumZoomScale() const { return maximumZoomScale_; }
    void setMaximumZoomScale(float scale);
    bool bouncesZoom() const { return bouncesZoom_; }
    void setBouncesZoom(bool on) { bouncesZoom_ = on; }
    bool isZooming() const { return zooming_; }
    bool isZoomBouncing() const { return zoomBouncing_; }
    // The zooming view the delegate names, or null.
    std::shared_ptr<View> zoomingView();
    void zoomBegan();
    // scale relative to the zoom scale at zoomBegan, about a point in this view's coordinates.
    void zoomChanged(float scale, Point center);
    void zoomEnded();

    // Scrolls to the top when the delegate agrees; answers whether it did.
    bool scrollToTop(bool animated);

    // Touches that reach the scroll view end here; its recognizers do the work.
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void willMoveToWindow(Window* newWindow) override;
    // The pinch begins only when the delegate names a view to zoom.
    bool gestureRecognizerShouldBegin(GestureRecognizerBase& recognizer) override;

protected:
    // Every change of the content offset, whatever made it, before the delegate hears of it.
    virtual void contentOffsetDidChange() { }

private:
    class Pan;

    enum class Motion { None, Decelerating, Paging, Animating, Zooming };
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    Point clampedOffset(Point offset) const;
    void startMotion(Motion motion);
    void stopMotion();
    void frame(double timestamp);
    void decelerationStep(double dt);
    void animateTo(Point target, double duration, Motion motion);
    void finishMotion();
    void applyZoom(float scale, Point anchorInContent, Point anchorInView);
    // The pan's touches: a finger landing catches moving content; the last one lifting ends tracking.
    void fingersDown();
    void fingersUp();
    void handlePan(GestureRecognizer& recognizer);
    void handlePinch(GestureRecognizer& recognizer);
    // Makes or drops the pinch as zooming becomes possible or not.
    void updatePinch();
    // Makes the scroll view its recognizers' target, once it is shared (never in a constructor).
    void connectRecognizers();

    Size contentSize_;
    EdgeInsets contentInset_;
    bool scrollEnabled_ = true;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    float decelerationRate_ = kDecelerationRateNormal;
    bool scrollsToTop_ = true;
    bool showsHorizontalIndicator_ = true;
    bool showsVerticalIndicator_ = true;
    bool flashing_ = false;
    std::unique_ptr<Timer> flashTimer_;
    std::weak_ptr<ScrollViewDelegate> delegate_;

    bool tracking_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    Point dragStartOffset_;
    std::shared_ptr<Pan> pan_;
    std::shared_ptr<PinchGestureRecognizer> pinch_;

    Motion motion_ = Motion::None;
    std::shared_ptr<DisplayLink> link_;
    double lastFrameTime_ = 0;
    Point velocity_; // of the content offset, points per second
    Point animationFrom_;
    Point animationTo_;
    double animationStart_ = 0;
    double animationDuration_ = 0;

    float zoomScale_ = 1;
    float minimumZoomScale_ = 1;
    float maximumZoomScale_ = 1;
    bool bouncesZoom_ = true;
    bool zooming_ = false;
    bool zoomBouncing_ = false;
    float zoomStartScale_ = 1;
    float zoomBounceFrom_ = 1;
    float zoomBounceTo_ = 1;
    Point zoomAnchorContent_;
    Point zoomAnchorView_;
};

} // namespace platform
