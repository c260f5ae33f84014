#pragma once

#include "platform/layers/Animation.h"

namespace platform {

// Runs several animations on one timeline: each member counts its begin time from the group's
// start, a member with duration 0 lasts as long as the group, and members are cut off where the
// group's own duration ends. Members' own delegates are not told anything; the group's are.
class AnimationGroup : public Animation {
public:
    static std::shared_ptr<AnimationGroup> create();
    std::shared_ptr<Animation> clone() const override;

    const std::vector<std::shared_ptr<Animation>>& animations() const { return animations_; }
    void setAnimations(std::vector<std::shared_ptr<Animation>> animations)
    {
        animations_ = std::move(animations);
    }

    void apply(Layer& presentation, double parentTime, double inherited = kDefaultDuration) const override;

    AnimationGroup() = default;
    AnimationGroup(const AnimationGroup& other);

private:
    std::vector<std::shared_ptr<Animation>> animations_;
};

} // namespace platform
