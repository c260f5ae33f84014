/*
 * Scrolls by moving the origin of the view's own bounds: dragging, deceleration, paging, animated
 * scrolls and zooming all go through setContentOffset, which tells the delegate. The pan and pinch
 * actions drive a began, changed and ended phase, and the end of a phase may hand over to a motion
 * that a display link advances frame by frame until finishMotion reports it. One motion at a time
 * is held in motion_, and the timed kinds share the same start and duration fields. Several paths
 * hold a strong reference to the view while they call the delegate.
 */
#include "platform/ui/ScrollView.h"

#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/Timer.h"
#include "platform/layers/DisplayLink.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The spring that pulls content back from past an edge: critically damped, settling in about
// half a second.
constexpr float kSpringStiffness = 144;
// For a unit mass, critical damping is twice the square root of the stiffness: 2 × 12 = 24.
constexpr float kSpringDamping = 24;

// Starts fast and slows to rest: t = 0.5 gives 1 - 0.5³ = 0.875.
float easeOut(double t)
{
    return float(1 - std::pow(1 - std::clamp(t, 0.0, 1.0), 3));
}
// Slow at both ends and symmetric: t = 0.25 gives 4 × 0.25³ = 0.0625 and t = 0.75 gives 0.9375.
float easeInOut(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return float(t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2);
}
Point lerp(Point a, Point b, float f)
{
    return Point(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f);
}

constexpr GestureAction kHandlePan { "handlePan:" };
constexpr GestureAction kHandlePinch { "handlePinch:" };

} // namespace

// The scroll view's pan: besides panning it tells the scroll view when fingers land and when the
// last one is gone, which a pan's actions do not (they start only once it begins).
class ScrollView::Pan final : public PanGestureRecognizer {
protected:
    void handleTouchesBegan(const TouchList& touches, const Event& event) override
    {
        PanGestureRecognizer::handleTouchesBegan(touches, event);
        // The cast gives null when the pan sits on no view or on another kind, and then nobody is
        // told.
        if (auto* scrollView = dynamic_cast<ScrollView*>(view()))
            scrollView->fingersDown();
    }
    void handleTouchesEnded(const TouchList& touches, const Event& event) override
    {
        // Counted before the base class runs, so that the answer does not depend on what that call
        // does to the tracked touches.
        const bool last = numberOfTouches() == touches.size();
        PanGestureRecognizer::handleTouchesEnded(touches, event);
        if (last)
            lifted();
    }
    void handleTouchesCancelled(const TouchList& touches, const Event& event) override
    {
        PanGestureRecognizer::handleTouchesCancelled(touches, event);
        lifted();
    }
    // A pan that failed (another recognizer won) hears no more of its touches: its reset is the
    // first it knows of them being gone.
    void reset() override
    {
        PanGestureRecognizer::reset();
        lifted();
    }

private:
    // Can run twice for one gesture, from its end and again from reset; fingersUp only clears a
    // flag, so the repeat changes nothing.
    void lifted()
    {
        if (auto* scrollView = dynamic_cast<ScrollView*>(view()))
            scrollView->fingersUp();
    }
};

// The view has to be owned by a shared_ptr, because motions, the flash timer and the recognizer
// targets take references from it.
std::shared_ptr<ScrollView> ScrollView::create(const Rect& frame)
{
    return std::make_shared<ScrollView>(frame);
}

ScrollView::ScrollView(const Rect& frame)
    : View(frame)
{
    setClipsToBounds(true);
    setMultipleTouchEnabled(true);
    handle(kHandlePan, [this](GestureRecognizer& recognizer) { handlePan(recognizer); });
    handle(kHandlePinch, [this](GestureRecognizer& recognizer) { handlePinch(recognizer); });
    // No shared_ptr owns the view while its constructor runs, so the pan gets its target later, in
    // connectRecognizers.
    pan_ = std::make_shared<Pan>();
    addGestureRecognizer(pan_);
}

