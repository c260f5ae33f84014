#pragma once

#include "platform/layers/Layer.h"

namespace platform {

// A layer that only groups: its sublayers stay in one 3-D space with those of nested transform
// layers (they are not flattened into a plane), are depth-sorted and drawn back to front, so
// perspective and back-face culling work across them. Its own appearance (background, border,
// contents, shadow, masking) is not drawn.
class TransformLayer : public Layer {
public:
    static std::shared_ptr<TransformLayer> create();
    bool preserves3D() const override { return true; }

protected:
    std::shared_ptr<Layer> makeEmptyCopy() const override;
};

} // namespace platform
