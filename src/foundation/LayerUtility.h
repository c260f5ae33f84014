#pragma once

#include "platform/layers/Layer.h"

#include <QtCore/QString>

#include <functional>

// Walks and debugging texts of layer trees. A null layer does nothing and yields NO or nil. Main
// thread only. The snapshot functions of layers are in SnapshotUtility.

// Calls the block with the layer, then walks each sublayer's tree in order (depth-first pre-order).
void ts_performOnLayerTree(platform::Layer* layer, const std::function<void(platform::Layer*)>& block);
// Whether other is the layer or one of its superlayers: unlike views, a layer counts as its own
// descendant.
bool ts_isDescendantOfLayer(const platform::Layer* layer, const platform::Layer* other);
// Two spaces per level, the layer's description, then each sublayer's one level deeper on a line of
// its own.
QString ts_recursiveDescription(const platform::Layer* layer, unsigned level = 0);
