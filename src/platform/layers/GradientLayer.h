#pragma once

#include "platform/layers/Layer.h"

namespace platform {

// A layer that fills its bounds with an axial gradient from startPoint to endPoint (in units of
// the bounds' size), through colors at locations (0…1, spread evenly when absent). "colors",
// "locations", "startPoint" and "endPoint" are animatable.
class GradientLayer : public Layer {
public:
    static std::shared_ptr<GradientLayer> create();

    const std::vector<Color>& colors() const { return state_.colors; }
    void setColors(std::vector<Color> colors)
    {
        update(state_.colors, std::move(colors), LayerProperty::Colors);
    }
    const std::vector<float>& locations() const { return state_.locations; }
    void setLocations(std::vector<float> locations)
    {
        update(state_.locations, std::move(locations), LayerProperty::Locations);
    }
    // (0.5, 0), the top middle, by default.
    Point startPoint() const { return state_.startPoint; }
    void setStartPoint(Point p) { update(state_.startPoint, p, LayerProperty::StartPoint); }
    // (0.5, 1), the bottom middle, by default.
    Point endPoint() const { return state_.endPoint; }
    void setEndPoint(Point p) { update(state_.endPoint, p, LayerProperty::EndPoint); }

    const LayerPropertyInfo* propertyInfo(LayerProperty property) const override;
    const LayerPropertyInfo* propertyNamed(QStringView key) const override;
    void drawOwnContent(QPainter& painter, const QTransform& toPixels, float opacity) const override;
    const GradientLayer* asGradientLayer() const override { return this; }

protected:
    std::shared_ptr<Layer> makeEmptyCopy() const override;
    void copyStateFrom(const Layer& other) override;

private:
    struct State {
        std::vector<Color> colors;
        std::vector<float> locations;
        Point startPoint { 0.5f, 0 };
        Point endPoint { 0.5f, 1 };
    };
    State state_;
};

} // namespace platform
