#pragma once

#include "platform/layers/AnimatableValue.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <cstdint>

namespace platform {

class Layer;

// Every property of every layer kind, so that code inside the platform names a property by value
// and compares no strings. Each kind lists its own in a table of LayerPropertyInfo rows, in this
// order (Layer's from Bounds, GradientLayer's from Colors, ShapeLayer's from Path); a new property
// is one enumerator here and one row in its kind's table. Its name is the key animations and
// key-value access use, the only place where strings meet properties.
enum class LayerProperty : std::uint8_t {
    Bounds,
    Position,
    ZPosition,
    AnchorPoint,
    Transform,
    SublayerTransform,
    Opacity,
    Hidden,
    MasksToBounds,
    CornerRadius,
    BorderWidth,
    BorderColor,
    BackgroundColor,
    ShadowColor,
    ShadowOpacity,
    ShadowOffset,
    ShadowRadius,
    ShadowPath,
    Contents,
    ContentsRect,
    // GradientLayer
    Colors,
    Locations,
    StartPoint,
    EndPoint,
    // ShapeLayer
    Path,
    FillColor,
    StrokeColor,
    LineWidth,
};

// One row of a layer kind's property table.
struct LayerPropertyInfo {
    LayerProperty property;
    // The key: the setter's name without "set".
    QStringView name;
    // Whether a change gets an implicit animation.
    bool animatable;
    AnimatableValue (*read)(const Layer& layer);
    // Answers false, changing nothing, when the value is not of the property's type.
    bool (*write)(Layer& layer, const AnimatableValue& value);

    // The name as a string that shares the row's static text.
    QString key() const
    {
        return QString::fromRawData(reinterpret_cast<const QChar*>(name.data()), name.size());
    }
};

// For a row's write: calls `set` with the value when it holds a T, answering whether it did.
template <typename T, typename Set> bool writePropertyAs(const AnimatableValue& value, Set&& set)
{
    const auto* typed = std::get_if<T>(&value);
    if (!typed)
        return false;
    set(*typed);
    return true;
}

// Whether each row of a kind's table stands at its property's place, counted from `first`.
template <std::size_t N>
constexpr bool isInPropertyOrder(const LayerPropertyInfo (&rows)[N], LayerProperty first)
{
    for (std::size_t i = 0; i < N; ++i)
        if (std::size_t(rows[i].property) != std::size_t(first) + i)
            return false;
    return true;
}

// The row of `property` in a kind's table that starts at `first`; null when it is not one of them.
template <std::size_t N>
const LayerPropertyInfo* propertyRow(
    const LayerPropertyInfo (&rows)[N], LayerProperty first, LayerProperty property)
{
    const auto at = std::size_t(property) - std::size_t(first);
    return std::size_t(property) >= std::size_t(first) && at < N ? &rows[at] : nullptr;
}

template <std::size_t N>
const LayerPropertyInfo* propertyRowNamed(const LayerPropertyInfo (&rows)[N], QStringView name)
{
    for (const auto& row : rows)
        if (row.name == name)
            return &row;
    return nullptr;
}

} // namespace platform
