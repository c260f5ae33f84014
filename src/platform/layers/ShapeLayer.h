#pragma once

#include "platform/layers/Layer.h"

namespace platform {

// A layer that draws a path in its bounds' coordinates: filled (clear for none) and stroked (when
// the stroke colour is not clear and the line width positive). "path", "fillColor", "strokeColor"
// and "lineWidth" are animatable (a path switches half-way).
class ShapeLayer : public Layer {
public:
    static std::shared_ptr<ShapeLayer> create();

    const Path& path() const { return path_; }
    void setPath(Path path) { update(path_, std::move(path), "path"); }
    // Black by default.
    const Color& fillColor() const { return fillColor_; }
    void setFillColor(const Color& c) { update(fillColor_, c, "fillColor"); }
    bool usesEvenOddFillRule() const { return evenOdd_; }
    void setUsesEvenOddFillRule(bool on) { evenOdd_ = on; }
    // Clear (no stroke) by default.
    const Color& strokeColor() const { return strokeColor_; }
    void setStrokeColor(const Color& c) { update(strokeColor_, c, "strokeColor"); }
    float lineWidth() const { return lineWidth_; }
    void setLineWidth(float w) { update(lineWidth_, w, "lineWidth"); }

    AnimatableValue valueForKey(const QString& key) const override;
    bool setValueForKey(const QString& key, const AnimatableValue& value) override;
    bool isAnimatableKey(const QString& key) const override;

protected:
    std::shared_ptr<Layer> makeEmptyCopy() const override;
    void copyStateFrom(const Layer& other) override;

private:
    Path path_;
    Color fillColor_ = Color::rgb(0, 0, 0, 1);
    bool evenOdd_ = false;
    Color strokeColor_ = Color::clear();
    float lineWidth_ = 1;
};

} // namespace platform
