/*
 * Paints a linear gradient over the layer's bounds and exposes its four properties by identifier
 * and by name. Lookups try this layer's own table first and fall back to Layer for the rest; the
 * rows read and write through the ordinary getters and setters. Drawing reads state_ directly, and
 * copyStateFrom assigns that whole struct, so a field added to it reaches presentation copies
 * without further code.
 */
#include "platform/layers/GradientLayer.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// The cast is unchecked: passing another kind of layer is undefined behaviour.
const GradientLayer& gradient(const Layer& layer)
{
    return static_cast<const GradientLayer&>(layer);
}

GradientLayer& gradient(Layer& layer)
{
    return static_cast<GradientLayer&>(layer);
}

// Only a GradientLayer answers with these rows, so their functions may take the layer as one.
constexpr LayerPropertyInfo kGradientProperties[] = {
    { LayerProperty::Colors, u"colors", true,
        [](const Layer& l) -> AnimatableValue { return gradient(l).colors(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<std::vector<Color>>(
                v, [&](const std::vector<Color>& c) { gradient(l).setColors(c); });
        } },
    { LayerProperty::Locations, u"locations", true,
        [](const Layer& l) -> AnimatableValue { return gradient(l).locations(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<std::vector<float>>(
                v, [&](const std::vector<float>& at) { gradient(l).setLocations(at); });
        } },
    { LayerProperty::StartPoint, u"startPoint", true,
        [](const Layer& l) -> AnimatableValue { return gradient(l).startPoint(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<Point>(v, [&](Point p) { gradient(l).setStartPoint(p); });
        } },
    { LayerProperty::EndPoint, u"endPoint", true,
        [](const Layer& l) -> AnimatableValue { return gradient(l).endPoint(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<Point>(v, [&](Point p) { gradient(l).setEndPoint(p); });
        } },
};
// Together these checks stop the build when a row is out of order or missing between Colors and
// EndPoint, the range that propertyRow is told starts at Colors.
static_assert(isInPropertyOrder(kGradientProperties, LayerProperty::Colors));
static_assert(std::size(kGradientProperties)
    == std::size_t(LayerProperty::EndPoint) - std::size_t(LayerProperty::Colors) + 1);

} // namespace

std::shared_ptr<GradientLayer> GradientLayer::create()
{
    return std::make_shared<GradientLayer>();
}

const LayerPropertyInfo* GradientLayer::propertyInfo(LayerProperty property) const
{
    if (const auto* row = propertyRow(kGradientProperties, LayerProperty::Colors, property))
        return row;
    return Layer::propertyInfo(property);
}

const LayerPropertyInfo* GradientLayer::propertyNamed(QStringView key) const
{
    if (const auto* row = propertyRowNamed(kGradientProperties, key))
        return row;
    return Layer::propertyNamed(key);
}

void GradientLayer::drawOwnContent(QPainter& painter, const QTransform& toPixels, float opacity) const
{
    const auto& colors = state_.colors;
    if (colors.empty())
        return;
    const Rect b = bounds();
    // Start and end points are fractions of the bounds, not pixels. With bounds at (10, 20) sized
    // 200 by 100, a start point of (0.5, 0) lands on (110, 20).
    QLinearGradient fill(
        QPointF(b.minX() + state_.startPoint.x * b.width(), b.minY() + state_.startPoint.y * b.height()),
        QPointF(b.minX() + state_.endPoint.x * b.width(), b.minY() + state_.endPoint.y * b.height()));
    const auto& locations = state_.locations;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Locations count only when there is one for each colour; otherwise the colours spread
        // evenly, three of them at 0, 0.5 and 1. A single colour sits at 0, which avoids dividing
        // 0 by 0. The clamp is needed because QGradient refuses stops outside 0 to 1.
        const double at = locations.size() == colors.size()
            ? double(std::clamp(locations[i], 0.0f, 1.0f))
            : (colors.size() == 1 ? 0.0 : double(i) / double(colors.size() - 1));
        QColor c = colors[i].toQColor();
        // Opacity is folded into each stop, so an alpha of 0.8 at opacity 0.5 becomes 0.4 and the
        // painter's own opacity stays untouched.
        c.setAlphaF(c.alphaF() * opacity);
        fill.setColorAt(at, c);
    }
    // The gradient and the shape are both in layer coordinates, so this one transform carries them
    // to pixels together. It replaces the painter's current transform instead of adding to it.
    painter.setTransform(toPixels);
    if (cornerRadius() > 0) {
        QPainterPath rounded;
        rounded.addRoundedRect(b.toQRectF(), cornerRadius(), cornerRadius());
        painter.fillPath(rounded, fill);
    } else {
        painter.fillRect(b.toQRectF(), fill);
    }
}

std::shared_ptr<Layer> GradientLayer::makeEmptyCopy() const
{
    return std::make_shared<GradientLayer>();
}

void GradientLayer::copyStateFrom(const Layer& other)
{
    // The base class copies its part first; state_ holds only what this class adds.
    Layer::copyStateFrom(other);
    // A presentation copy is made by makeEmptyCopy of the layer it copies: always one of ours.
    state_ = gradient(other).state_;
}

} // namespace platform
