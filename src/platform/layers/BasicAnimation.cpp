/*
 * Supplies the blend for a single from-to animation: each missing end is filled in separately, so
 * with neither set, a current 10 and a model 20 give 12.5 at progress 0.25.
 */
#include "platform/layers/BasicAnimation.h"

namespace platform {

std::shared_ptr<BasicAnimation> BasicAnimation::create(const QString& keyPath)
{
    return std::make_shared<BasicAnimation>(keyPath);
}

std::shared_ptr<Animation> BasicAnimation::clone() const
{
    return std::make_shared<BasicAnimation>(*this);
}

AnimatableValue BasicAnimation::valueAt(
    double progress, const AnimatableValue& current, const AnimatableValue& model) const
{
    const AnimatableValue& from = isNone(from_) ? current : from_;
    const AnimatableValue& to = isNone(to_) ? model : to_;
    return interpolateValues(from, to, progress);
}

} // namespace platform
