#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// A count that moves on whenever a layer of a model tree changes in a way that may change what is
// drawn: a property, the tree, contents, drawing asked for or done, an animation added or ended.
// Changes under a hidden layer, which show nowhere, leave it. Two pictures of the same layers
// composed at the same count, with no animation running among the shown ones, have the same pixels
// (the few fields a layer sets without an action, such as the contents' gravity and scale, do not
// move it: a caller that relies on the count compares those itself).
std::uint64_t layerDrawingGeneration();
// Moves the count on; the layers call it.
void advanceLayerDrawingGeneration();
// Calls `wake` once, on the thread that moves the count, the next time it moves; at once when it
// has already moved past `seen`. A host that stops composing while the display is at rest arms it
// before it stops; a later call replaces an armed one, a null one disarms.
void wakeOnLayerDrawingChange(std::uint64_t seen, std::function<void()> wake);

} // namespace platform
