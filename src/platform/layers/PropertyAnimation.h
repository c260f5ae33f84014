#pragma once

#include "platform/layers/AnimatableValue.h"
#include "platform/layers/Animation.h"

namespace platform {

// Turns an animated number into the transform it stands for, so that an animation of "transform"
// can run through angles rather than matrices.
enum class ValueFunction : std::uint8_t { None, RotateX, RotateY, RotateZ };

// An animation of one layer property named by a key path ("opacity", "position.x",
// "transform.rotation.x", "colors"; see Layer::valueForKeyPath).
class PropertyAnimation : public Animation {
public:
    const QString& keyPath() const { return keyPath_; }
    void setKeyPath(const QString& keyPath) { keyPath_ = keyPath; }
    ValueFunction valueFunction() const { return valueFunction_; }
    void setValueFunction(ValueFunction f) { valueFunction_ = f; }

    void apply(Layer& presentation, double parentTime, double inherited = kDefaultDuration) const override;

protected:
    explicit PropertyAnimation(QString keyPath)
        : keyPath_(std::move(keyPath))
    {
    }
    PropertyAnimation(const PropertyAnimation&) = default;

    // The value at a paced fraction of the duration; `current` is the property's value under this
    // animation (the model value with earlier animations applied), `model` the model layer's.
    virtual AnimatableValue valueAt(
        double progress, const AnimatableValue& current, const AnimatableValue& model) const = 0;

private:
    QString keyPath_;
    ValueFunction valueFunction_ = ValueFunction::None;
};

} // namespace platform
