#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Path.h"
#include "platform/graphics/Transform3D.h"

#include <memory>
#include <variant>
#include <vector>

namespace platform {

// A layer property's value as animations see it: one of the types layer properties have. An empty
// value (std::monostate) stands for "none" (no from-value given, a key the layer does not know).
using AnimatableValue = std::variant<std::monostate, float, Point, Size, Rect, Transform3D, Color,
    std::vector<Color>, std::vector<float>, std::shared_ptr<Image>, Path>;

inline bool isNone(const AnimatableValue& value)
{
    return std::holds_alternative<std::monostate>(value);
}

// The value a fraction t of the way from a to b (t may leave 0…1 for overshooting curves). Numbers,
// geometry, colours (in RGB) and equally long arrays interpolate per component; transforms per
// matrix element; images and paths switch from a to b half-way. Mismatched kinds give b when
// t ≥ 0.5, else a.
AnimatableValue interpolateValues(const AnimatableValue& a, const AnimatableValue& b, double t);

// A Catmull-Rom segment from p1 to p2 (p0 and p3 their neighbours) at t in 0…1, for the kinds that
// interpolate per component; the others fall back to interpolateValues(p1, p2, t).
AnimatableValue cubicInterpolateValues(const AnimatableValue& p0, const AnimatableValue& p1,
    const AnimatableValue& p2, const AnimatableValue& p3, double t);

// The number of a float value, 0 for any other kind.
float floatValue(const AnimatableValue& value);

} // namespace platform
