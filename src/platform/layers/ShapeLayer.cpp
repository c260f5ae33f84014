#include "platform/layers/ShapeLayer.h"

namespace platform {

std::shared_ptr<ShapeLayer> ShapeLayer::create()
{
    return std::make_shared<ShapeLayer>();
}

AnimatableValue ShapeLayer::valueForKey(const QString& key) const
{
    if (key == u"path")
        return path_;
    if (key == u"fillColor")
        return fillColor_;
    if (key == u"strokeColor")
        return strokeColor_;
    if (key == u"lineWidth")
        return lineWidth_;
    return Layer::valueForKey(key);
}

bool ShapeLayer::setValueForKey(const QString& key, const AnimatableValue& value)
{
    if (key == u"path" && std::holds_alternative<Path>(value))
        setPath(std::get<Path>(value));
    else if (key == u"fillColor" && std::holds_alternative<Color>(value))
        setFillColor(std::get<Color>(value));
    else if (key == u"strokeColor" && std::holds_alternative<Color>(value))
        setStrokeColor(std::get<Color>(value));
    else if (key == u"lineWidth" && std::holds_alternative<float>(value))
        setLineWidth(std::get<float>(value));
    else
        return Layer::setValueForKey(key, value);
    return true;
}

bool ShapeLayer::isAnimatableKey(const QString& key) const
{
    return key == u"path" || key == u"fillColor" || key == u"strokeColor" || key == u"lineWidth"
        || Layer::isAnimatableKey(key);
}

std::shared_ptr<Layer> ShapeLayer::makeEmptyCopy() const
{
    return std::make_shared<ShapeLayer>();
}

void ShapeLayer::copyStateFrom(const Layer& other)
{
    Layer::copyStateFrom(other);
    if (const auto* s = dynamic_cast<const ShapeLayer*>(&other)) {
        path_ = s->path_;
        fillColor_ = s->fillColor_;
        evenOdd_ = s->evenOdd_;
        strokeColor_ = s->strokeColor_;
        lineWidth_ = s->lineWidth_;
    }
}

} // namespace platform
