#include "platform/layers/GradientLayer.h"

namespace platform {

std::shared_ptr<GradientLayer> GradientLayer::create()
{
    return std::make_shared<GradientLayer>();
}

AnimatableValue GradientLayer::valueForKey(const QString& key) const
{
    if (key == u"colors")
        return colors_;
    if (key == u"locations")
        return locations_;
    if (key == u"startPoint")
        return startPoint_;
    if (key == u"endPoint")
        return endPoint_;
    return Layer::valueForKey(key);
}

bool GradientLayer::setValueForKey(const QString& key, const AnimatableValue& value)
{
    if (key == u"colors" && std::holds_alternative<std::vector<Color>>(value))
        setColors(std::get<std::vector<Color>>(value));
    else if (key == u"locations" && std::holds_alternative<std::vector<float>>(value))
        setLocations(std::get<std::vector<float>>(value));
    else if (key == u"startPoint" && std::holds_alternative<Point>(value))
        setStartPoint(std::get<Point>(value));
    else if (key == u"endPoint" && std::holds_alternative<Point>(value))
        setEndPoint(std::get<Point>(value));
    else
        return Layer::setValueForKey(key, value);
    return true;
}

bool GradientLayer::isAnimatableKey(const QString& key) const
{
    return key == u"colors" || key == u"locations" || key == u"startPoint" || key == u"endPoint"
        || Layer::isAnimatableKey(key);
}

std::shared_ptr<Layer> GradientLayer::makeEmptyCopy() const
{
    return std::make_shared<GradientLayer>();
}

void GradientLayer::copyStateFrom(const Layer& other)
{
    Layer::copyStateFrom(other);
    if (const auto* g = dynamic_cast<const GradientLayer*>(&other)) {
        colors_ = g->colors_;
        locations_ = g->locations_;
        startPoint_ = g->startPoint_;
        endPoint_ = g->endPoint_;
    }
}

} // namespace platform
