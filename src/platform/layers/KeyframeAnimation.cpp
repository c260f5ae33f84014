/*
 * Finds the pair of neighbouring keyframes a progress falls between and answers the first of them,
 * a straight mix or a point on a curve. Mixing passes through the segment's own timing function
 * where there is one. Nothing is kept between calls.
 */
#include "platform/layers/KeyframeAnimation.h"

#include <algorithm>

namespace platform {

std::shared_ptr<KeyframeAnimation> KeyframeAnimation::create(const QString& keyPath)
{
    return std::make_shared<KeyframeAnimation>(keyPath);
}

std::shared_ptr<Animation> KeyframeAnimation::clone() const
{
    return std::make_shared<KeyframeAnimation>(*this);
}

AnimatableValue KeyframeAnimation::valueAt(
    double progress, const AnimatableValue& current, const AnimatableValue&) const
{
    const std::size_t n = values_.size();
    if (n == 0)
        return current;
    if (n == 1)
        return values_[0];
    std::vector<double> times = keyTimes_;
    if (times.size() != n) {
        // Four values get the times 0, 1/3, 2/3 and 1; n is at least 2 here, so the division
        // holds.
        times.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            times[i] = double(i) / double(n - 1);
    }
    const double p = std::clamp(progress, 0.0, 1.0);
    if (p <= times.front())
        return values_.front();
    if (p >= times.back())
        return values_.back();
    // The segment [times[k], times[k + 1]) that holds p.
    std::size_t k = 0;
    // Stops at the last segment at the latest, so k + 1 stays a valid index.
    while (k + 2 < n && p >= times[k + 1])
        ++k;
    if (calculationMode_ == CalculationMode::Discrete)
        return values_[k];
    const double span = times[k + 1] - times[k];
    double u = span > 0 ? (p - times[k]) / span : 1.0;
    if (k < timingFunctions_.size())
        u = timingFunctions_[k].evaluate(u);
    if (calculationMode_ == CalculationMode::Cubic) {
        // The ends repeat their own value as the missing neighbour.
        const AnimatableValue& before = values_[k > 0 ? k - 1 : 0];
        const AnimatableValue& after = values_[std::min(k + 2, n - 1)];
        return cubicInterpolateValues(before, values_[k], values_[k + 1], after, u);
    }
    return interpolateValues(values_[k], values_[k + 1], u);
}

} // namespace platform
