#pragma once

#include "platform/layers/PropertyAnimation.h"

namespace platform {

// An animation of one property from a value to a value. Without a from-value it starts from the
// property's value under it (the model value, or what earlier animations show); without a to-value
// it ends at the model value.
class BasicAnimation : public PropertyAnimation {
public:
    static std::shared_ptr<BasicAnimation> create(const QString& keyPath);
    std::shared_ptr<Animation> clone() const override;

    const AnimatableValue& fromValue() const { return from_; }
    void setFromValue(AnimatableValue v) { from_ = std::move(v); }
    const AnimatableValue& toValue() const { return to_; }
    void setToValue(AnimatableValue v) { to_ = std::move(v); }

    explicit BasicAnimation(QString keyPath)
        : PropertyAnimation(std::move(keyPath))
    {
    }
    BasicAnimation(const BasicAnimation&) = default;

protected:
    AnimatableValue valueAt(
        double progress, const AnimatableValue& current, const AnimatableValue& model) const override;

private:
    AnimatableValue from_;
    AnimatableValue to_;
};

} // namespace platform
