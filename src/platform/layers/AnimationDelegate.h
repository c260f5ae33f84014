#pragma once

#include <memory>

namespace platform {

class Animation;

// Told when an animation that was added to a layer really begins and when it stops. Both arrive
// after the transaction in which the event happened has committed, never from inside a layer call.
// `animation` is the copy the layer runs (the one animationForKey answers), carrying the key-values
// set on the original. Methods default to doing nothing.
class AnimationDelegate {
public:
    virtual ~AnimationDelegate() = default;
    // At the animation's begin time (for a delayed animation, once the delay has passed).
    virtual void animationDidStart(const std::shared_ptr<Animation>& /*animation*/) { }
    // Exactly once per added animation: finished is true when it ran to its end, false when it was
    // removed or replaced by another animation under the same key before that.
    virtual void animationDidStop(const std::shared_ptr<Animation>& /*animation*/, bool /*finished*/) { }
};

} // namespace platform