void ScrollView::flashScrollIndicators()
{
    TS_ASSERT_MAIN_THREAD();
    if (!showsHorizontalIndicator_ && !showsVerticalIndicator_)
        return;
    flashing_ = true;
    setNeedsDisplay();
    // Weak, so that a pending flash does not keep a discarded view alive.
    std::weak_ptr<ScrollView> weak = sharedFrom(this);
    flashTimer_ = RunLoop::main().scheduleTimer(kScrollIndicatorFlashDuration, false, [weak] {
        if (auto self = weak.lock()) {
            self->flashing_ = false;
            self->setNeedsDisplay();
        }
    });
}

ScrollView::~ScrollView()
{
    if (link_)
        link_->invalidate();
}

// Offsets ----------------------------------------------------------------------------------------

void ScrollView::setContentOffset(Point offset)
{
    const Rect b = bounds();
    // An unchanged offset sends no report, so callers may set a clamped offset without comparing
    // first.
    if (b.origin == offset)
        return;
    setBounds(Rect(offset, b.size));
    contentOffsetDidChange();
    if (auto d = delegate())
        d->scrollViewDidScroll(*this);
}

// Neither path clamps: an offset past the edges is taken as given. The unanimated one stops a
// running offset animation without an end report, while a deceleration goes on and takes its next
// step from the new offset.
void ScrollView::setContentOffset(Point offset, bool animated)
{
    if (!animated) {
        if (motion_ == Motion::Animating)
            stopMotion();
        setContentOffset(offset);
        return;
    }
    animateTo(offset, kScrollAnimationDuration, Motion::Animating);
}

std::shared_ptr<PanGestureRecognizer> ScrollView::panGestureRecognizer() const
{
    return pan_;
}

void ScrollView::setScrollEnabled(bool on)
{
    scrollEnabled_ = on;
    pan_->setEnabled(on);
}

void ScrollView::setContentSize(Size size)
{
    // The offset is left alone here, whereas setContentInset clamps it.
    contentSize_ = size;
}

void ScrollView::setContentInset(const EdgeInsets& insets)
{
    contentInset_ = insets;
    setContentOffset(clampedOffset(contentOffset()));
}

Point ScrollView::minimumContentOffset() const
{
    // An inset leaves room before the content: a top inset of 20 makes the least offset -20.
    return Point(-contentInset_.left, -contentInset_.top);
}

Point ScrollView::maximumContentOffset() const
{
    const Size size = bounds().size;
    // Content smaller than the view would put the maximum below the minimum, and std::clamp needs
    // them in order; the outer max makes them equal instead. Content 300 tall in a view 500 tall,
    // with a top inset of 20 and no bottom inset, gives max(-200, -20) = -20.
    return Point(std::max(contentSize_.width + contentInset_.right - size.width, -contentInset_.left),
        std::max(contentSize_.height + contentInset_.bottom - size.height, -contentInset_.top));
}

Point ScrollView::clampedOffset(Point offset) const
{
    const Point lo = minimumContentOffset();
    const Point hi = maximumContentOffset();
    return Point(std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y));
}

bool ScrollView::canScrollHorizontally() const
{
    // When the content fits, both limits are equal, and the always-bounce flag still lets a drag
    // pull it away from them.
    return alwaysBounceHorizontal_ || maximumContentOffset().x > minimumContentOffset().x;
}

bool ScrollView::canScrollVertically() const
{
    return alwaysBounceVertical_ || maximumContentOffset().y > minimumContentOffset().y;
}

bool ScrollView::scrollToTop(bool animated)
{
    auto d = delegate();
    if (!scrollsToTop_ || (d && !d->scrollViewShouldScrollToTop(*this)))
        return false;
    setContentOffset(Point(contentOffset().x, -contentInset_.top), animated);
    // Reported at once, also for an animated scroll, which has only started by then.
    if (d)
        d->scrollViewDidScrollToTop(*this);
    return true;
}

// Dragging ---------------------------------------------------------------------------------------

void ScrollView::dragBegan()
{
    if (!scrollEnabled_)
        return;
    // Keeps the view alive until the method returns, even if the delegate drops the last other
    // reference to it.
    auto keep = sharedFrom(this);
    // Catching moving content stops it where it is, without an end-of-deceleration report.
    stopMotion();
    decelerating_ = false;
    dragging_ = true;
    // Each move is worked out from this offset and the whole translation, so no rounding adds up
    // from step to step.
    dragStartOffset_ = contentOffset();
    if (auto d = delegate())
        d->scrollViewWillBeginDragging(*this);
}

