#pragma once

#include "platform/graphics/Color.h"

#include <QtGui/QGradient>

#include <vector>

namespace platform {

// Colour stops for gradient drawing. Locations run from 0 to 1; without locations the colours are
// spread evenly (a single colour fills everything).
class Gradient {
public:
    struct Stop {
        float location = 0;
        Color color;
    };

    Gradient() = default;
    Gradient(std::vector<Color> colors, std::vector<float> locations = {});

    const std::vector<Stop>& stops() const { return stops_; }
    bool isEmpty() const { return stops_.empty(); }
    QGradientStops qStops() const;

private:
    std::vector<Stop> stops_;
};

} // namespace platform
