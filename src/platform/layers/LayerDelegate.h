#pragma once

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace platform {

class Animation;
class GraphicsContext;
class Layer;

// What a layer asks its owner (a view, the page-flip engine). Every method defaults to doing nothing.
class LayerDelegate {
public:
    virtual ~LayerDelegate() = default;
    // Supplies the contents directly (usually by setting layer.setContents); answer true when it
    // did, false to have the layer draw through drawLayer instead.
    virtual bool displayLayer(Layer& /*layer*/) { return false; }
    // Draws the layer's contents in its bounds' coordinates (y down, origin at the bounds' origin).
    virtual void drawLayer(Layer& /*layer*/, GraphicsContext& /*context*/) { }
    // Whether drawLayer may draw straight into each picture the layer is composed into, with no
    // bitmap kept: right for drawing that is cheap to repeat, changes nothing but pixels, stays
    // within the bounds' look and does not paint over itself where a fade would show it (text).
    // Asked when the layer displays.
    virtual bool drawsLayerDirectly(const Layer& /*layer*/) { return false; }
    // For drawing that goes straight into the first picture only: drawn again with nothing
    // changed, the layer keeps the bitmap it would have had and lays that over each picture
    // instead (drawing that is dear to repeat where it is seldom redrawn: large text). Asked with
    // drawsLayerDirectly.
    virtual bool drawsLayerDirectlyOnce(const Layer& /*layer*/) { return false; }
    // The action for a property change: empty leaves the choice to the layer (its default implicit
    // animation), a null pointer vetoes any action, an animation replaces the default one.
    virtual std::optional<std::shared_ptr<Animation>> actionForKey(Layer& /*layer*/, const QString& /*key*/)
    {
        return std::nullopt;
    }
};

} // namespace platform
