#pragma once

#include "platform/layers/Layer.h"

#include <vector>

namespace platform {

// A layer that draws a path in its bounds' coordinates: filled (clear for none) and stroked (when
// the stroke colour is not clear and the line width positive). "path", "fillColor", "strokeColor"
// and "lineWidth" are animatable (a path switches half-way).
class ShapeLayer : public Layer {
public:
    static std::shared_ptr<ShapeLayer> create();

    const Path& path() const { return state_.path; }
    void setPath(Path path) { update(state_.path, std::move(path), LayerProperty::Path); }
    // Black by default.
    const Color& fillColor() const { return state_.fillColor; }
    void setFillColor(const Color& c) { update(state_.fillColor, c, LayerProperty::FillColor); }
    bool usesEvenOddFillRule() const { return state_.evenOdd; }
    void setUsesEvenOddFillRule(bool on) { state_.evenOdd = on; }
    // Clear (no stroke) by default.
    const Color& strokeColor() const { return state_.strokeColor; }
    void setStrokeColor(const Color& c) { update(state_.strokeColor, c, LayerProperty::StrokeColor); }
    float lineWidth() const { return state_.lineWidth; }
    void setLineWidth(float w) { update(state_.lineWidth, w, LayerProperty::LineWidth); }
    // Lengths of painted and skipped stretches of the stroke, in points, repeated; empty: solid.
    const std::vector<float>& lineDashPattern() const { return state_.lineDashPattern; }
    void setLineDashPattern(std::vector<float> pattern)
    {
        state_.lineDashPattern = std::move(pattern);
        setNeedsDisplay();
    }

    const LayerPropertyInfo* propertyInfo(LayerProperty property) const override;
    const LayerPropertyInfo* propertyNamed(QStringView key) const override;
    void drawOwnContent(QPainter& painter, const QTransform& toPixels, float opacity) const override;

protected:
    std::shared_ptr<Layer> makeEmptyCopy() const override;
    void copyStateFrom(const Layer& other) override;

private:
    struct State {
        Path path;
        Color fillColor = Color::rgb(0, 0, 0, 1);
        bool evenOdd = false;
        Color strokeColor = Color::clear();
        std::vector<float> lineDashPattern;
        float lineWidth = 1;
    };
    State state_;
};

} // namespace platform
