// TSFlipViewController: the pan, pending flips, multi-page flips and flipping to the top.
#include "flip/TSFlipBlankView.h"
#include "flip/TSFlipViewController.h"
#include "flip/TSFlipViewControllerActions.h"
#include "foundation/Trampolines.h"
#include "platform/base/Clock.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Touch.h"
#include "usage/TSStatUsageEventV1.h"
#include "usage/TSUsageLogger.h"

#include <cmath>
#include <numbers>

using namespace platform;
using namespace tsflip;

namespace {

// Turns drags and jump requests into page flips on the controller's fold layers. A pan passes the
// begin checks, fixes a direction and radius at its first real movement, then maps each
// translation to a flap angle until its end flips the page or flattens the flap. A swipe too short
// to move a flap can leave one pending flip, performed after a short delay. Longer jumps fan
// several pages slightly open, then flip them in a staggered run. Pan code uses direction 1 for
// the previous page and 0 for the next, while the multi-page code uses 1 for rising indices, so
// the value is swapped between them.
constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr float kOneDegree = float(std::numbers::pi / 180);

const char* yesNo(bool b)
{
    return b ? "YES" : "NO";
}

} // namespace

// Whether the pan may begin -----------------------------------------------------------------------

float TSFlipViewController::lengthOfVector(Point v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float TSFlipViewController::angleBetweenVectors(Point a, Point b)
{
    const float la = lengthOfVector(a), lb = lengthOfVector(b);
    // A zero vector has no direction and would divide by zero, so it counts as aligned. A pan with
    // no velocity yet therefore passes the angle test.
    if (la == 0 || lb == 0)
        return 0;
    // Rounding can push the quotient just past 1, where acos returns NaN, hence the clamp.
    const float c = std::clamp((a.x * b.x + a.y * b.y) / (la * lb), -1.0f, 1.0f);
    return std::acos(c);
}

// Measures how far the movement strays from the flip axis, in degrees from 0 to 90. Angles past 90
// are folded back so both ways along the axis count alike: in vertical orientation, velocity (30,
// 40) lies about 143 degrees from (0, -1) and is returned as about 37.
float TSFlipViewController::angleFromAxisWithVelocity(Point velocity) const
{
    const Point axis = isOrientedVertically() ? Point(0, -1) : Point(1, 0);
    float degrees = float(angleBetweenVectors(velocity, axis) * kDegrees);
    if (degrees > 90)
        degrees = 180 - degrees;
    return degrees;
}

// The largest deviation from the axis that still starts a pan. Because the measured angle is
// folded to at most 90, the horizontal limit of 90 accepts every direction. Vertical flipping
// gives leftward movement more room than rightward.
float TSFlipViewController::panAngleFromAxisToRecognizeWithVelocity(Point velocity) const
{
    if (!isOrientedVertically())
        return 90;
    return velocity.x < 0 ? 80 : 60;
}

bool TSFlipViewController::gestureRecognizerShouldBegin(GestureRecognizer& recognizer)
{
    if (&recognizer == panRecognizer_.get()) {
        const Point v = panRecognizer_->velocityInView(view().get());
        const float a = angleFromAxisWithVelocity(v);
        if (a < 0 || a > panAngleFromAxisToRecognizeWithVelocity(v))
            return false;
    }
    // Recognizers other than the pan skip the angle test but still need the delegate's consent.
    // The delegate is asked before the multi-flip and empty-source checks, so it can be called
    // even when the result is going to be false.
    bool answer = true;
    if (auto d = delegate())
        answer = d->shouldBeginFlippingWithRecognizer(*this, &recognizer);
    if (multiFlipAnimationInProgress_ || numberOfDataSourceViews() == 0)
        return false;
    return answer;
}

bool TSFlipViewController::shouldReceiveTouch(GestureRecognizer&, const Touch& touch)
{
    auto touched = touch.view();
    // A touch that landed on no view is accepted; one on a view that claims exclusive touch is
    // left to that view.
    return !(touched && touched->isExclusiveTouch());
}

bool TSFlipViewController::shouldRecognizeSimultaneouslyWithGestureRecognizer(
    GestureRecognizer& recognizer, GestureRecognizer& other)
{
    if (&recognizer != panRecognizer_.get())
        return false;
    auto d = delegate();
    return d && d->shouldBeginFlippingSimultaneouslyWithRecognizer(*this, recognizer, other);
}

// Returns 1 if either value is positive, so the two need not agree: velocity -50 with translation
// 12 gives 1. Both at zero give 0.
std::int32_t TSFlipViewController::directionFromVelocity(float velocity, float translation)
{
    return (velocity > 0 || translation > 0) ? 1 : 0;
}

// Works out whether the drag is heading where there is no ordinary page to turn to. It reads
// dragStartDirection_, so it must run again after each change to that field. At most one of the
// flags ends up true, and the delegate is not asked about a neighbour beyond the first or last
// index.
void TSFlipViewController::updateDraggingBookendState()
{
    draggingReverseBookend_ = dragStartDirection_ == 1
        && (selectedIndex_ == minimumViewIndex() || delegateSaysBookend(previousViewIndex()));
    draggingForwardBookend_ = dragStartDirection_ == 0
        && (selectedIndex_ == maximumViewIndex() || delegateSaysBookend(nextViewIndex()));
}

void TSFlipViewController::cancelPanGesture()
{
    if (panRecognizer_ && panRecognizer_->isEnabled()) {
        // Switching the recognizer off ends the current gesture; switching it straight back on
        // lets the next touch start a new one.
        panRecognizer_->setEnabled(false);
        panRecognizer_->setEnabled(true);
    }
}

// Pan handling ------------------------------------------------------------------------------------

void TSFlipViewController::handlePan(GestureRecognizer& recognizer)
{
    // Delegate callbacks made below could drop the last outside reference, so the controller holds
    // itself until the handler returns.
    auto keepAlive = self();
    auto& pan = static_cast<PanGestureRecognizer&>(recognizer);
    const View* v = view().get();
    const auto state = pan.state();
    if (shouldAllowPanFastFlip_) {
        const Point location = pan.locationInView(v);
        // Fast flipping starts when the finger is nearly still vertically at the beginning, and
        // lasts until the gesture ends or is cancelled.
        if (state == GestureRecognizerState::Began && std::fabs(pan.velocityInView(v).y) < 100) {
            panFastFlip_ = true;
            panFastFlipLastLocation_ = location;
        }
        if (panFastFlip_) {
            if (state == GestureRecognizerState::Changed) {
                // Each 30 points of vertical travel turns one page, measured from the last turn
                // and not from the start. From y = 300, reaching 331 flips back once and moves the
                // anchor to 331, so the next backward flip needs more than 361.
                const float dy = location.y - panFastFlipLastLocation_.y;
                if (dy > 30) {
                    panFastFlipLastLocation_ = location;
                    flipToPreviousView();
                } else if (dy < -30) {
                    panFastFlipLastLocation_ = location;
                    flipToNextView();
                }
            } else if (state == GestureRecognizerState::Ended || state == GestureRecognizerState::Cancelled) {
                panFastFlip_ = false;
            }
            // Every event of a fast flip stops here, including the last one, so the ordinary pan
            // code does not see an end without its beginning.
            return;
        }
    }
    const Point velocity = pan.velocityInView(v);
    const Point translation = pan.translationInView(v);
    const bool vertical = isOrientedVertically();
    const float vAxis = vertical ? velocity.y : velocity.x;
    const float tAxis = vertical ? translation.y : translation.x;
    // A new pan event supersedes a flip still waiting from an earlier swipe. The end branch below
    // may schedule it afresh.
    ts_cancelDelayed(this, kTryPerformPendingFlip);
    if (inflightLayerCount_ >= maximumInflight_) {
        cancelPanGesture();
        return;
    }
    if (showingAnimatedFlipHint_)
        cancelAnimatedFlipHint();
    Transaction::begin();
    // The flap has to follow the finger directly, so implicit layer animations are off for the
    // whole transaction. The early returns above come before begin, which keeps begin and commit
    // paired.
    Transaction::setDisableActions(true);
    const Point location = pan.locationInView(v);
    TS_LOG_VERBOSE(QStringLiteral("handlePan: %1, v (%2, %3), t(%4, %5), l (%6, %7)")
                       .arg(int(state))
                       .arg(velocity.x, 0, 'f', 1)
                       .arg(velocity.y, 0, 'f', 1)
                       .arg(translation.x, 0, 'f', 1)
                       .arg(translation.y, 0, 'f', 1)
                       .arg(location.x, 0, 'f', 1)
                       .arg(location.y, 0, 'f', 1));
    if (state == GestureRecognizerState::Began) {
        panBeginInterval_ = Clock::current()->mediaTime();
        hasPanChangedSinceStart_ = false;
        // This direction is provisional and is replaced once the drag is long enough. A swipe that
        // ends before then is judged by this one.
        dragStartDirection_ = directionFromVelocity(vAxis, tAxis);
        updateDraggingBookendState();
    } else if (state == GestureRecognizerState::Changed) {
        // applyPanMovement sets hasPanChangedSinceStart_, so a gesture starts at most one flip.
        // Without that test, further movement after an autocompleted flip, when panning_ is false
        // again, would start another.
        if (!hasPanChangedSinceStart_ && !panning_ && std::fabs(tAxis) >= minimumFlipGestureDistance_) {
            dragStartDirection_ = directionFromVelocity(vAxis, tAxis);
            updateDraggingBookendState();
            // The distance spent reaching the threshold is subtracted later, so the flap starts
            // from its flat position instead of jumping.
            dragStartTranslation_ = tAxis;
            const float extent = vertical ? v->bounds().size.height : v->bounds().size.width;
            const float l = vertical ? location.y : location.x;
            // The radius is the touch's distance from the fold in the middle, but at least a
            // quarter of the extent so that a touch near the fold does not make the flap race.
            // With extent 800, a touch at 700 gives 300, while one at 420 gives 200 instead of 20.
            dragStartRadius_ = std::max(std::fabs(extent / 2 - l), extent * 0.25f);
            if (auto d = delegate())
                d->didBeginPanWithDirection(*this, dragStartDirection_);
            std::int32_t target = dragStartDirection_ == 1 ? previousViewIndex() : nextViewIndex();
            // At either end the neighbour can be out of range, so the target is held within the
            // pages. The inner max keeps the bounds ordered, as std::clamp requires, if the
            // maximum falls below the minimum.
            target = std::clamp(target, minimumViewIndex(), std::max(minimumViewIndex(), maximumViewIndex()));
            beginFlipFromIndex(selectedIndex_, target);
            panning_ = true;
        }
        if (panning_)
            applyPanMovement(translation, velocity);
    } else if (state == GestureRecognizerState::Ended || state == GestureRecognizerState::Cancelled) {
        if (panning_) {
            // A swipe that never moved a flap can still turn a page if it was quick enough. The
            // flip goes through the pending count and waits 0.1 seconds; a cancelled gesture does
            // not get this.
            panEndedWithVelocity(velocity);
        } else if (state == GestureRecognizerState::Ended
            && shouldAutocompleteFlip(translation, velocity, true)) {
            addPendingFlipFromDirection(dragStartDirection_);
            ts_afterDelay(weakFrom(this), 0.1, kTryPerformPendingFlip);
        }
        checkRestingState();
    }
    Transaction::commit();
}

// Treats the finger as the edge of a page seen side on: x is the edge's distance from the fold,
// and the angle is -acos(x / r). With r = 200, a backward drag starts at x = 200 (0 degrees),
// reaches -90 after 200 points and -180 after 400. A forward drag runs the other way, from -180 up
// to 0.
void TSFlipViewController::applyPanMovement(Point translation, Point velocity)
{
    const bool vertical = isOrientedVertically();
    const float t = vertical ? translation.y : translation.x;
    const float r = dragStartRadius_;
    float x = (dragStartDirection_ == 1 ? r : -r) - t + dragStartTranslation_;
    // With no page to reveal, the flap resists: it covers less than half the travel, and the limit
    // of 15 stops it short of upright. With r = 200, t = 120 and a start at 20, x goes from 100 to
    // about 153, or -40 degrees instead of -60. The forward case mirrors this with negative
    // values.
    if (draggingReverseBookend_)
        x = std::max(15.0f, r + (x - r) / (2 + 0.001f * t));
    else if (draggingForwardBookend_)
        x = std::min(-15.0f, (x + r) / (2 - 0.001f * t) - r);
    x = std::clamp(x, -r, r);
    // The clamp above keeps the ratio within acos's domain, and a zero radius is treated as a
    // ratio of 1 to avoid dividing by zero.
    float alpha = -std::acos(r > 0 ? x / r : 1.0f);
    hasPanChangedSinceStart_ = true;

    auto fold = visibleFoldLayerForIndex(selectedIndex_);
    float upper, lower;
    if (dragStartDirection_ == 1) {
        auto previous = foldLayerAtIndex(previousViewIndex());
        upper = previous ? TSFlipLayerAngle(previous->topFlapLayer().get(), false) : kFlipForwardAngle;
        lower = fold->bottomAngle();
    } else {
        upper = fold->topAngle();
        auto next = foldLayerAtIndex(nextViewIndex());
        lower = next ? TSFlipLayerAngle(next->bottomFlapLayer().get(), false) : kFlipBackwardAngle;
    }
    // The flap stays a degree clear of its neighbours, which may still be in motion, so that flaps
    // do not cross or share a plane. A neighbour at -10 degrees, for example, caps this one at
    // -11.
    upper = std::clamp(upper - kOneDegree, kFlipBackwardAngle, kFlipForwardAngle);
    lower = std::clamp(lower + kOneDegree, kFlipBackwardAngle, kFlipForwardAngle);
    if (alpha > upper)
        alpha = upper;
    else if (alpha < lower)
        alpha = lower;
    TS_LOG_VERBOSE(QStringLiteral(
        "gesture-change: angle %1, next/previous (%2/%3), delta/dragstart (%4, %5) velocity (%6)")
                       .arg(alpha * kDegrees)
                       .arg(lower * kDegrees, 0, 'f', 1)
                       .arg(upper * kDegrees, 0, 'f', 1)
                       .arg(x, 0, 'f', 1)
                       .arg(r, 0, 'f', 1)
                       .arg(velocity.y, 0, 'f', 1));
    const bool autocomplete = shouldAutocompleteFlip(translation, velocity, false);
    if (!draggingReverseBookend_ && !draggingForwardBookend_ && autocomplete) {
        // Cancelling may also deliver a cancelled event that ends the pan. panEndedWithVelocity
        // clears panning_ first and returns if it is already false, so whichever ending comes
        // second does nothing.
        cancelPanGesture();
        panEndedWithVelocity(velocity);
        return;
    }
    if (dragStartDirection_ == 0) {
        setBottomAngle(alpha, selectedIndex_, false);
        if (draggingForwardBookend_)
            if (auto d = delegate())
                d->didDragForwardBookendViewToAngle(*this, alpha);
    } else {
        setTopAngle(alpha, selectedIndex_, false);
        if (draggingReverseBookend_)
            if (auto d = delegate())
                d->didDragReverseBookendViewToAngle(*this, alpha);
    }
}

bool TSFlipViewController::shouldAutocompleteFlip(Point translation, Point velocity, bool ended)
{
    const bool vertical = isOrientedVertically();
    const float t = vertical ? translation.y : translation.x;
    const float v = vertical ? velocity.y : velocity.x;
    // The translation decides the side, and velocity counts only when there is no translation. A
    // finger dragged forward but now moving back is thus still judged as forward.
    const float s = t != 0 ? t : v;
    const bool backward = s > 0;
    const std::int32_t target = backward ? previousViewIndex() : nextViewIndex();
    const bool toPage = isValidDataSourceIndex(target) && !delegateSaysBookend(target);
    const bool far = std::fabs(t) > 40;
    const bool fast = std::fabs(v) > (ended ? 200 : 1000);
    // While the finger is down, both distance and a speed above 1000 are needed; once it lifts,
    // either distance or a speed above 200 will do. A 60-point drag at speed 600 does not complete
    // in mid-drag but qualifies on release if it was short enough in time.
    const bool enough = ended ? (far || fast) : (far && fast);
    const double elapsed = Clock::current()->mediaTime() - panBeginInterval_;
    const bool quick = elapsed < (panning_ ? 0.5 : 2.0);
    const bool direction = (backward ? 1 : 0) == dragStartDirection_;
    const bool answer = enough && quick && direction && toPage;
    TS_LOG_VERBOSE(
        QString::asprintf("shouldAutocomplete: %s, fastEnough: %s farEnough: %s fastOrFarEnough: %s "
                          "durationShortEnough: %s correctDirection: %s toDatasourceView: %s isPanning: "
                          "%s ended: %s",
            yesNo(answer), yesNo(fast), yesNo(far), yesNo(enough), yesNo(quick), yesNo(direction),
            yesNo(toPage), yesNo(panning_), yesNo(ended)));
    return answer;
}

void TSFlipViewController::panEndedWithVelocity(Point velocity)
{
    if (!panning_)
        return;
    panning_ = false;
    const float v = isOrientedVertically() ? velocity.y : velocity.x;
    // The flip completes only if the finger is still moving at 40 or more in the drag's own
    // direction. A forward drag released at -30, or at +300 after turning back, is flattened, as
    // is a bookend drag at any speed.
    if ((v <= -40 && dragStartDirection_ == 0 && !draggingForwardBookend_)
        || (v >= 40 && dragStartDirection_ == 1 && !draggingReverseBookend_)) {
        flipLayerAtIndex(selectedIndex_, dragStartDirection_);
    } else if (draggingForwardBookend_) {
        flattenBottomFlapForLayerAtIndex(selectedIndex_, 0);
    } else if (draggingReverseBookend_) {
        flattenTopFlapForLayerAtIndex(selectedIndex_, 0);
    } else {
        flattenInflightLayerAtIndex(selectedIndex_, 0);
    }
    ts_afterDelay(weakFrom(this), 0, kDidEndDragging);
}

// Pending flips -----------------------------------------------------------------------------------

void TSFlipViewController::addPendingFlipFromDirection(std::int32_t direction)
{
    if (direction == 0)
        pendingFlips_ = pendingFlips_ < 0 ? 1 : pendingFlips_ + 1;
    else if (direction == 1)
        pendingFlips_ = pendingFlips_ > 0 ? -1 : pendingFlips_ - 1;
    pendingFlips_ = std::clamp(pendingFlips_, -1, 1);
}

void TSFlipViewController::tryPerformPendingFlip()
{
    // The count is left untouched here, so the flip stays pending for a later call.
    if (isCurrentlyFlipping())
        return;
    if (pendingFlips_ > 0) {
        --pendingFlips_;
        flipToNextView();
    } else if (pendingFlips_ < 0) {
        ++pendingFlips_;
        flipToPreviousView();
    }
}

// Multi-page flips --------------------------------------------------------------------------------

void TSFlipViewController::multiFlipToIndex(std::int32_t index)
{
    TS_ASSERT_MAIN_THREAD();
    if (index < minimumViewIndex() || index > maximumViewIndex() || inflightLayerCount_ >= maximumInflight_)
        return;
    if (delegateSaysBookend(index))
        return;
    // There is no gesture behind this request, so the delegate receives a null recognizer and must
    // cope with it.
    if (auto d = delegate(); d && !d->shouldBeginFlippingWithRecognizer(*this, nullptr))
        return;
    beginMultiFlipFromView(activeView_, cachedDataSourceViewAtIndex(index), selectedIndex_ < index ? 1 : 0);
    postLayoutChangedIfVoiceOver();
}

void TSFlipViewController::beginMultiFlipFromView(
    const std::shared_ptr<View>& from, const std::shared_ptr<View>& to, std::int32_t direction)
{
    // Paired with the resumeOperations call in finishMultiFlip, which runs after the delay below.
    pauseOperations();
    multiFlipAnimationInProgress_ = true;
    visible_ = true;
    setupMultiFlipDataSourceViews(from, to, direction);
    const auto& l = multiFlipViewIndices_;
    if (!l.empty()) {
        const std::int32_t n = l.back();
        const std::int32_t lastInFlipOrder = direction == 1 ? n : l.front();
        for (std::int32_t e : l) {
            if (e == lastInFlipOrder)
                continue;
            // Fans the pages by a fifth of a degree each so the flaps do not lie in one plane. The
            // destination is skipped because it does not turn. For pages 0 to 4 going up, page 0
            // sits near -178.2 degrees and page 3 near -178.8; going down, page 4 sits at -1.8 and
            // page 1 at -1.2.
            if (direction == 1)
                setBottomAngle(float(n - e) * 0.2f * kOneDegree - 3.12413944849263f, e, false);
            else
                setTopAngle(float(e) * -0.2f * kOneDegree - kOneDegree, e, false);
        }
    }
    ts_afterDelay(weakFrom(this), 0.2, kFinishMultiFlip, direction);
}

void TSFlipViewController::setupMultiFlipDataSourceViews(
    const std::shared_ptr<View>& from, const std::shared_ptr<View>& to, std::int32_t direction)
{
    std::int32_t lo, hi;
    // With the same view at both ends a lookup would give one index twice, so the range runs
    // between the selected page and the flip-to-top target.
    if (from == to) {
        const std::int32_t top = std::int32_t(flipToTopTargetIndex());
        hi = direction != 0 ? top : selectedIndex_;
        lo = direction != 0 ? selectedIndex_ : top;
    } else {
        const std::int32_t a = firstIndexOfDataSourceViewOrDescendant(from.get());
        const std::int32_t b = firstIndexOfDataSourceViewOrDescendant(to.get());
        lo = direction == 1 ? a : b;
        hi = direction == 1 ? b : a;
    }
    Transaction::begin();
    std::vector<std::int32_t> l;
    if (lo == kTSFlipIndexNotFound || hi == kTSFlipIndexNotFound) {
        // Views the engine does not keep: turn over them with three blank pages in between.
        dataSourceViews_.clear();
        uniqueIdentifiersForViewIndices_.clear();
        // The lower index takes whichever view comes first in page order, so the list ascends in
        // both directions. The selected index then moves to the end where the flip starts.
        dataSourceViews_[0] = direction == 1 ? from : to;
        for (std::int32_t i = 1; i <= 3; ++i)
            dataSourceViews_[i] = std::make_shared<TSFlipBlankView>(from ? from->bounds() : Rect());
        dataSourceViews_[4] = direction == 1 ? to : from;
        l = { 0, 1, 2, 3, 4 };
        selectedIndex_ = direction == 1 ? minimumViewIndex() : maximumViewIndex();
        tryUpdateSnapshotAndFoldLayerForIndex(minimumViewIndex());
        visibleFoldLayerForIndex(minimumViewIndex());
        tryUpdateSnapshotAndFoldLayerForIndex(maximumViewIndex());
        visibleFoldLayerForIndex(maximumViewIndex());
    } else {
        l.push_back(lo);
        const auto& v = visiblePageIndexes();
        // Takes in at most 12 visible pages strictly between the ends. With lo = 2, hi = 30 and
        // pages 0 to 5 visible, the list is 2, 3, 4, 5, 30, so a long jump does not turn every
        // page.
        for (std::int32_t k = 1; k <= 12; ++k)
            if (v.contains(lo + k) && lo + k < hi)
                l.push_back(lo + k);
        l.push_back(hi);
        tryUpdateSnapshotAndFoldLayerForIndex(lo);
        tryUpdateSnapshotAndFoldLayerForIndex(hi);
    }
    multiFlipViewIndices_ = l;
    restoreFlippingState();
    Transaction::commit();
}

void TSFlipViewController::finishMultiFlip(std::int32_t direction)
{
    Transaction::begin();
    Transaction::setDisableActions(true);
    // Works on a copy, since a downward run reverses the list to put the starting page first and
    // the destination last.
    std::vector<std::int32_t> l = multiFlipViewIndices_;
    if (direction == 0)
        std::reverse(l.begin(), l.end());
    double delay = 0;
    for (std::size_t i = 0; i < l.size(); ++i) {
        // The last entry is the destination and stays put while the others turn off it. Starts are
        // a quarter of a flip apart: with a duration of 0.8 seconds, five pages give flips at 0,
        // 0.2, 0.4 and 0.6. The direction is swapped here to the pan's convention.
        if (i + 1 < l.size())
            flipLayerAtIndex(l[i], direction == 1 ? 0 : 1, delay);
        delay += flipDuration_ * 0.25;
    }
    if (!l.empty())
        if (auto last = cachedDataSourceViewAtIndex(l.back()))
            last->layoutIfNeeded();
    Transaction::commit();
    resumeOperations();
}

bool TSFlipViewController::isFlippingBlankPages() const
{
    for (const auto& [index, view] : dataSourceViews_)
        if (dynamic_cast<TSFlipBlankView*>(view.get()))
            return true;
    return false;
}

// Flip to top -------------------------------------------------------------------------------------

std::uint32_t TSFlipViewController::flipToTopTargetIndex()
{
    if (auto d = delegate())
        if (auto target = d->flipViewControllerFlipToTopTargetIndex(*this))
            return *target;
    return std::uint32_t(minimumViewIndex());
}

void TSFlipViewController::flipToTop()
{
    if (isCurrentlyFlipping() || multiFlipAnimationInProgress_)
        return;
    const std::int32_t target = std::int32_t(flipToTopTargetIndex());
    // This jump goes towards lower indices only; a target at or after the current page is ignored.
    if (target >= selectedIndex_)
        return;
    beginMultiFlipFromView(
        cachedDataSourceViewAtIndex(selectedIndex_), cachedDataSourceViewAtIndex(target), 0);
}

bool TSFlipViewController::scrollViewShouldScrollToTop(ScrollView&)
{
    tryFlipToTopFromStatusBarTap();
    // The scroll view itself is refused the scroll in every case, as the tap is answered by
    // flipping pages.
    return false;
}

void TSFlipViewController::tryFlipToTopFromStatusBarTap()
{
    // The tap is counted before the checks below, so taps that lead to no flip are included. No
    // logger is created just for this.
    if (auto logger = TSUsageLogger::sharedLoggerIfCreated())
        if (auto stat = logger->statUsageEvent())
            stat->incrementStatDataValueWithKey(QStringLiteral("statusBarScrollToTop"));
    if (!isPhone_ || isCurrentlyFlipping())
        return;
    if (auto d = delegate(); d && !d->flipViewControllerShouldFlipToTop(*this))
        return;
    // When the target is not before the current page, the flip hint is shown so that the tap still
    // gets a visible response.
    if (std::int32_t(flipToTopTargetIndex()) < selectedIndex_)
        flipToTop();
    else
        showAnimatedFlipHintWithDirection(1);
}
