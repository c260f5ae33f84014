#include "platform/ui/GestureRecognizer.h"
#include "platform/base/ThreadCheck.h"

#include "platform/base/Logger.h"
#include "platform/base/Responder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace platform {

// The recognizers taking part in the gesture under way, across all views: what the state machine
// needs to decide whether one may begin, which others it makes fail, and who waits for whom. A
// recognizer joins with its first touch and leaves when it is reset. Work that may change several
// recognizers at once runs in a batch; when the outermost batch ends, recognizers whose touches are
// gone fail (when still possible) or are reset (when finished).
class GestureRecognizer::Coordinator {
public:
    class Batch {
    public:
        Batch() { ++depth_; }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        ~Batch()
        {
            if (--depth_ == 0)
                settle();
        }
    };

    static void join(GestureRecognizer& recognizer)
    {
        if (recognizer.inPlay_)
            return;
        recognizer.inPlay_ = true;
        recognizers().push_back(sharedFrom(&recognizer));
    }

    // Those in play, strongly held for the length of a pass.
    static std::vector<std::shared_ptr<GestureRecognizer>> inPlay()
    {
        std::vector<std::shared_ptr<GestureRecognizer>> result;
        auto& list = recognizers();
        std::erase_if(list, [](const std::weak_ptr<GestureRecognizer>& weak) { return weak.expired(); });
        for (const auto& weak : list) {
            if (auto recognizer = weak.lock(); recognizer && recognizer->inPlay_)
                result.push_back(std::move(recognizer));
        }
        return result;
    }

    // Whether recognizer may leave possible: no other recognizer of the gesture is running (or has
    // been recognized) unless the two may recognize together.
    static bool mayBegin(GestureRecognizer& recognizer)
    {
        for (const auto& other : inPlay()) {
            if (other.get() == &recognizer)
                continue;
            const State state = other->state_;
            if (state != State::Began && state != State::Changed && state != State::Ended)
                continue;
            if (recognizer.competesWith(*other) && !recognizer.allowsSimultaneousRecognition(*other))
                return false;
        }
        return true;
    }

    // A recognizer began or was recognized: those still possible that may not run with it fail, and
    // so do those that required it to fail.
    static void didBegin(GestureRecognizer& recognizer)
    {
        for (const auto& other : inPlay()) {
            if (other.get() == &recognizer || other->state_ != State::Possible)
                continue;
            if (other->dependsOnFailureOf(recognizer)
                || (recognizer.competesWith(*other) && !recognizer.allowsSimultaneousRecognition(*other))) {
                other->pendingState_.reset();
                other->commitState(State::Failed);
            }
        }
    }

    // A recognizer failed: those waiting for it may go on.
    static void didFail(GestureRecognizer& recognizer)
    {
        for (const auto& other : inPlay()) {
            if (other.get() != &recognizer && other->pendingState_ && other->dependsOnFailureOf(recognizer))
                other->requirementsChanged();
        }
    }

private:
    // Never destroyed: a window the application still holds at exit lets its recognizers go after
    // the program's statics, and they leave the gesture on their way out.
    static std::vector<std::weak_ptr<GestureRecognizer>>& recognizers()
    {
        static auto* list = new std::vector<std::weak_ptr<GestureRecognizer>>();
        return *list;
    }

    static void settle()
    {
        if (settling_)
            return;
        settling_ = true;
        ++depth_; // state changes made while settling are part of this pass
        bool changed = true;
        while (changed) {
            changed = false;
            for (const auto& recognizer : inPlay()) {
                if (recognizer->state_ == State::Possible && !recognizer->pendingState_
                    && recognizer->touches_.empty() && !recognizer->waitsForMoreTouches()) {
                    recognizer->commitState(State::Failed);
                    changed = true;
                }
                if (isFinished(recognizer->state_) && recognizer->touchesAreOver()) {
                    recognizer->resetToPossible();
                    changed = true;
                }
            }
        }
        std::erase_if(recognizers(), [](const std::weak_ptr<GestureRecognizer>& weak) {
            auto recognizer = weak.lock();
            return !recognizer || !recognizer->inPlay_;
        });
        --depth_;
        settling_ = false;
    }

    static inline int depth_ = 0;
    static inline bool settling_ = false;
};

GestureRecognizerDelegate::~GestureRecognizerDelegate() = default;

bool GestureRecognizerDelegate::gestureRecognizerShouldBegin(GestureRecognizer&)
{
    return true;
}

