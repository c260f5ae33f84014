/*
 * Pairs each colour with a location to build stops sorted from 0 to 1, and hands them to Qt as its
 * own stop list when a brush is made.
 */
#include "platform/graphics/Gradient.h"

#include <algorithm>

namespace platform {

Gradient::Gradient(std::vector<Color> colors, std::vector<float> locations)
{
    const size_t n = colors.size();
    for (size_t i = 0; i < n; ++i) {
        float location = 0;
        // A location list of another length is ignored: three colours then land at 0, 0.5 and 1.
        if (locations.size() == n)
            location = locations[i];
        else if (n > 1)
            location = float(i) / float(n - 1);
        stops_.push_back({ std::clamp(location, 0.0f, 1.0f), colors[i] });
    }
    // Stable, so colours sharing a location keep the order given.
    std::stable_sort(
        stops_.begin(), stops_.end(), [](const Stop& a, const Stop& b) { return a.location < b.location; });
}

QGradientStops Gradient::qStops() const
{
    QGradientStops out;
    for (const Stop& s : stops_)
        out.append({ s.location, s.color.toQColor() });
    if (out.size() == 1)
        out.append({ 1.0, out.front().second });
    return out;
}

} // namespace platform
