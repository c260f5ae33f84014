/*
 * Turns a time on the parent's timeline into a fraction of an animation's progress. localTime
 * first places the time inside one iteration, using activeDuration for the end of the span, and
 * progress then divides by the duration and applies the timing function. Both must be given the
 * same inherited duration, or the fraction is measured against another length. The speed factor is
 * one process-wide number.
 */
#include "platform/layers/Animation.h"

#include <QtCore/QByteArray>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool isUsableSpeed(double factor)
{
    return std::isfinite(factor) && factor > 0;
}

double& globalSpeed()
{
    // The environment is read once, at the first call; later changes come only through
    // setSpeedFactor.
    static double speed = [] {
        bool ok = false;
        const double fromEnvironment = qEnvironmentVariable("TESSARY_ANIMATION_SPEED").toDouble(&ok);
        return ok && isUsableSpeed(fromEnvironment) ? fromEnvironment : 1.0;
    }();
    return speed;
}

} // namespace

double Animation::speedFactor()
{
    return globalSpeed();
}

void Animation::setSpeedFactor(double factor)
{
    if (isUsableSpeed(factor))
        globalSpeed() = factor;
}

Animation::~Animation() = default;

// The list is written by hand to leave out timeScale_ and run_, so a new field that clones should
// carry has to be added here.
Animation::Animation(const Animation& other)
    : beginTime_(other.beginTime_)
    , duration_(other.duration_)
    , repeatCount_(other.repeatCount_)
    , repeatDuration_(other.repeatDuration_)
    , autoreverses_(other.autoreverses_)
    , fillMode_(other.fillMode_)
    , removedOnCompletion_(other.removedOnCompletion_)
    , timingFunction_(other.timingFunction_)
    , delegate_(other.delegate_)
    , startHandler_(other.startHandler_)
    , stopHandler_(other.stopHandler_)
    , values_(other.values_)
{
}

Value Animation::value(const QString& key) const
{
    const auto it = values_.find(key);
    return it == values_.end() ? Value() : it->second;
}

void Animation::setValue(const QString& key, Value value)
{
    values_[key] = std::move(value);
}

double Animation::activeDuration(double inherited) const
{
    const double d = effectiveDuration(inherited);
    if (repeatDuration_ > 0)
        return repeatDuration_;
    // With duration 2, autoreverse and repeat count 1.5, the period is 4 and the span 6.
    const double period = autoreverses_ ? 2 * d : d;
    if (std::isinf(repeatCount_))
        return INFINITY;
    return period * (repeatCount_ > 0 ? double(repeatCount_) : 1.0);
}

std::optional<double> Animation::localTime(double parentTime, double inherited) const
{
    const double d = effectiveDuration(inherited);
    const double active = activeDuration(inherited);
    const double period = autoreverses_ ? 2 * d : d;
    double t = (parentTime - beginTime_) * timeScale_;
    if (t < 0) {
        if (fillMode_ != FillMode::Backwards && fillMode_ != FillMode::Both)
            return std::nullopt;
        return 0.0;
    }
    bool atEnd = false;
    if (t >= active) {
        if (fillMode_ != FillMode::Forwards && fillMode_ != FillMode::Both)
            return std::nullopt;
        t = active;
        atEnd = true;
    }
    // A zero duration would make the period zero, and fmod by zero gives NaN.
    if (d <= 0)
        return 0.0;
    double within = std::fmod(t, period);
    // The end of a whole number of iterations is the end of the last one, not the start of a next.
    if (atEnd && within == 0 && t > 0)
        within = period;
    // Past the duration the time runs backwards: with duration 2, 3 seconds into a period of 4
    // becomes 1.
    if (autoreverses_ && within > d)
        within = 2 * d - within;
    return within;
}

double Animation::progress(double localTime, double inherited) const
{
    const double d = effectiveDuration(inherited);
    // A zero duration counts as complete, so the end value shows.
    const double x = d > 0 ? std::clamp(localTime / d, 0.0, 1.0) : 1.0;
    return timingFunction_ ? timingFunction_->evaluate(x) : x;
}

} // namespace platform