void ScrollView::dragChanged(Point translation)
{
    if (!dragging_)
        return;
    const Point lo = minimumContentOffset();
    const Point hi = maximumContentOffset();
    // The offset runs against the finger, and past an edge it takes half of the excess: start 10,
    // move 50 and low 0 give a target of -40, shown as -20. Without bouncing it stops at the edge.
    // An axis that cannot scroll keeps its start.
    auto follow = [this](float start, float move, float low, float high, bool can) {
        if (!can)
            return start;
        float target = start - move;
        if (target < low)
            target = bounces_ ? low - (low - target) / 2 : low;
        else if (target > high)
            target = bounces_ ? high + (target - high) / 2 : high;
        return target;
    };
    setContentOffset(Point(follow(dragStartOffset_.x, translation.x, lo.x, hi.x, canScrollHorizontally()),
        follow(dragStartOffset_.y, translation.y, lo.y, hi.y, canScrollVertically())));
}

void ScrollView::dragEnded(Point fingerVelocity)
{
    // A drag that never began, for instance with scrolling switched off, gets no end report
    // either.
    if (!dragging_)
        return;
    auto keep = sharedFrom(this);
    dragging_ = false;
    const Point offset = contentOffset();
    // Turns the finger's velocity into the offset's, hence the signs. An axis that cannot scroll
    // gets no speed.
    Point velocity(
        canScrollHorizontally() ? -fingerVelocity.x : 0, canScrollVertically() ? -fingerVelocity.y : 0);
    const Point lo = minimumContentOffset();
    const Point hi = maximumContentOffset();

    Point target;
    bool free = false;
    if (pagingEnabled_) {
        const Size page = bounds().size;
        // A fast swipe goes to the next page in its direction, a slow one to the nearest. With
        // pages of 320 and an offset of 400, p is 1.25: slow gives page 1 (320), fast forward
        // floor + 1 = 2 (640), fast backward ceil - 1 = 1 (320).
        auto settle = [](float position, float v, float pageSize, float low, float high) {
            if (pageSize <= 0)
                return position;
            const float p = position / pageSize;
            float index = std::round(p);
            if (v > kPagingVelocity)
                index = std::floor(p) + 1;
            else if (v < -kPagingVelocity)
                index = std::ceil(p) - 1;
            // Past either end the resting place is the edge itself, even where that is no multiple
            // of the page.
            return std::clamp(index * pageSize, low, high);
        };
        target = Point(settle(offset.x, velocity.x, page.width, lo.x, hi.x),
            settle(offset.y, velocity.y, page.height, lo.y, hi.y));
    } else {
        // Where free deceleration would come to rest: the sum of the decaying steps.
        const float reach = decelerationRate_ / (1000 * (1 - decelerationRate_));
        // With a rate of 0.998, for example, the reach is 0.998 / 2 = 0.499, so 1000 points per
        // second carry the content about 499 points, less where an edge comes first.
        target = clampedOffset(Point(offset.x + velocity.x * reach, offset.y + velocity.y * reach));
        free = true;
    }
    // Kept to tell whether the delegate moved the target: an untouched free target runs as a
    // deceleration, a changed one as a timed animation to that point.
    const Point natural = target;
    if (auto d = delegate())
        d->scrollViewWillEndDragging(*this, velocity, &target);
    const bool outside = clampedOffset(offset) != offset;
    const bool fast = std::hypot(velocity.x, velocity.y) >= kStopVelocity;
    bool willDecelerate;
    // A free deceleration is worth starting only with enough speed or to come back from past an
    // edge; a fixed target needs motion exactly when it lies elsewhere.
    if (free && target == natural)
        willDecelerate = outside || fast;
    else
        willDecelerate = target != offset;
    if (auto d = delegate())
        d->scrollViewDidEndDragging(*this, willDecelerate);
    if (!willDecelerate)
        return;
    // Set before the delegate call, so that the flag already holds during it.
    decelerating_ = true;
    if (auto d = delegate())
        d->scrollViewWillBeginDecelerating(*this);
    if (free && target == natural) {
        velocity_ = velocity;
        startMotion(Motion::Decelerating);
    } else {
        animateTo(target, kPagingAnimationDuration, Motion::Paging);
    }
}

