/*
 * Turns the time into a transition state on the presentation layer: type, side, progress and old
 * picture.
 */
#include "platform/layers/Transition.h"

#include "platform/layers/Layer.h"

namespace platform {

std::shared_ptr<Transition> Transition::create(Type type, Subtype subtype)
{
    return std::make_shared<Transition>(type, subtype);
}

std::shared_ptr<Animation> Transition::clone() const
{
    // The copy shares the old picture, since only the pointer to it is copied.
    return std::make_shared<Transition>(*this);
}

void Transition::apply(Layer& presentation, double parentTime, double inherited) const
{
    const std::optional<double> local = localTime(parentTime, inherited);
    if (!local)
        return;
    presentation.setTransitionState(
        Layer::TransitionState { type_, subtype_, float(progress(*local, inherited)), fromImage_ });
}

} // namespace platform
