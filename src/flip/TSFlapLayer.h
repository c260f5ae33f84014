#pragma once

#include "platform/layers/TransformLayer.h"

#include <cstdint>

// The hinged leaf of a fold: it turns about the fold line and carries one page's half on its top
// side and the neighbouring page's half on its bottom side, so two neighbouring folds share it.
// Indexes are kTSFlipIndexNotFound while no page is attached.
class TSFlapLayer : public platform::TransformLayer {
public:
    static std::shared_ptr<TSFlapLayer> create();

    std::int32_t topLayerIndex() const { return topLayerIndex_; }
    void setTopLayerIndex(std::int32_t index) { topLayerIndex_ = index; }
    std::int32_t bottomLayerIndex() const { return bottomLayerIndex_; }
    void setBottomLayerIndex(std::int32_t index) { bottomLayerIndex_ = index; }

    QString className() const override { return QStringLiteral("TSFlapLayer"); }
    QString description() const override;

private:
    std::int32_t topLayerIndex_;
    std::int32_t bottomLayerIndex_;

public:
    TSFlapLayer();
};

// The rotation about the x axis that a layer's transform holds, −atan2(m32, m33), in radians; +0
// for an exact zero and for a null layer. With `presentation`, as shown now (running animations
// applied), else the model value.
float TSFlipLayerAngle(const platform::Layer* layer, bool presentation);
