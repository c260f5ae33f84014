/*
 * Walks layer trees downwards by recursion, to run a block or build an indented text, and climbs
 * the superlayer chain to test ancestry.
 */
#include "foundation/LayerUtility.h"

using platform::Layer;

void ts_performOnLayerTree(Layer* layer, const std::function<void(Layer*)>& block)
{
    if (!layer || !block)
        return;
    // Runs before the sublayers are read, so the walk already reflects children the block adds to
    // or removes from this layer.
    block(layer);
    // A copy: the block may change the tree.
    const auto sublayers = layer->sublayers();
    for (const auto& sub : sublayers)
        ts_performOnLayerTree(sub.get(), block);
}

bool ts_isDescendantOfLayer(const Layer* layer, const Layer* other)
{
    if (!layer || !other)
        return false;
    for (const Layer* l = layer; l; l = l->superlayer()) {
        if (l == other)
            return true;
    }
    return false;
}

QString ts_recursiveDescription(const Layer* layer, unsigned level)
{
    if (!layer)
        return QString();
    QString out = QStringLiteral("  ").repeated(qsizetype(level)) + layer->description();
    // The line break goes before each sublayer's text, so the result has no trailing one.
    for (const auto& sub : layer->sublayers())
        out += QLatin1Char('\n') + ts_recursiveDescription(sub.get(), level + 1);
    return out;
}