bool GestureRecognizerDelegate::shouldReceiveTouch(GestureRecognizer&, const Touch&)
{
    return true;
}

bool GestureRecognizerDelegate::shouldRecognizeSimultaneouslyWithGestureRecognizer(
    GestureRecognizer&, GestureRecognizer&)
{
    return false;
}

GestureRecognizer::GestureRecognizer() = default;

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::addTarget(const std::shared_ptr<Responder>& target, const GestureAction& action)
{
    TS_ASSERT_MAIN_THREAD();
    if (!target)
        return;
    for (const TargetAction& pair : targets_) {
        if (pair.identity == target.get() && pair.action.name() == action.name())
            return;
    }
    targets_.push_back(TargetAction { target, target.get(), action });
}

void GestureRecognizer::removeTarget(const Responder* target, std::string_view actionName)
{
    TS_ASSERT_MAIN_THREAD();
    std::erase_if(targets_, [&](const TargetAction& pair) {
        return (!target || pair.identity == target)
            && (actionName.empty() || pair.action.name() == actionName);
    });
}

void GestureRecognizer::setEnabled(bool enabled)
{
    TS_ASSERT_MAIN_THREAD();
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (!enabled)
        abandon();
}

void GestureRecognizer::didMoveToView(View* view)
{
    // Leaving a view ends whatever the recognizer was doing there.
    if (!view)
        abandon();
}

void GestureRecognizer::abandon()
{
    if (!inPlay_)
        return;
    auto self = sharedFrom(this);
    Coordinator::Batch batch;
    if (state_ == State::Began || state_ == State::Changed) {
        commitState(State::Cancelled);
    } else if (state_ == State::Possible) {
        // One still deciding counts as failed, so that whatever waited for it may go on.
        pendingState_.reset();
        commitState(State::Failed);
    }
    lastLocation_ = centroidInWindow();
    touches_.clear();
}

void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other)
{
    TS_ASSERT_MAIN_THREAD();
    if (!other || other.get() == this || dependsOnFailureOf(*other))
        return;
    failureRequirements_.push_back(other);
}

bool GestureRecognizer::dependsOnFailureOf(const GestureRecognizer& other) const
{
    return std::any_of(failureRequirements_.begin(), failureRequirements_.end(),
        [&](const std::weak_ptr<GestureRecognizer>& weak) { return weak.lock().get() == &other; });
}

bool GestureRecognizer::allowsSimultaneousRecognition(GestureRecognizer& other)
{
    if (auto delegate = delegate_.lock();
        delegate && delegate->shouldRecognizeSimultaneouslyWithGestureRecognizer(*this, other))
        return true;
    if (auto delegate = other.delegate_.lock();
        delegate && delegate->shouldRecognizeSimultaneouslyWithGestureRecognizer(other, *this))
        return true;
    return false;
}

bool GestureRecognizer::competesWith(const GestureRecognizer& other) const
{
    // Fingers on unrelated parts of the screen make separate gestures. Recognizers compete when they
    // share a touch, or when one's view contains the other's (which also covers a tap waiting
    // between its taps, holding no touch at all).
    for (const auto& touch : touches_) {
        if (std::find(other.touches_.begin(), other.touches_.end(), touch) != other.touches_.end())
            return true;
    }
    const View* mine = view();
    const View* theirs = other.view();
    if (!mine || !theirs)
        return true;
    return mine == theirs || mine->isDescendantOfView(theirs) || theirs->isDescendantOfView(mine);
}

bool GestureRecognizer::isFinished(State state)
{
    return state == State::Ended || state == State::Cancelled || state == State::Failed;
}

Point GestureRecognizer::convertFromWindow(Point point, const View* view)
{
    return view ? view->convertPointFromView(point, nullptr) : point;
}

Point GestureRecognizer::convertToWindow(Point point, const View* view)
{
    return view ? view->convertPointToView(point, nullptr) : point;
}

Point GestureRecognizer::centroidInWindow() const
{
    if (touches_.empty())
        return lastLocation_;
    float x = 0;
    float y = 0;
    for (const auto& touch : touches_) {
        const Point p = touch->locationInWindow();
        x += p.x;
        y += p.y;
    }
    const float n = static_cast<float>(touches_.size());
    return { x / n, y / n };
}

Point GestureRecognizer::locationInView(const View* view) const
{
    return convertFromWindow(centroidInWindow(), view);
}

