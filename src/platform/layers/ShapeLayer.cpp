/*
 * Draws a path as a fill with the stroke over it, and offers its path, colours and line width by
 * property through a table. The table's rows read and write through the layer's own getters and
 * setters, so a value written by property takes the same way as a direct call. Lookups try the
 * table first and then go on to Layer.
 */
#include "platform/layers/ShapeLayer.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <iterator>

namespace platform {

namespace {

const ShapeLayer& shape(const Layer& layer)
{
    return static_cast<const ShapeLayer&>(layer);
}

ShapeLayer& shape(Layer& layer)
{
    return static_cast<ShapeLayer&>(layer);
}

// Only a ShapeLayer answers with these rows, so their functions may take the layer as one.
constexpr LayerPropertyInfo kShapeProperties[] = {
    { LayerProperty::Path, u"path", true, [](const Layer& l) -> AnimatableValue { return shape(l).path(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<Path>(v, [&](const Path& p) { shape(l).setPath(p); });
        } },
    { LayerProperty::FillColor, u"fillColor", true,
        [](const Layer& l) -> AnimatableValue { return shape(l).fillColor(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<Color>(v, [&](const Color& c) { shape(l).setFillColor(c); });
        } },
    { LayerProperty::StrokeColor, u"strokeColor", true,
        [](const Layer& l) -> AnimatableValue { return shape(l).strokeColor(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<Color>(v, [&](const Color& c) { shape(l).setStrokeColor(c); });
        } },
    { LayerProperty::LineWidth, u"lineWidth", true,
        [](const Layer& l) -> AnimatableValue { return shape(l).lineWidth(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<float>(v, [&](float w) { shape(l).setLineWidth(w); });
        } },
};
static_assert(isInPropertyOrder(kShapeProperties, LayerProperty::Path));
// Four rows must span Path to LineWidth without a gap: a property put between them in the enum
// without a row here stops the build.
static_assert(std::size(kShapeProperties)
    == std::size_t(LayerProperty::LineWidth) - std::size_t(LayerProperty::Path) + 1);

} // namespace

std::shared_ptr<ShapeLayer> ShapeLayer::create()
{
    return std::make_shared<ShapeLayer>();
}

const LayerPropertyInfo* ShapeLayer::propertyInfo(LayerProperty property) const
{
    if (const auto* row = propertyRow(kShapeProperties, LayerProperty::Path, property))
        return row;
    return Layer::propertyInfo(property);
}

const LayerPropertyInfo* ShapeLayer::propertyNamed(QStringView key) const
{
    if (const auto* row = propertyRowNamed(kShapeProperties, key))
        return row;
    return Layer::propertyNamed(key);
}

void ShapeLayer::drawOwnContent(QPainter& painter, const QTransform& toPixels, float opacity) const
{
    // This replaces the painter's transform instead of adding to it, so toPixels must lead all the
    // way from the layer's coordinates to the target's pixels.
    painter.setTransform(toPixels);
    const QPainterPath outline = state_.path.qPainterPath(state_.evenOdd);
    if (state_.fillColor.alpha() > 0) {
        QColor c = state_.fillColor.toQColor();
        // Opacity scales the colour's own alpha: 0.5 drawn at opacity 0.5 paints at 0.25.
        c.setAlphaF(c.alphaF() * opacity);
        painter.fillPath(outline, c);
    }
    // The width check matters twice: Qt draws a pen of width 0 as a one-pixel line, and the dash
    // lengths below are divided by the width.
    if (state_.strokeColor.alpha() > 0 && state_.lineWidth > 0) {
        QColor c = state_.strokeColor.toQColor();
        c.setAlphaF(c.alphaF() * opacity);
        QPen pen(c, state_.lineWidth);
        if (!state_.lineDashPattern.empty()) {
            // Qt counts dashes in pen widths; the pattern is in points.
            QList<qreal> dashes;
            // At width 2, a dash of 6 points and a gap of 3 become 3 and 1.5.
            for (const float length : state_.lineDashPattern)
                dashes << qreal(length) / state_.lineWidth;
            // Qt's default square cap would lengthen each dash by half the width at both ends: at
            // width 2, a gap of 3 points would shrink to 1.
            pen.setCapStyle(Qt::FlatCap);
            pen.setDashPattern(dashes);
        }
        painter.strokePath(outline, pen);
    }
}

std::shared_ptr<Layer> ShapeLayer::makeEmptyCopy() const
{
    return std::make_shared<ShapeLayer>();
}

// The state is assigned whole, past the setters and their update() calls, so a field added to
// State is copied without a change here.
void ShapeLayer::copyStateFrom(const Layer& other)
{
    Layer::copyStateFrom(other);
    // A presentation copy is made by makeEmptyCopy of the layer it copies: always one of ours.
    state_ = shape(other).state_;
}

} // namespace platform
