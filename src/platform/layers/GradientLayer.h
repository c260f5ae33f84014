#pragma once

#include "platform/layers/Layer.h"

namespace platform {

// A layer that fills its bounds with an axial gradient from startPoint to endPoint (in units of
// the bounds' size), through colors at locations (0…1, spread evenly when absent). "colors",
// "locations", "startPoint" and "endPoint" are animatable.
class GradientLayer : public Layer {
public:
    static std::shared_ptr<GradientLayer> create();

    const std::vector<Color>& colors() const { return colors_; }
    void setColors(std::vector<Color> colors) { update(colors_, std::move(colors), "colors"); }
    const std::vector<float>& locations() const { return locations_; }
    void setLocations(std::vector<float> locations) { update(locations_, std::move(locations), "locations"); }
    // (0.5, 0), the top middle, by default.
    Point startPoint() const { return startPoint_; }
    void setStartPoint(Point p) { update(startPoint_, p, "startPoint"); }
    // (0.5, 1), the bottom middle, by default.
    Point endPoint() const { return endPoint_; }
    void setEndPoint(Point p) { update(endPoint_, p, "endPoint"); }

    AnimatableValue valueForKey(const QString& key) const override;
    bool setValueForKey(const QString& key, const AnimatableValue& value) override;
    bool isAnimatableKey(const QString& key) const override;

protected:
    std::shared_ptr<Layer> makeEmptyCopy() const override;
    void copyStateFrom(const Layer& other) override;

private:
    std::vector<Color> colors_;
    std::vector<float> locations_;
    Point startPoint_ { 0.5f, 0 };
    Point endPoint_ { 0.5f, 1 };
};

} // namespace platform