Point GestureRecognizer::locationOfTouch(uint32_t index, const View* view) const
{
    if (index >= touches_.size()) {
        TS_LOG_WARNING(QStringLiteral("locationOfTouch: index %1 beyond the %2 touches of the gesture")
                           .arg(index)
                           .arg(touches_.size()));
        return Point::zero();
    }
    return touches_[index]->locationInView(view);
}

bool GestureRecognizer::touchesAreOver() const
{
    return std::all_of(touches_.begin(), touches_.end(), [](const std::shared_ptr<Touch>& touch) {
        return touch->phase() == TouchPhase::Ended || touch->phase() == TouchPhase::Cancelled;
    });
}

bool GestureRecognizer::acceptsTouch(Touch& touch, const Event&)
{
    if (!enabled_ || !view())
        return false;
    {
        // A finished gesture whose touches are gone is reset before a new one starts.
        Coordinator::Batch batch;
    }
    // A gesture that is over while some of its fingers are still down takes no new ones.
    if (isFinished(state_))
        return false;
    if (auto delegate = delegate_.lock(); delegate && !delegate->shouldReceiveTouch(*this, touch))
        return false;
    return true;
}

bool GestureRecognizer::wantsTouches() const
{
    return enabled_ && !isFinished(state_);
}

bool GestureRecognizer::hasRecognized() const
{
    return state_ == State::Began || state_ == State::Changed || state_ == State::Ended;
}

void GestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event)
{
    TS_ASSERT_MAIN_THREAD();
    if (!enabled_ || isFinished(state_))
        return;
    auto self = sharedFrom(this);
    Coordinator::Batch batch;
    TouchList added;
    for (const auto& touch : touches) {
        if (std::find(touches_.begin(), touches_.end(), touch) == touches_.end()) {
            touches_.push_back(touch);
            added.push_back(touch);
        }
    }
    if (added.empty())
        return;
    Coordinator::join(*this);
    handleTouchesBegan(added, event);
}

// The touches of a set that this recognizer follows, in the set's order.
GestureRecognizer::TouchList GestureRecognizer::trackedAmong(const TouchSet& touches) const
{
    TouchList mine;
    for (const auto& touch : touches) {
        if (std::find(touches_.begin(), touches_.end(), touch) != touches_.end())
            mine.push_back(touch);
    }
    return mine;
}

void GestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event)
{
    TS_ASSERT_MAIN_THREAD();
    if (!enabled_ || isFinished(state_))
        return;
    const TouchList mine = trackedAmong(touches);
    if (mine.empty())
        return;
    auto self = sharedFrom(this);
    Coordinator::Batch batch;
    handleTouchesMoved(mine, event);
}

void GestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event)
{
    TS_ASSERT_MAIN_THREAD();
    if (!enabled_ || isFinished(state_))
        return;
    const TouchList mine = trackedAmong(touches);
    if (mine.empty())
        return;
    auto self = sharedFrom(this);
    Coordinator::Batch batch;
    handleTouchesEnded(mine, event);
    lastLocation_ = centroidInWindow();
    for (const auto& touch : mine)
        std::erase(touches_, touch);
}

void GestureRecognizer::touchesCancelled(const TouchSet& touches, const Event& event)
{
    TS_ASSERT_MAIN_THREAD();
    if (!enabled_ || isFinished(state_))
        return;
    const TouchList mine = trackedAmong(touches);
    if (mine.empty())
        return;
    auto self = sharedFrom(this);
    Coordinator::Batch batch;
    handleTouchesCancelled(mine, event);
    // A gesture whose touches were taken away cannot go on.
    if (state_ == State::Began || state_ == State::Changed)
        setState(State::Cancelled);
    lastLocation_ = centroidInWindow();
    for (const auto& touch : mine)
        std::erase(touches_, touch);
}

void GestureRecognizer::handleTouchesBegan(const TouchList&, const Event&)
{
}

void GestureRecognizer::handleTouchesMoved(const TouchList&, const Event&)
{
}

void GestureRecognizer::handleTouchesEnded(const TouchList&, const Event&)
{
}

void GestureRecognizer::handleTouchesCancelled(const TouchList&, const Event&)
{
    if (state_ == State::Possible)
        setState(State::Failed);
}

void GestureRecognizer::reset()
{
    TS_ASSERT_MAIN_THREAD();
}

