/*
 * Samples one keyed property at a given parent time and writes the result back into the
 * presentation layer, where the next animation applied finds it as its starting value.
 */
#include "platform/layers/PropertyAnimation.h"

#include "platform/layers/Layer.h"

namespace platform {

void PropertyAnimation::apply(Layer& presentation, double parentTime, double inherited) const
{
    const std::optional<double> local = localTime(parentTime, inherited);
    // Without a local time the property keeps the value it already has.
    if (!local)
        return;
    const double p = progress(*local, inherited);
    const Layer* model = presentation.modelLayer();
    const AnimatableValue current = presentation.valueForKeyPath(keyPath_);
    // A layer with no model uses its current value for both arguments.
    const AnimatableValue modelValue = model ? model->valueForKeyPath(keyPath_) : current;
    AnimatableValue value = valueAt(p, current, modelValue);
    // Only a float becomes a rotation; a value of another type is written unchanged even when a
    // function is set.
    if (valueFunction_ != ValueFunction::None && std::holds_alternative<float>(value)) {
        const float angle = std::get<float>(value);
        switch (valueFunction_) {
        case ValueFunction::RotateX:
            value = Transform3D::makeRotation(angle, 1, 0, 0);
            break;
        case ValueFunction::RotateY:
            value = Transform3D::makeRotation(angle, 0, 1, 0);
            break;
        case ValueFunction::RotateZ:
            value = Transform3D::makeRotation(angle, 0, 0, 1);
            break;
        case ValueFunction::None:
            break;
        }
    }
    presentation.setValueForKeyPath(keyPath_, value);
}

} // namespace platform
