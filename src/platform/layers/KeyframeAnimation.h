#pragma once

#include "platform/layers/PropertyAnimation.h"

namespace platform {

// How a keyframe animation passes between its values: straight segments, a smooth curve through
// them (Catmull-Rom), or jumps at each key time.
enum class CalculationMode : std::uint8_t { Linear, Cubic, Discrete };

// An animation of one property through a list of values. Key times (0…1, one per value, rising)
// say when each value is reached; without them the values are spread evenly. Each segment between
// two values may have its own timing function (one fewer than the values; linear where missing),
// applied after the animation's own timing function.
class KeyframeAnimation : public PropertyAnimation {
public:
    static std::shared_ptr<KeyframeAnimation> create(const QString& keyPath);
    std::shared_ptr<Animation> clone() const override;

    const std::vector<AnimatableValue>& values() const { return values_; }
    void setValues(std::vector<AnimatableValue> values) { values_ = std::move(values); }
    // Ignored unless there is one per value.
    const std::vector<double>& keyTimes() const { return keyTimes_; }
    void setKeyTimes(std::vector<double> keyTimes) { keyTimes_ = std::move(keyTimes); }
    const std::vector<TimingFunction>& timingFunctions() const { return timingFunctions_; }
    void setTimingFunctions(std::vector<TimingFunction> functions)
    {
        timingFunctions_ = std::move(functions);
    }
    CalculationMode calculationMode() const { return calculationMode_; }
    void setCalculationMode(CalculationMode mode) { calculationMode_ = mode; }

    explicit KeyframeAnimation(QString keyPath)
        : PropertyAnimation(std::move(keyPath))
    {
    }
    KeyframeAnimation(const KeyframeAnimation&) = default;

protected:
    AnimatableValue valueAt(
        double progress, const AnimatableValue& current, const AnimatableValue& model) const override;

private:
    std::vector<AnimatableValue> values_;
    std::vector<double> keyTimes_;
    std::vector<TimingFunction> timingFunctions_;
    CalculationMode calculationMode_ = CalculationMode::Linear;
};

} // namespace platform
