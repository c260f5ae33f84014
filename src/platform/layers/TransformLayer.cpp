/*
 * Makes transform layers, and gives an empty copy the same class so that it still preserves 3-D.
 */
#include "platform/layers/TransformLayer.h"

namespace platform {

std::shared_ptr<TransformLayer> TransformLayer::create()
{
    return std::make_shared<TransformLayer>();
}

std::shared_ptr<Layer> TransformLayer::makeEmptyCopy() const
{
    return std::make_shared<TransformLayer>();
}

} // namespace platform