void GestureRecognizer::ignoreTouch(const std::shared_ptr<Touch>& touch)
{
    lastLocation_ = centroidInWindow();
    std::erase(touches_, touch);
}

bool GestureRecognizer::canTransition(State from, State to)
{
    switch (from) {
    case State::Possible:
        return to == State::Began || to == State::Ended || to == State::Failed;
    case State::Began:
    case State::Changed:
        return to == State::Changed || to == State::Ended || to == State::Cancelled;
    case State::Ended:
    case State::Cancelled:
    case State::Failed:
        return false;
    }
    return false;
}

void GestureRecognizer::setState(State state)
{
    auto self = sharedFrom(this);
    Coordinator::Batch batch;
    if (pendingState_) {
        // Still waiting for recognizers that must fail first: the gesture may give up or finish while
        // it waits; once free it reports the latest of these.
        if (state == State::Failed || state == State::Cancelled) {
            pendingState_.reset();
            commitState(State::Failed);
        } else if (state == State::Ended) {
            pendingState_ = State::Ended;
        }
        return;
    }
    if (!canTransition(state_, state)) {
        TS_LOG_WARNING(QStringLiteral("%1: no transition from state %2 to %3")
                           .arg(className())
                           .arg(static_cast<int>(state_))
                           .arg(static_cast<int>(state)));
        return;
    }
    if (state_ == State::Possible && (state == State::Began || state == State::Ended)) {
        beginOrRecognize(state);
        return;
    }
    commitState(state);
}

bool GestureRecognizer::aRequirementHasSucceeded() const
{
    for (const auto& weak : failureRequirements_) {
        auto other = weak.lock();
        if (other && other->inPlay_ && other->hasRecognized())
            return true;
    }
    return false;
}

bool GestureRecognizer::isWaitingForRequirements() const
{
    // Only a recognizer taking part in the same gesture holds this one back; one that never saw the
    // touches (disabled, refused by its delegate, elsewhere on screen) has nothing to decide.
    for (const auto& weak : failureRequirements_) {
        auto other = weak.lock();
        if (other && other->inPlay_ && other->enabled_ && other->state_ == State::Possible)
            return true;
    }
    return false;
}

void GestureRecognizer::requirementsChanged()
{
    if (!pendingState_ || state_ != State::Possible)
        return;
    if (aRequirementHasSucceeded()) {
        pendingState_.reset();
        commitState(State::Failed);
        return;
    }
    if (isWaitingForRequirements())
        return;
    const State state = *pendingState_;
    pendingState_.reset();
    beginOrRecognize(state);
}

void GestureRecognizer::beginOrRecognize(State state)
{
    if (!enabled_)
        return;
    if (aRequirementHasSucceeded()) {
        commitState(State::Failed);
        return;
    }
    if (isWaitingForRequirements()) {
        pendingState_ = state;
        return;
    }
    // The view it is attached to may refuse first, then the delegate.
    if (View* attached = view(); attached && !attached->gestureRecognizerShouldBegin(*this)) {
        commitState(State::Failed);
        return;
    }
    if (auto delegate = delegate_.lock(); delegate && !delegate->gestureRecognizerShouldBegin(*this)) {
        commitState(State::Failed);
        return;
    }
    if (!Coordinator::mayBegin(*this)) {
        commitState(State::Failed);
        return;
    }
    commitState(state);
}

void GestureRecognizer::commitState(State state)
{
    auto self = sharedFrom(this);
    const State old = state_;
    lastLocation_ = centroidInWindow();
    state_ = state;
    if (old == State::Possible && (state == State::Began || state == State::Ended)) {
        Coordinator::didBegin(*this);
        if (cancelsTouchesInView_)
            Application::shared().gestureRecognizerDidRecognize(*this);
    }
    if (state == State::Failed)
        Coordinator::didFail(*this);
    if (state == State::Began || state == State::Changed || state == State::Ended
        || state == State::Cancelled)
        sendActions();
}

void GestureRecognizer::sendActions()
{
    auto self = sharedFrom(this);
    const std::vector<TargetAction> pairs = targets_;
    for (const TargetAction& pair : pairs) {
        if (auto target = pair.target.lock())
            target->perform(pair.action, *this);
    }
}

void GestureRecognizer::resetToPossible()
{
    lastLocation_ = centroidInWindow();
    touches_.clear();
    pendingState_.reset();
    inPlay_ = false;
    state_ = State::Possible;
    reset();
}

} // namespace platform
