#pragma once

#include "platform/base/Value.h"
#include "platform/layers/TimingFunction.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class AnimationDelegate;
class Layer;
struct TransactionCompletionGroup;

// What an animation shows outside its active span: nothing (Removed), its first frame before it
// begins (Backwards), its last frame after it ends (Forwards), or both.
enum class FillMode : std::uint8_t { Removed, Forwards, Backwards, Both };

// The base of every animation a layer runs: its timing (begin time, duration, repeat, autoreverse,
// fill mode, timing function, removal on completion), the delegate and handlers told of its start
// and stop, and free key-values that its owner can read back in those callbacks.
//
// Layers run a copy of what they are given (Layer::addAnimation), so one animation object may be
// set up once and added many times.
//
// Times: a layer's animations live on the media clock (Clock::mediaTime). beginTime 0 means "when
// the transaction that adds it commits"; a later media time delays it. An animation inside a group
// counts its begin time from the group's start. A duration of 0 means 0.25 s at the top level and
// the group's duration inside a group.
class Animation {
public:
    virtual ~Animation();

    // An independent copy: key-values, timing and delegate, without the running state.
    virtual std::shared_ptr<Animation> clone() const = 0;

    double beginTime() const { return beginTime_; }
    void setBeginTime(double t) { beginTime_ = t; }
    double duration() const { return duration_; }
    void setDuration(double d) { duration_ = d; }
    // 0 plays once; INFINITY repeats for ever; fractions end part way through an iteration.
    float repeatCount() const { return repeatCount_; }
    void setRepeatCount(float count) { repeatCount_ = count; }
    // When positive, the active span in seconds, overriding repeatCount.
    double repeatDuration() const { return repeatDuration_; }
    void setRepeatDuration(double d) { repeatDuration_ = d; }
    // Each iteration plays forwards then backwards (and so lasts twice the duration).
    bool autoreverses() const { return autoreverses_; }
    void setAutoreverses(bool on) { autoreverses_ = on; }
    FillMode fillMode() const { return fillMode_; }
    void setFillMode(FillMode mode) { fillMode_ = mode; }
    // Whether the layer drops the animation when it ends (true by default). Keeping it with fill
    // mode Forwards holds the last frame on screen.
    bool isRemovedOnCompletion() const { return removedOnCompletion_; }
    void setRemovedOnCompletion(bool on) { removedOnCompletion_ = on; }
    // Paces each iteration as a whole; linear when unset.
    const std::optional<TimingFunction>& timingFunction() const { return timingFunction_; }
    void setTimingFunction(std::optional<TimingFunction> f) { timingFunction_ = std::move(f); }

    std::weak_ptr<AnimationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<AnimationDelegate> delegate) { delegate_ = std::move(delegate); }
    // Called with the delegate's methods, after them; for owners that would rather not implement the
    // delegate interface. Capture weakly.
    void setStartHandler(std::function<void(const std::shared_ptr<Animation>&)> handler)
    {
        startHandler_ = std::move(handler);
    }
    void setStopHandler(std::function<void(const std::shared_ptr<Animation>&, bool finished)> handler)
    {
        stopHandler_ = std::move(handler);
    }

    // Free key-values for the animation's owner; an invalid Value when the key is unset.
    Value value(const QString& key) const;
    void setValue(const QString& key, Value value);

    // Seconds from begin to end: the duration times the iterations (doubled by autoreverse), or the
    // repeat duration; INFINITY for endless repetition. `inherited` is the duration that 0 stands for.
    double activeDuration(double inherited = kDefaultDuration) const;
    double effectiveDuration(double inherited = kDefaultDuration) const
    {
        return duration_ > 0 ? duration_ : inherited;
    }
    // Where in its own duration the animation is at `parentTime` (the media time, or the group's
    // time inside a group), after repeats, autoreverse and fill; empty when it has no effect then.
    std::optional<double> localTime(double parentTime, double inherited = kDefaultDuration) const;
    // The fraction of the duration at a local time, paced by the timing function.
    double progress(double localTime, double inherited = kDefaultDuration) const;

    // Puts the animation's effect at `parentTime` into a presentation copy of a layer.
    virtual void apply(Layer& presentation, double parentTime, double inherited = kDefaultDuration) const = 0;

    static constexpr double kDefaultDuration = 0.25;

    // The pace of every animation a layer commits from now on, beside the switch that turns view
    // animations off: 1 plays them as made, 0.25 at a quarter of their speed (to watch a page turn),
    // 2 twice as fast. Delays stretch with them. It starts from the environment variable
    // TESSARY_ANIMATION_SPEED when that holds a positive number; a factor that is not positive
    // and finite is refused.
    static double speedFactor();
    static void setSpeedFactor(double factor);

protected:
    Animation() = default;
    Animation(const Animation& other);
    Animation& operator=(const Animation&) = delete;

private:
    friend class Layer;
    friend class Transaction;

    double beginTime_ = 0;
    double duration_ = 0;
    float repeatCount_ = 0;
    double repeatDuration_ = 0;
    bool autoreverses_ = false;
    FillMode fillMode_ = FillMode::Removed;
    bool removedOnCompletion_ = true;
    std::optional<TimingFunction> timingFunction_;
    std::weak_ptr<AnimationDelegate> delegate_;
    std::function<void(const std::shared_ptr<Animation>&)> startHandler_;
    std::function<void(const std::shared_ptr<Animation>&, bool)> stopHandler_;
    std::map<QString, Value> values_;
    // Media seconds to the animation's own seconds, fixed when a layer commits it; never copied.
    double timeScale_ = 1;

    // The state of a copy running on a layer; never copied.
    struct Run {
        bool committed = false; // its begin time is resolved and its timers are set
        bool started = false; // the start has been reported (or is queued)
        bool stopped = false; // the stop has been reported (or is queued)
        std::uint64_t startTimer = 0;
        std::uint64_t endTimer = 0;
        std::vector<std::shared_ptr<TransactionCompletionGroup>> groups;
    };
    Run run_;
};

} // namespace platform