// Motion on the display link --------------------------------------------------------------------

void ScrollView::startMotion(Motion motion)
{
    motion_ = motion;
    // The first frame measures its step from now, not from the last frame of an earlier motion.
    lastFrameTime_ = Clock::current()->mediaTime();
    // A link that is already running serves the new motion too.
    if (link_)
        return;
    // The view owns the link, so a strong capture in its callback would form a cycle that keeps
    // both alive.
    std::weak_ptr<ScrollView> weak = sharedFrom(this);
    link_ = DisplayLink::create(weak, [weak](DisplayLink& link) {
        if (auto self = weak.lock())
            self->frame(link.timestamp());
    });
    link_->addToRunLoop();
}

// Ends the motion silently: finishMotion is the one that reports to the delegate, and
// decelerating_ is left to the caller.
void ScrollView::stopMotion()
{
    motion_ = Motion::None;
    if (link_) {
        link_->invalidate();
        link_.reset();
    }
}

void ScrollView::animateTo(Point target, double duration, Motion motion)
{
    stopMotion();
    animationFrom_ = contentOffset();
    animationTo_ = target;
    animationDuration_ = duration;
    animationStart_ = Clock::current()->mediaTime();
    startMotion(motion);
}

void ScrollView::frame(double timestamp)
{
    auto keep = sharedFrom(this);
    // A timestamp earlier than the time noted in startMotion counts as no time passed, so a step
    // never runs backwards.
    const double dt = std::max(0.0, timestamp - lastFrameTime_);
    lastFrameTime_ = timestamp;
    switch (motion_) {
    case Motion::None:
        stopMotion();
        return;
    case Motion::Decelerating:
        decelerationStep(dt);
        return;
    case Motion::Paging:
    case Motion::Animating: {
        // A duration of zero counts as finished, which also avoids the division.
        const double t = animationDuration_ > 0 ? (timestamp - animationStart_) / animationDuration_ : 1;
        // Paging follows a drag and so starts at speed; a scroll asked for in code eases in as
        // well.
        const float f = motion_ == Motion::Paging ? easeOut(t) : easeInOut(t);
        // The last frame sets the target itself, so no interpolation error is left in the resting
        // offset.
        setContentOffset(t >= 1 ? animationTo_ : lerp(animationFrom_, animationTo_, f));
        if (t >= 1)
            finishMotion();
        return;
    }
    case Motion::Zooming: {
        const double t = animationDuration_ > 0 ? (timestamp - animationStart_) / animationDuration_ : 1;
        const float f = easeOut(t);
        // The anchors stay fixed through the animation, so the content point in the middle of the
        // view stays there as far as the edges allow.
        applyZoom(t >= 1 ? zoomBounceTo_ : zoomBounceFrom_ + (zoomBounceTo_ - zoomBounceFrom_) * f,
            zoomAnchorContent_, zoomAnchorView_);
        if (t >= 1)
            finishMotion();
        return;
    }
    }
}

// Advances the two axes independently: past an edge the spring moves the content, inside the edges
// the speed decays. The motion finishes only when both have come to rest.
void ScrollView::decelerationStep(double dt)
{
    const Point lo = minimumContentOffset();
    const Point hi = maximumContentOffset();
    Point offset = contentOffset();
    auto step = [this, dt](float& position, float& v, float low, float high) {
        // Equals position inside the limits, so a difference means the content is past that edge.
        const float edge = position < low ? low : (position > high ? high : position);
        if (position != edge) {
            if (!bounces_) {
                position = edge;
                v = 0;
                return;
            }
            const float x = position - edge;
            // The new speed is used for the position at once, which is steadier than the other
            // order. At rest 20 points past an edge, with a step of 1/60 s, the pull is -144 × 20
            // = -2880, the speed becomes -48 and the content moves back 0.8 points.
            v += float(-kSpringStiffness * x - kSpringDamping * v) * float(dt);
            position += v * float(dt);
            // Both tests are needed: closeness alone would halt content that is passing the edge
            // at speed, slowness alone would halt it at the far point of a bounce.
            if (std::fabs(position - edge) < 0.5f && std::fabs(v) < kStopVelocity) {
                position = edge;
                v = 0;
            }
            return;
        }
        // The rate is per millisecond, so the power makes the decay independent of the frame
        // length: 0.998 over 16 ms leaves about 0.97 of the speed.
        v *= float(std::pow(decelerationRate_, dt * 1000));
        if (std::fabs(v) < kStopVelocity) {
            v = 0;
            return;
        }
        position += v * float(dt);
        // With bouncing the content may cross the edge here, and the spring takes over on the next
        // frame with the speed left.
        if (!bounces_ && (position < low || position > high)) {
            position = std::clamp(position, low, high);
            v = 0;
        }
    };
    step(offset.x, velocity_.x, lo.x, hi.x);
    step(offset.y, velocity_.y, lo.y, hi.y);
    setContentOffset(offset);
    // Zero speed alone is not enough, since content can be still for a moment past an edge.
    if (velocity_.x == 0 && velocity_.y == 0 && clampedOffset(offset) == offset)
        finishMotion();
}

