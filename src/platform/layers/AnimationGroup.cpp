#include "platform/layers/AnimationGroup.h"

#include <algorithm>

namespace platform {

std::shared_ptr<AnimationGroup> AnimationGroup::create()
{
    return std::make_shared<AnimationGroup>();
}

AnimationGroup::AnimationGroup(const AnimationGroup& other)
    : Animation(other)
{
    for (const auto& a : other.animations_)
        if (a)
            animations_.push_back(a->clone());
}

std::shared_ptr<Animation> AnimationGroup::clone() const
{
    return std::make_shared<AnimationGroup>(*this);
}

void AnimationGroup::apply(Layer& presentation, double parentTime, double inherited) const
{
    const std::optional<double> local = localTime(parentTime, inherited);
    if (!local)
        return;
    const double d = effectiveDuration(inherited);
    // The group's timing function paces its whole timeline, members included.
    const double t = d > 0 ? progress(*local, inherited) * d : 0.0;
    for (const auto& member : animations_) {
        // A member never runs past the group's end: past it, it shows its state at the group's end.
        member->apply(presentation, std::min(t, d), d);
    }
}

} // namespace platform