void ScrollView::finishMotion()
{
    auto keep = sharedFrom(this);
    // Noted first, because stopMotion clears it. Stopping before the delegate is called also means
    // that a motion the delegate starts in answer is not stopped here.
    const Motion ended = motion_;
    stopMotion();
    auto d = delegate();
    switch (ended) {
    case Motion::Decelerating:
    case Motion::Paging:
        decelerating_ = false;
        if (d)
            d->scrollViewDidEndDecelerating(*this);
        break;
    case Motion::Animating:
        if (d)
            d->scrollViewDidEndScrollingAnimation(*this);
        break;
    case Motion::Zooming:
        // The flag is set when a pinch ends outside the zoom limits: its end report waits until
        // the bounce is over.
        if (zoomBouncing_) {
            zoomBouncing_ = false;
            if (d)
                d->scrollViewDidEndZooming(*this, zoomingView().get(), zoomScale_);
        }
        break;
    case Motion::None:
        break;
    }
}

void ScrollView::willMoveToWindow(Window* newWindow)
{
    // No touch reaches the recognizers before the scroll view is in a window.
    if (newWindow)
        connectRecognizers();
    if (!newWindow && motion_ != Motion::None) {
        // Off screen there is nothing to watch: the content takes its resting place at once.
        if (motion_ == Motion::Animating || motion_ == Motion::Paging)
            setContentOffset(animationTo_);
        else if (motion_ == Motion::Decelerating)
            setContentOffset(clampedOffset(contentOffset()));
        finishMotion();
    }
}

// Recognizers -----------------------------------------------------------------------------------

void ScrollView::connectRecognizers()
{
    // Null until a shared_ptr owns the view, in which case the targets wait for a later call.
    auto self = std::static_pointer_cast<ScrollView>(weak_from_this().lock());
    if (!self)
        return;
    pan_->addTarget(self, kHandlePan);
    if (pinch_)
        pinch_->addTarget(self, kHandlePinch);
}

void ScrollView::updatePinch()
{
    const bool possible = maximumZoomScale_ > minimumZoomScale_;
    // The pinch exists just while the limits leave a range to zoom in, so it is made or removed
    // only when that changes.
    if (possible == (pinch_ != nullptr))
        return;
    if (!possible) {
        removeGestureRecognizer(pinch_.get());
        pinch_.reset();
        return;
    }
    pinch_ = std::make_shared<PinchGestureRecognizer>();
    addGestureRecognizer(pinch_);
    // The view may be in a window already, so the new pinch is connected now rather than at the
    // next move to one.
    connectRecognizers();
}

void ScrollView::fingersDown()
{
    tracking_ = true;
    // A touch catches content that is coasting after a drag. Scrolls and zooms started in code go
    // on until a drag or pinch really begins.
    if (motion_ == Motion::Decelerating || motion_ == Motion::Paging) {
        stopMotion();
        decelerating_ = false;
    }
}

void ScrollView::fingersUp()
{
    tracking_ = false;
}

void ScrollView::handlePan(GestureRecognizer& recognizer)
{
    auto& pan = static_cast<PanGestureRecognizer&>(recognizer);
    // Measured in the superview, which does not move with the content.
    const View* space = superview();
    switch (pan.state()) {
    case GestureRecognizerState::Began:
        dragBegan();
        // The translation already holds the travel made before the pan began; applying it now lets
        // the content catch up without waiting for another move.
        dragChanged(pan.translationInView(space));
        break;
    case GestureRecognizerState::Changed:
        dragChanged(pan.translationInView(space));
        break;
    case GestureRecognizerState::Ended:
        dragEnded(pan.velocityInView(space));
        break;
    case GestureRecognizerState::Cancelled:
        // Without speed the drag can still settle on a page or return from past an edge.
        dragEnded(Point());
        break;
    default:
        break;
    }
}

void ScrollView::handlePinch(GestureRecognizer& recognizer)
{
    auto& pinch = static_cast<PinchGestureRecognizer&>(recognizer);
    switch (pinch.state()) {
    case GestureRecognizerState::Began:
        zoomBegan();
        // A location in this view includes the content offset, which zoomChanged takes off again
        // to find the place on screen.
        zoomChanged(pinch.scale(), pinch.locationInView(this));
        break;
    case GestureRecognizerState::Changed:
        zoomChanged(pinch.scale(), pinch.locationInView(this));
        break;
    case GestureRecognizerState::Ended:
    case GestureRecognizerState::Cancelled:
        zoomEnded();
        break;
    default:
        break;
    }
}

bool ScrollView::gestureRecognizerShouldBegin(GestureRecognizerBase& recognizer)
{
    // A pinch with nothing to zoom would only take the fingers from the pan and the content.
    if (pinch_ && &recognizer == pinch_.get())
        return zoomingView() != nullptr;
    // A drag mainly along a direction the content cannot move in is not the scroll view's: its pan
    // fails, so that a sideways swipe over a list that only scrolls up and down reaches the
    // recognizers of the views around it.
    if (&recognizer == pan_.get()) {
        const Point moved = pan_->translationInView(superview());
        // With 12 points across and 5 down over content that scrolls only vertically, 12 > 5 picks
        // the horizontal test and the pan is refused. Equal travel counts as vertical.
        if (std::abs(moved.x) > std::abs(moved.y) ? !canScrollHorizontally() : !canScrollVertically())
            return false;
    }
    return View::gestureRecognizerShouldBegin(recognizer);
}

// This and the three handlers below do nothing with the touches, nor pass them to the base class;
// scrolling works through the recognizers.
void ScrollView::touchesBegan(const TouchSet& /*touches*/, const Event& /*event*/)
{
}

void ScrollView::touchesMoved(const TouchSet& /*touches*/, const Event& /*event*/)
{
}

void ScrollView::touchesEnded(const TouchSet& /*touches*/, const Event& /*event*/)
{
}

void ScrollView::touchesCancelled(const TouchSet& /*touches*/, const Event& /*event*/)
{
}

// Zooming ----------------------------------------------------------------------------------------

void ScrollView::setMinimumZoomScale(float scale)
{
    // The current scale is not clamped here; the limits are applied when a zoom is next set or
    // pinched.
    minimumZoomScale_ = scale;
    updatePinch();
}

void ScrollView::setMaximumZoomScale(float scale)
{
    maximumZoomScale_ = scale;
    updatePinch();
}

std::shared_ptr<View> ScrollView::zoomingView()
{
    auto d = delegate();
    return d ? d->viewForZoomingInScrollView(*this) : nullptr;
}

void ScrollView::applyZoom(float scale, Point anchorContent, Point anchorView)
{
    // Without a zooming view nothing changes, zoomScale_ included.
    auto view = zoomingView();
    if (!view)
        return;
    zoomScale_ = scale;
    const Size size = view->bounds().size;
    view->setTransform(AffineTransform::makeScale(scale, scale));
    // Scaling happens about the centre, so the centre moves to half the scaled size to keep the
    // top left corner at the content's origin: 200 × 100 at scale 2 is centred at (200, 100).
    view->setCenter(Point(size.width * scale / 2, size.height * scale / 2));
    contentSize_ = Size(size.width * scale, size.height * scale);
    // Puts the anchor's content point at its place in the view: content x 100 at scale 2, wanted
    // at view x 50, gives an offset of 150.
    const Point offset(anchorContent.x * scale - anchorView.x, anchorContent.y * scale - anchorView.y);
    // During a pinch the offset may pass the edges, so that the content stays under the fingers.
    setContentOffset(zooming_ ? offset : clampedOffset(offset));
    if (auto d = delegate())
        d->scrollViewDidZoom(*this);
}

void ScrollView::setZoomScale(float scale, bool animated)
{
    auto view = zoomingView();
    if (!view)
        return;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    scale = std::clamp(scale, minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
    const Rect b = bounds();
    zoomAnchorView_ = Point(b.size.width / 2, b.size.height / 2);
    // The visible middle in unscaled content coordinates: offset 100, width 300 and scale 2 give
    // 250 / 2 = 125.
    zoomAnchorContent_ = Point((b.midX()) / zoomScale_, (b.midY()) / zoomScale_);
    if (!animated) {
        stopMotion();
        applyZoom(scale, zoomAnchorContent_, zoomAnchorView_);
        return;
    }
    stopMotion();
    zoomBounceFrom_ = zoomScale_;
    zoomBounceTo_ = scale;
    animationStart_ = Clock::current()->mediaTime();
    animationDuration_ = kScrollAnimationDuration;
    startMotion(Motion::Zooming);
}

void ScrollView::zoomBegan()
{
    // Without a view to zoom zooming_ stays false, and zoomChanged and zoomEnded then do nothing.
    auto view = zoomingView();
    if (!view)
        return;
    stopMotion();
    zooming_ = true;
    zoomStartScale_ = zoomScale_;
    if (auto d = delegate())
        d->scrollViewWillBeginZooming(*this, view.get());
}

void ScrollView::zoomChanged(float scale, Point center)
{
    if (!zooming_)
        return;
    // The pinch reports its scale relative to its own start, so it multiplies the scale noted in
    // zoomBegan.
    float target = zoomStartScale_ * scale;
    const float high = std::max(minimumZoomScale_, maximumZoomScale_);
    // Beyond a limit only the square root of the excess ratio counts: with a maximum of 4, a
    // target of 9 becomes 4 × √(9/4) = 6.
    if (target < minimumZoomScale_)
        target = bouncesZoom_ ? minimumZoomScale_ * std::pow(target / minimumZoomScale_, 0.5f)
                              : minimumZoomScale_;
    else if (target > high)
        target = bouncesZoom_ ? high * std::pow(target / high, 0.5f) : high;
    // Read before applyZoom changes offset and scale: the content point now under the fingers is
    // held at its place on screen.
    const Point offset = contentOffset();
    const Point anchorView(center.x - offset.x, center.y - offset.y);
    const Point anchorContent(center.x / zoomScale_, center.y / zoomScale_);
    applyZoom(target, anchorContent, anchorView);
}

void ScrollView::zoomEnded()
{
    if (!zooming_)
        return;
    auto keep = sharedFrom(this);
    // Cleared before settling, because applyZoom clamps the offset only when no pinch is running.
    zooming_ = false;
    const float high = std::max(minimumZoomScale_, maximumZoomScale_);
    const float settled = std::clamp(zoomScale_, minimumZoomScale_, high);
    if (settled != zoomScale_ && View::areAnimationsEnabled()) {
        const Rect b = bounds();
        zoomAnchorView_ = Point(b.size.width / 2, b.size.height / 2);
        zoomAnchorContent_ = Point(b.midX() / zoomScale_, b.midY() / zoomScale_);
        zoomBouncing_ = true;
        zoomBounceFrom_ = zoomScale_;
        zoomBounceTo_ = settled;
        animationStart_ = Clock::current()->mediaTime();
        animationDuration_ = kScrollAnimationDuration;
        startMotion(Motion::Zooming);
        return;
    }
    if (settled != zoomScale_) {
        const Rect b = bounds();
        applyZoom(settled, Point(b.midX() / zoomScale_, b.midY() / zoomScale_),
            Point(b.size.width / 2, b.size.height / 2));
    } else {
        // The scale is within its limits, but the offset may still lie past an edge, since it was
        // not clamped during the pinch.
        setContentOffset(clampedOffset(contentOffset()));
    }
    if (auto d = delegate())
        d->scrollViewDidEndZooming(*this, zoomingView().get(), zoomScale_);
}

} // namespace platform
